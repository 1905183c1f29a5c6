# The installed tree mirrors the build tree: the program folder bin/ with the
# libraries (found through their $ORIGIN run paths), TablF/, Model/, RpnFl/
# and resources/ beside it, under /opt/corvenda. Tests, benchmarks, demos,
# fuzzers, seed corpora and build-time generators are not installed: a
# target whose folder or sources lie in one of the folders below stays out.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/opt/corvenda" CACHE PATH "Installation folder" FORCE)
endif()

set(MX_NOT_INSTALLED_REGEX "/(tests|bench|fuzz|demo|tools|forms|testsupport|cmake)/")

# mx_collect_targets(out dir): the targets defined in dir and below it.
function(mx_collect_targets out dir)
  get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subs)
    mx_collect_targets(below "${sub}")
    list(APPEND here ${below})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# mx_installed(target out): TRUE when the target is a deliverable.
function(mx_installed target out)
  set(${out} FALSE PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  get_target_property(noInstall ${target} MX_NO_INSTALL)
  if(imported OR noInstall)
    return()
  endif()
  # Only what lands in the program folder: stand-ins built elsewhere stay out.
  foreach(prop RUNTIME_OUTPUT_DIRECTORY LIBRARY_OUTPUT_DIRECTORY)
    get_target_property(outDir ${target} ${prop})
    if(outDir AND NOT outDir STREQUAL MX_BIN_DIR)
      return()
    endif()
  endforeach()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(s IN LISTS dir sources)
    if(NOT IS_ABSOLUTE "${s}")
      set(s "${dir}/${s}")
    endif()
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${s}")
    if("/${rel}/" MATCHES "${MX_NOT_INSTALLED_REGEX}")
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

mx_collect_targets(mx_all_targets "${CMAKE_SOURCE_DIR}")
set(MX_INSTALLED_TARGETS)
foreach(t IN LISTS mx_all_targets)
  mx_installed(${t} mx_wanted)
  if(mx_wanted)
    list(APPEND MX_INSTALLED_TARGETS ${t})
  endif()
endforeach()
install(TARGETS ${MX_INSTALLED_TARGETS} RUNTIME DESTINATION bin LIBRARY DESTINATION bin)

# The data folders the programs read from the installation folder, as the
# build writes them, and the resources the window layer and the installer read.
foreach(d TablF Model RpnFl)
  install(DIRECTORY "${CMAKE_BINARY_DIR}/${d}/" DESTINATION ${d} OPTIONAL)
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/help" "${CMAKE_SOURCE_DIR}/resources/skins" DESTINATION resources)
install(FILES "${CMAKE_BINARY_DIR}/Template.ini" DESTINATION . OPTIONAL)
install(FILES "${CMAKE_SOURCE_DIR}/scripts/fonts/60-corvenda-faces.conf" "${CMAKE_SOURCE_DIR}/scripts/runtime-packages.txt"
  DESTINATION resources/setup)

# The install medium: build/medium/ and build/corvenda-medium.tar.gz.
if(TARGET Vesk_Install)
  add_custom_target(medium
    COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DWIZARD=$<TARGET_FILE:Vesk_Install> -P "${CMAKE_SOURCE_DIR}/setup/medium/MakeMedium.cmake"
    COMMENT "Install medium into medium/"
    VERBATIM)
  add_dependencies(medium Vesk_Install ${MX_INSTALLED_TARGETS})
  foreach(data MxCertificTemplates MxErpModelData MxbaseReports)
    if(TARGET ${data})
      add_dependencies(medium ${data})
    endif()
  endforeach()
endif()

# The installed tree's test installs what the build made.
if(TARGET SetupTreeTest)
  add_dependencies(SetupTreeTest ErpLoginShim Vesk_Install ${MX_INSTALLED_TARGETS})
  foreach(data MxCertificTemplates MxErpModelData MxbaseReports)
    if(TARGET ${data})
      add_dependencies(SetupTreeTest ${data})
    endif()
  endforeach()
endif()

# Target "programs": the deliverables and the data they read, without the
# test programs, benchmarks and fuzzers (what scripts/run.sh builds).
set(mx_program_data)
foreach(t IN LISTS mx_all_targets)
  get_target_property(type ${t} TYPE)
  get_target_property(dir ${t} SOURCE_DIR)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  if(type STREQUAL "UTILITY" AND NOT t MATCHES "Fuzz" AND NOT "/${rel}/" MATCHES "${MX_NOT_INSTALLED_REGEX}")
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    if(NOT excluded)
      list(APPEND mx_program_data ${t})
    endif()
  endif()
endforeach()
add_custom_target(programs)
add_dependencies(programs ${MX_INSTALLED_TARGETS} ${mx_program_data})
