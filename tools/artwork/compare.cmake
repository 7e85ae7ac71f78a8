# cmake -DPYTHON=<python3> -DSOURCE=<repository> -DOUT=<scratch folder> -P compare.cmake
#
# Regenerates the artwork below OUT and fails unless it matches the repository
# byte for byte. Every SVG and resource list in the assets folders is the
# generator's, so the two file lists must be equal as well: a picture left over
# from a renamed catalogue entry fails as surely as one drawn differently.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/artwork/generate.py --out ${OUT} COMMAND_ERROR_IS_FATAL ANY)

set(patterns clock/assets/*.svg clock/assets/*.qrc plotter/assets/*.svg plotter/assets/*.qrc)
list(TRANSFORM patterns PREPEND ${OUT}/ OUTPUT_VARIABLE generated_patterns)
list(TRANSFORM patterns PREPEND ${SOURCE}/ OUTPUT_VARIABLE committed_patterns)
file(GLOB_RECURSE generated RELATIVE ${OUT} ${generated_patterns})
file(GLOB_RECURSE committed RELATIVE ${SOURCE} ${committed_patterns})

set(problems)
foreach(file IN LISTS generated)
    if(NOT file IN_LIST committed)
        list(APPEND problems "not committed: ${file}")
    else()
        file(SHA256 ${OUT}/${file} drawn)
        file(SHA256 ${SOURCE}/${file} kept)
        if(NOT drawn STREQUAL kept)
            list(APPEND problems "drawn differently: ${file}")
        endif()
    endif()
endforeach()
foreach(file IN LISTS committed)
    if(NOT file IN_LIST generated)
        list(APPEND problems "not drawn by generate.py: ${file}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " report)
    message(FATAL_ERROR "The committed artwork is not what tools/artwork/generate.py draws:\n  ${report}\n"
                        "Run /usr/bin/python3 tools/artwork/generate.py and commit its output.")
endif()
list(LENGTH generated count)
message(STATUS "${count} files regenerated, all identical")
