# cmake -DTRACE=<figure-trace> -DENTRY=<entry> -DACTUAL=<file> -P compare_own.cmake
#
# Fails unless the entry's parameters, written as the text of a figure of
# one's own (figure-trace --text ENTRY), make figure-trace print exactly what
# it prints for the entry: scale, description, every primitive with its pass,
# and the pass count. Only the first line differs, which names what was run.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${TRACE} --text ${ENTRY} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "figure-trace --text ${ENTRY} ended with ${status}")
endif()
string(STRIP "${text}" text)

execute_process(COMMAND ${TRACE} ${ENTRY} OUTPUT_VARIABLE entry RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "figure-trace ${ENTRY} ended with ${status}")
endif()
# Quoted, the text is one argument, its ";" included.
execute_process(COMMAND ${TRACE} "${text}" OUTPUT_VARIABLE own RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "figure-trace '${text}' ended with ${status}")
endif()

string(FIND "${entry}" "\n" end)
string(SUBSTRING "${entry}" ${end} -1 entryRest)
string(FIND "${own}" "\n" end)
string(SUBSTRING "${own}" ${end} -1 ownRest)
string(LENGTH "${entryRest}" length)
if(length LESS 100)
    message(FATAL_ERROR "figure-trace ${ENTRY} printed too little to compare:\n${entry}")
endif()
if(NOT ownRest STREQUAL entryRest)
    file(WRITE ${ACTUAL} "${own}")
    message(FATAL_ERROR "'${text}' does not draw what ${ENTRY} draws; what it printed is in ${ACTUAL}")
endif()
