# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# A module of the program, as installed, exports its entry points and
# nothing else: no symbol of the static libraries inside it, nor of the Qt
# templates instantiated there.
#   cmake -DBUILD=BUILD_DIR -DMODULE=RELATIVE_PATH -DENTRIES=NAME;... -P exports.cmake
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 8 suffix)
set(prefix ${BUILD}/exports-check-${suffix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    file(REMOVE_RECURSE ${prefix})
    message(FATAL_ERROR "cannot install the build into ${prefix}")
endif()
execute_process(COMMAND nm -D --defined-only ${prefix}/${MODULE}
    RESULT_VARIABLE listed OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
file(REMOVE_RECURSE ${prefix})
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "nm -D cannot read ${MODULE}: ${error}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(exported "")
foreach(line IN LISTS symbols)
    if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
        set(name ${CMAKE_MATCH_1})
        # What the linker defines in every shared object.
        if(NOT name MATCHES "^(__bss_start|_edata|_end|_init|_fini)$")
            list(APPEND exported ${name})
        endif()
    endif()
endforeach()
list(SORT exported)
set(expected ${ENTRIES})
list(SORT expected)
if(NOT exported STREQUAL expected)
    list(LENGTH exported count)
    list(JOIN exported "\n  " text)
    message(FATAL_ERROR "${MODULE} exports ${count} symbols, not only ${ENTRIES}:\n  ${text}")
endif()
message(STATUS "ok: ${MODULE} exports ${ENTRIES} only")
