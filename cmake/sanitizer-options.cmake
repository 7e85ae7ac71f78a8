# Read by ctest in the sanitizer builds, before it starts the tests: undefined
# behaviour and a data race end the program with a failure rather than a
# line scrolling past, and the leak checker leaves out what the system's
# libraries leak, the thread sanitizer what lies wholly inside Qt.
if(NOT DEFINED ENV{UBSAN_OPTIONS})
    set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
    set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()
if(NOT DEFINED ENV{TSAN_OPTIONS})
    # QProcess forks from a process with threads and execs at once; the
    # sanitizer need not die for that (die_after_fork).
    set(ENV{TSAN_OPTIONS}
        "halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp")
endif()
