target_sources(velmora_core PRIVATE
    app/AppError.h
    app/AppPath.cpp app/AppPath.h
    app/CourseSession.cpp app/CourseSession.h
    app/DialogService.cpp app/DialogService.h
    app/ErrorText.cpp app/ErrorText.h
    app/IniFile.cpp app/IniFile.h
    app/Memory.cpp app/Memory.h
    app/RandomGenerator.cpp app/RandomGenerator.h
    app/SplashStrip.cpp app/SplashStrip.h
)
