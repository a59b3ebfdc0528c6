# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Writes a C++ table of named colours, run at build time:
#   cmake -DCSS=css.csv -DX11=rgb.txt -DOUT=namedcolortables.inc -P namedcolors.cmake
# CSS: "name,#rrggbb" lines; X11: "R G B<tab>name" lines, "!" comments.

set(out "// Generated from ${CSS} and ${X11} at build time.\n")
string(APPEND out "constexpr WebName CssNames[] = {\n")
file(STRINGS ${CSS} lines)
foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z]+),#([0-9a-fA-F][0-9a-fA-F])([0-9a-fA-F][0-9a-fA-F])([0-9a-fA-F][0-9a-fA-F])$")
        string(APPEND out "    {\"${CMAKE_MATCH_1}\", {0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}, 0x${CMAKE_MATCH_4}}},\n")
    endif()
endforeach()
string(APPEND out "};\n\n")
string(APPEND out "constexpr WebName X11Names[] = {\n")
file(STRINGS ${X11} lines)
foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)[ \t]+([A-Za-z0-9 ]+)$")
        # Spaces and case do not count: "navajo white" is NavajoWhite.
        string(REPLACE " " "" name "${CMAKE_MATCH_4}")
        string(TOLOWER "${name}" name)
        string(APPEND out "    {\"${name}\", {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}}},\n")
    endif()
endforeach()
string(APPEND out "};\n")
file(WRITE ${OUT}.new "${out}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
