// Guards the entry window's frequent-voucher commands against a called
// voucher that lands on a voucher being typed or with amounts off by a
// fraction of a cent, a voucher that cannot then be saved, and a stored one
// whose code keeps a blank or whose lines differ from the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseTestSupport.h"
#include "CertificInfo.h"
#include "CellMaskEdit.h"
#include "CertificMakeoddDlg.h"
#include "Controls.h"
#include "FreqCallDlgs.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

class FrequentEntryTest : public ::testing::TestWithParam<EngineKind>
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
    void TearDown() override { t::ClearDialogScripts(); }
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    std::string CodeId(const char* code) { return Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'"); }

    // Two frequent vouchers: YF (付, three lines) and JZ (转, two lines).
    void Store()
    {
        Exec("INSERT INTO FreqMain (lId, sId, sCapt, sSign) VALUES (1, 'YF', '进货', '付')");
        Exec("INSERT INTO FreqMain (lId, sId, sCapt, sSign) VALUES (2, 'JZ', '结转', '转')");
        const char* lines[][5] = {
            {"1", "YF", "140502", "1234567.89", "0"},
            {"2", "YF", "140502", "0.57", "0"},
            {"3", "YF", "4001", "0", "1234568.46"},
            {"4", "JZ", "4001", "12.34", "0"},
            {"5", "JZ", "140502", "0", "12.34"},
        };
        for (const auto& l : lines)
            Exec(std::string("INSERT INTO FreqSub (lId, sId, lCodeId, mDebt, mCredit, sDigest) VALUES (") + l[0] + ", '" +
                 l[1] + "', " + CodeId(l[2]) + ", " + l[3] + ", " + l[4] + ", '摘要" + l[0] + "')");
        Exec("UPDATE ABIdTable SET lLastId = 10 WHERE sTable IN ('FreqMain', 'FreqSub')");
    }
    INT_PTR Run(const std::function<void(CCertificMakeoddDlg&)>& script)
    {
        CCertificMakeoddDlg dlg(nullptr);
        t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
        });
        const INT_PTR r = dlg.DoModal();
        t::ClearDialogScripts();
        return r;
    }
    // The pick dialog's answer: the item at index, OK.
    void Pick(int index, std::vector<std::string>* items = nullptr)
    {
        t::SetDialogScript(CFreqCallDlg::IDD, [=](CWnd* w) {
            auto* combo = static_cast<CComboBox*>(w->GetDlgItem(CFreqCallDlg::IDC_CODES));
            for (int i = 0; items && i < combo->GetCount(); ++i) {
                CString s;
                combo->GetLBText(i, s);
                items->push_back(s.GetString());
            }
            t::SelectItem(combo->m_hWnd, index);
            w->SendMessage(WM_COMMAND, IDOK);
        });
    }
    static CTableCtrl* ControlOf(CMxForm& form)
    {
        IDispatch* disp = mx::ui::GetControlDispatch(form.m_hWnd);
        return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
    }
    static void Click(CCertificMakeoddDlg& d, const char* cell)
    {
        CTableCtrl* ctrl = ControlOf(*d.m_pMakeCertific->GetCurrentTable());
        ASSERT_NE(ctrl, nullptr);
        CTableCell* c = ctrl->FindCell(cell);
        ASSERT_NE(c, nullptr) << cell;
        const CPoint mid = CRect(c->m_rect).CenterPoint();
        t::MouseClick(ctrl->m_hWnd, mid.x + ctrl->m_layout.m_nScrollX, mid.y + ctrl->m_layout.m_nScrollY);
        mx::ui::PumpMessages();
    }
    // Clicks a cell and types into it as a user; the next click leaves it.
    static void Enter(CCertificMakeoddDlg& d, const char* cell, const char* text)
    {
        Click(d, cell);
        CTableCtrl* ctrl = ControlOf(*d.m_pMakeCertific->GetCurrentTable());
        ASSERT_NE(ctrl, nullptr);
        CCellMaskEdit* edit = ctrl->GetMaskEdit();
        t::TypeChars(edit && ::IsWindowVisible(edit->m_hWnd) ? edit->m_hWnd : ctrl->m_hWnd, text);
        mx::ui::PumpMessages();
    }
    static std::string Text(CCertificMakeoddDlg& d, const char* cell)
    {
        return d.m_pMakeCertific->GetCurrentTable()->GetCellContent(cell).GetString();
    }
    // The current voucher's lines as "account side amount" (1/10000).
    static std::vector<std::string> Lines(CCertificMakeoddDlg& d)
    {
        std::vector<std::string> out;
        CCertificInfo* v = d.m_pMakeCertific->GetCurrentCertific();
        for (int p = 0; v && p < v->GetSize(); ++p)
            for (int i = 0; i < v->GetAt(p)->GetSize(); ++i) {
                const _UnregSubInfo& s = v->GetAt(p)->GetAt(i)->m_subInfo;
                out.push_back(std::to_string(s.lCodeId) + (s.bDirect ? " D " : " C ") + std::to_string(s.mMoney.int64));
            }
        return out;
    }
    std::string Line(const char* code, bool debit, LONGLONG scaled)
    {
        return CodeId(code) + (debit ? " D " : " C ") + std::to_string(scaled);
    }

    basetest::CAccountSet m_set;
};

