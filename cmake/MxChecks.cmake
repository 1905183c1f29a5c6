# Rules that a machine keeps: cheap CTest checks (label "checks") that fail the
# test run when the tree breaks them. The scripts live in scripts/ and print
# what they found; each can also be run by hand.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The tracked C++ files are in the style of .clang-format.
add_test(NAME FormatCheck COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-format.sh")

# Qt headers only inside the window layer; no private *Int.h from another folder.
add_test(NAME LayerIncludes
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/scripts/check-layers.py" includes "${CMAKE_SOURCE_DIR}")

# The server road's programs and libraries need no libQt6, and the desktop's
# database layer (MqCwDB) no engine, directly or through what they need.
add_test(NAME LayerLinks
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/scripts/check-layers.py" links "${MX_BIN_DIR}")

# The committed finance records and rights are what the generator writes from
# findb/*.def, and the generator refuses descriptions it cannot use.
add_test(NAME FindbRecordsInStep COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-findb-tables.sh" in-step)
add_test(NAME FindbGeneratorRefusals COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-findb-tables.sh" refusals)

# Each rule of the data code in its one home (scripts/check-rules.py names
# them): the tree keeps them, and a planted violation of each is refused.
add_test(NAME OneHomeRules
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/scripts/check-rules.py" "${CMAKE_SOURCE_DIR}")
add_test(NAME OneHomeRulesRefusePlanted
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/scripts/check-rules.py" --planted)

set_tests_properties(FormatCheck LayerIncludes LayerLinks FindbRecordsInStep FindbGeneratorRefusals
  OneHomeRules OneHomeRulesRefusePlanted
  PROPERTIES LABELS checks TIMEOUT 300)

# The test servers' start (scripts/pg-test-cluster.sh) moves past a port that
# another program holds, so a run beside other servers still gets its own.
add_test(NAME PgTestClusterTakenPort COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/tests/pg-cluster-taken-port.sh")
set_tests_properties(PgTestClusterTakenPort PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
