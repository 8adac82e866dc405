target_sources(velmora_core PRIVATE
    pronunciation/Pronunciation.cpp pronunciation/Pronunciation.h
)
