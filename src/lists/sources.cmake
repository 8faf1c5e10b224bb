list(APPEND VELKO_CORE_SOURCES
    src/lists/EventTableGrammar.cpp
    src/lists/SoundEvents.cpp
    src/lists/SoundsEditor.cpp
)
list(APPEND VELKO_UI_SOURCES
    src/lists/ui/SoundsWindow.cpp
)
