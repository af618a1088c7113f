# SPDX-License-Identifier: MIT
# Every target of ours gets the same warning set; third-party code is not touched.
function(veltra_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VELTRA_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${VELTRA_WERROR}>:-Werror>)
  endif()
endfunction()

# A logic library: one per folder, warnings on, include root at src/.
function(veltra_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  veltra_warnings(${name})
endfunction()

# A test program: discovered test by test so ctest can run and filter them.
function(veltra_test name)
  add_executable(${name} ${ARGN})
  # veltra_version: the build's version header, which the tests expect the program to show.
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock veltra_version)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  veltra_warnings(${name})
  if(WIN32)
    # Test programs carry the program's version block, so the version they show is the real one.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/resources/windows/Version.rc)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # The tests are listed when ctest runs (under the emulator), so building needs no wine.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
