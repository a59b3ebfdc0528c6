# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Reads packaging/about.txt into what the Debian package, its changelog and
# the AppStream metainfo say, so the three cannot drift apart:
#   ABOUT_VERSION                the newest release
#   ABOUT_SUMMARY                one line
#   ABOUT_DEBIAN_DESCRIPTION     the paragraphs, "." between them
#   ABOUT_METAINFO_DESCRIPTION   the paragraphs as <p> elements
#   ABOUT_METAINFO_RELEASES      a <release> element a release
#   ABOUT_DEBIAN_CHANGELOG       an entry a release
#   ABOUT_MAINTAINER             who signs the entries and the package
set(ABOUT_MAINTAINER "Colour Palette developers <maintainers@colourpalette.org>")
set(about_file ${CMAKE_CURRENT_LIST_DIR}/about.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${about_file})
file(READ ${about_file} about_text)
if(about_text MATCHES ";")
    message(FATAL_ERROR "${about_file}: a semicolon, which the lists here cannot hold")
endif()
string(REPLACE "\n" ";" about_lines "${about_text}")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
function(about_xml text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(ABOUT_VERSION "")
set(ABOUT_SUMMARY "")
set(ABOUT_DEBIAN_DESCRIPTION "")
set(ABOUT_METAINFO_DESCRIPTION "")
set(ABOUT_METAINFO_RELEASES "")
set(ABOUT_DEBIAN_CHANGELOG "")
set(part "")
set(paragraph "")     # the lines of the paragraph or change being read
set(changes "")       # the current release's changes, for the metainfo
set(entry "")         # and for the changelog
set(release_version "")

# Ends the paragraph or change being read.
macro(about_flush)
    if(NOT paragraph STREQUAL "")
        string(REPLACE ";" "\n" debian_lines "${paragraph}")
        string(REPLACE ";" " " joined "${paragraph}")
        string(REGEX REPLACE "  +" " " joined "${joined}")
        about_xml("${joined}" xml)
        if(part STREQUAL "description")
            if(NOT ABOUT_DEBIAN_DESCRIPTION STREQUAL "")
                string(APPEND ABOUT_DEBIAN_DESCRIPTION "\n.\n")
            endif()
            string(APPEND ABOUT_DEBIAN_DESCRIPTION "${debian_lines}")
            string(APPEND ABOUT_METAINFO_DESCRIPTION "    <p>${xml}</p>\n")
        elseif(part STREQUAL "release")
            string(REGEX REPLACE "^- " "" xml "${xml}")
            string(APPEND changes "          <li>${xml}</li>\n")
            string(REGEX REPLACE "^- " "  * " debian_lines "${debian_lines}")
            string(REGEX REPLACE "\n  " "\n    " debian_lines "${debian_lines}")
            string(APPEND entry "${debian_lines}\n")
        endif()
        set(paragraph "")
    endif()
endmacro()

# Ends the release being read.
macro(about_end_release)
    about_flush()
    if(NOT release_version STREQUAL "")
        string(APPEND ABOUT_METAINFO_RELEASES
            "    <release version=\"${release_version}\" date=\"${release_date}\">\n"
            "      <description>\n        <ul>\n${changes}        </ul>\n"
            "      </description>\n    </release>\n")
        if(NOT ABOUT_DEBIAN_CHANGELOG STREQUAL "")
            string(APPEND ABOUT_DEBIAN_CHANGELOG "\n")
        endif()
        string(APPEND ABOUT_DEBIAN_CHANGELOG
            "colorpalette (${release_version}) unstable; urgency=medium\n\n${entry}\n"
            " -- ${ABOUT_MAINTAINER}  ${release_stamp}\n")
        set(changes "")
        set(entry "")
        set(release_version "")
    endif()
endmacro()

foreach(line IN LISTS about_lines)
    string(LENGTH "${line}" length)
    if(line MATCHES "^#")
        continue()
    elseif(length GREATER 76)
        # Debian's description and changelog lines stay under 80 with the
        # indent they get.
        message(FATAL_ERROR "${about_file}: a line of ${length} characters: '${line}'")
    elseif(line MATCHES "^== (summary|description)$")
        about_end_release()
        set(part ${CMAKE_MATCH_1})
    elseif(line MATCHES "^== release ([0-9.]+) (..., ([0-9][0-9]) (...) ([0-9]+) .*)$")
        about_end_release()
        set(part release)
        set(release_version ${CMAKE_MATCH_1})
        set(release_stamp "${CMAKE_MATCH_2}")
        set(day ${CMAKE_MATCH_3})
        set(year ${CMAKE_MATCH_5})
        list(FIND months ${CMAKE_MATCH_4} month)
        if(month LESS 0)
            message(FATAL_ERROR "${about_file}: no month in '${line}'")
        endif()
        math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
        if(month LESS 10)
            set(month 0${month})
        endif()
        set(release_date ${year}-${month}-${day})
        if(ABOUT_VERSION STREQUAL "")
            set(ABOUT_VERSION ${release_version})
        endif()
    elseif(line MATCHES "^==")
        message(FATAL_ERROR "${about_file}: an unknown part '${line}'")
    elseif(line STREQUAL "")
        about_flush()
    elseif(part STREQUAL "summary")
        set(ABOUT_SUMMARY "${line}")
    elseif(part STREQUAL "release" AND line MATCHES "^- ")
        about_flush()
        list(APPEND paragraph "${line}")
    else()
        list(APPEND paragraph "${line}")
    endif()
endforeach()
about_end_release()
if(NOT ABOUT_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${about_file}: the newest release is '${ABOUT_VERSION}', "
                        "the project's version ${PROJECT_VERSION}")
endif()
