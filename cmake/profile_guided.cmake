# A release build made with clang is optimised by a profile of the program's own benchmarks: an
# instrumented build (cmake/training) runs the bench and perft, and the core is compiled again
# with what that run counted. Every other build (sanitizers, fuzzing, other compilers,
# TORVEX_PGO=OFF) is a plain one.
set(TORVEX_PGO_ACTIVE OFF)
if(TORVEX_PGO AND CMAKE_BUILD_TYPE STREQUAL Release AND NOT TORVEX_SANITIZE AND NOT TORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    message(STATUS "Profile-guided optimisation needs clang (configure with CXX=clang++): "
                   "a plain build")
  else()
    # The profile format follows the compiler's version.
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    find_program(TORVEX_LLVM_PROFDATA NAMES llvm-profdata-${clang_major} llvm-profdata)
    if(TORVEX_LLVM_PROFDATA)
      set(TORVEX_PGO_ACTIVE ON)
    else()
      message(STATUS "llvm-profdata not found: a plain build")
    endif()
  endif()
endif()

if(TORVEX_PGO_ACTIVE)
  add_subdirectory(cmake/training ${CMAKE_BINARY_DIR}/training)
  # Sources the run never reaches (the position checks of the editor, say) have no counts, which
  # is no fault.
  target_compile_options(torvex_core PRIVATE -fprofile-instr-use=${TORVEX_PROFILE}
                                             -Wno-profile-instr-unprofiled)
  # A new profile compiles the core again. Source properties belong to their folder, so this
  # does not reach the instrumented build in cmake/training.
  set_source_files_properties(${TORVEX_SOURCES} PROPERTIES OBJECT_DEPENDS ${TORVEX_PROFILE})
  add_dependencies(torvex_core torvex_profile)
endif()
