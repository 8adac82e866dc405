target_sources(velmora_core PRIVATE
    lessons/Lesson.cpp lessons/Lesson.h
    lessons/LessonSettings.cpp lessons/LessonSettings.h
    lessons/LineDetail.cpp lessons/LineDetail.h
    lessons/LineLayout.cpp lessons/LineLayout.h
    lessons/PinyinText.cpp lessons/PinyinText.h
)
