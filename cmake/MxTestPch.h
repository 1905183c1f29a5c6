// The precompiled header of every test program: GoogleTest and the standard
// library, which most test files spend more time on than on their own code.
// No Qt: only the window layer's own files include it. No GoogleMock either:
// no test uses it, and it made the header a fifth larger, which every test
// file pays for in loading it (a file that wants it includes it itself).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
