velko_add_tests(techtree_tests
    techtree/TreeReadingTest.cpp
    techtree/TreeSavingTest.cpp
    techtree/DependenciesEditorTest.cpp
)
