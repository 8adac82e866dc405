# Decoding MP3 and WAV, writing WAV. GLOBAL so the audio tests can make their
# sound fixtures with the same library.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)

target_sources(velmora_core PRIVATE
    audio/FeedbackSound.cpp audio/FeedbackSound.h
    audio/MediaPlayer.cpp audio/MediaPlayer.h
    audio/PcmConverter.cpp audio/PcmConverter.h
    audio/Recorder.cpp audio/Recorder.h
    audio/SoundFile.cpp audio/SoundFile.h
    audio/SoundStream.cpp audio/SoundStream.h
    audio/SyllableSound.cpp audio/SyllableSound.h
)
target_link_libraries(velmora_core PRIVATE PkgConfig::SNDFILE)
