# cmake -DTRACE=<figure-trace> -DARGUMENT=<entry or --list> -DEXPECTED=<file>
#       -DACTUAL=<file> [-DHEAD=<lines> -DTAIL=<lines>] -P compare.cmake
#
# Fails unless figure-trace ARGUMENT prints exactly the EXPECTED file, to the
# last line break. For a long trace, HEAD and TAIL keep only its first and
# last lines, joined by a line "...". What it printed is left in ACTUAL.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${TRACE} ${ARGUMENT} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "figure-trace ${ARGUMENT} ended with ${status}")
endif()

if(DEFINED HEAD)
    # The first HEAD lines.
    set(rest "${printed}")
    set(head "")
    foreach(line RANGE 1 ${HEAD})
        string(FIND "${rest}" "\n" end)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${rest}" 0 ${end} text)
        string(APPEND head "${text}")
        string(SUBSTRING "${rest}" ${end} -1 rest)
    endforeach()
    # The last TAIL lines; the trace ends with a line break.
    string(LENGTH "${printed}" length)
    math(EXPR end "${length} - 1")
    string(SUBSTRING "${printed}" 0 ${end} before)
    foreach(line RANGE 1 ${TAIL})
        string(FIND "${before}" "\n" end REVERSE)
        string(SUBSTRING "${before}" 0 ${end} before)
    endforeach()
    math(EXPR start "${end} + 1")
    string(SUBSTRING "${printed}" ${start} -1 tail)
    set(printed "${head}...\n${tail}")
endif()

file(WRITE ${ACTUAL} "${printed}")
file(READ ${EXPECTED} expected)
if(NOT printed STREQUAL expected)
    message(FATAL_ERROR "figure-trace ${ARGUMENT} does not print what ${EXPECTED} holds; "
                        "what it printed is in ${ACTUAL}")
endif()
