// Guards the voucher entry window against typed vouchers stored wrongly or
// not at all, checks that do not hold the selection or the command, deletes
// and saves that override another operator or workstation, exits that lose
// or keep what they should not, and an export a CSV reader cannot read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificInfo.h"
#include "CertificMakeoddDlg.h"
#include "CertificTextExport.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxClock.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"
#include "CellMaskEdit.h"
#include "MoneyCell.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiTest.h"
#include "MxCodePage.h"
#include "RealInput.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

// ---- the text export, read back by Python's csv module ----

class CFixedNames : public mx::certific::CExportNames
{
public:
    CString User(LONG id) const override { return id == 7 ? "王\"五" : id ? "赵六"
                                                                          : ""; }
    CString Dept(LONG id) const override { return id == 1 ? "行政部,一组" : ""; }
    CString Person(LONG id) const override { return id ? "张三" : ""; }
    CString Enter(LONG id) const override { return id ? "东方\r\n公司" : ""; }
    CString Code(LONG id) const override { return id == 10 ? "1001" : id == 11 ? "6001"
                                                                               : ""; }
};

CCertificSubItemInfo* Line(SHORT nRow, LONG lCodeId, SHORT bDirect, std::int64_t money, const char* digest)
{
    auto* item = new CCertificSubItemInfo;
    _UnregSubInfo& s = item->m_subInfo;
    s.nRow = nRow;
    s.lCodeId = lCodeId;
    s.bDirect = bDirect;
    s.mMoney.int64 = money;
    std::snprintf(s.sDigest, sizeof s.sDigest, "%s", digest);
    return item;
}

// Reads the file with Python's csv module and writes each row's fields back
// in the system code page, separated by 0x1F, rows by 0x1E.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path)
{
    const std::string out = path + ".rows";
    const std::string cmd = "python3 -c \"import csv,sys\n"
                            "rows=list(csv.reader(open(sys.argv[1],encoding='gb18030',newline='')))\n"
                            "open(sys.argv[2],'wb').write('\\x1e'.join('\\x1f'.join(r) for r in rows)"
                            ".encode('gb18030'))\" " +
                            path + " " + out;
    EXPECT_EQ(0, std::system(cmd.c_str()));
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::vector<std::string>> rows;
    std::string all = ss.str();
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\x1e', start), all.size());
        std::vector<std::string> fields;
        const std::string row = all.substr(start, end - start);
        std::size_t f = 0;
        while (true) {
            const std::size_t g = row.find('\x1f', f);
            fields.push_back(row.substr(f, g == std::string::npos ? std::string::npos : g - f));
            if (g == std::string::npos)
                break;
            f = g + 1;
        }
        rows.push_back(fields);
        start = end + 1;
    }
    return rows;
}

TEST(EntryExport, HostileTextsReadBackFieldByField)
{
    CCertificInfo v;
    _UnregMainInfo& m = v.m_mainInfo;
    m.dtBill = COleDateTime(2003, 3, 15, 0, 0, 0);
    std::snprintf(m.sSign, sizeof m.sSign, "%s", "记");
    m.lRegId = 12;
    m.nDocu = 3;
    m.lUBill = 7;
    m.byFlag = 1;
    struct Case
    {
        const char* digest;
        LONG code;
        SHORT debit;
        std::int64_t money;
    };
    const Case cases[] = {
        {"收到\"货款\"", 10, 1, 1234567},           // quotes inside
        {"甲,乙,丙", 11, 0, 1234567},               // commas
        {"第一行\r\n第二行", 10, 1, 5},             // a line break; 0.0005 shows as 0.00
        {"\"", 11, 0, 5},                           // a lone quote
        {"人民币（元）＼［］", 10, 1, -123456789},  // trail bytes that look like ASCII
        {"", 11, 0, 0},
    };
    CCertificSubPageInfo* page = nullptr;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (i % 5 == 0) {
            page = new CCertificSubPageInfo;
            v.Add(page);
        }
        CCertificSubItemInfo* item =
            Line(static_cast<SHORT>(i + 1), cases[i].code, cases[i].debit, cases[i].money, cases[i].digest);
        item->m_subInfo.lDeptId = i == 0 ? 1 : 0;
        item->m_subInfo.lEnterId = i == 1 ? 3 : 0;
        item->m_subInfo.dFrat = 8.27;
        page->Add(item);
    }
    const std::string text = mx::certific::BuildCertificExportText(v, CFixedNames());
    const std::string path = t::OutputFolder() + "/EntryExport.txt";
    std::ofstream(path, std::ios::binary) << text;

    const auto rows = ReadCsv(path);
    ASSERT_EQ(1 + std::size(cases), rows.size());
    EXPECT_EQ(28u, rows[0].size());
    EXPECT_EQ("凭证日期", rows[0][0]);
    EXPECT_EQ("翎澈公司", rows[0][27]);
    const char* money[] = {"123.46", "123.46", "0.00", "0.00", "-12345.68", "0.00"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& r = rows[i + 1];
        ASSERT_EQ(27u, r.size());
        EXPECT_EQ("2003-03-15", r[0]);
        EXPECT_EQ("记", r[1]);
        EXPECT_EQ("12", r[2]);
        EXPECT_EQ("3", r[3]);
        EXPECT_EQ("王\"五", r[4]);
        EXPECT_EQ("", r[5]);
        EXPECT_EQ("作废", r[7]);
        EXPECT_EQ(std::to_string(i + 1), r[8]);
        EXPECT_EQ(cases[i].code == 10 ? "1001" : "6001", r[10]);
        EXPECT_EQ(cases[i].debit ? "借" : "贷", r[11]);
        EXPECT_EQ(money[i], r[12]);
        EXPECT_EQ(cases[i].digest, r[13]);
        EXPECT_EQ(i == 0 ? "行政部,一组" : "", r[16]);
        EXPECT_EQ(i == 1 ? "东方\r\n公司" : "", r[18]);
        EXPECT_EQ("8.27000", r[24]);
    }
}


// ---- the window over an account set ----

class EntryWindowTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    // The dialogs the window and its handler open are noted and cancelled
    // unless a test answers them itself.
    void NoteDialogs()
    {
        for (UINT id : {151u, 1032u, 1088u, 1091u, 133u, 235u, 1093u})
            t::SetDialogScript(id, [this, id](CWnd* w) {
                m_opened.push_back(id);
                w->PostMessage(WM_COMMAND, IDCANCEL, 0);
            });
    }
    void TearDown() override
    {
        t::ClearDialogScripts();
        t::SetScreenSize(0, 0);
    }
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // Runs the window in an entry mode; the script sees it started and ends it.
    INT_PTR Run(int nMode, const std::function<void(CCertificMakeoddDlg&)>& script)
    {
        CCertificMakeoddDlg dlg(nullptr);
        dlg.m_nEntryMode = nMode;
        NoteDialogs();
        t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
        });
        const INT_PTR r = dlg.DoModal();
        t::ClearDialogScripts();
        return r;
    }
    static std::vector<UINT> Buttons(CCertificMakeoddDlg& d)
    {
        std::vector<UINT> ids;
        if (!d.m_pToolBar)
            return ids;
        for (int i = 0; i < d.m_pToolBar->GetButtonCount(); ++i) {
            TBBUTTON b{};
            d.m_pToolBar->GetButton(i, &b);
            ids.push_back(b.fsStyle & TBSTYLE_SEP ? 0 : static_cast<UINT>(b.idCommand));
        }
        return ids;
    }
    // ---- a user's input on the shown form ----
    static CTableCtrl* ControlOf(CMxForm& form)
    {
        IDispatch* disp = mx::ui::GetControlDispatch(form.m_hWnd);
        return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
    }
    static CMxForm& Shown(CCertificMakeoddDlg& d) { return *d.m_pMakeCertific->GetCurrentTable(); }
    // Clicks the middle of a cell of the shown form.
    static void Click(CCertificMakeoddDlg& d, const char* cell)
    {
        CTableCtrl* ctrl = ControlOf(Shown(d));
        ASSERT_NE(ctrl, nullptr);
        CTableCell* c = ctrl->FindCell(cell);
        ASSERT_NE(c, nullptr) << cell;
        const CPoint mid = CRect(c->m_rect).CenterPoint();
        t::MouseClick(ctrl->m_hWnd, mid.x + ctrl->m_layout.m_nScrollX, mid.y + ctrl->m_layout.m_nScrollY);
        mx::ui::PumpMessages();
    }
    // A user's click on a cell, through the display as a mouse press and release.
    static void UserClick(CCertificMakeoddDlg& d, const char* cell)
    {
        CTableCtrl* ctrl = ControlOf(Shown(d));
        ASSERT_NE(ctrl, nullptr);
        CTableCell* c = ctrl->FindCell(cell);
        ASSERT_NE(c, nullptr) << cell;
        const CPoint mid = CRect(c->m_rect).CenterPoint();
        realinput::MouseClick(ctrl->m_hWnd, mid.x + ctrl->m_layout.m_nScrollX, mid.y + ctrl->m_layout.m_nScrollY);
        mx::ui::PumpMessages();
    }
    // Types into the cell being edited, key by key.
    static void Type(CCertificMakeoddDlg& d, const char* text)
    {
        CTableCtrl* ctrl = ControlOf(Shown(d));
        ASSERT_NE(ctrl, nullptr);
        // Text cells edit in the control's editor, money cells take the keys themselves.
        CCellMaskEdit* edit = ctrl->GetMaskEdit();
        t::TypeChars(edit && ::IsWindowVisible(edit->m_hWnd) ? edit->m_hWnd : ctrl->m_hWnd, text);
        mx::ui::PumpMessages();
    }
    static void Key(CCertificMakeoddDlg& d, UINT vk)
    {
        CTableCtrl* ctrl = ControlOf(Shown(d));
        ASSERT_NE(ctrl, nullptr);
        HWND h = ctrl->GetMaskEdit() && ::IsWindowVisible(ctrl->GetMaskEdit()->m_hWnd) ? ctrl->GetMaskEdit()->m_hWnd
                                                                                       : ctrl->m_hWnd;
        t::PressKey(h, vk);
        mx::ui::PumpMessages();
    }
    // Clicks a cell and types into it; the next click leaves it.
    static void Enter(CCertificMakeoddDlg& d, const char* cell, const char* text)
    {
        Click(d, cell);
        Type(d, text);
    }
    static std::string Text(CCertificMakeoddDlg& d, const char* cell)
    {
        return Shown(d).GetCellContent(cell).GetString();
    }
    static std::string Selected(CCertificMakeoddDlg& d) { return Shown(d).GetSelectedCells().GetString(); }

    // The line of a row (1 to 5) of the current page, or null.
    static CCertificSubItemInfo* LineOf(CCertificMakeoddDlg& d, int row)
    {
        CCertificSubPageInfo* page = d.m_pMakeCertific->GetCurrentSubPage();
        return page && row <= page->GetSize() ? page->GetAt(row - 1) : nullptr;
    }
    // A key of the user on the form: pressed where the focus is.
    static void UserKey(UINT vk)
    {
        t::PressKey(::GetFocus(), vk);
        mx::ui::PumpMessages();
    }
    // The colour of an amount cell's digit lines.
    static LONG DigitLineColour(CCertificMakeoddDlg& d, const char* cell)
    {
        CTableCtrl* ctrl = ControlOf(Shown(d));
        auto* c = ctrl ? dynamic_cast<CMoneyCell*>(ctrl->FindCell(cell)) : nullptr;
        return c ? static_cast<LONG>(c->m_crNormal) : -1;
    }
    // Types the three lines of the sample voucher.
    static void TypeSample(CCertificMakeoddDlg& d)
    {
        Enter(d, "A1", "收到投资款");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "100");
        Click(d, "A2");  // the summary repeats
        Enter(d, "C2", "140502");
        Enter(d, "D2", "50.5");
        Enter(d, "A3", "实收资本入账");
        Enter(d, "C3", "4001");
        Enter(d, "E3", "150.5");
    }
    std::int64_t Money(const std::string& sql) { return m_set.MoneyCell(sql); }
    // The one stored voucher holds the three lines of the sample, under the
    // number the window showed.
    void ExpectSampleStored(const std::string& number)
    {
        ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
        const std::string tie = Cell("SELECT lTieId FROM UnregMain");
        EXPECT_EQ(number, Cell("SELECT lRegId FROM UnregMain"));
        EXPECT_EQ("记", Cell("SELECT sSign FROM UnregMain"));
        EXPECT_EQ(std::to_string(logintest::kSupervisor), Cell("SELECT lUBill FROM UnregMain"));
        struct Want
        {
            const char* code;
            int debit;
            std::int64_t money;
            const char* digest;
        };
        const Want want[] = {{"1001", 1, 1000000, "收到投资款"}, {"140502", 1, 505000, "收到投资款"}, {"4001", 0, 1505000, "实收资本入账"}};
        ASSERT_EQ(std::to_string(std::size(want)), Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + tie));
        for (std::size_t i = 0; i < std::size(want); ++i) {
            SCOPED_TRACE(i);
            const std::string row = " FROM UnregSub s JOIN Code c ON c.lId = s.lCodeId WHERE s.lTieId = " + tie +
                                    " AND s.nRow = " + std::to_string(i + 1);
            EXPECT_EQ(want[i].code, Cell("SELECT c.sCode" + row));
            EXPECT_EQ(std::to_string(want[i].debit), Cell("SELECT s.bDirect" + row));
            EXPECT_EQ(want[i].money, Money("SELECT s.mMoney" + row));
            EXPECT_EQ(want[i].digest, Cell("SELECT s.sDigest" + row));
        }
        // Debits equal credits, to the cent, in the rows written.
        EXPECT_EQ(Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie),
                  Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + tie));
    }

    basetest::CAccountSet m_set;
    std::vector<UINT> m_opened;  // dialogs opened, in order
};

