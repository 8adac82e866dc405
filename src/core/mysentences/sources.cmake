target_sources(velmora_core PRIVATE
    mysentences/AnkiPackage.cpp mysentences/AnkiPackage.h
    mysentences/MySentenceCategories.cpp mysentences/MySentenceCategories.h
)
