velko_add_tests(techtree_tests
    techtree/TreeReadingTest.cpp
    techtree/TreeSavingTest.cpp
    techtree/DependenciesEditorTest.cpp
    techtree/DemoTreesTest.cpp
)
find_package(Qt6 REQUIRED COMPONENTS Test)
velko_add_tests(techtree_window_tests
    techtree/DependenciesWindowTest.cpp
)
target_link_libraries(techtree_window_tests PRIVATE velko_ui Qt6::Test)
