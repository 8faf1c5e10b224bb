include(document/loader_tests.cmake)
include(document/writer_tests.cmake)
