// The report program in the test process on the report functions' test set:
// the application started as the shell starts it, the figures' oracle in
// plain SQL over the posted vouchers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <cmath>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FormulaText.h"
#include "FuncsFixture.h"
#include "LedgerFunctionDlgs.h"
#include "MainFrame.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxOs.h"
#include "MxProcess.h"
#include "NumberFormatMenu.h"
#include "ReferDlgs.h"
#include "ReportApp.h"
#include "ReportDoc.h"
#include "ReportLogin.h"
#include "ReportResource.h"
#include "ReportView.h"
#include "SheetDialogs.h"
#include "SmallDlgs.h"
#include "UiTestSupport.h"

namespace reporttest {

namespace t = mx::ui::test;
using funcstest::CRoad;

// The one-copy mutex of this test process: the cases run side by side.
inline const char* OwnReportMutex()
{
    static const std::string name = "ReportTest" + std::to_string(::getpid());
    return name.c_str();
}

// The report program in the test process on the functions' test set: the
// application started as the shell starts it, with the tip switched off.
class CReportTest : public funcstest::CFuncsTest
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        // A settings file of this run only.
        std::remove((funcstest::TmpFolder() + "/Report.ini").c_str());
        funcstest::CFuncsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ::WritePrivateProfileString("Tip", "StartUp", "1", m_ini.c_str());
        // The shell's login handed over as a fresh token.
        ASSERT_TRUE(logintest::PutLauncherToken(1, logintest::kSupervisor));
        CReportApp::MutexName() = OwnReportMutex();
        m_app = std::make_unique<CReportApp>();
        m_app->SetCommandLine({CString("-Corvenda")});
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(ReportMainFrame(), nullptr);
    }
    void TearDown() override
    {
        if (m_app) {
            if (CMainFrame* f = ReportMainFrame()) {
                for (CMDIChildWnd* c : f->GetChildFrames())
                    if (CDocument* d = c->GetActiveDocument())
                        d->SetModifiedFlag(FALSE);
                f->SendMessage(WM_CLOSE);
            }
            m_app.reset();
        }
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
        funcstest::CFuncsTest::TearDown();
    }

    CMainFrame* Frame() { return ReportMainFrame(); }
    CReportView* View() { return dynamic_cast<CReportView*>(Frame()->GetActiveView()); }
    // A command as the tool bar sends it.
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Frame()->m_wndToolBar.m_hWnd)); }
    CSheetBook& Model() { return View()->Book().Control()->Book(); }
    double Number(int sheet, int row, int col)
    {
        const int active = Model().ActiveSheetIndex();
        Model().SetActiveSheet(sheet);
        const CSheetValue v = Model().GetValue(row, col);
        Model().SetActiveSheet(active);
        EXPECT_EQ(v.kind, CSheetValue::Number) << sheet << ":" << row << "," << col;
        return v.num;
    }
    long long Cents(double v) { return std::llround(v * 100); }
    long long SqlCents(const std::string& sql)
    {
        const std::string v = m_set.Cell(sql);
        return std::llround(std::strtod(v.c_str(), nullptr) * 100);
    }
    // Posted lines of an account's code (and its sub-accounts) in periods a..b, one side.
    std::string Posted(const std::string& code, int a, int b, int debit)
    {
        return "SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m, Code c WHERE s.lTieId = m.lTieId AND c.lId = "
               "s.lCodeId AND m.byFlag = 0 AND m.byPeroid >= " +
               std::to_string(a) + " AND m.byPeroid <= " + std::to_string(b) + " AND s.bDirect = " + std::to_string(debit) +
               " AND substr(c.sCode, 1, " + std::to_string(code.size()) + ") = '" + code + "'";
    }
    std::string Opening(const std::string& code)
    {
        return "SELECT COALESCE(SUM(a.mBegin), 0) FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND a.byPeroid = 1 AND "
               "c.sCode = '" +
               code + "'";
    }
    // A workbook of two sheets with period placeholders, written as a report file.
    std::string TwoSheetReport()
    {
        CSheetBook b;
        b.SetSheetCount(2);
        b.SetActiveSheet(1);
        b.Sheet().SetMaxRow(6);
        b.Sheet().SetMaxCol(3);
        b.SetText(1, 1, "资产负债表 01");
        b.SetFormula(2, 2, "QM(\"1001\",\"~d4c2\",\"\",\"\",\"\")");
        b.SetFormula(3, 2, "FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")");
        b.SetFormula(4, 2, "QC(\"1002\",\"~bcbe\",\"\",\"\",\"\")");
        b.SetFormula(5, 2, "B2+B3");
        b.SetText(2, 1, "现金");
        b.SetActiveSheet(2);
        b.Sheet().SetMaxRow(4);
        b.Sheet().SetMaxCol(3);
        b.SetFormula(2, 2, "JE(\"100201\",\"~d4c2\",\"\",\"\")");
        b.SetFormula(3, 3, "FS(\"1001\",\"~d4c2\",\"~b4fb\",\"\",\"\")");
        b.SetActiveSheet(1);
        const std::string path = funcstest::TmpFolder() + "/two-sheets.vts";
        EXPECT_EQ(b.Write(path, kFileVts), "");
        return path;
    }
    CReportView* OpenReport(const std::string& path)
    {
        EXPECT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
        return View();
    }
    // A picture of the SQLite run also kept under the program's output folder itself.
    std::vector<std::string> PngPaths(const char* name)
    {
        std::vector<std::string> paths{OutPath(name)};
        const char* out = std::getenv("MX_TEST_OUT");
        if (out && GetParam().engine == funcstest::EngineKind::Sqlite)
            paths.push_back(std::string(out) + "/" + name);
        return paths;
    }
    std::string Status() { return Frame()->m_wndStatusBar.GetPaneText(0).GetString(); }
    void SelectCell(LONG r, LONG c)
    {
        View()->Book().SetActiveCell(r, c);
        View()->Book().Control()->FireSelChange();
    }

    void TypeInto(LONG r, LONG c, const char* text)
    {
        View()->Book().SetActiveCell(r, c);
        HWND sheet = mx::ui::GetControlWindow(View()->Book().m_hWnd)->m_hWnd;
        t::TypeChars(sheet, text);
        t::PressKey(sheet, VK_RETURN);
    }

    std::unique_ptr<CReportApp> m_app;
    mx::CMessageBoxResponder m_boxes{[](const CString& p) { ADD_FAILURE() << p.GetString(); }};
};

}  // namespace reporttest
