cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks that the program, its desktop entry
# and its icon are where the freedesktop conventions name them. Run as
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/velko share/applications/velko.desktop share/icons/hicolor/64x64/apps/velko.png)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "Not installed: ${path}")
    endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/velko.desktop" entry)
foreach(line "Exec=velko" "Icon=velko" "Type=Application")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "The desktop entry lacks ${line}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
