# add_asset_library(<target> <qrc file> <anchor source>)
#
# A static library holding the resources listed in a .qrc file. Linking it is
# enough: Qt hands the resource's object file on to every executable that
# links the library, where it registers itself.
#
# The .qrc (written by tools/artwork/generate.py) is the one file list; its
# aliases carry the exact resource names, umlauts included, which is why it is
# read as UTF-8: file(STRINGS) silently drops such lines otherwise.
function(add_asset_library target qrc anchor)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qrc})
    file(STRINGS ${qrc} qrc_lines ENCODING UTF-8 REGEX "<file ")
    set(asset_files)
    foreach(line IN LISTS qrc_lines)
        if(line MATCHES "<file alias=\"([^\"]+)\">([^<]+)</file>")
            set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES QT_RESOURCE_ALIAS "${CMAKE_MATCH_1}")
            list(APPEND asset_files ${CMAKE_MATCH_2})
        endif()
    endforeach()

    add_library(${target} STATIC ${anchor})
    target_link_libraries(${target} PUBLIC Qt6::Core)
    qt_add_resources(${target} ${target} PREFIX "/" FILES ${asset_files})

    # rcc stores each file's modification time, which a clone sets to the time
    # of checkout, unless SOURCE_DATE_EPOCH says otherwise (cmake/Reproducible.cmake).
    if(SOURCE_DATE_EPOCH)
        set_property(DIRECTORY PROPERTY RULE_LAUNCH_CUSTOM
                     "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}")
    endif()
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/.rcc/qrc_${target}.cpp
                       APPEND DEPENDS ${SOURCE_DATE_EPOCH_STAMP})
endfunction()
