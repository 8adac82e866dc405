target_sources(velmora_core PRIVATE
    pronunciation/PitchTrack.cpp pronunciation/PitchTrack.h
    pronunciation/Pronunciation.cpp pronunciation/Pronunciation.h
    pronunciation/ToneAnalysis.cpp pronunciation/ToneAnalysis.h
)
