target_sources(velmora_ui PRIVATE
    phrasebook/SyllableStrip.cpp phrasebook/SyllableStrip.h
)
