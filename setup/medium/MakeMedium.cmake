# Writes the install medium: payload/ (the installed tree), Setup/Vesk_Install,
# the role scripts, _Config/ (step texts in GB18030 and the help file), and
# a tarball beside it. With MEDIUM_DIR the medium goes there and no tarball
# is packed (a test's own medium, beside other runs).
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWIZARD=... [-DMEDIUM_DIR=...] -P MakeMedium.cmake
if(MEDIUM_DIR)
  set(out "${MEDIUM_DIR}")
else()
  set(out "${BUILD_DIR}/medium")
endif()
set(here "${SOURCE_DIR}/setup/medium")
file(REMOVE_RECURSE "${out}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${out}/payload"
  OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installing the payload failed: ${rc}")
endif()
set(exe PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL "${WIZARD}" DESTINATION "${out}/Setup" ${exe})
foreach(role Server Client Prereq)
  file(MAKE_DIRECTORY "${out}/${role}")
  configure_file("${here}/${role}.sh" "${out}/${role}/Setup" COPYONLY)
  file(CHMOD "${out}/${role}/Setup" ${exe})
endforeach()
file(MAKE_DIRECTORY "${out}/_Config")
execute_process(COMMAND /usr/bin/iconv -f UTF-8 -t GB18030 "${here}/UPRINFO.INI"
  OUTPUT_FILE "${out}/_Config/UPRINFO.INI" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "converting the step texts failed: ${rc}")
endif()
configure_file("${here}/Vesk_Install.html" "${out}/_Config/Vesk_Install.html" COPYONLY)
if(MEDIUM_DIR)
  return()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${BUILD_DIR}/corvenda-medium.tar.gz" medium
  WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing the medium failed: ${rc}")
endif()
