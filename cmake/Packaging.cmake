# One Debian package per program, built by CPack from its install component:
#   cpack -G DEB   (scripts/package does it and leaves them in dist/)
# Each package carries the Debian copyright file and its own changelog;
# dpkg-shlibdeps finds the libraries, Depends adds what Qt loads at run time
# (platform plugins, Wayland, the German catalogue) and the fonts.

include(GNUInstallDirs)

set(PACKAGE_CONTACT "The Planeten authors <planeten@planeten.example>")

# A release is written down three times; keep them in step with the project.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in newest_change LIMIT_COUNT 1)
if(NOT newest_change MATCHES "\\(${PROJECT_VERSION}\\)")
    message(FATAL_ERROR "packaging/changelog.in does not begin with version ${PROJECT_VERSION}")
endif()

# install_package_documents(<program>): /usr/share/doc/<program>/copyright and changelog.gz
function(install_package_documents program)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/package-documents/${program})
    set(PACKAGE ${program})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${out}/changelog @ONLY)
    add_custom_command(OUTPUT ${out}/changelog.gz
        COMMAND gzip -9 --no-name --keep --force ${out}/changelog
        DEPENDS ${out}/changelog
        VERBATIM)
    add_custom_target(${program}_package_documents ALL DEPENDS ${out}/changelog.gz)
    set(doc ${CMAKE_INSTALL_DATADIR}/doc/${program})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc} COMPONENT ${program})
    install(FILES ${out}/changelog.gz DESTINATION ${doc} COMPONENT ${program})
endfunction()

# Label "package": both packages are built once (cpack), then each program's
# is checked by add_package_tests(). Release builds only: a sanitizer build
# is not what gets packaged.
set(PACKAGE_TESTS OFF)
if(BUILD_TESTING AND NOT CMAKE_BUILD_TYPE MATCHES "^(Sanitize|ThreadSanitize)$")
    find_program(DPKG dpkg)
    if(DPKG AND XVFB_COMMAND)
        set(PACKAGE_TESTS ON)
        set(PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
        execute_process(COMMAND ${DPKG} --print-architecture
                        OUTPUT_VARIABLE PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
        add_test(NAME packages_build
                 COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${PACKAGES_DIR} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
        set_tests_properties(packages_build PROPERTIES LABELS "package;slow" FIXTURES_SETUP packages TIMEOUT 300)
        # With the build's own SOURCE_DATE_EPOCH, which cpack reads from the
        # environment for the packages' times: the packages the tests check
        # are then byte for byte those that scripts/package builds.
        if(SOURCE_DATE_EPOCH)
            set_tests_properties(packages_build PROPERTIES ENVIRONMENT SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH})
        endif()
    endif()
endif()

# add_package_tests(<program> TITLE <caption regex>)
#
# The program's package passes lintian, its desktop entry and AppStream data
# validate as installed, and the program starts under Xvfb from the unpacked
# package, with the window caption TITLE and the class its desktop entry names.
function(add_package_tests program)
    cmake_parse_arguments(ARG "" "TITLE" "" ${ARGN})
    if(NOT PACKAGE_TESTS)
        return()
    endif()
    set(deb ${PACKAGES_DIR}/${program}_${PROJECT_VERSION}_${PACKAGE_ARCHITECTURE}.deb)
    set(check ${PROJECT_SOURCE_DIR}/packaging/package-test.sh)
    add_test(NAME ${program}_package_lintian COMMAND sh ${check} lintian ${deb})
    add_test(NAME ${program}_package_desktop COMMAND sh ${check} desktop ${deb})
    add_test(NAME ${program}_package_runs
             COMMAND ${XVFB_COMMAND} sh ${check} runs ${deb} ${ARG_TITLE})
    set_tests_properties(${program}_package_lintian ${program}_package_desktop ${program}_package_runs
                         PROPERTIES LABELS "package;slow" FIXTURES_REQUIRED packages)
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL velmora zorvane)
set(CPACK_PACKAGE_NAME planeten)
set(CPACK_PACKAGE_VENDOR "The Planeten authors")
set(CPACK_PACKAGE_CONTACT ${PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://planeten.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(qt_at_run_time "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n")

set(CPACK_DEBIAN_VELMORA_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_VELMORA_PACKAGE_DEPENDS "${qt_at_run_time}, fonts-liberation2, fonts-adf-gillius")
# The town list of the dialog "Ort", which works with coordinates alone without it.
set(CPACK_DEBIAN_VELMORA_PACKAGE_RECOMMENDS "libgweather-4-common")
set(CPACK_DEBIAN_VELMORA_DESCRIPTION [[planet clock with planetary hours, organ clock and zodiac signs
Velmora shows, for the current local date and time, the planet that rules
the day and the planet that rules the planetary hour: one of 24 unequal
hours between sunrise and sunset and between sunset and sunrise, from a
fixed table for the town of Olten.
A twelve-part organ clock shows the organ of the hour with its picture of
the solar hour energy and a pair of function words, and two pictures show
the Sun's zodiac sign of the day in the sidereal and the tropical
reckoning. The window's texts are German.]])

set(CPACK_DEBIAN_ZORVANE_PACKAGE_NAME zorvane)
# zorvane links no Qt SVG library, but its window icon needs the SVG icon
# engine plugin, which that package holds.
set(CPACK_DEBIAN_ZORVANE_PACKAGE_DEPENDS "${qt_at_run_time}, libqt6svg6, fonts-adf-gillius")
set(CPACK_DEBIAN_ZORVANE_DESCRIPTION [[figures of the planets' motion on idealised orbits
Zorvane draws figures of the planets' motion on idealised elliptical
orbits: a planet's path as seen from the Earth, chords between the
Earth's and a planet's places at regular steps, or chords between one
planet's places at successive conjunctions of two planets.
Nine planet menus offer 56 figures; each shows its description, then
grows segment by segment or dot by dot at the pace of a speed bar. The
window's texts are German.]])

include(CPack)
