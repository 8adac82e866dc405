target_sources(velmora_ui PRIVATE
    mysentences/AddToMySentence.cpp mysentences/AddToMySentence.h
)
