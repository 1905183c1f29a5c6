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
option(MX_WERROR "Treat compiler warnings as errors (scripts/test.sh turns it on under CI)" OFF)
option(MX_DEBUG_INFO "Debug information in the objects (scripts/test.sh turns it off under CI)" ON)
option(MX_FAST_LINKER "Link with lld or mold when the compiler can use one" ON)
option(MX_TEST_UNITY "Unity builds of the test programs that ask for one (mx_add_tests UNITY)" ON)
set(MX_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity batch")
option(MX_TEST_UNITY_TRY_ALL "Unity builds of every test program, to find those whose batches compile" OFF)
set(MX_TEST_OPTIMIZE "" CACHE STRING
  "Optimisation of the test programs' own sources (scripts/test.sh sets -Og; empty: the build type's)")

# CI's cold build compiles everything at -Og (scripts/test.sh): the
# libraries take 40 % less compile time than at -O2.
set(MX_LIB_OPTIMIZE "" CACHE STRING
  "Optimisation of the libraries' and programs' own sources in place of the build type's (empty: the build type's)")
if(MX_LIB_OPTIMIZE AND CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" mx_type)
  foreach(lang C CXX)
    string(REGEX REPLACE "-O[0-9sgz]" "${MX_LIB_OPTIMIZE}" CMAKE_${lang}_FLAGS_${mx_type} "${CMAKE_${lang}_FLAGS_${mx_type}}")
  endforeach()
endif()

# Sources are UTF-8; the system's narrow texts are GB18030 bytes.
add_compile_options(
  -finput-charset=UTF-8 -fexec-charset=GB18030
  -Wall -Wextra
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
if(MX_WERROR)
  add_compile_options(-Werror)
endif()
# Without debug information the objects are a third smaller and a quarter
# faster to compile; a developer's build keeps it.
if(NOT MX_DEBUG_INFO)
  add_compile_options(-g0)
endif()
add_link_options(-Wl,--as-needed -Wl,--no-undefined)

# A faster linker than GNU ld where Debian has one installed: mold, else lld.
if(MX_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(ld IN ITEMS mold lld)
    check_linker_flag(CXX "-fuse-ld=${ld}" MX_HAVE_LD_${ld})
    if(MX_HAVE_LD_${ld})
      add_link_options("-fuse-ld=${ld}")
      break()
    endif()
  endforeach()
endif()

set(MX_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(MX_TEST_TMP "${CMAKE_BINARY_DIR}/testtmp")
file(MAKE_DIRECTORY "${MX_TEST_TMP}")

find_package(GTest REQUIRED)
include(GoogleTest)
find_package(Threads REQUIRED)

# The main of the test programs (the case's folders made, then GoogleTest).
add_library(MxTestMain STATIC "${CMAKE_CURRENT_LIST_DIR}/MxTestMain.cpp")
target_link_libraries(MxTestMain PUBLIC GTest::gtest)

# Public headers are staged per library into build/include/<Name> as symbolic
# links to the sources, and only that folder is on the PUBLIC include path; the
# source folders stay PRIVATE, so a private header (*Int.h) is reachable only
# from its own library and, through mx_add_tests(... INTERNAL), its tests.
set(MX_INCLUDE_DIR "${CMAKE_BINARY_DIR}/include")

# mx_stage_headers(Name dir... PUBLIC_HEADERS list): links the public headers
# into ${MX_INCLUDE_DIR}/<Name> and removes links whose header is gone. With an
# empty list, every *.h and *.inl of the folders except *Int.h is public; the
# glob is re-checked at each build, so a new header is staged before it is used.
function(mx_stage_headers name)
  cmake_parse_arguments(A "" "" "DIRS;PUBLIC_HEADERS" ${ARGN})
  set(headers)
  if(A_PUBLIC_HEADERS)
    foreach(h IN LISTS A_PUBLIC_HEADERS)
      if(NOT IS_ABSOLUTE "${h}")
        set(h "${CMAKE_CURRENT_SOURCE_DIR}/${h}")
      endif()
      list(APPEND headers "${h}")
    endforeach()
  else()
    foreach(d IN LISTS A_DIRS)
      file(GLOB found CONFIGURE_DEPENDS "${d}/*.h" "${d}/*.inl")
      list(APPEND headers ${found})
    endforeach()
    list(FILTER headers EXCLUDE REGEX "Int\\.h$")
  endif()
  set(stage "${MX_INCLUDE_DIR}/${name}")
  file(MAKE_DIRECTORY "${stage}")
  set(wanted)
  foreach(h IN LISTS headers)
    get_filename_component(base "${h}" NAME)
    list(APPEND wanted "${base}")
    if(IS_SYMLINK "${stage}/${base}")
      file(READ_SYMLINK "${stage}/${base}" target)
      if(target STREQUAL h)
        continue()
      endif()
    endif()
    file(REMOVE "${stage}/${base}")
    file(CREATE_LINK "${h}" "${stage}/${base}" SYMBOLIC)
  endforeach()
  file(GLOB staged LIST_DIRECTORIES false "${stage}/*")
  foreach(f IN LISTS staged)
    get_filename_component(base "${f}" NAME)
    if(NOT base IN_LIST wanted)
      file(REMOVE "${f}")
    endif()
  endforeach()
endfunction()

# mx_add_library(Name [SHARED|MODULE|STATIC] SOURCES ... [PUBLIC_LINK ...]
#                [LINK ...] [INCLUDE ...] [PUBLIC_HEADERS ...] [PCH header...])
# A deliverable library: lib<Name>.so in build/bin, hidden visibility, MX_API
# marks what it exports. Its public headers are those of mx_stage_headers over
# the source folder and the INCLUDE folders (or the PUBLIC_HEADERS list).
function(mx_add_library name)
  cmake_parse_arguments(A "MODULE;STATIC" "" "SOURCES;PUBLIC_LINK;LINK;INCLUDE;PUBLIC_HEADERS;PCH" ${ARGN})
  set(kind SHARED)
  if(A_MODULE)
    set(kind MODULE)
  elseif(A_STATIC)
    set(kind STATIC)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDE})
  mx_stage_headers(${name} DIRS ${dirs} PUBLIC_HEADERS ${A_PUBLIC_HEADERS})
  target_include_directories(${name} PUBLIC "${MX_INCLUDE_DIR}/${name}" PRIVATE ${dirs})
  set_target_properties(${name} PROPERTIES MX_PRIVATE_INCLUDE "${dirs}")
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LINK} PRIVATE ${A_LINK})
  target_compile_definitions(${name} PRIVATE MX_BUILDING_${name})
  if(MX_USE_PCH AND A_PCH)
    target_precompile_headers(${name} PRIVATE ${A_PCH})
  elseif(MX_USE_PCH AND NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/platform(/|$)")
    # The libraries above the platform share one precompiled header, built
    # once by MxLibPchHost with the same options (position-independent, as
    # every object is, so the static libraries of the programs and the tests'
    # support share it too).
    if(NOT TARGET MxLibPchHost)
      add_library(MxLibPchHost SHARED "${MX_CMAKE_DIR}/MxLibPchHost.cpp")
      # No <Target>_EXPORTS of its own: a header built with a macro defined
      # is refused by every target that lacks it.
      set_target_properties(MxLibPchHost PROPERTIES MX_NO_INSTALL ON DEFINE_SYMBOL "")
      target_link_libraries(MxLibPchHost PRIVATE PlatformUi PlatformCom PlatformCore)
      target_precompile_headers(MxLibPchHost PRIVATE "${MX_CMAKE_DIR}/MxLibPch.h")
    endif()
    target_precompile_headers(${name} REUSE_FROM MxLibPchHost)
  endif()
endfunction()

# mx_use_headers(Target lib...): the public headers of libraries that Target
# loads by name at run time and so does not link.
function(mx_use_headers target)
  foreach(lib IN LISTS ARGN)
    target_include_directories(${target} PRIVATE "${MX_INCLUDE_DIR}/${lib}")
  endforeach()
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

# The compile options of the test programs' own code (and of the host of
# their shared precompiled header, which must match them). g++ 12 reports
# the standard library's string copies of a precompiled header as out of
# bounds (its system-header pragma is lost there), the false positive of its
# bug 105329; these checks stay on for the libraries. The test code compiles
# a third faster at -Og than at -O2 (its time goes to generating GoogleTest's
# templates, not to parsing); the libraries they test keep the build type's
# optimisation. All of them compile position-independent code as the Qt
# targets ask (-fPIC), so that one header serves programs with and without Qt.
function(mx_test_options name)
  target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict -fPIC)
  if(MX_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE ${MX_TEST_OPTIMIZE})
  endif()
endfunction()

# mx_add_tests(Name SOURCES ... [LINK ...] [INTERNAL lib...] [LABELS ...]
#              [TIMEOUT s] [ENV k=v...] [UNITY])
# One GoogleTest program per deliverable; INTERNAL puts those libraries' source
# folders on the program's include path, for tests of their private headers.
# UNITY compiles the program's files in batches of MX_TEST_UNITY_BATCH, each
# batch one compile: the precompiled header is loaded and the templates the
# files share are made once a batch instead of once a file. Only for programs
# whose files hold no same-named helpers of their own (anonymous namespaces
# and statics become one per batch); a file that cannot join is marked
# SKIP_UNITY_BUILD_INCLUSION.
# CTest runs every case as its own test named <Name>.<Suite>.<Case>, so a
# skipped case shows as skipped; every case has its own registry, home and
# temporary folders, and the cases of one program run side by side.
function(mx_add_tests name)
  cmake_parse_arguments(A "UNITY" "TIMEOUT" "SOURCES;LINK;INTERNAL;LABELS;ENV;PCH" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES MX_NO_INSTALL ON)
  if((A_UNITY OR MX_TEST_UNITY_TRY_ALL) AND MX_TEST_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MX_TEST_UNITY_BATCH})
    # A batch includes its files, so g++ takes a fixture of a file's own
    # anonymous namespace under a TEST_F for a header's type that uses one.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LINK} MxTestMain GTest::gtest GTest::gmock Threads::Threads)
  foreach(lib IN LISTS A_INTERNAL)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${lib},MX_PRIVATE_INCLUDE>)
  endforeach()
  # Test files spend most of their compile time in the GoogleTest and
  # standard headers: a precompiled header holds them.
  # The header is built once, by MxTestPchHost with the test programs' own
  # options, and every program without headers of its own reuses it: one
  # compile and one file in place of one per program.
  if(MX_USE_PCH)
    mx_test_options(${name})
    if(A_PCH)
      target_precompile_headers(${name} PRIVATE "${MX_CMAKE_DIR}/MxTestPch.h" ${A_PCH})
    else()
      if(NOT TARGET MxTestPchHost)
        add_executable(MxTestPchHost "${MX_CMAKE_DIR}/MxTestPchHost.cpp")
        target_link_libraries(MxTestPchHost PRIVATE GTest::gtest GTest::gmock Threads::Threads)
        mx_test_options(MxTestPchHost)
        target_precompile_headers(MxTestPchHost PRIVATE "${MX_CMAKE_DIR}/MxTestPch.h")
      endif()
      target_precompile_headers(${name} REUSE_FROM MxTestPchHost)
    endif()
  elseif(MX_TEST_OPTIMIZE)
    target_compile_options(${name} PRIVATE ${MX_TEST_OPTIMIZE})
  endif()
  set(tmp "${MX_TEST_TMP}/${name}")
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." TEST_LIST ${name}_CASES NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 120)
  # The discovered cases get their properties from a file read after the list:
  # ENVIRONMENT is a list, which does not survive gtest_discover_tests. Each
  # case has temporary, registry and home folders of its own, so the cases of
  # one program run side by side; a thing they truly share (a fixed name on
  # the test server) is locked by its own name where it is used.
  set(labels "${A_LABELS}")
  set(props "${CMAKE_CURRENT_BINARY_DIR}/${name}_props.cmake")
  file(WRITE "${props}"
    "# Written by mx_add_tests: properties of every case of ${name}.\n"
    "foreach(mx_case IN LISTS ${name}_CASES)\n"
    "  string(MAKE_C_IDENTIFIER \"\${mx_case}\" mx_dir)\n"
    "  set(mx_tmp \"${tmp}/\${mx_dir}\")\n"
    "  set_tests_properties(\"\${mx_case}\" PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS \"${labels}\"\n"
    "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;CORVENDA_REGISTRY=\${mx_tmp}/registry;CORVENDA_HOME=\${mx_tmp}/home;MX_TEST_TMP=\${mx_tmp};MX_FIXTURE_DIR=${MX_TEST_TMP}/fixtures;MX_BIN_DIR=${MX_BIN_DIR};MX_SOURCE_DIR=${CMAKE_SOURCE_DIR};${A_ENV}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${props}")
  add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory "${tmp}")
endfunction()
