# Helpers shared by every folder's CMakeLists: warnings, sanitizers, and the
# one-library-per-folder / one-test-binary-per-folder conventions.

function(veltro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(VELTRO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzz build is a sanitizer build whose engine layer and services also
# carry libFuzzer's coverage (veltro_library adds it); only the fuzz targets
# link libFuzzer itself. The game folders go without: clang 14 cannot emit the
# coverage of some of their routines under -fsanitize=undefined.
if(VELTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELTRO_FUZZ needs clang (CXX=clang++ CC=clang)")
  endif()
  set(VELTRO_SANITIZE ON)
endif()
# Float-to-integer overflow is not part of "undefined" in either compiler.
# Every finding stops the run: a report that scrolls past is no report.
if(VELTRO_SANITIZE)
  set(VELTRO_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${VELTRO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VELTRO_SANITIZERS})
endif()

# veltro_library(<target> [DEPS <targets...>] [PRIVATE <targets...>])
# Builds every .cpp of the calling folder into a static library. The repository
# root is the include root, so headers are included as "platform/core/object.h".
# DEPS are what the library's headers include (its users need them too);
# PRIVATE what only its sources use. Every library lists all it uses:
# tests/libraries links each one alone to prove it.
function(veltro_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${_sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE})
  veltro_warnings(${target})
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(VELTRO_FUZZ AND _folder MATCHES "^(platform|services)")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# veltro_test(<target> [DEPS <targets...>])
# One GoogleTest binary for the calling tests/ folder, registered with CTest.
function(veltro_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  veltro_warnings(${target})
  # Test code itself needs no heavy optimisation; the libraries under test keep theirs.
  # Instrumented for the sanitizers it builds in about half the time unoptimised,
  # and is checked as thoroughly.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
  elseif(VELTRO_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "VELTRO_ROOT=${CMAKE_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60)
endfunction()
