// What the trial-balance, carry-forward and print tests share: the account
// set of the case logged in through the gateway in this process, a dialog
// holding the entry sheet's spreadsheet control, the sheet filled from rows of
// the row model, and plain-SQL reads for the independent checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BegleftLayout.h"
#include "Dialog.h"
#include "MxMoney.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "VCF1.h"

namespace balancetest {

using localsql::EngineKind;
using Rows = std::vector<std::vector<std::string>>;

// Every row of a query; NULL cells read as "".
inline Rows Query(localsql::CSQLDB& db, const std::string& sql)
{
    Rows out;
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (db.GetData(sql.c_str(), cells, cols, rows) == 0 && cells)
        for (int r = 0; r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().emplace_back(cells[r * cols + c] ? cells[r * cols + c] : "");
        }
    db.ReleaseBuffer(cells, cols, rows);
    return out;
}

// A money text in 1/10000 units.
inline std::int64_t Scaled(const std::string& text)
{
    std::int64_t v = 0;
    mx::MoneyToScaled(std::strtod(text.c_str(), nullptr), &v);
    return v;
}

// One sheet row of the row model: the visible texts, the amount columns
// from column 5 on (January uses the first), and the hidden cells.
struct CSheetRow
{
    std::string sCode, sName, sDirect, sUnit;
    double amounts[4] = {0, 0, 0, 0};
    std::string sType;
    int nLeaf = 1, nLevel = 1, nKind = 1;
    LONG lId = 0;
};

inline void FillSheet(CVCF1& v, const mx::opening::CBegleftLayout& l, const std::vector<CSheetRow>& rows)
{
    v.SetMaxCol(l.nCols);
    v.SetMaxRow(static_cast<LONG>(rows.size()));
    LONG r = 0;
    for (const CSheetRow& row : rows) {
        ++r;
        v.SetTextRC(r, 1, row.sCode.c_str());
        v.SetTextRC(r, 2, row.sName.c_str());
        v.SetTextRC(r, 3, row.sDirect.c_str());
        v.SetTextRC(r, 4, row.sUnit.c_str());
        for (int c = l.nFirstAmount; c <= l.nLastAmount; ++c)
            if (row.amounts[c - l.nFirstAmount] != 0)
                v.SetNumberRC(r, c, row.amounts[c - l.nFirstAmount]);
        v.SetTextRC(r, l.nType, row.sType.c_str());
        v.SetNumberRC(r, l.nLeaf, row.nLeaf);
        v.SetNumberRC(r, l.nLevel, row.nLevel);
        v.SetNumberRC(r, l.nKind, row.nKind);
        v.SetNumberRC(r, l.nId, row.lId);
    }
}

enum { IDD_SHEET_HOST = 6131,
       IDC_HOST_SHEET = 3000 };

class CSheetHostDlg : public CDialog
{
public:
    CSheetHostDlg() : CDialog(IDD_SHEET_HOST) {}
    CVCF1 m_vcf;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_HOST_SHEET, m_vcf); }
};

// Runs body over the sheet of a shown dialog, then closes it.
inline void WithSheet(const std::function<void(CVCF1&, CWnd*)>& body)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        SheetRegisterControlWindows();
        DLGTEMPLATEDATA d;
        d.nID = IDD_SHEET_HOST;
        d.cx = 400, d.cy = 240;
        d.lpszCaption = "期初余额录入";
        d.items = {
            DlgControl("", IDC_HOST_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 4, 4, 392, 210),
            DlgDefPushButton("确定", IDOK, 340, 220, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    CSheetHostDlg dlg;
    mx::ui::test::SetDialogScript(IDD_SHEET_HOST, [&](CWnd* w) {
        body(dlg.m_vcf, w);
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    dlg.DoModal();
    mx::ui::test::ClearDialogScripts();
}

// The account set of the case (SQLite in a gateway folder, or the test
// PostgreSQL server), logged in; a subclass may shape it before Create and
// set up its own after the login in SetUpSet, which a skipped case never
// runs.
class CBalanceDbTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    virtual void Shape(basetest::CAccountSet&) {}
    virtual void SetUpSet() {}
    void SetUp() final
    {
        EnsureUiApp();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_folder = basetest::CAccountSet::GatewayFolder();
        Shape(m_set);
        ASSERT_TRUE(m_set.Create(GetParam(), m_folder)) << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        SetUpSet();
    }
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    std::string m_folder;
    basetest::CAccountSet m_set;
};

}  // namespace balancetest
