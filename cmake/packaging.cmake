# What an installed dass42 carries beside the program, and the packages:
# a .deb on Linux (cpack -G DEB), the portable Linux archive from a
# DASS42_PORTABLE build (cpack -G TGZ), a zip from a Windows build (cpack -G
# ZIP).

set(DASS42_PACKAGE_MAINTAINER "dass42 developers <dass42@users.noreply.github.com>"
    CACHE STRING "Maintainer named in the packages")

if(WIN32)
  # The zip holds the program beside a README for the person who unpacks it
  # and the licence, both with Windows line ends.
  foreach(pair IN ITEMS "packaging/README-windows.txt;README.txt" "LICENSE;LICENSE.txt")
    list(GET pair 0 source)
    list(GET pair 1 name)
    file(READ ${PROJECT_SOURCE_DIR}/${source} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/${name} "${text}")
    install(FILES ${PROJECT_BINARY_DIR}/${name} DESTINATION .)
  endforeach()
  # The manual pages go beside the programs as plain UTF-8 text with CR LF
  # line ends, rendered from the pages themselves at an 80-column width,
  # since Windows has no man to read them: without hyphenation, so that no
  # word or file name is split across a line end; with every hyphen and
  # minus as the ASCII hyphen-minus, so that a command pasted from them
  # works; and naming the other manual by its file in the zip.
  find_program(DASS42_GROFF groff)
  if(NOT DASS42_GROFF)
    message(FATAL_ERROR "The Windows build renders the manual pages with groff: install it with "
                        "`apt-get install groff-base`.")
  endif()
  set(manual_texts "")
  foreach(page IN ITEMS dass42 dass42-table)
    set(source ${PROJECT_SOURCE_DIR}/doc/${page}.1)
    set(output ${PROJECT_BINARY_DIR}/${page}-manual.txt)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c "'${DASS42_GROFF}' -t -man -Tutf8 -rLL=78n -rHY=0 -P-cbou \"$1\" | sed -e 's/\\xe2\\x80\\x90/-/g' -e 's/\\xe2\\x88\\x92/-/g' -e 's/dass42-table(1)/dass42-table-manual.txt/g' -e 's/dass42(1)/dass42-manual.txt/g' -e 's/$/\r/' > \"$2\""
                               render ${source} ${output}
                       DEPENDS ${source} VERBATIM)
    list(APPEND manual_texts ${output})
  endforeach()
  add_custom_target(dass42_docs ALL DEPENDS ${manual_texts})
  install(FILES ${manual_texts} DESTINATION .)
  # The programs carry libstdc++, libgcc and winpthreads: their notices,
  # with Windows line ends, in a folder of their own.
  foreach(name IN ITEMS NOTICES.txt GPL-3.txt GCC-RUNTIME-LIBRARY-EXCEPTION.txt winpthreads.txt)
    file(READ ${PROJECT_SOURCE_DIR}/packaging/licences/${name} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/licences/${name} "${text}")
    install(FILES ${PROJECT_BINARY_DIR}/licences/${name} DESTINATION licences)
  endforeach()
elseif(DASS42_PORTABLE)
  # The archive holds, in one folder: bin with the programs, man/man1 with
  # their pages for `man -l`, a README of its own, the licence, and the
  # notices of the C++ and GCC runtimes that the programs carry.
  install(FILES ${PROJECT_SOURCE_DIR}/doc/dass42.1 ${PROJECT_SOURCE_DIR}/doc/dass42-table.1
          DESTINATION man/man1)
  string(TOLOWER "dass42-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" archive)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-portable.txt
                 ${PROJECT_BINARY_DIR}/README.txt @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/licences/NOTICES.txt
                ${PROJECT_SOURCE_DIR}/packaging/licences/GPL-3.txt
                ${PROJECT_SOURCE_DIR}/packaging/licences/GCC-RUNTIME-LIBRARY-EXCEPTION.txt
          DESTINATION licences)
else()
  # The manual pages state the version they document; a test keeps them
  # in step with the project's.
  set(manuals ${PROJECT_SOURCE_DIR}/doc/dass42.1 ${PROJECT_SOURCE_DIR}/doc/dass42-table.1)

  # Debian installs manual pages and changelogs compressed.
  set(compressed "")
  foreach(source IN ITEMS ${manuals} ${PROJECT_SOURCE_DIR}/packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND gzip -9 -n -c ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
    list(APPEND compressed ${output})
  endforeach()
  add_custom_target(dass42_docs ALL DEPENDS ${compressed})
  install(FILES ${PROJECT_BINARY_DIR}/dass42.1.gz ${PROJECT_BINARY_DIR}/dass42-table.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
                ${PROJECT_SOURCE_DIR}/README.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME dass42)
set(CPACK_PACKAGE_VENDOR "dass42 developers")
set(CPACK_PACKAGE_CONTACT "${DASS42_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "administer the DASS-42 depression, anxiety and stress questionnaire")
# One line a sentence part, so that the package's long description keeps
# within its 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "dass42 presents the 42 statements of the DASS-42 self-report questionnaire"
  "at the console, reads a rating of 0 to 3 for each, and adds them into"
  "Depression, Stress and Anxiety scores, each placed in one of five severity"
  "levels. It shows the results and saves a record of the run to"
  "dass42result.txt in the current directory. Answers can be typed or piped in."
  "dass42-table checks such records and writes them as one CSV table, as one"
  "HTML page of charts (--html), or as a folder of pages, one per respondent"
  "(--html-dir).")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DASS42_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The zip's files stand at its top, with no folder around them: Windows'
# "Extract All" already proposes a folder named after the zip, so the
# program ends up one folder deep, not two. The portable archive, unpacked
# with tar, makes its one folder of the same name.
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME dass42-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(DASS42_PORTABLE)
  set(CPACK_PACKAGE_FILE_NAME ${archive})
  set(CPACK_GENERATOR TGZ)
endif()

# Packages are reproducible: unless the environment gives SOURCE_DATE_EPOCH
# when cpack runs, every file in them is stamped with the date of the newest
# entry in packaging/changelog, as Debian's own tools date a package. A
# clone and a source export of one commit therefore make the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/changelog_date.cmake)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
dass42_changelog_epoch(${changelog} DASS42_SOURCE_DATE_EPOCH)

# A Debian package needs `file` to strip the program and dpkg-shlibdeps to
# name the libraries it depends on; without them cpack fails with "Problem
# compressing the directory" or makes a package without Depends. A Linux
# build meant for packaging checks for them first.
option(DASS42_DEB_PACKAGE "Check at configure time for what cpack -G DEB needs" OFF)
if(DASS42_DEB_PACKAGE AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  find_program(DASS42_FILE file)
  find_program(DASS42_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DASS42_FILE OR NOT DASS42_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "A Debian package needs `file` and `dpkg-shlibdeps`: install them with "
                        "`apt-get install file dpkg-dev`, or configure with "
                        "-DDASS42_DEB_PACKAGE=OFF to build without packaging.")
  endif()
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
