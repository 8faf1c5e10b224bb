find_package(Qt6 REQUIRED COMPONENTS Test)
velko_add_tests(editor_tests
    editor/ObjectEditorTest.cpp
    editor/ViewOdfWindowTest.cpp
)
target_link_libraries(editor_tests PRIVATE velko_ui Qt6::Test)

# Not a test: draws the editor on a demo ship for the documentation.
add_executable(editor_screenshot editor/EditorScreenshot.cpp)
target_link_libraries(editor_screenshot PRIVATE velko_ui)
