# The package's maintainer is whoever builds it, named as Debian's tools name them: DEBFULLNAME
# and DEBEMAIL when set, else the user at this machine. The project has no address of its own to
# put there.
execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(DEFINED ENV{DEBEMAIL})
  set(address "$ENV{DEBEMAIL}")
else()
  cmake_host_system_information(RESULT host QUERY FQDN)
  set(address "${user}@${host}")
endif()
if(DEFINED ENV{DEBFULLNAME})
  set(name "$ENV{DEBFULLNAME}")
else()
  # The full name from the account, else the user name.
  execute_process(COMMAND getent passwd "${user}" OUTPUT_VARIABLE account
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE ":" ";" fields "${account}")
  list(LENGTH fields count)
  set(name "${user}")
  if(count GREATER 4)
    list(GET fields 4 gecos)
    string(REGEX REPLACE ",.*" "" gecos "${gecos}")
    if(NOT gecos STREQUAL "")
      set(name "${gecos}")
    endif()
  endif()
endif()
set(TORVEX_MAINTAINER "${name} <${address}>" CACHE STRING "The package's maintainer")
