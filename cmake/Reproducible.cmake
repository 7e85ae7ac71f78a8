# Builds of one commit repeat byte for byte, wherever the tree lies.
#
# No build paths in the binaries. And SOURCE_DATE_EPOCH, the time that
# stands for "now" and "last modified" wherever a build would record one:
# from the environment when a packager sets it, else the last commit's time.
# It is kept in a stamp file that changes only with its value, for the rules
# that use it to depend on.

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
set(SOURCE_DATE_EPOCH_STAMP ${PROJECT_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${SOURCE_DATE_EPOCH_STAMP} CONTENT "${SOURCE_DATE_EPOCH}\n")
