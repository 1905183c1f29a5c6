# Project-wide build rules: flags, the program folder build/bin with $ORIGIN
# run paths, and the functions every folder uses to add its targets.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Everything lands in one program folder, found at run time through $ORIGIN.
set(MX_BIN_DIR "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${MX_BIN_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${MX_BIN_DIR}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
set(CMAKE_BUILD_RPATH "\$ORIGIN")
set(CMAKE_INSTALL_RPATH "\$ORIGIN")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

find_program(MX_CCACHE ccache)
if(MX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${MX_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${MX_CCACHE}")
endif()

option(MX_USE_PCH "Precompiled headers for the platform and Qt headers" ON)

# Sources are UTF-8; the system's narrow texts are GB18030 bytes.
add_compile_options(
  -finput-charset=UTF-8 -fexec-charset=GB18030
  -Wall -Wextra
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
add_link_options(-Wl,--as-needed -Wl,--no-undefined)

set(MX_TEST_TMP "${CMAKE_BINARY_DIR}/testtmp")
file(MAKE_DIRECTORY "${MX_TEST_TMP}")

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# mx_add_library(Name [SHARED|MODULE] SOURCES ... [PUBLIC_LINK ...] [LINK ...]
#                [INCLUDE ...] [PCH header...])
# A deliverable library: lib<Name>.so in build/bin, hidden visibility, MX_API
# marks what it exports.
function(mx_add_library name)
  cmake_parse_arguments(A "MODULE;STATIC" "" "SOURCES;PUBLIC_LINK;LINK;INCLUDE;PCH" ${ARGN})
  set(kind SHARED)
  if(A_MODULE)
    set(kind MODULE)
  elseif(A_STATIC)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDE})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LINK} PRIVATE ${A_LINK})
  target_compile_definitions(${name} PRIVATE MX_BUILDING_${name})
  if(MX_USE_PCH AND A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
endfunction()

# mx_add_program(Name SOURCES ... [LINK ...] [PCH ...]): a program in build/bin.
function(mx_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;PCH" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK})
  if(MX_USE_PCH AND A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
endfunction()

# mx_add_tests(Name SOURCES ... [LINK ...] [LABELS ...] [TIMEOUT s] [ENV k=v...])
# One GoogleTest program per deliverable, run by CTest offscreen with private
# registry, home and temporary folders.
function(mx_add_tests name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LINK;LABELS;ENV;PCH" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LINK} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  if(MX_USE_PCH AND A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  endif()
  set(tmp "${MX_TEST_TMP}/${name}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${A_TIMEOUT}
    LABELS "${A_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVENDA_REGISTRY=${tmp}/registry;CORVENDA_HOME=${tmp}/home;MX_TEST_TMP=${tmp};MX_BIN_DIR=${MX_BIN_DIR};MX_SOURCE_DIR=${CMAKE_SOURCE_DIR};${A_ENV}")
  add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory "${tmp}")
endfunction()
