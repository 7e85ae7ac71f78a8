# Read by ctest in the Sanitize build, before it starts the tests: undefined
# behaviour ends the program with a failure rather than a line scrolling
# past, and the leak checker leaves out what the system's libraries leak.
if(NOT DEFINED ENV{UBSAN_OPTIONS})
    set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
    set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()
