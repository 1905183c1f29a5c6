// The form printer's test host: a window with one form control that it
// refills for each voucher of a list (字号, 摘要, 科目, 借方 and 贷方 money
// cells, 合计), answering message 0x800 as a voucher host does and logging
// every code; and reading printed PDFs back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CommonDialogs.h"
#include "ControlHost.h"
#include "EditCell.h"
#include "FrmPrtCom.h"
#include "MoneyCell.h"
#include "MxCodePage.h"
#include "MxRegistry.h"
#include "PrintSettingsStore.h"
#include "TableCtrl.h"
#include "UiPrint.h"
#include "UiTestSupport.h"

namespace fptest {

struct Voucher
{
    std::string no;       // "记-0001"
    std::string summary;  // 摘要
    std::string account;  // 科目
    std::string debit;    // "1111.11"
    std::string credit;
};

// Voucher i (from 1): amounts whose digits no other voucher repeats.
inline Voucher MakeVoucher(int i)
{
    char no[48], amount[96];
    std::snprintf(no, sizeof no, "记-%04d", i);
    std::snprintf(amount, sizeof amount, "%d%d%d%d.%d%d", i, i, i, i, i, i);
    return Voucher{no, "提现金第" + std::to_string(i) + "笔", "1001 库存现金", amount, amount};
}

class CVoucherHost : public CWnd
{
public:
    // nCount vouchers on a form of cx × cy pixels.
    explicit CVoucherHost(int nCount = 7, int cx = 380, int cy = 420)
    {
        for (int i = 1; i <= nCount; ++i)
            m_vouchers.push_back(MakeVoucher(i));
        CreateEx(0, nullptr, "凭证打印", WS_POPUP | WS_VISIBLE, 0, 0, cx + 20, cy + 20, nullptr, nullptr);
        m_site.CreateControl(MXFORM_CLSID, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), this, 1001);
        IDispatch* disp = mx::ui::GetControlDispatch(m_site.m_hWnd);
        m_pForm = disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
        if (m_pForm)
            BuildForm(cx, cy);
        Show(0);
    }
    ~CVoucherHost() override
    {
        if (m_site.m_hWnd)
            m_site.DestroyWindow();
        if (m_hWnd)
            DestroyWindow();
    }

    // The codes the printer sent, with their flags, in order.
    std::vector<std::pair<UINT, LPARAM>> m_log;
    std::vector<Voucher> m_vouchers;
    int m_nCurrent = 0;  // index of the voucher on the form
    // Answers of the first build's questions (codes 7, 16, 18).
    LRESULT m_nPreprint = 0, m_nCompany = 0, m_nKind = 0;
    // Called with each code before it is answered (a test acting as the user).
    std::function<void(UINT nCode)> m_onCode;
    CTableCtrl* m_pForm = nullptr;
    CWnd m_site;

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> v;
        for (const auto& e : m_log)
            v.push_back(e.first);
        return v;
    }
    LRESULT Answer() { return m_pForm ? m_pForm->GetDispatchNumber() : 0; }

    void Show(int i)
    {
        m_nCurrent = i;
        if (!m_pForm || i < 0 || i >= static_cast<int>(m_vouchers.size()))
            return;
        const Voucher& v = m_vouchers[static_cast<size_t>(i)];
        Set("字号", v.no);
        Set("摘要", v.summary);
        Set("科目", v.account);
        Set("借方", v.debit);
        Set("贷方", v.credit);
        Set("合计", "合计 " + v.debit);
    }

protected:
    LRESULT OnPrintHost(WPARAM wParam, LPARAM lParam)
    {
        const UINT code = static_cast<UINT>(wParam);
        m_log.emplace_back(code, lParam);
        if (m_onCode)
            m_onCode(code);
        const int n = static_cast<int>(m_vouchers.size());
        switch (code) {
        case 0xFFFF: return n;
        case 1:
            if (n == 0)
                return 0;
            Show(0);
            return Answer();
        case 2:
            if (m_nCurrent + 1 >= n)
                return 0;
            Show(m_nCurrent + 1);
            return Answer();
        case 3:
            if (m_nCurrent <= 0)
                return 0;
            Show(m_nCurrent - 1);
            return Answer();
        case 4:
            if (n == 0)
                return 0;
            Show(n - 1);
            return Answer();
        case 7: return m_nPreprint;
        case 16: return m_nCompany;
        case 18: return m_nKind;
        default: return 0;
        }
    }
    DECLARE_MESSAGE_MAP()

