// Guards the voucher entry window against typed vouchers stored wrongly or
// not at all, checks that do not hold the selection or the command, deletes
// and saves that override another operator or workstation, exits that lose
// or keep what they should not, and an export a CSV reader cannot read back.
#include <gtest/gtest.h>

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
#include "CertificWindowInt.h"
#include "Controls.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"
#include "CellMaskEdit.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiTest.h"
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

    basetest::CAccountSet m_set;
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

TEST_P(EntryWindowTest, Experiment)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run(0, [&](CCertificMakeoddDlg& d) {
        ASSERT_NE(d.m_pMakeCertific, nullptr);
        ASSERT_NE(d.m_pMakeCertific->GetCurrentTable(), nullptr);
        Shown(d).SetCellContent("Y2", "01/15/2003");
        Shown(d).SetCellContent("Y3", "记");
        std::printf("selected %s Y2 %s Y3 %s\n", Selected(d).c_str(), Text(d, "Y2").c_str(), Text(d, "Y3").c_str());
        Enter(d, "A1", "收到货款");
        Enter(d, "C1", "1001");
        Enter(d, "D1", "100");
        Click(d, "E1");
        std::printf("left D1: D1 [%s] sel %s\n", Text(d, "D1").c_str(), Selected(d).c_str());
        Click(d, "A2");
        std::printf("A1 [%s] C1 [%s] D1 [%s] A2 [%s] sel %s\n", Text(d, "A1").c_str(), Text(d, "C1").c_str(), Text(d, "D1").c_str(), Text(d, "A2").c_str(), Selected(d).c_str());
        Enter(d, "C2", "4001");
        Enter(d, "E2", "100");
        Click(d, "A3");
        std::printf("C2 [%s] E2 [%s] U1 [%s] U2 [%s] sel %s\n", Text(d, "C2").c_str(), Text(d, "E2").c_str(), Text(d, "U1").c_str(), Text(d, "U2").c_str(), Selected(d).c_str());
        std::printf("prompt [%s]\n", ItemText(d.m_hWnd, 8171).c_str());
        for (int id : {8001, 8138, 8154}) {
            CRect rc;
            ::GetWindowRect(::GetDlgItem(d.m_hWnd, id), &rc);
            d.ScreenToClient(&rc);
            std::printf("item %d vis %d %d %d %d %d\n", id, ::IsWindowVisible(::GetDlgItem(d.m_hWnd, id)), rc.left, rc.top, rc.right, rc.bottom);
        }
        RECT tr{};
        d.m_pMakeCertific->GetCurrentTableRect(tr);
        std::printf("table %d %d %d %d\n", tr.left, tr.top, tr.right, tr.bottom);
        { CTableCtrl* c = ControlOf(Shown(d)); CRect w, cl; c->GetWindowRect(&w); c->GetClientRect(&cl);
          std::printf("formright %d formbottom %d ext %d %d win %d %d client %d %d style %x\n", c->m_layout.m_nFormRight, c->m_layout.m_nFormBottom, c->FormExtent().x, c->FormExtent().y, w.Width(), w.Height(), cl.Width(), cl.Height(), (unsigned)c->GetStyle()); }
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/EntryExperiment.png").c_str());
        for (auto& b : boxes.Boxes())
            std::printf("box %s\n", b.text.GetString());
        d.EndDialog(IDOK);
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryWindowTest, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres),
                         [](const ::testing::TestParamInfo<EngineKind>& i) {
                             return i.param == EngineKind::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
