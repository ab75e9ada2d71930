# A release build is optimised by a profile of the program's own benchmarks: an instrumented build
# runs cmake/training/train, and the core is compiled again with what that run counted. Every
# other build (sanitizers, fuzzing, TORVEX_PGO=OFF) is a plain one.
#
# clang's profile is one file, so one build folder makes it on its own (cmake/training). GCC finds
# each object's counts by the object's own path, so its profile takes two passes over the same
# folder, named by TORVEX_GCC_PROFILE (make package runs both): "generate" builds the core
# instrumented, the training run fills the folder's profile-counts, and "use" compiles it with them.
set(TORVEX_GCC_PROFILE "" CACHE STRING "Pass of GCC's profile-guided build: generate, use or empty")
set(TORVEX_PGO_ACTIVE OFF)
if(TORVEX_PGO AND CMAKE_BUILD_TYPE STREQUAL Release AND NOT TORVEX_SANITIZE AND NOT TORVEX_FUZZ)
  if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    # The profile format follows the compiler's version.
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    find_program(TORVEX_LLVM_PROFDATA NAMES llvm-profdata-${clang_major} llvm-profdata)
    if(TORVEX_LLVM_PROFDATA)
      set(TORVEX_PGO_ACTIVE ON)
    else()
      message(STATUS "llvm-profdata not found: a plain build")
    endif()
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND TORVEX_GCC_PROFILE MATCHES "^(generate|use)$")
    set(TORVEX_PGO_ACTIVE ON)
  else()
    message(STATUS "A plain build: the profile needs clang, or GCC's two passes (make package)")
  endif()
endif()

if(TORVEX_PGO_ACTIVE AND CMAKE_CXX_COMPILER_ID STREQUAL Clang)
  add_subdirectory(cmake/training ${CMAKE_BINARY_DIR}/training)
  # Sources the run never reaches (the position checks of the editor, say) have no counts, which
  # is no fault.
  target_compile_options(torvex_core PRIVATE -fprofile-instr-use=${TORVEX_PROFILE}
                                             -Wno-profile-instr-unprofiled)
  # A new profile compiles the core again. Source properties belong to their folder, so this
  # does not reach the instrumented build in cmake/training.
  set_source_files_properties(${TORVEX_SOURCES} PROPERTIES OBJECT_DEPENDS ${TORVEX_PROFILE})
  add_dependencies(torvex_core torvex_profile)
elseif(TORVEX_PGO_ACTIVE AND TORVEX_GCC_PROFILE STREQUAL generate)
  target_compile_options(torvex_core PRIVATE -fprofile-generate=${CMAKE_BINARY_DIR}/profile-counts
                                             -fprofile-update=prefer-atomic)
  target_link_options(torvex_core INTERFACE -fprofile-generate)
elseif(TORVEX_PGO_ACTIVE)
  # As with clang, sources without counts are optimised as in a plain build.
  target_compile_options(torvex_core PRIVATE -fprofile-use=${CMAKE_BINARY_DIR}/profile-counts
                                             -fprofile-partial-training -Wno-missing-profile)
endif()
