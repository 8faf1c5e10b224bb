cmake_minimum_required(VERSION 3.25)
# The command line's verbs start without the window libraries: the dynamic loader's own
# account (LD_DEBUG=libs) of `velko --version` and `velko --check` names neither Qt
# Widgets nor Qt Multimedia. Run as
#   cmake -DVELKO=<program> -DDEMO=<a game tree> -P CheckCommandLineLibraries.cmake
foreach(verb "--version" "--check;${DEMO}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs ${VELKO} ${verb}
                    OUTPUT_QUIET ERROR_VARIABLE loaded RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "velko ${verb} failed: ${result}")
    endif()
    foreach(library libQt6Widgets libQt6Multimedia)
        if(loaded MATCHES "init: [^\n]*${library}")
            message(FATAL_ERROR "velko ${verb} loads ${library}")
        endif()
    endforeach()
    if(NOT loaded MATCHES "init: [^\n]*libQt6Core")
        message(FATAL_ERROR "The loader's account of velko ${verb} names no library")
    endif()
endforeach()
