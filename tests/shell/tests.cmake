# Tests of this area are listed here.
velko_add_tests(shell_tests
    shell/ErrorReportTest.cpp
    shell/FindFileTest.cpp
    shell/GameRootResolverTest.cpp
    shell/SettingsFileTest.cpp
    shell/StartupChecksTest.cpp
    shell/RootFolderListTest.cpp
    shell/SplashRulesTest.cpp
)
include(shell/window_tests.cmake)
