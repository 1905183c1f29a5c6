// Lets the test program stand in for another program: started with
// MX_CORE_TEST_CHILD set, it does that job before any test runs and exits.
#pragma once

namespace coretest {

// Name of the test program as the system would write it.
inline const char* kSelfExe = "platformcoretest.EXE";

}  // namespace coretest
