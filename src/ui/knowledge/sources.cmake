target_sources(velmora_ui PRIVATE
    knowledge/KnowledgePanel.cpp knowledge/KnowledgePanel.h
)
