target_sources(velmora_core PRIVATE
    content/Connection.cpp content/Connection.h
    content/ContentDatabase.cpp content/ContentDatabase.h
    content/CoursePaths.cpp content/CoursePaths.h
    content/DataSet.cpp content/DataSet.h
    content/Statement.cpp content/Statement.h
    content/Statements.cpp content/Statements.h
)
