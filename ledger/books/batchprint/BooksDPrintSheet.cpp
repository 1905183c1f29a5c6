// The books of a batch on the working sheet and their print: the general
// ledger's figures (ComputeGeneralLedger over the chosen periods) and the
// detail ledger's (ComputeDetailLedger, posted lines in date order) laid on
// the sheet, the head of each book format written from one table per book
// kind, and the print as rows of the sheet printer.
#include <algorithm>

#include "BookFrame.h"
#include "BookSheet.h"
#include "BookSheetPrint.h"
#include "BooksDPrintDlg.h"
#include "BooksShared.h"
#include "DetailLedgerFigures.h"
#include "GeneralLedgerFigures.h"
#include "GetData.h"
#include "MxbaseGlobals.h"

namespace {

using D = CBooksDPrintDlg;
using mx::books::BookFormat;
using mx::books::CBookFormatKind;
using mx::books::CBookSheet;
using mx::books::CBookSheetLayout;
using mx::books::EBookFormat;

// The format of that name; any other text shows every kind.
const CBookFormatKind& FormatOf(const CString& name)
{
    const CBookFormatKind* f = mx::books::FindBookFormat(name);
    return f ? *f : BookFormat(EBookFormat::QuantityForeign);
}

struct CBatchTitle
{
    const char* pszText;
    LONG nCol;
};

// The sheet of one book kind: its figures' layout and the rest of its head.
struct CBatchSheet
{
    const CBookSheetLayout* pLayout;
    CBatchTitle fixed[4];  // merged over rows 1-2; a null text ends the list
    LONG hidden[2];        // never part of the book; 0 ends the list
    CBatchTitle extra;     // a further merged title, null text for none
};

static_assert(mx::books::kGeneralLedgerSheet.nCols == D::kSumupCols &&
              mx::books::kDetailLedgerSheet.nCols == D::kDetailCols);

const CBatchSheet kSumupSheet = {
    &mx::books::kGeneralLedgerSheet,
    {{"日期", 1}, {"凭证\n号数", 2}, {"摘要", 3}, {nullptr, 0}},
    {0},
    {nullptr, 0},
};

const CBatchSheet kDetailSheet = {
    &mx::books::kDetailLedgerSheet,
    {{"日期", 1}, {"凭证\n号数", 2}, {"科目", 3}, {"摘要", 4}},
    {3, 19},
    {"币别", 19},
};

// The head of a format on a book's sheet: merged titles, the sides' kinds
// shown or hidden, their row-2 titles and number formats.
void DrawHead(CBooksDPrintDlg& d, const CBatchSheet& sheet, const CString& strFormat, int nRateDecimals)
{
    CVCF1& s = d.m_vcf;
    int qd = 0, pd = 0;
    CGetData::GetScalAndPrice(qd, pd);
    for (const CBatchTitle& t : sheet.fixed)
        if (t.pszText)
            d.CreateText(t.pszText, 1, t.nCol, 2, t.nCol);
    mx::books::CBookNumberFormats formats;
    formats.strQuantity = CBookSheet::DecimalFormat(qd);
    formats.strPrice = CBookSheet::DecimalFormat(pd);
    formats.strRate = CBookSheet::DecimalFormat(nRateDecimals);
    CBookSheet(s, *sheet.pLayout).ShowFormat(FormatOf(strFormat), formats);
    for (LONG c : sheet.hidden)
        if (c)
            s.SetColHidden(c, TRUE);
    d.CreateText("借/贷", 1, sheet.pLayout->nDirection, 2, sheet.pLayout->nDirection);
    if (sheet.extra.pszText)
        d.CreateText(sheet.extra.pszText, 1, sheet.extra.nCol, 2, sheet.extra.nCol);
    s.SetSelection(1, 1, 2, sheet.pLayout->nCols);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
}

// The money columns' format and the centred direction of a built book.
void FinishBook(CVCF1& s, const CBatchSheet& sheet, LONG lastRow)
{
    CBookSheet(s, *sheet.pLayout).FormatMoney(lastRow);
    const LONG c = sheet.pLayout->nDirection;
    s.SetSelection(3, c, lastRow > 3 ? lastRow : 3, c);
    s.SetAlignment(3, FALSE, 2, 0);
}

// ---- the prints ----

#define MX_N(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

const LONG kSumupText[] = {1, 2, 3, 10};
const LONG kDetailText[] = {1, 2, 3, 4, 13};
// The detail book's balance unit price (15) and rate (17) print in their
// places, so that a line is as wide as its layout.
const LONG kWithPrice[] = {15};
const LONG kWithRate[] = {17};
const LONG kWithBoth[] = {15, 17};
const CBookRetitle kSumupForeign[] = {{4, "外币"}, {7, "外币"}, {11, "外币"}};
const CBookRetitle kDetailForeign[] = {{3, "汇率"}, {5, "外币"}, {8, "外币"}, {12, "外币"}, {13, "汇率"}};
const CBookColumnAlign kMoneyAligns[] = {{3, 2}, {4, 2}, {6, 2}, {5, 1}};
const CBookColumnAlign kSumupTwo[] = {{0, 0}, {1, 0}, {2, 0}, {7, 1}};
const CBookColumnAlign kSumupThree[] = {{0, 0}, {1, 0}, {2, 0}, {9, 1}};
const CBookColumnAlign kDetailTwo[] = {{0, 0}, {1, 0}, {2, 0}, {8, 1}};
const CBookColumnAlign kDetailThree[] = {{0, 0}, {1, 0}, {2, 0}, {11, 1}};

// The print rows of each book kind, by the formats' numbers (金额式,
// 数量金额式, 外币金额式, 数量外币式).
const CBookPrintRow kSumupPrints[] = {
    {"Normal.rpn", 17, true, kSumupText, MX_N(kSumupText), nullptr, 0, nullptr, 0, kMoneyAligns, MX_N(kMoneyAligns),
     true, "总帐", false, false, false, true},
    {"SumMoyC.rpn", 28, false, kSumupText, MX_N(kSumupText), nullptr, 0, nullptr, 0, kSumupTwo, MX_N(kSumupTwo),
     false, "总帐", true, false, false, true},
    {"SumMoyC.rpn", 28, false, kSumupText, MX_N(kSumupText), nullptr, 0, kSumupForeign, MX_N(kSumupForeign),
     kSumupTwo, MX_N(kSumupTwo), false, "总帐", false, true, false, true},
    {"SumFrgC.rpn", 27, false, kSumupText, MX_N(kSumupText), nullptr, 0, nullptr, 0, kSumupThree,
     MX_N(kSumupThree), false, "总帐", true, true, false, true},
};

const CBookPrintRow kDetailPrints[] = {
    {"Normal.rpn", 17, true, kDetailText, MX_N(kDetailText), nullptr, 0, nullptr, 0, kMoneyAligns,
     MX_N(kMoneyAligns), true, "明细帐", false, false, false, true},
    {"DetMoyC.rpn", 18, false, kDetailText, MX_N(kDetailText), kWithPrice, MX_N(kWithPrice), nullptr, 0, kDetailTwo,
     MX_N(kDetailTwo), false, "明细帐", true, false, false, true},
    {"DetMoyC.rpn", 18, false, kDetailText, MX_N(kDetailText), kWithRate, MX_N(kWithRate), kDetailForeign,
     MX_N(kDetailForeign), kDetailTwo, MX_N(kDetailTwo), false, "明细帐", false, true, false, true},
    {"DetFrgC.rpn", 19, false, kDetailText, MX_N(kDetailText), kWithBoth, MX_N(kWithBoth), nullptr, 0,
     kDetailThree, MX_N(kDetailThree), false, "明细帐", true, true, true, true},
};

}  // namespace

