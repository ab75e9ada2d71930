# The record of an install, kept for make uninstall, in two steps named by TORVEX_RECORD_STEP:
# - folders, first: each folder of the install that does not exist yet, the prefix included, so
#   that make uninstall removes the folders this install brought and no folder that was there
#   before. It adds to an earlier record for the same destination, since a second install finds
#   the first one's folders in place.
# - files, last: every file this install wrote, with its full path and its SHA-256, so that make
#   uninstall removes the files as they were installed and refuses when they have been replaced
#   since (by a package, another install or the user).
# CPack's staging install is left out: the package's files are the package manager's.
# Set by the install rules before it: TORVEX_INSTALL_RECORDS, TORVEX_INSTALL_FOLDERS.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_record.cmake")
torvex_install_record("$ENV{DESTDIR}" "${CMAKE_INSTALL_PREFIX}")

if(TORVEX_RECORD_STEP STREQUAL "folders")
  set(created "")
  if(EXISTS "${TORVEX_RECORD_FOLDERS}")
    file(STRINGS "${TORVEX_RECORD_FOLDERS}" created)
  endif()
  foreach(folder IN LISTS TORVEX_INSTALL_FOLDERS)
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
    set(folder "$ENV{DESTDIR}${folder}")
    # Up to the first folder that is there.
    while(NOT EXISTS "${folder}")
      list(APPEND created "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES created)
  string(REPLACE ";" "\n" lines "${created}")
  file(WRITE "${TORVEX_RECORD_FOLDERS}" "${lines}\n")
else()
  set(lines "")
  foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    # CMake lists the files under the prefix, without DESTDIR.
    set(written "$ENV{DESTDIR}${installed}")
    file(SHA256 "${written}" sum)
    string(APPEND lines "${sum} ${written}\n")
  endforeach()
  file(WRITE "${TORVEX_RECORD_FILES}" "${lines}")
endif()