TEST_P(EntryWindowTest, EachModeAndScreenWidthDrawsItsButtonList)
{
    struct Case
    {
        int nMode, cx;
        std::vector<UINT> ids;  // 0: a separator
    };
    const std::vector<Case> cases = {
        {0, 1024, {50000, 50001, 50020, 50002, 50028, 50092, 50029, 50030, 50031, 50032, 50033, 50034, 50035, 50036, 50037, 50038, 50039, 50040, 50041, 50043, 50045, 50091, 50009, 50010}},
        {0, 640, {50000, 50001, 50020, 50002, 50028, 50029, 50030, 50033, 50034, 50035, 50036, 50037, 50038, 50039, 50040, 50041, 50042, 50043, 50044, 50009, 50010, 50031, 50032, 50045}},
        {1, 640, {50000, 50001, 50020, 0, 50033, 50034, 0, 50041, 0, 50043, 0, 50045, 50091, 50009, 50010}},
        {2, 1024, {50000, 50001, 50020, 0, 50037, 50038, 50039, 50040, 0, 50009, 50010}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << k.nMode << " width " << k.cx);
        t::SetScreenSize(k.cx, k.cx * 3 / 4);
        std::vector<UINT> shown;
        Run(k.nMode, [&](CCertificMakeoddDlg& d) {
            shown = Buttons(d);
            d.SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(k.ids, shown);
    }
}

TEST_P(EntryWindowTest, EscapeStaysTheExitCommandAndTheCloseBoxEndTheWindow)
{
    struct Case
    {
        const char* name;
        int nMode;
        std::function<void(CCertificMakeoddDlg&)> end;
    };
    const Case cases[] = {
        {"exit command", 0, [](CCertificMakeoddDlg& d) { d.SendMessage(WM_COMMAND, 50010); }},
        {"close box", 0, [](CCertificMakeoddDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }},
        {"assets mode", 2, [](CCertificMakeoddDlg& d) { d.SendMessage(WM_COMMAND, 50010); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        bool stayed = false;
        const INT_PTR r = Run(k.nMode, [&](CCertificMakeoddDlg& d) {
            t::PressKey(d.m_ctrlCertific.GetSafeHwnd() ? d.m_ctrlCertific.m_hWnd : d.m_hWnd, VK_ESCAPE);
            t::PressKey(d.m_hWnd, VK_ESCAPE);
            mx::ui::PumpMessages();
            stayed = d.ContinueModal() && ::IsWindowVisible(d.m_hWnd);
            k.end(d);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(IDOK, r);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_P(EntryWindowTest, AVoucherTypedCellByCellIsStoredAsTyped)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string number;
    EXPECT_EQ(IDOK, Run(0, [&](CCertificMakeoddDlg& d) {
                  TypeSample(d);
                  EXPECT_EQ("收到投资款", Text(d, "A2"));  // the summary repeats
                  number = Text(d, "Y4");
                  UserKey(VK_F3);  // on the amount just typed
                  d.SendMessage(WM_COMMAND, 50010);
              }));
    ExpectSampleStored(number);
    EXPECT_TRUE(m_opened.empty());
}

// The date field takes the program's own form, ISO and the month-first form
// alike, and shows the stored date in the program's form.
TEST_P(EntryWindowTest, TheDateFieldTakesTheProgramsFormAndTheOthersAndShowsTheProgramsForm)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const char* const typed[] = {"2003-01-20", "01/20/2003", "2003/1/20", "2003.01.20", "2003年1月20日"};
    Run(0, [&](CCertificMakeoddDlg& d) {
        // The company the set keeps stands as 核算单位.
        const std::string company = Cell("SELECT sUnitName FROM zAccountM");
        EXPECT_EQ(company == "NULL" || company == "?" ? "" : company, Text(d, "03"));
        for (const char* text : typed) {
            SCOPED_TRACE(text);
            d.SendMessage(WM_COMMAND, 50002);
            const std::string was = Text(d, "Y2");
            EXPECT_EQ("2003-01-01", was) << "a new voucher shows the business date in the program's form";
            Shown(d).SetCellContent("Y2", text);
            d.OnValueChangedTablectrlCertific("Y2", was.c_str(), text);
            EXPECT_EQ(1, d.m_pMakeoddHandle->CheckDate(text));
            TypeSample(d);
            UserKey(VK_F3);
            const std::string tie = std::to_string(d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lTieId);
            EXPECT_EQ("2003-01-20", Cell("SELECT dtBill FROM UnregMain WHERE lTieId = " + tie).substr(0, 10));
        }
        d.SendMessage(WM_COMMAND, 50037);
        EXPECT_EQ("2003-01-20", Text(d, "Y2"));
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ(std::to_string(std::size(typed)), Cell("SELECT COUNT(*) FROM UnregMain"));
}

// A business date after the computer's clock is refused by the date check:
// 增加 (F2) proposes today instead, which the check takes.
TEST_P(EntryWindowTest, F2NeverProposesADateTheDateCheckRefuses)
{
    const SYSTEMTIME now = {2003, 1, 0, 10, 9, 0, 0, 0};
    mx::SetClockForTest(&now);
    const WORD day = g_tmLogonTime.wDay;
    g_tmLogonTime.wDay = 20;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run(0, [&](CCertificMakeoddDlg& d) {
        EXPECT_EQ("2003-01-10", Text(d, "Y2"));
        EXPECT_EQ(1, d.m_pMakeoddHandle->CheckDate(Text(d, "Y2").c_str()));
        EXPECT_EQ(0, d.m_pMakeoddHandle->CheckDate("2003-01-20")) << "after the clock";
        d.SendMessage(WM_COMMAND, 50010);
    });
    g_tmLogonTime.wDay = day;
    mx::SetClockForTest(nullptr);
}

// A date after the computer's clock, typed with real keys, is refused when
// the field is left by a click, Tab or Enter: the prompt line says why, the
// date keeps its editor, the keyboard focus and the typed text (selected),
// so every key typed next lands in it where the caret shows.
TEST_P(EntryWindowTest, ARefusedDateKeepsItsTextAndTheKeysTypedNext)
{
    const SYSTEMTIME now = {2003, 1, 0, 10, 9, 0, 0, 0};
    mx::SetClockForTest(&now);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run(0, [&](CCertificMakeoddDlg& d) {
        const auto prompt = [&] { return WindowText(::GetDlgItem(d.m_hWnd, CCertificMakeoddDlg::IDC_PROMPT)); };
        const auto keys = [](const char* text) {
            realinput::KeyClicks(text);
            mx::ui::PumpMessages();
        };
        const auto key = [](UINT vk) {
            realinput::KeyClick(vk);
            mx::ui::PumpMessages();
        };
        CCellMaskEdit* edit = ControlOf(Shown(d))->GetMaskEdit();
        ASSERT_NE(edit, nullptr);
        UserClick(d, "Y2");
        keys("2003-01-20");
        EXPECT_EQ("输入的日期不能超过系统时间！", prompt());
        UserClick(d, "A1");  // refused: the click does not take the keys away
        EXPECT_EQ("Y2", Selected(d));
        EXPECT_EQ("2003-01-20", Text(d, "Y2"));
        EXPECT_EQ("输入的日期不能超过系统时间！", prompt());
        EXPECT_EQ(::GetFocus(), edit->m_hWnd);
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/EntryWindowRefusedDate.png").c_str());
        keys("05");  // replaces the selected date, key by key
        EXPECT_EQ("05", Text(d, "Y2"));
        for (UINT vk : {VK_TAB, VK_RETURN}) {
            key(vk);  // no date: refused, and said
            EXPECT_EQ("Y2", Selected(d));
            EXPECT_EQ("填写凭证的日期不符合要求!", prompt());
            EXPECT_EQ(::GetFocus(), edit->m_hWnd);
        }
        keys("2003-01-05");
        EXPECT_EQ("2003-01-05", Text(d, "Y2"));
        key(VK_RETURN);
        EXPECT_NE("Y2", Selected(d));
        EXPECT_EQ("", prompt());
        UserClick(d, "A1");
        realinput::InputMethodCommit("收到投资款");
        mx::ui::PumpMessages();
        EXPECT_EQ("收到投资款", Text(d, "A1"));
        EXPECT_EQ("2003-01-05", Text(d, "Y2"));
        d.SendMessage(WM_COMMAND, 50010);
    });
    mx::SetClockForTest(nullptr);
}

// Typed with the keyboard alone, as Qt delivers keys to the focused window:
// Enter passes the picker buttons and the first-level account by, keeps
// every character, and a refused account keeps the cursor with its text
// selected, so the corrected code replaces it.
TEST_P(EntryWindowTest, AVoucherTypedWithTheKeyboardAloneIsStored)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string number;
    EXPECT_EQ(IDOK, Run(0, [&](CCertificMakeoddDlg& d) {
                  struct Step
                  {
                      const char* typed;  // then Enter (nullptr: Enter alone)
                      const char* cell;   // the selected cell after the Enter
                  } const steps[] = {
                      {"收到投资款", "C1"},
                      {"1001", "D1"},
                      {"100", "E1"},
                      {nullptr, "A2"},
                      {nullptr, "C2"},
                      {"Deposit cash", "C2"},  // refused: the cursor stays
                      {"140502", "D2"},
                      {"50.5", "E2"},
                      {nullptr, "A3"},
                      {"实收资本入账", "C3"},
                      {"4001", "D3"},
                      {nullptr, "E3"},
                  };
                  EXPECT_EQ("A1", Selected(d));
                  for (const Step& s : steps) {
                      SCOPED_TRACE(s.typed ? s.typed : "Enter");
                      if (s.typed)
                          realinput::KeyClicks(s.typed);
                      realinput::KeyClick(VK_RETURN);
                      mx::ui::PumpMessages();
                      EXPECT_EQ(s.cell, Selected(d));
                      if (s.typed && std::string(s.typed) == "Deposit cash") {
                          EXPECT_EQ("请输入合法的科目编号、科目名称或科目助记码!", WindowText(::GetDlgItem(d.m_hWnd, 8171)));
                          t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/EntryWindowRefusedAccount.png").c_str());
                      }
                  }
                  EXPECT_EQ("库存现金(1001)", Text(d, "B1"));
                  EXPECT_EQ("库存商品(1405)", Text(d, "B2"));
                  EXPECT_EQ("乙商品(140502)", Text(d, "C2"));
                  realinput::KeyClicks("150.5");
                  number = Text(d, "Y4");
                  realinput::KeyClick(VK_F3);
                  mx::ui::PumpMessages();
                  d.SendMessage(WM_COMMAND, 50010);
              }));
    ExpectSampleStored(number);
    EXPECT_TRUE(m_opened.empty());
}

// A bank line whose auxiliary popup took a settlement method and a bill
// number is saved with them, by the save command and by the exit's Yes, and
// the cheque of that number and amount is marked used on the line's date.
TEST_P(EntryWindowTest, ABankLineWithItsSettlementIsSavedAndReadBack)
{
    Exec("INSERT INTO Cheque (lId, sChequeId, lCodeId, dtBillDate, sDeptName, sName, mLimit, sUse, dtWipeOut, "
         "sMemo) VALUES (1, 'DH9', 0, '2003-01-02 00:00:00', '', '', 200, '', '1899-12-30 00:00:00', '')");
    struct Case
    {
        const char* name;
        const char* settle;  // typed into the popup
        bool byExit;         // saved by the exit's question, else by F3
    };
    const Case cases[] = {{"cheque, F3", "2", false}, {"non-cheque, exit", "1", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        if (k.byExit)
            boxes.Push(IDYES);
        std::string number, date;
        Run(0, [&](CCertificMakeoddDlg& d) {
            t::SetDialogScript(1032u, [&](CWnd* w) {
                date = WindowText(::GetDlgItem(w->m_hWnd, 8186));
                t::TypeText(::GetDlgItem(w->m_hWnd, 8184), k.settle);
                t::TypeText(::GetDlgItem(w->m_hWnd, 8185), "DH9");
                t::Click(::GetDlgItem(w->m_hWnd, IDOK));
            });
            Enter(d, "A1", "存入支票");
            Enter(d, "C1", "100201");
            Enter(d, "D1", "200");
            Click(d, "A2");  // the summary repeats
            Enter(d, "C2", "4001");
            Enter(d, "E2", "200");
            number = Text(d, "Y4");
            if (!k.byExit) {
                Click(d, "E2");
                UserKey(VK_F3);
                EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
            }
            d.SendMessage(WM_COMMAND, 50010);
        });
        ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
        EXPECT_EQ(number, Cell("SELECT lRegId FROM UnregMain"));
        const std::string line = " FROM UnregSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '100201'";
        EXPECT_EQ(k.settle, Cell("SELECT s.sStlId" + line));
        EXPECT_EQ("DH9", Cell("SELECT s.sStlNum" + line));
        EXPECT_EQ(date, Cell("SELECT s.dtDate" + line).substr(0, 10));
        // Only the cheque method keeps the register.
        EXPECT_EQ(std::string(k.settle) == "2" ? date : "1899-12-30",
                  Cell("SELECT dtWipeOut FROM Cheque WHERE lId = 1").substr(0, 10));
        Exec("UPDATE Cheque SET dtWipeOut = '1899-12-30 00:00:00'");
    }
}

// Tab past the last line into the empty row below (and on through it): the
// summary that repeats there makes no line, and the save button stores the
// voucher with its own lines.
TEST_P(EntryWindowTest, TabPastTheLastLineLeavesNoLineBehind)
{
    for (int tabs : {1, 2, 3}) {
        SCOPED_TRACE(tabs);
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        std::string number;
        EXPECT_EQ(IDOK, Run(0, [&](CCertificMakeoddDlg& d) {
                      TypeSample(d);
                      for (int i = 0; i < tabs; ++i)
                          realinput::KeyClick(VK_TAB);
                      mx::ui::PumpMessages();
                      EXPECT_EQ("实收资本入账", Text(d, "A4"));  // the summary repeats
                      // Only what is missing is asked for.
                      EXPECT_EQ("* 请您填写本页第4行的 \"明细科目\" 部分。", WindowText(::GetDlgItem(d.m_hWnd, 8171)));
                      number = Text(d, "Y4");
                      d.SendMessage(WM_COMMAND, 50041);  // the save button
                      d.SendMessage(WM_COMMAND, 50010);
                  }));
        ExpectSampleStored(number);
    }
}

// Another workstation takes the number shown before this one saves: the
// voucher is stored under the next number, which the form then shows and a
// message names.
TEST_P(EntryWindowTest, ANumberTakenMeanwhileIsToldAndShown)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    std::string shownBefore, shownAfter;
    Run(0, [&](CCertificMakeoddDlg& d) {
        TypeSample(d);
        shownBefore = Text(d, "Y4");
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher("2003-01-01 记 1001 借 1 / 4001 贷 1", error)) << error;
        UserKey(VK_F3);
        shownAfter = Text(d, "Y4");
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ("1", shownBefore);
    EXPECT_EQ("2", shownAfter);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("第1号已被其他凭证占用，本凭证保存为第2号！", boxes.Boxes()[0].text.GetString());
    EXPECT_EQ("2", Cell("SELECT lRegId FROM UnregMain WHERE lTieId = (SELECT MAX(lTieId) FROM UnregMain)"));
}

// While the save asks whether to drop an invalid line, the voucher tables
// are free for the other workstations.
TEST_P(EntryWindowTest, NoTableLockIsHeldWhileTheSaveAsks)
{
    const std::string vouchers = CMqCwDB::SQLLockNames("UnregMain UnregSub").GetString();
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", ""));
    other.SetRetryLockFunc(reinterpret_cast<void*>(+[](CSQLDB*, const char*, int) { return 0; }));
    int asked = 0;
    bool freeWhileAsked = false;
    // The boxes are left unanswered here, which the save and the exit take
    // as No; the question about the invalid line looks at the locks.
    mx::CMessageBoxResponder boxes([&](const CString& p) {
        if (p.Find("该凭证包含一些不合法的分录，删除吗？") < 0)
            return;
        ++asked;
        freeWhileAsked = other.Lock(vouchers.c_str(), 2, 0) != 0;
        if (freeWhileAsked)
            other.UnLock(vouchers.c_str(), 2);
    });
    Run(0, [&](CCertificMakeoddDlg& d) {
        TypeSample(d);
        Enter(d, "A4", "空行");
        Enter(d, "C4", "1001");
        Click(d, "D4");
        d.SendMessage(WM_COMMAND, 50041);
        d.SendMessage(WM_COMMAND, 50010);
    });
    other.Close();
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(freeWhileAsked);
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
}

TEST_P(EntryWindowTest, F4BalancesTheVoucherOnTheOpenLine)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDNO);  // the save question at the exit
    Run(0, [&](CCertificMakeoddDlg& d) {
        Enter(d, "A1", "销售");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "80.25");
        Enter(d, "C2", "140502");
        Enter(d, "D2", "19.75");
        Enter(d, "C3", "4001");
        Click(d, "E3");
        UserKey(VK_F4);
        EXPECT_EQ("100.00", Text(d, "E3"));
        EXPECT_EQ(Text(d, "U1"), Text(d, "U2"));
        d.SendMessage(WM_COMMAND, 50010);
    });
}

TEST_P(EntryWindowTest, TheSummaryRepeatsOnlyIntoAnEmptyLaterRow)
{
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 4; ++i)
        boxes.Push(IDNO);
    Run(0, [&](CCertificMakeoddDlg& d) {
        Click(d, "A1");
        EXPECT_EQ("", Text(d, "A1"));  // no row above
        Type(d, "付货款");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "10");
        Click(d, "A2");
        EXPECT_EQ("付货款", Text(d, "A2"));
        Type(d, "\b\b\b报销");
        Enter(d, "C2", "4001");
        Enter(d, "E2", "10");
        Click(d, "A3");
        EXPECT_EQ("报销", Text(d, "A3"));  // the row just above, not the first
        Click(d, "A2");
        EXPECT_EQ("报销", Text(d, "A2"));  // a filled summary stays
        d.SendMessage(WM_COMMAND, 50010);
    });
}

TEST_P(EntryWindowTest, DigitLinesStartOnAndToggleWithTheirCommand)
{
    t::SetScreenSize(640, 480);  // the layout with the lines button
    Run(0, [&](CCertificMakeoddDlg& d) {
        for (const LONG want : {LONG(0x808080), LONG(0xC0FFFF), LONG(0x808080)}) {
            SCOPED_TRACE(want);
            EXPECT_EQ(want == 0x808080, d.m_bShowLines != FALSE);
            for (int row = 1; row <= 5; ++row)
                for (char column : {'D', 'E', 'F', 'U'}) {
                    const std::string cell = std::string(1, column) + std::to_string(row);
                    if (ControlOf(Shown(d))->FindCell(cell.c_str())) {
                        EXPECT_EQ(want, DigitLineColour(d, cell.c_str())) << cell;
                    }
                }
            EXPECT_EQ(want == 0x808080, d.m_pToolBar->IsButtonChecked(50044) != FALSE);
            d.SendMessage(WM_COMMAND, 50044);
        }
        d.SendMessage(WM_COMMAND, 50010);
    });
}

TEST_P(EntryWindowTest, ACurrencyAccountSwitchesToTheForeignForm)
{
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDNO);
    Run(0, [&](CCertificMakeoddDlg& d) {
        EXPECT_EQ(kDisplayNormal, d.m_pMakeCertific->GetCurrentDisplayMode());
        Enter(d, "A1", "美元存款");
        Enter(d, "C1", "100202");
        Click(d, "D1");  // leaving the account resolves it
        ASSERT_EQ(kDisplayForeign, d.m_pMakeCertific->GetCurrentDisplayMode());
        EXPECT_TRUE(::IsWindowVisible(d.m_ctrlCertificFr.m_hWnd));
        EXPECT_FALSE(::IsWindowVisible(d.m_ctrlCertific.m_hWnd));
        EXPECT_EQ("美元存款", Text(d, "A1"));
        EXPECT_EQ("USD", Text(d, "G1"));
        d.SendMessage(WM_COMMAND, 50010);
    });
}

// ---- delete or void, save ----

TEST_P(EntryWindowTest, DeletingTheLastNumberRemovesItAndAnEarlierOneTogglesItsVoidMark)
{
    std::string error;
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(0, m_set.AddVoucher("2003-01-10 记 1001 借 100 / 4001 贷 100", error)) << error;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const auto flag = [&](int n) { return Cell("SELECT byFlag FROM UnregMain WHERE lRegId = " + std::to_string(n)); };
    Run(0, [&](CCertificMakeoddDlg& d) {
        d.SendMessage(WM_COMMAND, 50037);
        ASSERT_EQ(1, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
        for (const char* want : {"1", "0", "1"}) {
            d.SendMessage(WM_COMMAND, 50028);
            EXPECT_EQ(want, flag(1));
        }
        d.SendMessage(WM_COMMAND, 50040);
        ASSERT_EQ(2, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
        const std::string tie = std::to_string(d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lTieId);
        d.SendMessage(WM_COMMAND, 50028);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + tie));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + tie));
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
    EXPECT_EQ("1", flag(1));
}

// After the last voucher is deleted the earlier one is shown: keys typed
// next change nothing in it (nothing to save on leaving, its lines stored
// as they were).
TEST_P(EntryWindowTest, KeysTypedAfterTheLastVoucherIsDeletedDoNotChangeTheVoucherNowShown)
{
    std::string error;
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(0, m_set.AddVoucher("2003-01-10 记 1001 借 330 / 4001 贷 330", error)) << error;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run(0, [&](CCertificMakeoddDlg& d) {
        d.SendMessage(WM_COMMAND, 50040);
        ASSERT_EQ(2, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
        d.SendMessage(WM_COMMAND, 50028);
        ASSERT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
        ASSERT_EQ(1, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
        t::TypeText(::GetFocus(), "100");
        t::PressKey(::GetFocus(), VK_TAB);
        mx::ui::PumpMessages();
        EXPECT_EQ(0, d.m_pMakeCertific->IsCurCertificNeedSave());
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ(0u, boxes.Boxes().size());
    EXPECT_EQ(660 * 10000LL, m_set.MoneyCell("SELECT SUM(mMoney) FROM UnregSub"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregSub WHERE mMoney <> 330 OR sDigest LIKE '%100%'"));
}

TEST_P(EntryWindowTest, DeleteAndSaveRefuseWhatTheyMayNotTouchAndWriteNothing)
{
    struct Case
    {
        const char* name;
        const char* before;  // SQL before the window opens ("" none)
        const char* after;   // SQL once the voucher is shown ("" none)
        UINT command;
        const char* message;
        int exitAnswer = IDNO;  // the exit's question (another maker: the model's refusal)
    };
    const Case cases[] = {
        {"another module's voucher", "UPDATE UnregMain SET sFlag = 'AS'", "", 50028,
         "该凭证为外来凭证，不能在帐务系统中修改或删除！"},
        {"another maker", "UPDATE UnregMain SET lUBill = 2", "", 50028, "不能删除别人所制的凭证!", IDOK},
        {"audited elsewhere, delete", "", "UPDATE UnregMain SET lUCheck = 2", 50028, "该凭证已审核!"},
        {"voided elsewhere, delete", "", "UPDATE UnregMain SET byFlag = 1", 50028, "该凭证已作废!"},
        {"audited elsewhere, save", "", "UPDATE UnregMain SET lUCheck = 2", 50041, "该凭证已审核!"},
        {"voided elsewhere, save", "", "UPDATE UnregMain SET byFlag = 1", 50041, "该凭证已作废!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Exec("DELETE FROM UnregSub");
        Exec("DELETE FROM UnregMain");
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher("2003-01-10 记 1001 借 100 / 4001 贷 100", error)) << error;
        ASSERT_NE(0, m_set.AddVoucher("2003-01-11 记 1001 借 5 / 4001 贷 5", error)) << error;
        if (*k.before)
            Exec(k.before);
        const std::string state = "SELECT COUNT(*) || ':' || SUM(byFlag) || ':' || SUM(lUCheck) FROM UnregMain";
        const std::string lines = "SELECT COUNT(*) || ':' || MIN(sDigest) || ':' || SUM(mMoney) FROM UnregSub";
        std::string stateBefore, linesBefore;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        boxes.Push(k.exitAnswer);
        Run(0, [&](CCertificMakeoddDlg& d) {
            d.SendMessage(WM_COMMAND, 50037);
            ASSERT_EQ(1, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
            Click(d, "A1");
            Type(d, "改过的摘要");
            Click(d, "D1");
            if (*k.after)
                Exec(k.after);
            stateBefore = Cell(state), linesBefore = Cell(lines);
            d.SendMessage(WM_COMMAND, k.command);
            d.SendMessage(WM_COMMAND, 50010);
        });
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_STREQ(k.message, boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(stateBefore, Cell(state));
        EXPECT_EQ(linesBefore, Cell(lines));
    }
}

// ---- the cash-flow split of a line ----

TEST_P(EntryWindowTest, AnUnevenCashFlowSplitHoldsCommandsAndMovesAndOpensTheTable)
{
    struct Case
    {
        const char* name;
        std::vector<std::int64_t> parts;  // allocations of line 1, 1/10000 units
        bool held;
    };
    const Case cases[] = {
        {"none", {}, false},
        {"whole amount", {1000000}, false},
        {"two parts that add up", {600000, 400000}, false},
        {"short by a ten-thousandth", {600000, 399999}, true},
        {"more than the line", {1200000}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_opened.clear();
        mx::CMessageBoxResponder boxes([](const CString&) {});
        for (int i = 0; i < 6; ++i)
            boxes.Push(IDNO);
        Run(0, [&](CCertificMakeoddDlg& d) {
            Enter(d, "A1", "收现金");
            Enter(d, "C1", "1001");
            Enter(d, "D1", "100");
            for (std::int64_t part : k.parts) {
                CCashFlowRecord r;
                r.nRow = 1;
                r.mMoney.int64 = part;
                std::snprintf(r.sItemCode, sizeof r.sItemCode, "%s", "01");
                d.m_pMakeCertific->m_arrCashFlow.Add(r);
            }
            CCertificInfo* shown = d.m_pMakeCertific->GetCurrentCertific();
            d.SendMessage(WM_COMMAND, 50034);  // delete a line: a checked command
            EXPECT_EQ(k.held, LineOf(d, 1) != nullptr && Text(d, "C1") != "");
            Click(d, "A2");
            EXPECT_EQ(k.held, Selected(d) == "D1") << Selected(d);
            EXPECT_EQ(shown, d.m_pMakeCertific->GetCurrentCertific());
            d.SendMessage(WM_COMMAND, 50010);
        });
        const std::string message = "现金流量总金额与录入的借方金额不等，请重新录入现金流量金额！";
        std::size_t shownMessages = 0;
        for (const auto& b : boxes.Boxes())
            shownMessages += message == b.text.GetString();
        EXPECT_EQ(k.held ? 2u : 0u, shownMessages);
        EXPECT_EQ(k.held ? 2u : 0u, static_cast<std::size_t>(std::count(m_opened.begin(), m_opened.end(), 151u)));
    }
}

// ---- the text export of the shown voucher ----

TEST_P(EntryWindowTest, TheExportWritesAHeaderAndOneLinePerVoucherLine)
{
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-10 记 1001 借 100 / 140502 借 50 / 4001 贷 150", error)) << error;
    Exec("UPDATE UnregSub SET sDigest = '收\"款\",一' WHERE nRow = 1");
    const std::string path = t::OutputFolder() + "/EntryWindowExport.txt";
    std::remove(path.c_str());
    std::string title;
    t::SetCommonDialogAnswer([&](CCommonDialog* dlg) {
        auto* f = dynamic_cast<CFileDialog*>(dlg);
        if (!f)
            return static_cast<INT_PTR>(IDCANCEL);
        title = f->m_ofn.lpstrTitle ? f->m_ofn.lpstrTitle : "";
        f->m_chosen = {CString(path.c_str())};
        return static_cast<INT_PTR>(IDOK);
    });
    Run(0, [&](CCertificMakeoddDlg& d) {
        d.SendMessage(WM_COMMAND, 50020);  // a new voucher: nothing
        EXPECT_TRUE(title.empty());
        d.SendMessage(WM_COMMAND, 50037);
        d.SendMessage(WM_COMMAND, 50020);
        d.SendMessage(WM_COMMAND, 50010);
    });
    t::SetCommonDialogAnswer(nullptr);
    EXPECT_EQ("请选择文件位置", title);
    const auto rows = ReadCsv(path);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(28u, rows[0].size());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(27u, rows[i].size()) << i;
    EXPECT_EQ("收\"款\",一", rows[1][13]);
    EXPECT_EQ("1001", rows[1][10]);
    EXPECT_EQ("150.00", rows[3][12]);
    EXPECT_EQ("贷", rows[3][11]);
    EXPECT_EQ("正常", rows[3][7]);
}

// ---- the modes, the road from the desktop, the picture ----

TEST_P(EntryWindowTest, TheAssetsModeShowsOnlyTheAssetsVouchers)
{
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-10 记 1001 借 100 / 4001 贷 100", error)) << error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-12 记 1001 借 7 / 4001 贷 7", error)) << error;
    Exec("UPDATE UnregMain SET sFlag = 'AS' WHERE lRegId = 2");
    struct Case
    {
        int nMode;
        LONG lRegId;  // of the voucher shown first; 0 a new one
    };
    for (const Case& k : {Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(k.nMode);
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        Run(k.nMode, [&](CCertificMakeoddDlg& d) {
            CCertificInfo* v = d.m_pMakeCertific->GetCurrentCertific();
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(k.lRegId == 0, v->m_byState == kCertificNew);
            if (k.lRegId) {
                EXPECT_EQ(k.lRegId, v->m_mainInfo.lRegId);
                d.SendMessage(WM_COMMAND, 50039);  // the set holds no other
                EXPECT_EQ(k.lRegId, d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId);
            }
            d.SendMessage(WM_COMMAND, 50010);
        });
    }
}

TEST_P(EntryWindowTest, TheGenerationModeShowsAndSavesTheGivenVoucher)
{
    // The lines are the test's own: 转 restricts no side here.
    Exec("UPDATE Sign SET byLimit = 0 WHERE sSign = '转'");
    const auto codeId = [&](const char* code) {
        return static_cast<LONG>(std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")));
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CCertificMakeoddDlg dlg(nullptr);
    dlg.m_nEntryMode = 1;
    auto* head = new _UnregMainInfo{};
    head->dtBill = COleDateTime(2003, 1, 20, 0, 0, 0).m_dt;
    head->byPeroid = 1;
    head->nDocu = 1;
    std::snprintf(head->sSign, sizeof head->sSign, "%s", "转");
    dlg.m_pGenMainList->AddTail(head);
    const struct
    {
        const char* code;
        SHORT debit;
    } lines[] = {{"1001", 1}, {"4001", 0}};
    for (const auto& l : lines) {
        auto* sub = new _UnregSubInfo{};
        sub->lCodeId = codeId(l.code);
        sub->bDirect = l.debit;
        sub->mMoney.int64 = 300000;
        std::snprintf(sub->sDigest, sizeof sub->sDigest, "%s", "资产折旧");
        dlg.m_pGenSubList->AddTail(sub);
    }
    NoteDialogs();
    t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        EXPECT_EQ("资产折旧", Text(dlg, "A1"));
        EXPECT_EQ("转", Text(dlg, "Y3"));
        EXPECT_EQ("30.00", Text(dlg, "U1"));
        dlg.SendMessage(WM_COMMAND, 50041);
        dlg.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    t::ClearDialogScripts();
    EXPECT_EQ("转", Cell("SELECT sSign FROM UnregMain"));
    const std::string tie = Cell("SELECT lTieId FROM UnregMain");
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM UnregSub WHERE lTieId = " + tie));
    EXPECT_EQ(Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie),
              Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0 AND lTieId = " + tie));
    EXPECT_EQ(300000, Money("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1 AND lTieId = " + tie));
}

TEST_P(EntryWindowTest, LeavingACashFlowAccountRowOpensItsTableOnce)
{
    Exec("UPDATE Code SET bIoCash = 1 WHERE sCode = '1001'");
    CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDNO);
    Run(0, [&](CCertificMakeoddDlg& d) {
        Enter(d, "A1", "收现金");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "100");
        Click(d, "E1");  // within the row: no table
        EXPECT_TRUE(m_opened.empty());
        Click(d, "A2");
        EXPECT_EQ(std::vector<UINT>{151u}, m_opened);
        EXPECT_EQ("A2", Selected(d));  // the row can be left once the table is done
        d.SendMessage(WM_COMMAND, 50010);
    });
}

TEST_P(EntryWindowTest, TheDesktopRoadChecksRight48)
{
    // Outside the launcher modes the right is the operator's rights text.
    m_set.LogOut();
    basetest::CLogIn how;
    how.startMode = nullptr;
    std::string error;
    ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    HMODULE lib = ::LoadLibrary("MxCertific.dll");
    ASSERT_NE(lib, nullptr);
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, "MxRunCertificNavigator"));
    ASSERT_NE(entry, nullptr);
    for (const char right : {'N', 'Y'}) {
        SCOPED_TRACE(right);
        g_lpLogonUserInfo->lpszAuth[47] = right;
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        bool shown = false;
        NoteDialogs();
        t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd* d) {
            shown = true;
            d->SendMessage(WM_COMMAND, 50010);
        });
        // The entry runs the navigator, whose entry command opens the window.
        t::SetDialogScript(1170, [](CWnd* n) {
            n->SendMessage(WM_COMMAND, 10000);
            n->SendMessage(WM_COMMAND, 10003);
        });
        const INT_PTR r = entry();
        t::ClearDialogScripts();
        EXPECT_EQ(right == 'Y', shown);
        EXPECT_EQ(IDOK, r);
        EXPECT_EQ(right == 'Y' ? 0u : 1u, boxes.Boxes().size());
    }
}

TEST_P(EntryWindowTest, PictureOfAFilledVoucher)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run(0, [&](CCertificMakeoddDlg& d) {
        TypeSample(d);
        UserKey(VK_F3);
        d.SendMessage(WM_COMMAND, 50037);
        EXPECT_EQ("150.50", Text(d, "U1"));
        EXPECT_EQ("150.50", Text(d, "U2"));
        // The tool bar spans the full-screen window, below its caption strip.
        CRect client, bar;
        d.GetClientRect(&client);
        d.m_pToolBar->GetWindowRect(&bar);
        d.ScreenToClient(&bar);
        EXPECT_EQ(client.Width(), bar.Width());
        EXPECT_GT(bar.top, 0);
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/EntryWindow.png").c_str()));
        d.SendMessage(WM_COMMAND, 50010);
    });
}

// The window's command keys work when the focus is off the forms, as it is
// after a save or a click on the tool bar: F3 saves, F2 starts a new voucher.
TEST_P(EntryWindowTest, CommandKeysWorkWithTheFocusOffTheForms)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string number;
    Run(0, [&](CCertificMakeoddDlg& d) {
        TypeSample(d);
        number = Text(d, "Y4");
        d.m_pToolBar->SetFocus();
        ASSERT_EQ(d.m_pToolBar->m_hWnd, ::GetFocus());
        UserKey(VK_F3);
        EXPECT_NE(kCertificNew, d.m_pMakeCertific->GetCurrentCertific()->m_byState) << "saved";
        d.SetFocus();
        UserKey(VK_F2);
        EXPECT_EQ(kCertificNew, d.m_pMakeCertific->GetCurrentCertific()->m_byState);
        EXPECT_EQ(std::to_string(std::stoi(number) + 1), Text(d, "Y4"));
        d.SendMessage(WM_COMMAND, 50010);
    });
    ExpectSampleStored(number);
}

TEST_P(EntryWindowTest, KeysOfTheFormRunTheirCommands)
{
    std::string error;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(0, m_set.AddVoucher("2003-01-01 记 1001 借 1" + std::to_string(i) + " / 4001 贷 1" + std::to_string(i), error))
            << error;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDNO);
    Run(0, [&](CCertificMakeoddDlg& d) {
        const auto number = [&] { return d.m_pMakeCertific->GetCurrentCertific()->m_mainInfo.lRegId; };
        // Home and End in an amount cell move its caret, not to another
        // voucher; on the tool bar they go to the first and the last.
        const auto shown = number();
        Click(d, "D1");
        for (UINT vk : {VK_HOME, VK_END}) {
            realinput::KeyClick(vk);
            mx::ui::PumpMessages();
            EXPECT_EQ(shown, number()) << vk;
            EXPECT_EQ("D1", Selected(d));
        }
        d.m_pToolBar->SetFocus();
        UserKey(VK_HOME);
        EXPECT_EQ(1, number());
        d.m_pToolBar->SetFocus();
        UserKey(VK_END);
        EXPECT_EQ(3, number());
        Click(d, "D1");  // keys reach the form from its amount cells
        UserKey(VK_F2);  // a new voucher, of the type shown before, dated today (the last one's date)
        EXPECT_EQ(kCertificNew, d.m_pMakeCertific->GetCurrentCertific()->m_byState);
        EXPECT_EQ("记", Text(d, "Y3"));
        EXPECT_EQ("4", Text(d, "Y4"));
        Enter(d, "A1", "调整");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "25");
        // Ctrl+A selects the amount and what is typed replaces it; Home
        // puts the caret before its leading digit, End after its cents.
        UserClick(d, "D1");
        realinput::KeyClick('A', MK_CONTROL);
        realinput::KeyClicks("200");
        mx::ui::PumpMessages();
        EXPECT_EQ("200.00", Text(d, "D1"));
        realinput::KeyClick('A', MK_CONTROL);
        realinput::KeyClicks("180");
        mx::ui::PumpMessages();
        EXPECT_EQ("180.00", Text(d, "D1"));
        realinput::KeyClick(VK_HOME);
        realinput::KeyClicks("2");
        realinput::KeyClick(VK_END);
        realinput::KeyClicks("5");
        mx::ui::PumpMessages();
        EXPECT_EQ("2180.05", Text(d, "D1"));
        UserClick(d, "A1");
        UserClick(d, "D1");
        realinput::KeyClick('A', MK_CONTROL);
        realinput::KeyClicks("25");
        mx::ui::PumpMessages();
        EXPECT_EQ("25.00", Text(d, "D1"));
        UserKey(VK_F7);
        // the line's debit becomes its credit
        EXPECT_EQ("", Text(d, "D1"));
        EXPECT_EQ("25.00", Text(d, "E1"));
        d.SendMessage(WM_COMMAND, 50010);
    });
}

// F3 saves with the focus in any cell of the voucher, where a bookkeeper
// types: a summary being edited, an account, an amount.
TEST_P(EntryWindowTest, F3SavesWithTheFocusInACellOfTheVoucher)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    int stored = 0;
    Run(0, [&](CCertificMakeoddDlg& d) {
        for (const char* cell : {"A4", "C3", "E3", "D1"}) {
            SCOPED_TRACE(cell);
            d.SendMessage(WM_COMMAND, 50002);
            TypeSample(d);
            if (std::string(cell) == "A4") {
                Enter(d, "A4", "备注");  // the summary editor keeps the focus
            } else {
                UserClick(d, cell);
            }
            realinput::KeyClick(VK_F3);
            mx::ui::PumpMessages();
            EXPECT_EQ(std::to_string(++stored), Cell("SELECT COUNT(*) FROM UnregMain"));
            EXPECT_EQ(kCertificStored, d.m_pMakeCertific->GetCurrentCertific()->m_byState);
        }
        d.SendMessage(WM_COMMAND, 50010);
    });
}

TEST_P(EntryWindowTest, TheForeignFormPutsTheAmountOnTheAccountSideAndConverts)
{
    mx::CMessageBoxResponder boxes([](const CString&) {});
    boxes.Push(IDNO);
    Run(0, [&](CCertificMakeoddDlg& d) {
        Enter(d, "A1", "美元存款");
        Enter(d, "C1", "100202");
        Click(d, "D1");
        ASSERT_EQ(kDisplayForeign, d.m_pMakeCertific->GetCurrentDisplayMode());
        Click(d, "F1");
        const std::string rate = Text(d, "H1");
        ASSERT_FALSE(rate.empty());
        Type(d, "100");
        Click(d, "D1");
        const double want = 100 * std::atof(rate.c_str());
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", want);
        EXPECT_EQ(text, Text(d, "D1"));
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/EntryWindowForeign.png").c_str());
        d.SendMessage(WM_COMMAND, 50010);
    });
}

DBTEST_ENGINES(EntryWindowTest);

}  // namespace
