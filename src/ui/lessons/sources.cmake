target_sources(velmora_ui PRIVATE
    lessons/LessonPanel.cpp lessons/LessonPanel.h
    lessons/LineDefs.h
)
