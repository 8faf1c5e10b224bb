velko_add_tests(platform_tests
    platform/FileSystemTest.cpp
    platform/WineRegistryTest.cpp
)
