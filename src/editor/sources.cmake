list(APPEND VELKO_CORE_SOURCES
    src/editor/ObjectEditor.cpp
)
list(APPEND VELKO_UI_SOURCES
    src/editor/EditorSlot.cpp
    src/editor/PropertyBox.cpp
    src/editor/ViewOdfWindow.cpp
)
