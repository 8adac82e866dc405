target_sources(velmora_core PRIVATE
    lessons/LessonSettings.cpp lessons/LessonSettings.h
)