TEST_P(FrequentEntryTest, CallIntoANewVoucherSaveItAndStoreTheScreenAsOne)
{
    Store();
    // The lines are about amounts: 付 restricts no side here.
    Exec("UPDATE Sign SET byLimit = 0 WHERE sSign = '付'");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificMakeoddDlg& d) {
        // F9 on the form: the pick lists "code    description"; YF fills a
        // new voucher.
        std::vector<std::string> items;
        Pick(0, &items);
        Click(d, "D1");
        t::PressKey(::GetFocus(), VK_F9);
        mx::ui::PumpMessages();
        EXPECT_EQ((std::vector<std::string>{"YF    进货", "JZ    结转"}), items);
        CCertificInfo* v = d.m_pMakeCertific->GetCurrentCertific();
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(kCertificNew, v->m_byState);
        EXPECT_STREQ("付", v->m_mainInfo.sSign);
        EXPECT_EQ(1, v->m_mainInfo.lRegId);
        EXPECT_EQ((std::vector<std::string>{Line("140502", true, 12345678900LL), Line("140502", true, 5700),
                                            Line("4001", false, 12345684600LL)}),
                  Lines(d));
        // It saves as it is, to the cent.
        d.SendMessage(WM_COMMAND, 50041);
        EXPECT_EQ("付|1", Cell("SELECT sSign || '|' || lRegId FROM UnregMain"));
        EXPECT_EQ(12345684600LL, m_set.MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 1"));
        EXPECT_EQ(12345684600LL, m_set.MoneyCell("SELECT SUM(mMoney) FROM UnregSub WHERE bDirect = 0"));
        EXPECT_EQ(5700, m_set.MoneyCell("SELECT MIN(mMoney) FROM UnregSub"));

        // 50035: JZ onto a fresh voucher, not onto the saved one.
        Pick(1);
        d.SendMessage(WM_COMMAND, 50035);
        v = d.m_pMakeCertific->GetCurrentCertific();
        EXPECT_EQ(kCertificNew, v->m_byState);
        EXPECT_STREQ("转", v->m_mainInfo.sSign);
        EXPECT_EQ((std::vector<std::string>{Line("4001", true, 123400), Line("140502", false, 123400)}), Lines(d));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));

        // 50036: the screen stored under a code typed with a blank, which
        // the dialog keeps out.
        std::string typed;
        t::SetDialogScript(CFreqMakeDlg::IDD, [&](CWnd* w) {
            t::TypeChars(w->GetDlgItem(CFreqMakeDlg::IDC_CODE)->m_hWnd, "K 1");
            CString code;
            w->GetDlgItemText(CFreqMakeDlg::IDC_CODE, code);
            typed = code.GetString();
            w->SetDlgItemText(CFreqMakeDlg::IDC_CAPT, "再结转");
            w->SendMessage(WM_COMMAND, IDOK);
        });
        d.SendMessage(WM_COMMAND, 50036);
        EXPECT_EQ("K1", typed);
        EXPECT_EQ("再结转|转", Cell("SELECT sCapt || '|' || sSign FROM FreqMain WHERE sId = 'K1'"));
        EXPECT_EQ(Cell("SELECT SUM(mDebt) || '|' || SUM(mCredit) || '|' || COUNT(*) FROM FreqSub WHERE sId = 'JZ'"),
                  Cell("SELECT SUM(mDebt) || '|' || SUM(mCredit) || '|' || COUNT(*) FROM FreqSub WHERE sId = 'K1'"));
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId = 'K1' AND mDebt <> 0 AND mCredit <> 0"));

        boxes.Push(IDNO);  // the exit's save question
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM UnregMain"));
}

// The add step's save question comes first: answered No, or Yes with the
// save refused, nothing is called over the voucher being typed. Without
// frequent vouchers the pick says so and nothing changes.
TEST_P(FrequentEntryTest, SaveQuestionComesFirstAndAnEmptySetSaysSo)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificMakeoddDlg& d) {
        CCertificInfo* shown = d.m_pMakeCertific->GetCurrentCertific();
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50035);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("无常用凭证可以调用！", std::string(boxes.Boxes()[0].text.GetString()));
        EXPECT_EQ("调用凭证", std::string(boxes.Boxes()[0].caption.GetString()));
        EXPECT_EQ(shown, d.m_pMakeCertific->GetCurrentCertific());

        Store();
        Enter(d, "A1", "调整");
        Enter(d, "C1", "4001");
        Enter(d, "D1", "99");
        boxes.Push(IDNO);  // the save question
        Pick(0);
        d.SendMessage(WM_COMMAND, 50035);
        EXPECT_EQ(0u, boxes.Remaining());
        EXPECT_NE(3u, Lines(d).size());
        EXPECT_NE(std::string::npos, Text(d, "C1").find("实收资本"));
        // Yes, and the save is refused: the typed voucher stays, nothing is
        // called over it.
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        Pick(1);
        d.SendMessage(WM_COMMAND, 50035);
        EXPECT_EQ(0u, boxes.Remaining());
        EXPECT_EQ("借方金额必须等于贷方金额!", std::string(boxes.Boxes().back().text.GetString()));
        EXPECT_EQ((std::vector<std::string>{Line("4001", true, 990000)}), Lines(d));
        boxes.Push(IDNO);
        d.SendMessage(WM_COMMAND, 50010);
    });
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain"));
}

DBTEST_ENGINES(FrequentEntryTest);

}  // namespace
