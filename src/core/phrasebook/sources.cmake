target_sources(velmora_core PRIVATE
    phrasebook/StripLayout.cpp phrasebook/StripLayout.h
)
