target_sources(velmora_ui PRIVATE
    exercises/MsgBox.cpp exercises/MsgBox.h
)
