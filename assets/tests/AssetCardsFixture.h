// The fixture of the card, change and reduction tests: a set-up book on
// either engine with the default asset accounts, an increase and a decrease
// method with their accounts and statuses, logged in in May; the tables'
// rows as one text, the hand table's card, and the loop that makes every
// statement of a save fail in turn.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>

#include "AssetsCardSave.h"
#include "AssetsDepr.h"
#include "AssetsTestFixture.h"
#include "ControlHost.h"
#include "MxFormCtl.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace assetstest {

using assets::CCardInput;
using assets::CDeprFigures;

inline const char* const kAssetTables[] = {"AS_Cards", "AS_DeprTransactions", "AS_Total",
                                           "AS_CertificMain", "AS_CertificSub", "AS_CardCertificRelation",
                                           "AS_Vouchers"};

// The form control behind a window's form item.
inline CTableCtrl* FormControl(CMxForm& form)
{
    return dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(mx::ui::GetControlDispatch(form.m_hWnd)));
}

// A mouse click at the centre of a form cell, as the form's window receives
// it: the press moves the focus, the release clicks the cell.
inline void ClickFormCell(CMxForm& form, const char* cell)
{
    CTableCtrl* c = FormControl(form);
    ASSERT_NE(nullptr, c);
    ASSERT_NE(nullptr, c->FindCell(cell)) << cell;
    const RECT r = c->FindCell(cell)->m_rect;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessage(c->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(c->m_hWnd, WM_LBUTTONUP, 0, at);
}

class AssetCards : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    // A derived fixture's own setting up, in place of SetUp: runs only when
    // the book was made and logged in, never after a skip or a failure.
    virtual void SetUpCards() {}

    void SetUp() final
    {
        MakeBook();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetUpCards();
    }
    void MakeBook()
    {
        AssetsTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(MakeSet(m_set, Pg()));
        ASSERT_TRUE(SetUpBook(m_set, 1, 0));
        ASSERT_TRUE(m_set.AddAccount("1601", "固定资产", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("1602", "累计折旧", "资产", false));
        ASSERT_TRUE(m_set.AddAccount("1606", "固定资产清理", "资产", true));
        ASSERT_TRUE(Exec("UPDATE AS_AccInfo SET sDefaultAssetSubjectNum = '1601', "
                         "sDefaultDeprTotalSubjectNum = '1602'"));
        // The set's own methods and statuses (直接购入 101, 出售 201, 使用中 1
        // with 在用 1001, 未使用 2), the methods given their accounts.
        ASSERT_TRUE(Exec("UPDATE AS_Origins SET sSubjectNum = '1002' WHERE sID = '101'"));
        ASSERT_TRUE(Exec("UPDATE AS_Origins SET sSubjectNum = '1606' WHERE sID = '201'"));
        // The set's own cards make way for each case's.
        ASSERT_TRUE(Exec("DELETE FROM AS_Cards"));
        ASSERT_TRUE(Exec("DELETE FROM AS_DeprTransactions"));
        ASSERT_TRUE(Exec("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, iLife) VALUES ('2', '01', '机器设备', '1', '&', 60)"));
        ASSERT_TRUE(Exec("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, iLife) VALUES ('3', '02', '运输设备', '1', '&', 60)"));
        basetest::CLogIn how;
        how.month = 5;
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        m_set.LogOut();
        AssetsTest::TearDown();
    }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    bool Exec(const std::string& sql) { return m_set.Year().ExecuteSQL(sql.c_str()) == 0; }
    long long Cents(const std::string& sql) { return std::llround(std::atof(Cell(sql).c_str()) * 100); }
    // Every row of the asset tables as one text.
    std::string Tables()
    {
        std::string all;
        for (const char* table : kAssetTables) {
            char** cells = nullptr;
            int cols = 0, rows = 0;
            const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1, 2";
            if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
                return "?";
            all += table + std::string(":");
            for (int i = 0; i < cols * rows; ++i)
                all += std::string(cells[i] ? cells[i] : "NULL") + "|";
            g_pDB->QRYReleaseBuffer(cells, cols, rows);
        }
        return all;
    }
    // The hand table's card: 100000.00, 5年0月, 5 %, in use since 15 March of
    // the previous year, entered in May.
    static CCardInput HandCard(bool addition)
    {
        CCardInput in;
        in.sCardNum = "00001";
        in.sAssetNum = "A001";
        in.sAssetName = "车床";
        in.sTypeNum = "01";
        in.sDeptNum = "01";
        in.sOrgAddID = "101";
        in.sStatusID = "1001";  // the set's 在用
        in.sDeprMethodID = "2";
        in.sCurrency = "RMB";
        in.sDeprSubjectNum = "5101";
        in.sStyle = "C6140";
        in.sSite = "一车间";
        in.sOperator = "主管";
        in.lLife = assets::LifeMonths("5年0月");
        in.start.SetDate(addition ? 2003 : 2002, addition ? 5 : 3, 15);
        in.input.SetDate(2003, 5, 20);
        in.dblValue = 100000;
        in.dblBVRate = 0.05;
        in.dblBV = 5000;
        const CDeprFigures f =
            assets::Derive(mx::CMoney::FromDouble(in.dblValue), in.lLife, in.dblBVRate, assets::MonthsBefore(in.start, 2003, 5));
        in.lUsedMonths = addition ? 0 : assets::MonthsBefore(in.start, 2003, 5);
        in.dblAccumulated = addition ? 0 : f.accumulated.ToDouble();
        in.bAddition = addition;
        return in;
    }
    // Runs save once per statement with that statement failing; each failed
    // run leaves the tables as they were; the last run (no statement left to
    // fail) succeeds.
    void EveryStatementFails(const std::function<bool()>& save)
    {
        const std::string before = Tables();
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            CMqCwTrans::FailStatement(k);
            const bool ok = save();
            const int ran = CMqCwTrans::Statements();
            CMqCwTrans::FailStatement(0);
            if (ok) {
                EXPECT_LT(ran, k);
                EXPECT_GT(k, 5);
                return;
            }
            ASSERT_EQ(before, Tables());
            ASSERT_LT(k, 200);
        }
    }
    basetest::CAccountSet m_set;
};

}  // namespace assetstest
