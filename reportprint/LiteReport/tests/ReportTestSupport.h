// Shared helpers of LiteReport's tests (beside the window tests' own
// UiTestSupport): a fresh page engine, template paths, PDF pages read back with poppler, and a
// detail ledger's cells with totals.
#pragma once

#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "Report.h"
#include "RptPdfText.h"
#include "UiApp.h"
#include "UiTestSupport.h"
#include "qp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rpttest {

inline std::string Template(const char* name)
{
    const char* src = std::getenv("MX_SOURCE_DIR");
    return std::string(src ? src : ".") + "/resources/reports/" + name;
}

// Temporary and kept-output folders, made when missing.
inline std::string TestDir(const std::string& name) { return ::TmpDir(name); }
using ::OutDir;

// The cells of a bank-deposit detail ledger of nRows entries: month, day,
// voucher, summary, debit, credit, direction, balance; the last two rows are
// the month's and the year's totals.
class CLedgerData
{
public:
    explicit CLedgerData(int nRows)
    {
        static const char* const kSummaries[] = {"收到货款", "支付办公用品费", "提取备用金", "支付水电费",
                                                 "收到投资款", "归还短期借款", "支付职工工资", "销售商品收款"};
        long long balance = 5000000, debit = 0, credit = 0;
        Row({"12", "01", "", "期初余额", "", "", "借", Money(balance)});
        for (int i = 1; i <= nRows; ++i) {
            long long amount = 12345 + 1000LL * (i * 37 % 97);
            bool bIn = i % 3 != 0;
            (bIn ? debit : credit) += amount;
            balance += bIn ? amount : -amount;
            Row({"12", mx::Format("%02d", 1 + (i - 1) * 30 / nRows), mx::Format("记-%04d", i), kSummaries[i % 8],
                 bIn ? Money(amount) : "", bIn ? "" : Money(amount), "借", Money(balance)});
        }
        Row({"12", "31", "", "本月合计", Money(debit), Money(credit), "借", Money(balance)});
        Row({"12", "31", "", "本年累计", Money(debit), Money(credit), "借", Money(balance)});
        for (std::string& s : m_cells)
            m_ptrs.push_back(s.data());
    }

    static std::string Money(long long cents)
    {
        std::string digits = std::to_string(cents / 100);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return grouped + mx::Format(".%02lld", cents % 100);
    }

    char** Cells() { return m_ptrs.data(); }
    int Count() const { return static_cast<int>(m_ptrs.size()); }
    int Rows() const { return Count() / 8; }
    const std::string& Cell(int r, int c) const { return m_cells[static_cast<size_t>(r * 8 + c)]; }

private:
    void Row(std::vector<std::string> cells)
    {
        for (std::string& c : cells)
            m_cells.push_back(std::move(c));
    }

    std::vector<std::string> m_cells;
    std::vector<char*> m_ptrs;
};

// The ledger's printed alignments: amounts and balance right, direction centred.
inline void AlignLedgerColumns()
{
    for (int c : {4, 5, 7})
        SetColWordAlign(c, 2);
    SetColWordAlign(6, 1);
}

class ReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        QPFreeAll();
        QPInitAll();
        ::setenv("MX_PRINT_FOLDER", TestDir("print").c_str(), 1);
        // Common dialogs (print, page set-up, files) are confirmed as shown
        // unless a test answers them itself.
        mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    }

    void TearDown() override
    {
        m_report.DeStructRpt();
        QPFreeAll();
        mx::ui::test::SetCommonDialogAnswer(nullptr);
    }

    CReport m_report;
};

}  // namespace rpttest
