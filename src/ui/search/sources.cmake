target_sources(velmora_ui PRIVATE
    search/Search.cpp search/Search.h
    search/SearchPanel.cpp search/SearchPanel.h
)
