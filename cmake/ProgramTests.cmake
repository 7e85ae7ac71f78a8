# add_program_tests(<program>
#     UNITS <unit>...            one QtTest executable per unit, from tst_<unit>.cpp
#     LINK <library>...          what the tests link besides Qt6::Test
#     LABELS <label>...          ctest labels: core, ui, slow
#     [WINDOW]                   runs headless on the offscreen platform ...
#     [SCALED]                   ... and once more at a device pixel ratio of 2
#     [ACCESSIBILITY]            runs on a virtual X server with an accessibility bus
#                                of its own, for tests that read their window through
#                                AT-SPI (tools/atspi-tree); left out where xvfb-run
#                                or dbus-run-session is missing
#     [RUN_WITH <command>...])   a wrapper such as xvfb-run that starts the test
#
# Both programs register their tests here, so that targets and test names
# follow one pattern: target <program>_tst_<unit>, test <program>_<unit>
# (and <program>_<unit>_scaled).
function(add_program_tests program)
    cmake_parse_arguments(ARG "WINDOW;SCALED;ACCESSIBILITY" "" "UNITS;LINK;LABELS;RUN_WITH" ${ARGN})
    if(ARG_ACCESSIBILITY)
        find_program(XVFB_RUN xvfb-run)
        find_program(DBUS_RUN_SESSION dbus-run-session)
        if(NOT XVFB_RUN OR NOT DBUS_RUN_SESSION)
            message(STATUS "${program}: accessibility tests left out, xvfb-run or dbus-run-session missing")
            return()
        endif()
        # The bus is the session's own; Qt joins it without a screen reader running.
        set(ARG_RUN_WITH ${DBUS_RUN_SESSION} -- ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${ARG_RUN_WITH})
        list(APPEND ARG_LINK atspi_tree)
    endif()
    foreach(unit IN LISTS ARG_UNITS)
        set(target ${program}_tst_${unit})
        add_executable(${target} tst_${unit}.cpp)
        target_link_libraries(${target} PRIVATE ${ARG_LINK} Qt6::Test)
        add_test(NAME ${program}_${unit} COMMAND ${ARG_RUN_WITH} $<TARGET_FILE:${target}>)
        set_tests_properties(${program}_${unit} PROPERTIES LABELS "${ARG_LABELS}")
        if(ARG_ACCESSIBILITY)
            # The accessibility bus puts its socket under XDG_RUNTIME_DIR, or in
            # one fixed place in the home folder without it: tests run side by
            # side (ctest -j) would take each other's bus.
            set(runtime ${CMAKE_CURRENT_BINARY_DIR}/${program}_${unit}.runtime)
            file(MAKE_DIRECTORY ${runtime})
            file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
            set_tests_properties(${program}_${unit} PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1;XDG_RUNTIME_DIR=${runtime}")
        endif()
        if(ARG_WINDOW)
            set_tests_properties(${program}_${unit} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
        endif()
        if(ARG_SCALED)
            add_test(NAME ${program}_${unit}_scaled COMMAND ${target})
            set_tests_properties(${program}_${unit}_scaled PROPERTIES LABELS "${ARG_LABELS}"
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
        endif()
    endforeach()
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
