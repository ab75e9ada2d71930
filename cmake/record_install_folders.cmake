# Runs first at install time: notes each folder of the install that does not exist yet, so that
# make uninstall removes the folders this install brought and no folder that was there before.
# The record adds to an earlier one, since a second install finds the first one's folders in
# place. CPack's staging install is left out: the package's folders are the package manager's.
# Paths are noted under the prefix without DESTDIR, as install_manifest.txt has them.
# Variables set by the install rule before it: TORVEX_FOLDER_RECORD, TORVEX_INSTALL_FOLDERS.
if(NOT "$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  set(created "")
  if(EXISTS "${TORVEX_FOLDER_RECORD}")
    file(STRINGS "${TORVEX_FOLDER_RECORD}" created)
  endif()
  foreach(folder IN LISTS TORVEX_INSTALL_FOLDERS)
    if(NOT IS_ABSOLUTE "${folder}")
      set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
    # Up to the first folder that is there; the prefix itself is the user's.
    while(NOT folder STREQUAL CMAKE_INSTALL_PREFIX AND NOT EXISTS "$ENV{DESTDIR}${folder}")
      list(APPEND created "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES created)
  string(REPLACE ";" "\n" lines "${created}")
  file(WRITE "${TORVEX_FOLDER_RECORD}" "${lines}\n")
endif()
