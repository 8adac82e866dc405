target_sources(velmora_ui PRIVATE
    app/About.cpp app/About.h
    app/AppFrame.cpp app/AppFrame.h
    app/ClickAccessible.cpp app/ClickAccessible.h
    app/FlashForm.cpp app/FlashForm.h
    app/Fonts.cpp app/Fonts.h
    app/Glyphs.cpp app/Glyphs.h
    app/GroupBar.cpp app/GroupBar.h
    app/ListGrid.cpp app/ListGrid.h
    app/Progress.cpp app/Progress.h
    app/WidgetDialogs.cpp app/WidgetDialogs.h
    app/ZoMain.cpp app/ZoMain.h app/ZoMainActions.cpp
)
