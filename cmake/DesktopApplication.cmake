# install_desktop_application(<program> ID <application id> ICON <svg>)
#
# Installs the program with what a desktop needs to offer it, all in the
# install component <program>, from the program's data/ folder:
#   <id>.desktop          the menu entry
#   <id>.metainfo.xml     AppStream data for software centres
#   <program>.1           manual page, English, and <program>.de.1, German
# and the icon as SVG and as PNG in the hicolor theme's sizes, rendered here
# by icon-render. Manual pages get the project version and are compressed
# without a time stamp, so that packages repeat byte for byte.
include(GNUInstallDirs)

set(DESKTOP_ICON_SIZES 16 24 32 48 64 128 256)

function(install_desktop_application program)
    cmake_parse_arguments(ARG "" "ID;ICON" "" ${ARGN})
    set(data ${CMAKE_CURRENT_SOURCE_DIR}/data)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/data)

    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${program})
    install(FILES ${data}/${ARG_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${program})
    install(FILES ${data}/${ARG_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${program})
    file(READ ${data}/${ARG_ID}.metainfo.xml metainfo)
    if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${PROJECT_VERSION}\"")
        message(FATAL_ERROR "the newest release in ${ARG_ID}.metainfo.xml is not ${PROJECT_VERSION}")
    endif()

    set(pngs)
    foreach(size IN LISTS DESKTOP_ICON_SIZES)
        list(APPEND pngs ${out}/icons/${size}x${size}/apps/${ARG_ID}.png)
    endforeach()
    add_custom_command(OUTPUT ${pngs}
        COMMAND icon-render ${ARG_ICON} ${ARG_ID} ${out}/icons ${DESKTOP_ICON_SIZES}
        DEPENDS icon-render ${ARG_ICON}
        COMMENT "Rendering the icon of ${program}"
        VERBATIM)
    install(FILES ${ARG_ICON} RENAME ${ARG_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT ${program})
    install(DIRECTORY ${out}/icons/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT ${program})

    set(pages)
    foreach(language IN ITEMS en de)
        if(language STREQUAL en)
            set(source ${data}/${program}.1)
            set(destination ${CMAKE_INSTALL_MANDIR}/man1)
        else()
            set(source ${data}/${program}.${language}.1)
            set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
        endif()
        set(page ${out}/man/${language}/${program}.1)
        configure_file(${source} ${page} @ONLY)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND gzip -9 --no-name --keep --force ${page}
            DEPENDS ${page}
            VERBATIM)
        install(FILES ${page}.gz DESTINATION ${destination} COMPONENT ${program})
        list(APPEND pages ${page}.gz)
    endforeach()

    add_custom_target(${program}_desktop_data ALL DEPENDS ${pngs} ${pages})
endfunction()
