# The course's sounds: espeak-ng speaks, LAME encodes, libsndfile measures.
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(LAME REQUIRED IMPORTED_TARGET lame)

target_sources(velmora_course PRIVATE
    AudioCache.cpp AudioCache.h
    CourseAudio.cpp CourseAudio.h
    CourseAudioCheck.cpp CourseAudioCheck.h
    FeedbackTones.cpp FeedbackTones.h
    Mp3Encoder.cpp Mp3Encoder.h
    Speech.cpp Speech.h
    Syllables.cpp Syllables.h
    ToneCheck.cpp ToneCheck.h
    ToneShape.cpp ToneShape.h
)
target_link_libraries(velmora_course PRIVATE PkgConfig::ESPEAK_NG PkgConfig::LAME PkgConfig::SNDFILE)
