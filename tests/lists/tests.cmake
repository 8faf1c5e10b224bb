velko_add_tests(lists_tests
    lists/EventTableReadTest.cpp
    lists/EventTableRewriteTest.cpp
    lists/EventTablePropertyTest.cpp
    lists/SoundsEditorTest.cpp
    lists/DemoSoundsTest.cpp
)

find_package(Qt6 REQUIRED COMPONENTS Test)
velko_add_tests(lists_window_tests
    lists/SoundsWindowTest.cpp
)
target_link_libraries(lists_window_tests PRIVATE velko_ui Qt6::Test)
