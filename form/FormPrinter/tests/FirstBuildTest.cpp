// Guards the first build's voucher protocol against codes sent out of
// order or with the wrong flag, printing on plain paper for a host that
// needs preprinted paper, and members of the second build leaking into its
// interface.
#include "FormPrinterTestSupport.h"

#include <algorithm>

#include "MxCommCtrl.h"
#include "MxDispArgs.h"

namespace {

using namespace fptest;
namespace t = mx::ui::test;

class FirstBuild : public CFormPrinterTest
{
protected:
    void SetUpCase() override
    {
        t::SetCommonDialogAnswer([](CCommonDialog* d) -> INT_PTR { return dynamic_cast<CPrintDialog*>(d) ? IDOK : IDCANCEL; });
    }
};

using Log = std::vector<std::pair<UINT, LPARAM>>;

// The voucher codes of a log (5 to 18), in order, with their flags.
Log VoucherCodes(const Log& log)
{
    Log v;
    for (const auto& e : log)
        if (e.first >= 5 && e.first <= 18)
            v.push_back(e);
    return v;
}

}  // namespace

TEST_F(FirstBuild, DirectPrintAsksAndSetsTheVoucherOptionsInOrder)
{
    struct Case
    {
        const char* name;
        LRESULT preprint, company, kind;
        Log codes;  // 5 to 18, in order
    };
    const Case cases[] = {
        {"plain paper", 0, 0, 0, {{7, 0}, {16, 0}, {18, 0}, {5, 0}}},
        {"preprinted paper", 1, 0, 0, {{7, 0}, {16, 0}, {18, 0}, {6, 1}, {6, 0}, {6, 1}}},
        {"company name", 0, 1, 0, {{7, 0}, {16, 0}, {18, 0}, {5, 0}, {8, 1}, {8, 1}}},
        {"host kind 17 prints preprinted", 0, 0, 17, {{7, 0}, {16, 0}, {18, 0}, {5, 0}, {6, 0}, {6, 1}}},
    };
    for (const Case& k : cases) {
        CVoucherHost host(7);
        host.m_nPreprint = k.preprint;
        host.m_nCompany = k.company;
        host.m_nKind = k.kind;
        Component c(mx::fprint::FirstBuildProfile());
        EXPECT_EQ(c->Print(H(host), 0), S_FALSE) << k.name;
        EXPECT_TRUE(c->m_bPrintResult) << k.name;
        ASSERT_FALSE(host.m_log.empty());
        EXPECT_EQ(host.m_log.front(), std::make_pair(0xFFFFu, LPARAM{0})) << k.name;
        EXPECT_EQ(VoucherCodes(host.m_log), k.codes) << k.name;
        EXPECT_EQ(host.m_nCurrent, 0) << k.name;
        // The engine lived for the call only; its block went to the registry.
        EXPECT_EQ(c->Engine(), nullptr);
        HKEY h = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY, 0, KEY_READ, &h), ERROR_SUCCESS);
        char text[256] = {};
        DWORD type = 0, size = sizeof text;
        EXPECT_EQ(RegQueryValueEx(h, FPRINT_FIRST_VALUE, nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
                  ERROR_SUCCESS);
        RegCloseKey(h);
        EXPECT_EQ(std::string(text).size(), 208u) << k.name;
        RegDeleteKey(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY);
    }
}

TEST_F(FirstBuild, KindSeventeenKeepsPrintDisabledUntilPreprintedPaper)
{
    CVoucherHost host(3);
    host.m_nKind = 17;
    Component c(mx::fprint::FirstBuildProfile());
    bool ran = false;
    t::SetDialogScript(IDD_FPRINT_PREVIEW, [&](CWnd* w) {
        auto* d = dynamic_cast<CPreviewDlg*>(w);
        ASSERT_NE(d, nullptr);
        ran = true;
        EXPECT_FALSE(d->m_bar.IsButtonEnabled(ID_FPRINT_PRINT));
        EXPECT_FALSE(d->m_bar.GetState(ID_FPRINT_SEPLINE) & TBSTATE_CHECKED);
        host.m_log.clear();
        d->SendMessage(WM_COMMAND, ID_FPRINT_SEPLINE, 0);  // 套打 on
        EXPECT_TRUE(d->m_bar.IsButtonEnabled(ID_FPRINT_PRINT));
        EXPECT_TRUE(d->m_bar.GetState(ID_FPRINT_SEPLINE) & TBSTATE_CHECKED);
        EXPECT_FALSE(d->m_bar.IsButtonEnabled(ID_FPRINT_PAGELINE));  // money lines off the table
        d->SendMessage(WM_COMMAND, ID_FPRINT_SEPLINE, 0);            // and off again
        EXPECT_FALSE(d->m_bar.IsButtonEnabled(ID_FPRINT_PRINT));
        EXPECT_TRUE(d->m_bar.IsButtonEnabled(ID_FPRINT_PAGELINE));
        EXPECT_EQ(VoucherCodes(host.m_log), (Log{{6, 1}, {8, 0}, {5, 0}, {8, 0}}));
        // Money lines and the company name: their codes and states.
        host.m_log.clear();
        d->SendMessage(WM_COMMAND, ID_FPRINT_PAGELINE, 0);
        d->SendMessage(WM_COMMAND, ID_FPRINT_PARAM, 0);
        EXPECT_EQ(VoucherCodes(host.m_log), (Log{{5, 1}, {8, 0}, {8, 1}}));
        EXPECT_TRUE(d->m_bar.GetState(ID_FPRINT_PARAM) & TBSTATE_CHECKED);
        // The first build's tool bar: no binding, separator or settings buttons.
        EXPECT_EQ(d->m_bar.GetButtonCount(), 14);
        t::RenderToPng(d->m_hWnd, OutPath("first-build-preview").append(".png").c_str());
        d->SendMessage(WM_COMMAND, ID_FPRINT_CLOSE, 0);
    });
    EXPECT_EQ(c->Print(H(host), 1), S_OK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(VoucherCodes(host.m_log).size(), 3u);
}

TEST_F(FirstBuild, ItsInterfaceIsPrintAndTheMoneyLineOfTheRunningCall)
{
    CVoucherHost host(2);
    Component c(mx::fprint::FirstBuildProfile());
    VARIANT v;
    VariantInit(&v);
    EXPECT_NE(mx::DispGetProperty(c.p, "PrintResult", &v), S_OK);
    EXPECT_NE(mx::DispGetProperty(c.p, "SeperateForm", &v), S_OK);
    // Outside a call the money line is nothing and a put is dropped.
    EXPECT_EQ(mx::DispGetProperty(c.p, "PrintMoneyLine", &v), S_OK);
    EXPECT_TRUE(v.vt == VT_EMPTY || (v.vt == VT_I4 && v.lVal == 0)) << v.vt;
    VARIANT one = mx::VariantLong(1);
    EXPECT_EQ(mx::DispPutProperty(c.p, "PrintMoneyLine", one), S_OK);
    // During the call a host script sets it, and the money-line code follows.
    host.m_onCode = [&](UINT code) {
        if (code == 18)
            mx::DispPutProperty(c.p, "PrintMoneyLine", one);
    };
    EXPECT_EQ(c->Print(H(host), 0), S_FALSE);
    const Log codes = VoucherCodes(host.m_log);
    EXPECT_NE(std::find(codes.begin(), codes.end(), std::make_pair(5u, LPARAM{1})), codes.end());
}
