# Runs first at install time: notes each folder of the install that does not exist yet, the
# prefix included, so that make uninstall removes the folders this install brought and no folder
# that was there before. The record adds to an earlier one for the same destination, since a
# second install finds the first one's folders in place. CPack's staging install is left out: the
# package's folders are the package manager's.
# Set by the install rule before it: TORVEX_INSTALL_RECORDS, TORVEX_INSTALL_FOLDERS.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_record.cmake")
torvex_install_record("$ENV{DESTDIR}" "${CMAKE_INSTALL_PREFIX}")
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
