#include "search/SearchResults.h"

#include "search/SearchIndex.h"

void SearchResults::run(Connection& conn, const Search::Request& request)
{
    if (m_prepared != conn.handle()) {
        Search::registerFunctions(conn);
        m_indexed = SearchIndex::exists(conn);
        m_prepared = conn.handle();
    }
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
