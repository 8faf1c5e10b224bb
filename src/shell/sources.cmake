list(APPEND VELKO_CORE_SOURCES
    src/shell/AppState.cpp
    src/shell/FindFile.cpp
    src/shell/GameRootResolver.cpp
    src/shell/SettingsFile.cpp
    src/shell/StartupChecks.cpp
    src/shell/CenterPosition.cpp
    src/shell/SettingsLocation.cpp
    src/shell/RootFolderList.cpp
    src/shell/SplashRules.cpp
)
list(APPEND VELKO_UI_SOURCES
    src/shell/FormUtils.cpp
    src/shell/MainWindow.cpp
    src/shell/ResourceIcon.cpp
)
