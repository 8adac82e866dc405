target_sources(velmora_ui PRIVATE
    exercises/ExerciseTiles.cpp exercises/ExerciseTiles.h
    exercises/MsgBox.cpp exercises/MsgBox.h
    exercises/PhraseExercises.cpp exercises/PhraseExercises.h
    exercises/SentenceExercise.cpp exercises/SentenceExercise.h
    exercises/WordExercise.cpp exercises/WordExercise.h
)
