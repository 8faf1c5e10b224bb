list(APPEND VELKO_UI_SOURCES
    src/shell/ui/ChangeRootWindow.cpp
    src/shell/ui/ResourceBitmap.cpp
    src/shell/ui/SplashWindow.cpp
)
