find_package(Qt6 REQUIRED COMPONENTS Test)
velko_add_tests(editor_tests
    editor/ObjectEditorTest.cpp
    editor/ViewOdfWindowTest.cpp
)
target_link_libraries(editor_tests PRIVATE velko_ui Qt6::Test)

