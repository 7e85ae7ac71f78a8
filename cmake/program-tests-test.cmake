# cmake -DHELPER=<ProgramTests.cmake> -DWORK=<folder> -P program-tests-test.cmake
#
# Configures a scratch project that registers one unit through
# add_program_tests() for each case below and checks the environment each
# test gets, or that the configuration stops where two settings would
# silently replace each other.
cmake_minimum_required(VERSION 3.25)

# name | arguments after "add_program_tests(p UNITS a LINK x LABELS ui" | expected
# The expected text is either "stops: <message part>" or one line per test,
# "<test>=<environment>" apart by blanks, the environment apart by commas;
# a test's own home folder is named relative to the build folder.
set(cases
    "window|WINDOW|p_a=QT_QPA_PLATFORM=offscreen,HOME=p_a.home"
    "variant adds|WINDOW VARIANT big QT_FONT_DPI=144|p_a=QT_QPA_PLATFORM=offscreen,HOME=p_a.home p_a_big=QT_QPA_PLATFORM=offscreen,QT_FONT_DPI=144,HOME=p_a_big.home"
    "variants each their own|WINDOW VARIANT one A=1 VARIANT two B=2 C=3|p_a=QT_QPA_PLATFORM=offscreen,HOME=p_a.home p_a_one=QT_QPA_PLATFORM=offscreen,A=1,HOME=p_a_one.home p_a_two=QT_QPA_PLATFORM=offscreen,B=2,C=3,HOME=p_a_two.home"
    "keyword ends a variant|WINDOW VARIANT one A=1 ENVIRONMENT B=2|p_a=QT_QPA_PLATFORM=offscreen,B=2,HOME=p_a.home p_a_one=QT_QPA_PLATFORM=offscreen,B=2,A=1,HOME=p_a_one.home"
    "environment beside window|WINDOW ENVIRONMENT LANG=en_US.UTF-8|p_a=QT_QPA_PLATFORM=offscreen,LANG=en_US.UTF-8,HOME=p_a.home"
    "same value twice|WINDOW ENVIRONMENT QT_QPA_PLATFORM=offscreen|p_a=QT_QPA_PLATFORM=offscreen,HOME=p_a.home"
    "a home of one's own unless given|WINDOW ENVIRONMENT HOME=/tmp/h|p_a=QT_QPA_PLATFORM=offscreen,HOME=/tmp/h"
    "environment replaces window|WINDOW ENVIRONMENT QT_QPA_PLATFORM=xcb|stops: QT_QPA_PLATFORM set to both offscreen and xcb"
    "variant replaces window|WINDOW VARIANT x QT_QPA_PLATFORM=xcb|stops: QT_QPA_PLATFORM set to both offscreen and xcb"
    "two platforms|WINDOW ACCESSIBILITY|stops: give one"
    "variant without suffix|WINDOW VARIANT QT_FONT_DPI=144|stops: a VARIANT begins with its suffix"
    "not a setting|WINDOW ENVIRONMENT LANG|stops: not a NAME=value: LANG"
    "unknown option|WINDOW SCALED|stops: not understood: SCALED"
)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
    math(EXPR index "${index} + 1")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 arguments)
    list(GET fields 2 expected)
    set(project ${WORK}/case${index})
    file(REMOVE_RECURSE ${project})
    file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(scratch NONE)
include(${HELPER})
# Only the registration is under test: no compiler needed.
function(add_executable)
endfunction()
function(target_link_libraries)
endfunction()
add_program_tests(p UNITS a LINK x LABELS ui ${arguments})
foreach(test p_a p_a_big p_a_one p_a_two p_a_x)
    if(TEST \${test})
        get_test_property(\${test} ENVIRONMENT environment)
        string(REPLACE \";\" \",\" environment \"\${environment}\")
        string(REPLACE \"\${CMAKE_CURRENT_BINARY_DIR}/\" \"\" environment \"\${environment}\")
        message(STATUS \"registered \${test}=\${environment}\")
    endif()
endforeach()
")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")
    if(expected MATCHES "^stops: (.*)$")
        string(FIND "${flat}" "${CMAKE_MATCH_1}" at)
        if(result EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "${name}: expected the configuration to stop with \"${CMAKE_MATCH_1}\", got:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    else()
        string(REGEX MATCHALL "registered [^\n]*" registered "${output}")
        string(REPLACE "registered " "" registered "${registered}")
        string(REPLACE ";" " " registered "${registered}")
        if(NOT result EQUAL 0 OR NOT "${registered}" STREQUAL "${expected}")
            message(SEND_ERROR "${name}: expected ${expected}, got \"${registered}\" (status ${result}):\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) of add_program_tests() failed")
endif()
