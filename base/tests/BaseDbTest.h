// What the database tests of the base module share: an account set on the
// engine of the case, logged in through the gateway in this process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "MxMessageBox.h"
#include "SetTest.h"
#include "SqlTestSupport.h"

namespace basedbtest {

using localsql::EngineKind;

inline mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// The set made and logged in by SetUp; the engine is the parameter. A case
// logs in again as another operator or mode with LogIn(how).
using CLoggedInTest = basetest::CSetTest;

}  // namespace basedbtest
