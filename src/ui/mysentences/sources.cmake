target_sources(velmora_ui PRIVATE
    mysentences/AddToMySentence.cpp mysentences/AddToMySentence.h
    mysentences/ExportMySentences.cpp mysentences/ExportMySentences.h
    mysentences/MySentencePanel.cpp mysentences/MySentencePanel.h
)