void CBooksDPrintDlg::CreateText(const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2)
{
    mx::books::SheetCreateText(m_vcf, pszText, r1, c1, r2, c2);
}

void CBooksDPrintDlg::CancelMerge(LONG r1, LONG c1, LONG r2, LONG c2)
{
    mx::books::SheetCancelMerge(m_vcf, r1, c1, r2, c2);
}

bool CBooksDPrintDlg::TakeAccount(const CString& strCode, CBooksPrintAccount& out)
{
    m_strUnitCaption.Empty();
    m_strExchCaption.Empty();
    m_strAccountName.Empty();
    m_nExchId = -1;
    const auto it = std::find_if(m_chart.begin(), m_chart.end(),
                                 [&](const CBooksPrintAccount& a) { return a.strCode == strCode; });
    if (it == m_chart.end())
        return false;
    out = *it;
    m_nExchId = out.nExchId;
    m_strAccountName = out.strName;
    // An account names its currency by the currency's byExchId, not its row id.
    m_nRateDecimals = 0;
    if (out.nExchId > 0 && mx::books::SelectAccountSet())
        if (const _CyrencyInfo* c = CGetData::GetCYRENCYINFOByExchId(static_cast<BYTE>(out.nExchId))) {
            m_strExchCaption = CString("外币币名: ") + c->sExchName;
            m_nRateDecimals = c->byDec;
        }
    if (!out.strMeasure.IsEmpty())
        m_strUnitCaption = "数量单位: " + out.strMeasure;
    // Under source 1 the combo's text, taken at the start of the run, stays.
    if (m_nFormatSource == 0)
        m_strBookFormat = out.strFormat.IsEmpty() ? CString(BookFormat(EBookFormat::Money).pszName) : out.strFormat;
    return true;
}

