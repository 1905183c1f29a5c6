// Guards the transfer voucher view against a header check that lets a bad,
// future, foreign-year, other-month, closed-month or out-of-order date
// through, a save that writes other lines than it was given (or a second
// voucher), a failed save that closes the view, confirmation of an
// unbalanced voucher, and Enter or Esc closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxClock.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "TransferCertificDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

SYSTEMTIME Clock(int y, int m, int d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wHour = 12;
    return st;
}

// The view with its modal state readable: whether EndDialog ran.
struct CProbe : CTTransferCertificDlg
{
    using CTTransferCertificDlg::CTTransferCertificDlg;
    bool Ended() const { return m_nModalResult != -1; }
};

class TransferViewTest : public basetest::CSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        m_set.WithoutOpenings();
    }
    std::string FillRecipe() const override { return "TransferViewTest"; }
    void Fill() override
    {
        Voucher("2003-01-05 转 1001 借 100 / 4001 贷 100 posted");
        Voucher("2003-01-28 转 1001 借 50 / 4001 贷 50 posted");
    }
    void SetUpSet() override
    {
        ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
        const SYSTEMTIME now = Clock(2003, 2, 1);
        mx::SetClockForTest(&now);
        // Posting the vouchers closed no month that the cases need open.
        Exec("UPDATE zPeroid SET bConclude = 0");
    }
    void TearDownSet() override
    {
        mx::SetClockForTest(nullptr);
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
        for (void* p : m_heads)
            delete static_cast<_UnregMainInfo*>(p);
        for (void* p : m_lines)
            delete static_cast<_UnregSubInfo*>(p);
        if (CGetData::m_pzAccountMInfo)
            CGetData::m_pzAccountMInfo->bDateOrder = 0;
    }

    LONG Id(const std::string& code) { return std::stol(Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'")); }
    void Head(int nDocu = 2)
    {
        auto* h = new _UnregMainInfo{};
        h->lTieId = 900;
        h->lRegId = 3;
        h->byPeroid = 1;
        h->dtBill = COleDateTime(2003, 1, 31, 0, 0, 0).m_dt;
        h->nDocu = static_cast<SHORT>(nDocu);
        std::snprintf(h->sSign, sizeof h->sSign, "%s", "转");
        h->lUBill = 1;
        m_main.AddTail(h);
        m_heads.push_back(h);
    }
    void Line(const char* code, bool debit, long long money)
    {
        auto* s = new _UnregSubInfo{};
        s->lTieId = 900;
        s->nRow = static_cast<SHORT>(m_lines.size() + 1);
        s->lCodeId = Id(code);
        s->bDirect = debit ? 1 : 0;
        s->mMoney.int64 = money * 10000;
        std::snprintf(s->sDigest, sizeof s->sDigest, "%s", "结转");
        s->dtDate = COleDateTime(2003, 1, 31, 0, 0, 0).m_dt;
        m_sub.AddTail(s);
        m_lines.push_back(s);
    }
    // Runs the view; the script sees it started.
    bool Run(const std::function<void(CProbe&)>& script)
    {
        CProbe dlg(&m_main, &m_sub, nullptr);
        t::SetDialogScript(CTTransferCertificDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
            if (!dlg.Ended())
                dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        t::ClearDialogScripts();
        return dlg.Saved();
    }
    static bool Enabled(CTTransferCertificDlg& d, UINT id) { return d.m_pToolBar->IsButtonEnabled(static_cast<int>(id)); }
    // The unposted voucher rows of category 转, as text.
    std::string Stored()
    {
        std::string out = Cell("SELECT COUNT(*) FROM UnregMain WHERE sSign = '转'");
        out += "|" + Cell("SELECT nDocu FROM UnregMain WHERE sSign = '转'");
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_set.Year().GetData("SELECT c.sCode, s.bDirect, s.mMoney FROM UnregSub s JOIN UnregMain m ON m.lTieId = "
                                 "s.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.sSign = '转' ORDER BY s.nRow",
                                 cells, cols, rows) == 0) {
            for (int r = 0; r < rows; ++r)
                out += std::string("|") + cells[r * cols] + " " + cells[r * cols + 1] + " " +
                       std::to_string(std::atof(cells[r * cols + 2]));
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        }
        return out;
    }

    CPtrList m_main{10}, m_sub{10};
    std::vector<void*> m_heads, m_lines;
};

// The header checks, in their order, against the clock of each case.
TEST_P(TransferViewTest, HeaderChecksRefuseEachBadDate)
{
    struct
    {
        const char* date;
        SYSTEMTIME now;
        bool closeJanuary, dateOrder;
        const char* message;  // "" passes
        bool reopen;
    } const cases[] = {
        {"bad", Clock(2003, 2, 1), false, false, "日期非法", false},
        {"01/20/2002", Clock(2003, 2, 1), false, false, "请输入合法的会计年度!", true},
        {"01/28/2003", Clock(2003, 1, 27), false, false, "输入的日期不能超过系统时间!", true},
        {"02/10/2003", Clock(2003, 3, 1), false, false, "凭证月份不能大于或小于1月份!", true},
        {"01/20/2003", Clock(2003, 2, 1), true, false, "本月已结帐不能转帐!即2003.1不能转帐", true},
        {"01/25/2003", Clock(2003, 2, 1), false, true, "制单不序时!即必须大于或等于2003-01-28", true},
        {"01/28/2003", Clock(2003, 2, 1), false, true, "", true},
        {"01/25/2003", Clock(2003, 2, 1), false, false, "", true},
    };
    ASSERT_NE(nullptr, CGetData::m_pzAccountMInfo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        mx::SetClockForTest(&c.now);
        Exec(std::string("UPDATE zPeroid SET bConclude = ") + (c.closeJanuary ? "1" : "0") + " WHERE byPeroid = 1");
        CGetData::m_pzAccountMInfo->bDateOrder = c.dateOrder ? 1 : 0;
        CString message;
        bool reopen = false;
        EXPECT_EQ(!*c.message, mx::certific::CheckTransferHeader(c.date, "转", message, reopen));
        EXPECT_STREQ(c.message, message.GetString());
        if (*c.message) {
            EXPECT_EQ(c.reopen, reopen);
        }
    }
}

// Enter and Esc keep the view; the header opens and locks; confirmation
// marks the voucher; one checked save stores exactly the built lines, and
// the exit then closes without asking again.
TEST_P(TransferViewTest, OneCheckedSaveStoresTheBuiltVoucher)
{
    Head(2);
    Line("1001", true, 70);
    Head(5);  // a second transfer's header: the view shows the first
    Line("4001", false, 70);
    const std::string before = Stored();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const bool saved = Run([&](CProbe& d) {
        t::PressKey(d.m_hWnd, VK_RETURN);
        t::PressKey(d.m_hWnd, VK_ESCAPE);
        ASSERT_FALSE(d.Ended());
        EXPECT_TRUE(Enabled(d, 50068));
        d.SendMessage(WM_COMMAND, 50004);
        EXPECT_TRUE(Enabled(d, 50068)) << "保存 stays offered while the header is open";
        EXPECT_FALSE(Enabled(d, 50071));
        EXPECT_EQ(1, d.m_bEditable);
        d.SendMessage(WM_COMMAND, 50004);
        EXPECT_TRUE(Enabled(d, 50068));
        d.SendMessage(WM_COMMAND, 50071);
        EXPECT_EQ(1, d.m_bConfirmed);
        EXPECT_STREQ("正 确", d.ShownForm().GetCellContent("Flag").GetString());
        EXPECT_FALSE(Enabled(d, 50004));
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50004);
        EXPECT_EQ(0, d.m_bEditable);
        d.SendMessage(WM_COMMAND, 50071);
        EXPECT_EQ(0, d.m_bConfirmed);
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/TransferVoucherView.png").c_str()));

        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50068);
        EXPECT_TRUE(d.Saved());
        EXPECT_FALSE(Enabled(d, 50068));
        d.SendMessage(WM_COMMAND, 50068);  // disabled: nothing happens
        d.SendMessage(WM_COMMAND, 50010);  // closes without asking
        EXPECT_TRUE(d.Ended());
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_STREQ("已确认的凭证不能修改", boxes.Boxes()[0].text.GetString());
    EXPECT_STREQ("是否生成本转帐凭证?", boxes.Boxes()[1].text.GetString());
    EXPECT_STREQ("凭证生成完毕", boxes.Boxes()[2].text.GetString());
    EXPECT_EQ("0|?", before);
    EXPECT_EQ("1|2|1001 1 70.000000|4001 0 70.000000", Stored());
}

// An unbalanced voucher is neither confirmed nor saved; a header refused on
// exit, or a save that fails, keeps the view open with nothing stored.
TEST_P(TransferViewTest, RefusedOrFailedSavesKeepTheViewOpen)
{
    Head();
    Line("1001", true, 70);
    Line("4001", false, 60);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    bool saved = Run([&](CProbe& d) {
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50071);
        EXPECT_EQ(0, d.m_bConfirmed);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50068);
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50010);
        EXPECT_FALSE(d.Ended());
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(4u, boxes.Boxes().size());
    EXPECT_STREQ("借贷不平", boxes.Boxes()[0].text.GetString());
    EXPECT_STREQ("凭证审核", boxes.Boxes()[0].caption.GetString());
    EXPECT_STREQ("借贷不平,请重新调整转帐定义", boxes.Boxes()[1].text.GetString());
    EXPECT_STREQ("是否生成本转帐凭证?", boxes.Boxes()[2].text.GetString());
    EXPECT_STREQ("借贷不平,请重新调整转帐定义", boxes.Boxes()[3].text.GetString());
    EXPECT_EQ("0|?", Stored());

    // Balanced: a date of the next month is refused on exit and opens the
    // header; a failing save stays open; then the save goes through.
    static_cast<_UnregSubInfo*>(m_lines[1])->mMoney.int64 = 70 * 10000;
    const SYSTEMTIME march = Clock(2003, 3, 1);
    mx::SetClockForTest(&march);
    saved = Run([&](CProbe& d) {
        d.ShownForm().SetCellContent("Y2", "02/10/2003");
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50010);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(1, d.m_bEditable);
        EXPECT_STREQ("凭证月份不能大于或小于1月份!", boxes.Boxes().back().text.GetString());
        d.ShownForm().SetCellContent("Y2", "01/31/2003");
        CMqCwTrans::FailStatement(1);
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50010);
        CMqCwTrans::FailStatement(0);
        EXPECT_FALSE(d.Ended());
        EXPECT_FALSE(d.Saved());
        EXPECT_STREQ("将凭证保存到数据库时出错!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("0|?", Stored());
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50010);
        EXPECT_TRUE(d.Ended());
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ("1|2|1001 1 70.000000|4001 0 70.000000", Stored());
}

