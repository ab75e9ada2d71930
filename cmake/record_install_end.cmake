# Runs last at install time: notes every file this install wrote, with its full path and its
# SHA-256, so that make uninstall removes the files as they were installed and refuses when they
# have been replaced since (by a package, another install or the user).
# Set by the install rule before it: TORVEX_INSTALL_RECORDS.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_record.cmake")
torvex_install_record("$ENV{DESTDIR}" "${CMAKE_INSTALL_PREFIX}")
set(lines "")
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  # CMake lists the files under the prefix, without DESTDIR.
  set(written "$ENV{DESTDIR}${installed}")
  file(SHA256 "${written}" sum)
  string(APPEND lines "${sum} ${written}\n")
endforeach()
file(WRITE "${TORVEX_RECORD_FILES}" "${lines}")
