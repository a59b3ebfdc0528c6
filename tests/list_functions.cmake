# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# cmake -D PROGRAM=... -D OUTPUT=... -P list_functions.cmake
# Writes the QtTest program's test functions as the list `functions`.
# Only listing: a sanitizer build's leak check has nothing to say here.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
                        "${PROGRAM}" -functions
    OUTPUT_VARIABLE listed RESULT_VARIABLE failed TIMEOUT 60)
if(failed)
    message(FATAL_ERROR "${PROGRAM} -functions: ${failed}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" found "${listed}")
list(TRANSFORM found REPLACE "\\(\\)$" "")
file(WRITE "${OUTPUT}" "set(functions ${found})\n")
