// What the database tests of the base module share: an account set on the
// engine of the case, logged in through the gateway in this process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "BaseTestSupport.h"
#include "MxMessageBox.h"
#include "SetTest.h"
#include "SqlTestSupport.h"

class CSQLDB;

namespace basedbtest {

using localsql::EngineKind;

inline mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

// A lock wait that gives up at once, for cases that meet a lock held by
// another connection.
inline int GiveUpLock(CSQLDB*, const char*, int) { return 0; }

// The texts of the message boxes a responder answered, joined by "|".
inline std::string Texts(const mx::CMessageBoxResponder& r)
{
    std::string s;
    for (const auto& b : r.Boxes())
        s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
    return s;
}

// The set made and logged in by SetUp; the engine is the parameter. A case
// logs in again as another operator or mode with LogIn(how).
using CLoggedInTest = basetest::CSetTest;

}  // namespace basedbtest
