# Window tests: the frame window, the shared form helpers and the Qt platform, on the
# offscreen platform.
velko_add_tests(shell_window_tests
    shell/MainWindowTest.cpp
    shell/FormUtilsTest.cpp
    shell/SettingsLocationTest.cpp
    shell/QtPlatformTest.cpp
    shell/DemoTreeTest.cpp
    shell/ChangeRootWindowTest.cpp
    shell/SplashWindowTest.cpp
)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(shell_window_tests PRIVATE velko_ui Qt6::Test)
