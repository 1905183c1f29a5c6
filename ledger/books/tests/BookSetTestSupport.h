// A logged-on account set of the test-support library on either engine, for
// the book windows' tests: SQL on the year database and the offscreen
// window application.
#pragma once

#include <gtest/gtest.h>

#include "SetTest.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace booktest {

// The set's fixture with the window application made before the set and no
// dialog script left behind after the case.
class CBookSetTest : public basetest::CSetTest
{
protected:
    CBookSetTest() { EnsureUiApp(); }
    void TearDownSet() override { mx::ui::test::ClearDialogScripts(); }
};

}  // namespace booktest
