// The module's shared helpers on a small account set of both engines: the
// drill-down positions and the account-set row read from the settings
// database, which leaves the year database current.
#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "BookFixture.h"
#include "BooksShared.h"
#include "DetailDDetailDlg.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

namespace {

class BooksSharedTest : public bookstest::CBookSetTest
{
};

TEST_P(BooksSharedTest, PositionsFollowTheCodeOrderOfTheirLists)
{
    const auto codes = m_set.Codes();
    ASSERT_FALSE(codes.empty());
    // The general ledger lists every account; the detail ledger leaves out
    // cash and bank accounts (1001, 1002 and its children).
    EXPECT_EQ(mx::books::GeneralLedgerPosition("1001"), 0);
    EXPECT_EQ(mx::books::GeneralLedgerPosition("nope"), 0);
    EXPECT_EQ(mx::books::DetailAccountPosition("1001"), -1);
    EXPECT_EQ(mx::books::DetailAccountPosition("100201"), -1);
    EXPECT_EQ(mx::books::DetailAccountPosition("1122"), 0);
    EXPECT_EQ(mx::books::DetailAccountPosition("1221"), 1);
    EXPECT_EQ(mx::books::DetailAccountPosition("x' OR '1'='1"), -1);
    int n = 0;
    for (const auto& code : codes)
        EXPECT_EQ(mx::books::GeneralLedgerPosition(code.c_str()), n++) << code;
}

TEST_P(BooksSharedTest, AccountSetRowComesFromTheSettingsAndTheYearStaysCurrent)
{
    _zAccountMInfo row{};
    ASSERT_TRUE(mx::books::ReadAccountSetRow(row));
    EXPECT_STREQ(row.sGrade, "422");
    EXPECT_EQ(mx::books::AccountLevels(), 3);
    // The year database is current again: a chart read works.
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    EXPECT_EQ(g_pDB->Code_GetInfo(rows, count, "sCode = '1001'"), 0);
    EXPECT_EQ(count, 1);
    g_pDB->Code_ReleaseAllBuffer();
    // The module registers its detail ledger when it loads.
    mx::books::InstallDetailLedger();
    EXPECT_TRUE(mx::books::DetailLedgerAvailable());
}

BOOKTEST_ENGINES(BooksSharedTest);

}  // namespace