void CBooksDPrintDlg::ClearSheet(LONG nCols)
{
    CVCF1& s = m_vcf;
    const LONG rows = s.GetMaxRow() > 3 ? s.GetMaxRow() : 3;
    s.SetSelection(1, 1, 2, kDetailCols);
    s.MergeSelection(FALSE);
    s.SetSelection(1, 1, rows, kDetailCols);
    s.EditClear(1);  // values and formats
    s.SetColsHidden(1, kDetailCols, FALSE);
    s.SetRowsHidden(1, 3, FALSE);
    s.SetMaxCol(nCols);
    s.SetMaxRow(3);
    m_nLastRow = 2;
}

bool CBooksDPrintDlg::MakeSumupBook(const CString& strCode)
{
    ClearSheet(kSumupCols);
    CBooksPrintAccount a;
    if (!TakeAccount(strCode, a))
        return false;
    mx::books::CGeneralLedgerQuery q;
    q.lCodeId = a.lId;
    q.nYear = g_tmLogonTime.wYear;
    q.nStartMonth = m_nStartMonth;
    q.nFirstPeriod = m_nStartMonth;
    q.nLastPeriod = m_nEndMonth;
    mx::books::CGeneralLedger ledger;
    if (mx::books::ComputeGeneralLedger(q, ledger) != mx::books::ELedgerResult::Ok)
        return false;
    CVCF1& s = m_vcf;
    const CBatchSheet& sheet = kSumupSheet;
    CBookSheet figures(s, *sheet.pLayout);
    for (const mx::books::CGeneralLedgerRow& r : ledger.rows) {
        const LONG row = ++m_nLastRow;
        s.SetMaxRow(row);
        if (!r.strDate.IsEmpty())
            s.SetTextRC(row, 1, r.strDate);
        s.SetTextRC(row, 3, r.strSummary);
        figures.WriteFigures(row, r.debit, r.credit, r.strDirection, r.balance);
    }
    DrawSumupHead(BookFormat(EBookFormat::Money).pszName);
    FinishBook(s, sheet, m_nLastRow);
    DrawSumupHead(m_strBookFormat);
    s.SetRowHidden(3, m_nLastRow < 3);
    return true;
}

