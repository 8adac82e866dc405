target_sources(velmora_core PRIVATE
    search/PinyinKeyword.cpp search/PinyinKeyword.h
    search/SearchIndex.cpp search/SearchIndex.h
    search/SearchQuery.cpp search/SearchQuery.h
    search/SearchResults.cpp search/SearchResults.h
)