private:
    void Add(CTableCell* c, const char* name)
    {
        c->m_sName = name;
        c->m_dwPrint |= CELLPRINT_CONTENT | CELLPRINT_BORDER;
        c->m_dwBorders = 0x1111;
        m_pForm->AddCell(c);
    }
    void BuildForm(int cx, int cy)
    {
        const int half = cx / 2;
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 0, cx, 40)), "字号");
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 40, cx, 100)), "摘要");
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 100, cx, 160)), "科目");
        Add(new CMoneyCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 160, half, 220)), "借方");
        Add(new CMoneyCell(m_pForm, m_pForm->NextCellId(), "", CRect(half, 160, cx, 220)), "贷方");
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 220, cx, 280)), "合计");
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "", CRect(0, 280, cx - 160, cy)), "附注");
        Add(new CEditCell(m_pForm, m_pForm->NextCellId(), "RIGHTEND", CRect(cx - 160, 280, cx, cy)), "右端");
        m_pForm->m_wMetricX = m_pForm->m_wMetricY = 0;
        m_pForm->MeasureScreen();
    }
    void Set(const char* name, const std::string& text)
    {
        if (CTableCell* c = m_pForm->FindCell(name))
            c->SetContent(text.c_str(), CCO_NORMAL);
    }
};

// ---------------------------------------------------------------- reading PDFs

inline std::string Shell(const std::string& cmd)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0)
        out.append(buf, n);
    return out;
}

// Printed files are named in the system code page; the tools get UTF-8.
// The text of one page (UTF-8), or of all pages with nPage 0.
inline std::string PageText(const std::string& pdf, int nPage)
{
    const std::string range = nPage > 0 ? "-f " + std::to_string(nPage) + " -l " + std::to_string(nPage) + " " : "";
    return Shell("pdftotext -layout " + range + "'" + mx::ToUtf8(pdf) + "' -");
}

inline int PdfPages(const std::string& pdf)
{
    const std::string info = Shell("pdfinfo '" + mx::ToUtf8(pdf) + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The text without blanks, so that the digits of a money cell, one per
// column, read as one number.
inline std::string Squeezed(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f')
            out += c;
    return out;
}

inline std::string U8(const std::string& gb) { return mx::ToUtf8(gb); }

// A picture of one page of a printed file at the resolution, as PNG or PPM.
inline void PagePicture(const std::string& pdf, int nPage, int nDpi, const std::string& out, bool bPng = true)
{
    Shell("pdftoppm " + std::string(bPng ? "-png " : "") + "-r " + std::to_string(nDpi) + " -f " +
          std::to_string(nPage) + " -l " + std::to_string(nPage) + " -singlefile '" + mx::ToUtf8(pdf) + "' '" + out + "'");
}

// The fixture: the virtual printer writes into a folder of the test, the
// printer's registry keys start empty, common dialogs are answered. SetUp
// is final (a case skipped for a real printer runs nothing more); a derived
// fixture sets up its own in SetUpCase.
class CFormPrinterTest : public CUiTest
{
protected:
    void SetUp() final
    {
        CUiTest::SetUp();
        if (mx::ui::DefaultPrinterName() != mx::ui::VirtualPrinterName())
            GTEST_SKIP() << "the default printer is a real one";
        folder = TmpDir("fprint-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
        RegDeleteKey(HKEY_LOCAL_MACHINE, FPRINT_MODULE_KEY);
        RegDeleteKey(HKEY_LOCAL_MACHINE, FPRINT_FIRST_KEY);
        SetUpCase();
    }
    virtual void SetUpCase() {}
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        mx::fprint::SetPrintDeviceCalls(nullptr);
        unsetenv("MX_PRINT_FOLDER");
        CUiTest::TearDown();
    }
    static LONG H(const CWnd& w) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(w.m_hWnd)); }
    std::string folder;
};

// A component of one build, released at the end of the scope.
struct Component
{
    CFrmPrtCom* p;
    explicit Component(const CFrmPrtProfile& profile) : p(new CFrmPrtCom(profile)) {}
    ~Component() { p->Release(); }
    CFrmPrtCom* operator->() const { return p; }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
};

}  // namespace fptest
