list(APPEND VELKO_CORE_SOURCES
    src/platform/Text.cpp
    src/platform/FileSystem.cpp
    src/platform/Registry.cpp
    src/platform/DialogText.cpp
)
list(APPEND VELKO_UI_SOURCES
    src/platform/QtPlatform.cpp
)
