# Runs at install time, when the prefix is known (cmake --install --prefix, or /usr for the
# package): the menu entry names the installed program by its full path, since the folder of
# games is not on every user's PATH (root's among them).
if(IS_ABSOLUTE "${TORVEX_GAMES_DIR}")
  set(TORVEX_PROGRAM "${TORVEX_GAMES_DIR}/torvex")
else()
  set(TORVEX_PROGRAM "${CMAKE_INSTALL_PREFIX}/${TORVEX_GAMES_DIR}/torvex")
endif()
configure_file("${TORVEX_DESKTOP_TEMPLATE}" "${TORVEX_DESKTOP_ENTRY}" @ONLY)
