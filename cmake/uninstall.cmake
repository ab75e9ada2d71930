# Removes every file that the last install from a build folder wrote (its install_manifest.txt,
# passed as MANIFEST, lists them under the prefix; DESTDIR, when set, goes before each), then the
# folders that its installs created (FOLDERS, written by record_install_folders.cmake) once they
# are empty. Folders that were there before, such as share/applications, stay.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing (install from this build first)")
endif()
file(STRINGS "${MANIFEST}" installed_files)
foreach(listed IN LISTS installed_files)
  set(installed "$ENV{DESTDIR}${listed}")
  if(EXISTS "${installed}" OR IS_SYMLINK "${installed}")
    message(STATUS "Removing ${installed}")
    file(REMOVE "${installed}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")

if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" created)
  # In reverse order a folder comes before the folder that holds it.
  list(SORT created)
  list(REVERSE created)
  foreach(listed IN LISTS created)
    set(folder "$ENV{DESTDIR}${listed}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*")
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND left STREQUAL "")
      message(STATUS "Removing ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endforeach()
  file(REMOVE "${FOLDERS}")
endif()
