target_sources(velmora_core PRIVATE
    content/Connection.cpp content/Connection.h
    content/ContentDatabase.cpp content/ContentDatabase.h
    content/CoursePaths.cpp content/CoursePaths.h
    content/DataSet.cpp content/DataSet.h
    content/FileInUse.cpp content/FileInUse.h
    content/Picture.cpp content/Picture.h
    content/Statement.cpp content/Statement.h
    content/Statements.cpp content/Statements.h
)

pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
target_link_libraries(velmora_core PRIVATE PkgConfig::JPEG)
target_link_libraries(velmora_core PUBLIC Qt6::Gui)
