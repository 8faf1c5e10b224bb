list(APPEND VELKO_CORE_SOURCES
    src/shell/AppState.cpp
    src/shell/FindFile.cpp
)
list(APPEND VELKO_UI_SOURCES
)
