target_sources(velmora_core PRIVATE
    phrasebook/Phrasebook.cpp phrasebook/Phrasebook.h
    phrasebook/StripLayout.cpp phrasebook/StripLayout.h
)