// The built number is provisional: a voucher of the category saved while the
// view is open takes it; a changed date renumbers the shown voucher, and the
// save numbers the transfer after the other whatever the form shows.
TEST_P(TransferViewTest, TheSaveNumbersTheVoucher)
{
    Head();
    Line("1001", true, 70);
    Line("4001", false, 70);
    ASSERT_EQ("2", Cell("SELECT MAX(lRegId) FROM RegMain WHERE sSign = '转' AND byPeroid = 1"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const bool saved = Run([&](CProbe& d) {
        Voucher("2003-01-29 转 1001 借 1 / 4001 贷 1");
        Exec("UPDATE UnregMain SET lRegId = 3 WHERE sSign = '转'");
        EXPECT_STREQ("3", d.ShownForm().GetCellContent("Y4").GetString());
        // A changed date renumbers the shown voucher from its date and category.
        d.ShownForm().SetCellContent("Y2", "01/30/2003");
        d.OnValueChangedForm("Y2", "01/31/2003", "01/30/2003");
        EXPECT_STREQ("4", d.ShownForm().GetCellContent("Y4").GetString());
        d.ShownForm().SetCellContent("Y4", "3");
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50068);
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ("4", Cell("SELECT m.lRegId FROM UnregMain m JOIN UnregSub s ON s.lTieId = m.lTieId WHERE s.mMoney = 70 "
                        "AND s.bDirect <> 0"));
}

// 保存 with the header opened by 修改 saves the voucher under the header as
// typed, and locks the header again.
TEST_P(TransferViewTest, SaveWithTheHeaderOpenSavesTheTypedHeader)
{
    Head();
    Line("1001", true, 70);
    Line("4001", false, 70);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const bool saved = Run([&](CProbe& d) {
        d.SendMessage(WM_COMMAND, 50004);
        ASSERT_EQ(1, d.m_bEditable);
        d.ShownForm().SetCellContent("Y2", "2003-01-30");
        d.OnValueChangedForm("Y2", "2003-01-31", "2003-01-30");
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50068);
        EXPECT_TRUE(d.Saved());
        EXPECT_EQ(0, d.m_bEditable);
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("凭证生成完毕", boxes.Boxes()[1].text.GetString());
    EXPECT_EQ("2003-01-30", Cell("SELECT m.dtBill FROM UnregMain m JOIN UnregSub s ON s.lTieId = m.lTieId WHERE "
                                 "s.mMoney = 70 AND s.bDirect <> 0")
                                .substr(0, 10));
}

// 50009 and F1 open the period-end help page (context 131662).
TEST_P(TransferViewTest, HelpOpensThePeriodEndPage)
{
    Head();
    Line("1001", true, 70);
    Line("4001", false, 70);
    for (const bool f1 : {false, true}) {
        SCOPED_TRACE(f1 ? "F1" : "50009");
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        Run([&](CProbe& d) {
            if (f1) {
                HELPINFO info{};
                info.cbSize = sizeof info;
                d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
            } else {
                d.SendMessage(WM_COMMAND, 50009);
            }
            EXPECT_NE(nullptr, t::HelpWindow());
            EXPECT_EQ("periodend.html", t::HelpPage());
        });
    }
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
}

DBTEST_ENGINES(TransferViewTest);

}  // namespace
