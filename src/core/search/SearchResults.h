#pragma once

#include "content/DataSet.h"
#include "search/SearchQuery.h"

// The rows of the last search, one data set per source, kept until the next
// search. Searches go through the search index when the database has one and
// scan the tables otherwise; both find the same rows.
class SearchResults
{
public:
    // Runs the three statements in the order of the sources. A statement that
    // fails throws DbError: the sources searched before it show their new
    // rows, the others keep the rows they had.
    void run(Connection& conn, const Search::Request& request);

    DataSet& rows(Search::Source source) { return m_sets[int(source)]; }
    const DataSet& rows(Search::Source source) const { return m_sets[int(source)]; }

    // The page shown first after a search: the first source with rows, the
    // lesson lines when none has any.
    Search::Source firstPage() const;

    // Whether the last search went through the index.
    bool usedIndex() const { return m_indexed; }

private:
    DataSet m_sets[3];
    bool m_indexed = false;
};