bool CBooksDPrintDlg::MakeDetailBook(const CString& strCode)
{
    ClearSheet(kDetailCols);
    CBooksPrintAccount a;
    if (!TakeAccount(strCode, a))
        return false;
    mx::books::CDetailLedgerQuery q;
    q.lCodeId = a.lId;
    q.nStartMonth = m_nStartMonth;
    q.nEndMonth = m_nEndMonth;
    q.bSortByCode = FALSE;
    q.bUnReg = FALSE;
    mx::books::CDetailLedger ledger;
    const mx::books::EDetailResult result =
        m_pDetailBatch ? m_pDetailBatch->Compute(a.lId, ledger) : mx::books::ComputeDetailLedger(q, ledger);
    if (result != mx::books::EDetailResult::Ok)
        return false;
    CVCF1& s = m_vcf;
    const CBatchSheet& sheet = kDetailSheet;
    const CBookSheetLayout& l = *sheet.pLayout;
    CBookSheet figures(s, l);
    for (const mx::books::CDetailLedgerRow& r : ledger.rows) {
        const LONG row = ++m_nLastRow;
        s.SetMaxRow(row);
        const CString* texts[] = {&r.strDate, &r.strVoucher, &r.strAccount, &r.strSummary};
        for (LONG c = 1; c <= 4; ++c)
            if (!texts[c - 1]->IsEmpty())
                s.SetTextRC(row, c, *texts[c - 1]);
        figures.WritePrice(row, l.nPrice, r.UnitPrice());
        figures.WritePrice(row, l.nRate, r.dRate);
        figures.WriteFigures(row, r.debit, r.credit, r.strDirection, r.balance);
        figures.WritePrice(row, l.nBalancePrice, r.BalancePrice());
        figures.WritePrice(row, l.nBalanceRate, r.BalanceRate());
    }
    // The head formats the unit and balance prices with the price decimals,
    // the rates with the currency's.
    DrawDetailHead(BookFormat(EBookFormat::Money).pszName);
    FinishBook(s, sheet, m_nLastRow);
    DrawDetailHead(m_strBookFormat);
    s.SetRowHidden(3, m_nLastRow < 3);
    return true;
}

void CBooksDPrintDlg::DrawSumupHead(const CString& strFormat) { DrawHead(*this, kSumupSheet, strFormat, m_nRateDecimals); }

void CBooksDPrintDlg::DrawDetailHead(const CString& strFormat) { DrawHead(*this, kDetailSheet, strFormat, m_nRateDecimals); }

namespace {

bool PrintBook(CBooksDPrintDlg& d, const CBookPrintRow& row, LONG nCols, const CString& strCode,
               const CString& strName, const CString& strPeriod)
{
    CVCF1& s = d.m_vcf;
    const LONG n = s.GetMaxRow();
    if (n < 3 || (n == 3 && s.GetRowHidden(3)))
        return false;
    CBookPrintJob job;
    job.pSheet = &s;
    job.nSheetCols = nCols;
    job.strName = strName;
    job.strCode = strCode;
    job.strPeriod = strPeriod;
    job.strUnit = d.m_strUnitCaption;
    job.strExch = d.m_strExchCaption;
    job.nMode = 0;
    job.bNoPrintDialog = true;
    job.hOwner = d.m_hWnd;
    return mx::books::PrintBookSheet(row, job);
}

}  // namespace

bool CBooksDPrintDlg::PrintSumupBook(const CString& strCode)
{
    return PrintBook(*this, kSumupPrints[mx::books::BookFormatIndex(FormatOf(m_strBookFormat).eFormat)], kSumupCols,
                     strCode, m_strAccountName,
                     CString());
}

bool CBooksDPrintDlg::PrintDetailBook(const CString& strCode)
{
    return PrintBook(*this, kDetailPrints[mx::books::BookFormatIndex(FormatOf(m_strBookFormat).eFormat)], kDetailCols,
                     strCode, m_strAccountName,
                     m_strPeriod);
}
