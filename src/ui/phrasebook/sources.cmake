target_sources(velmora_ui PRIVATE
    phrasebook/LetterTabs.cpp phrasebook/LetterTabs.h
    phrasebook/SlangToolbar.cpp phrasebook/SlangToolbar.h
    phrasebook/SyllableStrip.cpp phrasebook/SyllableStrip.h
    phrasebook/WisdomPanel.cpp phrasebook/WisdomPanel.h
)
