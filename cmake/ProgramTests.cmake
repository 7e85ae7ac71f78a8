# The one virtual X server of tests, tools and CI (scripts/xvfb holds its
# screen size). XVFB_COMMAND is empty where xvfb-run is missing.
find_program(XVFB_RUN xvfb-run)
set(XVFB_COMMAND)
if(XVFB_RUN)
    set(XVFB_COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb)
endif()

# add_program_tests(<program>
#     UNITS <unit>...            one QtTest executable per unit, from tst_<unit>.cpp
#     LINK <library>...          what the tests link besides Qt6::Test
#     LABELS <label>...          ctest labels: core, ui, slow
#     [WINDOW]                   runs headless on the offscreen platform ...
#     [ACCESSIBILITY]            ... or on a virtual X server with an accessibility bus
#                                of its own, for tests that read their window through
#                                AT-SPI (tools/atspi-tree); left out where xvfb-run
#                                or dbus-run-session is missing
#     [ON_XVFB]                  ... or on the virtual X server, on its xcb platform;
#                                left out where xvfb-run is missing
#     [ENVIRONMENT <NAME=value>...]  more environment for every run of the units
#     [VARIANT <suffix> <NAME=value>...]...)
#                                each unit once more, as test <program>_<unit>_<suffix>,
#                                with this environment added to the unit's own
#
# Both programs register their tests here, so that targets and test names
# follow one pattern: target <program>_tst_<unit>, test <program>_<unit>
# (and <program>_<unit>_<suffix>). The environment is put together from the
# options, ENVIRONMENT and a variant's own; a variable that two of them set
# to different values stops the configuration, since one would silently
# replace the other.
function(add_program_tests program)
    # Each VARIANT starts a group of its own, which the next keyword ends;
    # cmake_parse_arguments would merge repeated keywords into one list.
    set(keywords UNITS LINK LABELS ENVIRONMENT WINDOW ACCESSIBILITY ON_XVFB)
    set(arguments)
    set(variant_count 0)
    set(in_variant FALSE)
    foreach(argument IN LISTS ARGN)
        if(argument STREQUAL "VARIANT")
            math(EXPR variant_count "${variant_count} + 1")
            set(variant_${variant_count})
            set(in_variant TRUE)
        elseif(argument IN_LIST keywords)
            set(in_variant FALSE)
            list(APPEND arguments ${argument})
        elseif(in_variant)
            list(APPEND variant_${variant_count} ${argument})
        else()
            list(APPEND arguments ${argument})
        endif()
    endforeach()
    cmake_parse_arguments(ARG "WINDOW;ACCESSIBILITY;ON_XVFB" "" "UNITS;LINK;LABELS;ENVIRONMENT" ${arguments})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_program_tests(${program}): not understood: ${ARG_UNPARSED_ARGUMENTS}")
    endif()

    set(platforms 0)
    foreach(option WINDOW ACCESSIBILITY ON_XVFB)
        if(ARG_${option})
            math(EXPR platforms "${platforms} + 1")
        endif()
    endforeach()
    if(platforms GREATER 1)
        message(FATAL_ERROR "add_program_tests(${program}): WINDOW, ACCESSIBILITY and ON_XVFB each choose the platform; give one")
    endif()

    set(run_with)
    set(environment)
    if(ARG_WINDOW)
        list(APPEND environment QT_QPA_PLATFORM=offscreen)
    endif()
    if(ARG_ACCESSIBILITY)
        find_program(DBUS_RUN_SESSION dbus-run-session)
        if(NOT XVFB_COMMAND OR NOT DBUS_RUN_SESSION)
            message(STATUS "${program}: accessibility tests left out, xvfb-run or dbus-run-session missing")
            return()
        endif()
        # The bus is the session's own; Qt joins it without a screen reader running.
        set(run_with ${DBUS_RUN_SESSION} -- ${XVFB_COMMAND})
        list(APPEND environment QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
        list(APPEND ARG_LINK atspi_tree)
    endif()
    if(ARG_ON_XVFB)
        if(NOT XVFB_COMMAND)
            message(STATUS "${program}: tests on a virtual X server left out, xvfb-run missing")
            return()
        endif()
        set(run_with ${XVFB_COMMAND})
        list(APPEND environment QT_QPA_PLATFORM=xcb)
    endif()
    list(APPEND environment ${ARG_ENVIRONMENT})
    _program_tests_check_environment("${program}" "${environment}")

    foreach(unit IN LISTS ARG_UNITS)
        set(target ${program}_tst_${unit})
        add_executable(${target} tst_${unit}.cpp)
        target_link_libraries(${target} PRIVATE ${ARG_LINK} Qt6::Test)
        _program_tests_add(${program}_${unit} ${target} "${ARG_LABELS}" "${environment}" "${ARG_ACCESSIBILITY}" ${run_with})
        set(indexes)
        if(variant_count GREATER 0)
            foreach(index RANGE 1 ${variant_count})
                list(APPEND indexes ${index})
            endforeach()
        endif()
        foreach(index IN LISTS indexes)
            set(group ${variant_${index}})
            list(POP_FRONT group suffix)
            if(NOT suffix OR suffix MATCHES "=")
                message(FATAL_ERROR "add_program_tests(${program}): a VARIANT begins with its suffix, not ${suffix}")
            endif()
            set(variant_environment ${environment} ${group})
            _program_tests_check_environment("${program}" "${variant_environment}")
            _program_tests_add(${program}_${unit}_${suffix} ${target} "${ARG_LABELS}" "${variant_environment}"
                               "${ARG_ACCESSIBILITY}" ${run_with})
        endforeach()
    endforeach()
endfunction()

# Stops at a variable set twice to different values; the same value twice is
# harmless and allowed.
function(_program_tests_check_environment program environment)
    set(names)
    foreach(setting IN LISTS environment)
        if(NOT setting MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
            message(FATAL_ERROR "add_program_tests(${program}): not a NAME=value: ${setting}")
        endif()
        set(name ${CMAKE_MATCH_1})
        set(value "${CMAKE_MATCH_2}")
        if(name IN_LIST names AND NOT "${value_${name}}" STREQUAL "${value}")
            message(FATAL_ERROR "add_program_tests(${program}): ${name} set to both "
                                "${value_${name}} and ${value}")
        endif()
        list(APPEND names ${name})
        set(value_${name} "${value}")
    endforeach()
endfunction()

function(_program_tests_add test target labels environment accessibility)
    list(REMOVE_DUPLICATES environment)
    add_test(NAME ${test} COMMAND ${ARGN} $<TARGET_FILE:${target}>)
    if(accessibility)
        # The accessibility bus puts its socket under XDG_RUNTIME_DIR, or in
        # one fixed place in the home folder without it: tests run side by
        # side (ctest -j) would take each other's bus.
        set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${test}.runtime)
        file(MAKE_DIRECTORY ${runtime})
        file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
        list(APPEND environment XDG_RUNTIME_DIR=${runtime})
    endif()
    # A home folder of its own: QStandardPaths' test mode keeps its settings
    # under ~/.qttest, which two tests (or two builds) running side by side
    # would otherwise share.
    if(NOT environment MATCHES "(^|;)HOME=")
        set(home ${CMAKE_CURRENT_BINARY_DIR}/${test}.home)
        file(MAKE_DIRECTORY ${home})
        list(APPEND environment HOME=${home})
    endif()
    set_tests_properties(${test} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
endfunction()

# add_command_line_test(<program>)
#
# The program's command line, run without a display: help, version, Qt's
# options, and status 2 for what it does not understand.
function(add_command_line_test program)
    add_test(NAME ${program}_command_line
             COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/command-line-test.sh $<TARGET_FILE:${program}> ${PROJECT_VERSION})
    set_tests_properties(${program}_command_line PROPERTIES LABELS core)
endfunction()

# The helper itself: the environment each option and variant gives, and the
# combinations it refuses.
if(BUILD_TESTING)
    add_test(NAME program_tests_helper
             COMMAND ${CMAKE_COMMAND} -DHELPER=${CMAKE_CURRENT_LIST_DIR}/ProgramTests.cmake
                     -DWORK=${PROJECT_BINARY_DIR}/program-tests-helper
                     -P ${CMAKE_CURRENT_LIST_DIR}/program-tests-test.cmake)
    set_tests_properties(program_tests_helper PROPERTIES LABELS core)
endif()
