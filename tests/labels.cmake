# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Each test's labels, given where the test is added:
#   quick                 it starts no server and ends within a few
#                         seconds: `ctest -L quick` (`./dev test --quick`)
#                         is the loop while editing
#   x11, wayland, sound   it starts that server of its own
#   network               it installs parts from a package registry
#   e2e                   it drives the built program from outside
#   sanitizer             (added by itself) the build is the sanitizer build
# A test with none of them is neither quick nor a server's: long alone.

set(COLORPALETTE_TEST_LABELS quick x11 wayland sound e2e network)

# colorpalette_labels(OUT LABEL...): the labels a test declared, checked,
# with the build's own added.
function(colorpalette_labels out)
    # Set here, not read from the caller's scope.
    set(labels_quick FALSE)
    set(labels_server "")
    foreach(label IN LISTS ARGN)
        if(NOT label IN_LIST COLORPALETTE_TEST_LABELS)
            message(FATAL_ERROR "unknown test label ${label}: one of ${COLORPALETTE_TEST_LABELS}")
        endif()
        if(label STREQUAL "quick")
            set(labels_quick TRUE)
        else()
            set(labels_server ${label})
        endif()
    endforeach()
    if(labels_quick AND labels_server)
        message(FATAL_ERROR "a test labelled ${labels_server} starts a server, so it is not quick")
    endif()
    set(labels ${ARGN})
    if(COLORPALETTE_SANITIZE)
        list(APPEND labels sanitizer)
    endif()
    set(${out} "${labels}" PARENT_SCOPE)
endfunction()

# colorpalette_label_tests(TEST... LABELS LABEL...): for tests added with
# add_test, in the directory that added them.
function(colorpalette_label_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LABELS")
    colorpalette_labels(labels ${arg_LABELS})
    if(labels)
        set_tests_properties(${arg_UNPARSED_ARGUMENTS} PROPERTIES LABELS "${labels}")
    endif()
endfunction()
