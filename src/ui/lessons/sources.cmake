target_sources(velmora_ui PRIVATE
    lessons/LanguagePoint.cpp lessons/LanguagePoint.h
    lessons/LessonLabels.cpp lessons/LessonLabels.h
    lessons/LessonPanel.cpp lessons/LessonPanel.h
    lessons/LessonPlayAll.cpp
    lessons/Lessons.cpp
    lessons/LineCompare.cpp lessons/LineCompare.h
    lessons/LineAccessible.cpp lessons/LineAccessible.h
    lessons/LineDefs.cpp lessons/LineDefs.h
    lessons/LineDetailPanel.cpp lessons/LineDetailPanel.h
    lessons/ShadowingKeys.cpp lessons/ShadowingKeys.h
)
