# Fails when a C++ file of src/, tests/ or bench/ differs from the house format of
# .clang-format. Run as
#   cmake -DSOURCE_DIR=<project> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
# Game data in tests/fixtures is not C++ and is left alone.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
list(FILTER sources EXCLUDE REGEX "^tests/fixtures/")
set(failures 0)
foreach(file IN LISTS sources)
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${file}"
                    WORKING_DIRECTORY "${SOURCE_DIR}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        message("${file}: not in the house format (clang-format -i ${file})")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} file(s) differ from .clang-format.")
endif()
message(STATUS "Every C++ file is in the house format.")
