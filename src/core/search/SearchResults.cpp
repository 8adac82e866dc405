#include "search/SearchResults.h"

#include "search/SearchIndex.h"

void SearchResults::run(Connection& conn, const Search::Request& request)
{
    // Both are cheap next to a search, and stay right for whatever file the
    // connection has open now.
    Search::registerFunctions(conn);
    m_indexed = SearchIndex::exists(conn);
    for (Search::Source source : Search::kSources) {
        // Opened aside first, so a failing statement leaves the rows shown.
        DataSet found;
        found.open(conn, m_indexed ? Search::indexedQuery(conn, source, request)
                                   : Search::scanQuery(source, request));
        m_sets[int(source)] = std::move(found);
    }
}

Search::Source SearchResults::firstPage() const
{
    for (Search::Source source : Search::kSources) {
        if (!rows(source).isEmpty())
            return source;
    }
    return Search::Source::Lessons;
}
