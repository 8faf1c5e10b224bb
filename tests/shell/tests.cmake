# Tests of this area are listed here.
velko_add_tests(shell_tests
    shell/ErrorReportTest.cpp
    shell/FindFileTest.cpp
    shell/GameRootResolverTest.cpp
    shell/SettingsFileTest.cpp
    shell/StartupChecksTest.cpp
)
include(shell/window_tests.cmake)
