list(APPEND VELKO_CORE_SOURCES
    src/shell/AppState.cpp
    src/shell/FindFile.cpp
    src/shell/GameRootResolver.cpp
    src/shell/SettingsFile.cpp
    src/shell/StartupChecks.cpp
)
list(APPEND VELKO_UI_SOURCES
)
