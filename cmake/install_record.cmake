# Where the record of an install lives: one pair of files a destination (DESTDIR and prefix) in
# the build folder's installs/ folder, so that an install into a staging folder and one into the
# system are kept apart, and make uninstall undoes only the install made with the same DESTDIR and
# prefix. Every path in a record is the full path written, DESTDIR included.
# In: TORVEX_INSTALL_RECORDS (the folder), the destination's DESTDIR and prefix.
# Out: TORVEX_RECORD_FOLDERS (folders the installs created), TORVEX_RECORD_FILES (files written).
function(torvex_install_record destdir prefix)
  string(MD5 key "${destdir}|${prefix}")
  set(TORVEX_RECORD_FOLDERS "${TORVEX_INSTALL_RECORDS}/${key}.folders" PARENT_SCOPE)
  set(TORVEX_RECORD_FILES "${TORVEX_INSTALL_RECORDS}/${key}.files" PARENT_SCOPE)
endfunction()
