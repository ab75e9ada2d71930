# Runs the version writer on three source trees and checks what --version would say in each: a
# tarball without .git (the project's version alone), a checkout without a release tag (the
# version and the commit), and a checkout at a tag (the tag's version).
# Arguments: WRITER (the script under test), WORK (a scratch folder).
cmake_minimum_required(VERSION 3.20)
find_package(Git REQUIRED)
file(REMOVE_RECURSE "${WORK}")

function(expect_version source expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${source} -DPROJECT_VERSION=1.0.0
                          -DOUTPUT=${WORK}/version.cpp -P "${WRITER}"
                  RESULT_VARIABLE status)
  file(READ "${WORK}/version.cpp" written)
  if(NOT status EQUAL 0 OR NOT written MATCHES "return \"${expected}\";")
    message(FATAL_ERROR "${source}: expected version ${expected}, the writer gave:\n${written}")
  endif()
endfunction()

function(git)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -c user.name=t -c user.email=t@example.org ${ARGN}
                  WORKING_DIRECTORY "${WORK}/checkout" OUTPUT_QUIET ERROR_QUIET
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
endfunction()

file(MAKE_DIRECTORY "${WORK}/tarball")
expect_version("${WORK}/tarball" "1\\.0\\.0")

file(MAKE_DIRECTORY "${WORK}/checkout")
file(WRITE "${WORK}/checkout/file" "one\n")
git(init -q)
git(add file)
git(commit -q -m one)
expect_version("${WORK}/checkout" "1\\.0\\.0-g[0-9a-f]+")
file(WRITE "${WORK}/checkout/file" "changed\n")
expect_version("${WORK}/checkout" "1\\.0\\.0-g[0-9a-f]+-dirty")
git(commit -q -a -m two)
git(tag v1.1.0)
expect_version("${WORK}/checkout" "1\\.1\\.0")
file(REMOVE_RECURSE "${WORK}")
