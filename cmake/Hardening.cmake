# Hardened code for every target, in every build type, and so in the packages:
# stack protector, stack-clash probes, control-flow protection (CET), PIE and
# full RELRO (read-only relocations, bound at start). None of these touches
# floating point; -ffp-contract=off and -fno-fast-math stay as they are.
#
# _FORTIFY_SOURCE needs optimisation to see buffer sizes, so it is set where
# the build optimises for real; the Sanitize build leaves it out, because the
# checked glibc functions slip past the address sanitizer's interceptors.
# Debug and the sanitizer builds check the bounds of the standard containers
# (_GLIBCXX_ASSERTIONS) instead.
#
# A flag the compiler or linker lacks (say -fcf-protection off x86) stops the
# configuration: a quietly weaker build is what this file is here to prevent.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "have${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(NOT ${result})
        message(FATAL_ERROR "The compiler does not take ${flag}, which the hardened build needs.")
    endif()
    add_compile_options(${flag})
endforeach()

check_linker_flag(CXX "LINKER:-z,relro,-z,now" have_full_relro)
if(NOT have_full_relro)
    message(FATAL_ERROR "The linker does not take -z relro -z now, which the hardened build needs.")
endif()
add_link_options("LINKER:-z,relro,-z,now")

check_pie_supported(OUTPUT_VARIABLE pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(FATAL_ERROR "The toolchain cannot link position-independent executables: ${pie_output}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# True in the build types that fortify: -U first, so that a _FORTIFY_SOURCE
# from the environment's flags cannot clash with this one.
set(HARDENING_FORTIFIED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${HARDENING_FORTIFIED}:-U_FORTIFY_SOURCE>" "$<${HARDENING_FORTIFIED}:-D_FORTIFY_SOURCE=2>")
add_compile_definitions("$<$<CONFIG:Debug,Sanitize,ThreadSanitize,Fuzz>:_GLIBCXX_ASSERTIONS>")

# add_hardening_test(<name> <target>...)
#
# Runs hardening-check (Debian's devscripts) on the targets' binaries and
# fails on any protection missing; see hardening-test.sh for what it reads
# beyond hardening-check's own verdict. Label: hardening.
#
# Registered only where the binaries are what gets shipped, fortified and
# with the debug information that records their compile options: the default
# RelWithDebInfo build, or Release and MinSizeRel with -g. Debug and Sanitize
# builds leave fortification out on purpose.
function(add_hardening_test name)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ")
    if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" OR NOT flags MATCHES " -g[0-9]? ")
        message(STATUS "${name}: left out, the ${CMAKE_BUILD_TYPE} build is not fortified with debug information")
        return()
    endif()
    set(binaries)
    foreach(target IN LISTS ARGN)
        list(APPEND binaries $<TARGET_FILE:${target}>)
    endforeach()
    add_test(NAME ${name} COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/hardening-test.sh ${binaries})
    set_tests_properties(${name} PROPERTIES LABELS hardening SKIP_RETURN_CODE 77)
endfunction()
