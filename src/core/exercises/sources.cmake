target_sources(velmora_core PRIVATE
    exercises/Choices.cpp exercises/Choices.h
    exercises/WordChoice.cpp exercises/WordChoice.h
    exercises/WordOrder.cpp exercises/WordOrder.h
)
