list(APPEND VELKO_CORE_SOURCES
    src/techtree/TreeEntryReader.cpp
    src/techtree/TreeCatalogue.cpp
    src/techtree/TechTreeFiles.cpp
    src/techtree/DependenciesEditor.cpp
)
list(APPEND VELKO_UI_SOURCES
    src/techtree/ui/DependenciesWindow.cpp
    src/techtree/ui/SelectDepWindow.cpp
)
