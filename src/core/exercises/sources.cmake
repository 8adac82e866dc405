target_sources(velmora_core PRIVATE
    exercises/Choices.cpp exercises/Choices.h
    exercises/PhraseChoice.cpp exercises/PhraseChoice.h
    exercises/WordChoice.cpp exercises/WordChoice.h
    exercises/WordOrder.cpp exercises/WordOrder.h
)
