# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The features see the window only through the view model's seams: no
# source of FOLDERS includes the window's own header or names its class.
#   cmake -DROOT=SOURCE_DIR -DFOLDERS="rows;accessibility;colortools" -P windowseams.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} lines REGEX "mainunit\\.h|TForm1")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            list(APPEND failures "${source}: ${line}")
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The window seen past the view model:\n  ${text}")
endif()
message(STATUS "ok: ${FOLDERS} see the window through the view model only")
