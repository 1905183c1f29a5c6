// The four line checks of the entry handler: the auxiliary keys an account
// requires, the amount against foreign amount and rate, the overdraft of a
// cash or bank account and the sales information of an account. Each opens
// the dialog where the missing data can be given and still answers 0, so the
// user confirms again.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AssistantInputDlg.h"
#include "AuxKinds.h"
#include "BookData.h"
#include "CertificMakeoddHandle.h"
#include "CertificSmallDlgs.h"
#include "GetData.h"
#include "MakeoddInt.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SellInfoDlg.h"

using namespace mx::certific;

namespace {

// The row number of a row text "1" to "5", else -1.
int RowOf(const char* lpszRow)
{
    if (!lpszRow || lpszRow[0] < '1' || lpszRow[0] > '5' || lpszRow[1])
        return -1;
    return lpszRow[0] - '0';
}

// The auxiliary rules in the order they are tried: the first book whose
// letters the account carries decides which kind's key the line must have.
struct CAssistantRule
{
    CAuxKindSet book;
    EAuxKind key;
    const char* message;  // code, name of the account
};

const CAssistantRule kAssistantRules[] = {
    {{EAuxKind::Unit, EAuxKind::Project}, EAuxKind::Project, "项目往来科目:%s(%s) 的产品名称不能为空!"},
    {{EAuxKind::Unit, EAuxKind::Dept}, EAuxKind::Dept, "部门往来科目:%s(%s) 的部门不能为空!"},
    {{EAuxKind::Dept, EAuxKind::Project}, EAuxKind::Project, "部门项目科目:%s(%s) 的产品名称不能为空!"},
    {{EAuxKind::Person}, EAuxKind::Person, "个人往来科目:%s(%s) 的往来个人不能为空!"},
    {{EAuxKind::Dept}, EAuxKind::Dept, "部门核算科目:%s(%s) 的部门不能为空!"},
    {{EAuxKind::Project}, EAuxKind::Project, "项目核算科目:%s(%s) 的产品名称不能为空!"},
    {{EAuxKind::Unit}, EAuxKind::Unit, "单位往来科目:%s(%s) 的往来单位不能为空!"},
};

// An amount of a query's first cell (NULL or no row: 0).
bool QueryMoney(const CString& sql, CURRENCY& cy)
{
    cy.int64 = 0;
    std::string text;
    bool found = false;
    bool ok = MqCwQueryText(g_pDB, sql.GetString(), text, &found);
    if (ok && found) {
        COleCurrency c;
        ok = c.ParseCurrency(text.c_str()) && c.GetStatus() == COleCurrency::valid;
        if (ok)
            cy = c;
    }
    return ok;
}

CURRENCY Signed(const _UnregSubInfo& line)
{
    CURRENCY cy = line.mMoney;
    if (!line.bDirect)
        cy.int64 = -cy.int64;
    return cy;
}

}  // namespace

int CCertificMakeoddHandle::CheckAssistant(const char* /*lpszColumn*/, const char* lpszRow)
{
    const int row = RowOf(lpszRow);
    _CodeInfo account{};
    if (!(row > 0 && RowAccount(*this, row, account)))
        return 1;
    // An account without object letters (none, or the journal and bank
    // letters alone) needs no key.
    const char* assBook = account.sAssBook;
    if ((AuxKindsOf(assBook) & AuxObjectKinds()).Empty())
        return 1;
    CCertificSubItemInfo* line = LineOfRow(*this, row);
    if (!line)
        return 1;
    for (const CAssistantRule& rule : kAssistantRules) {
        if (!AuxHasKinds(assBook, rule.book))
            continue;
        if (line->m_subInfo.*AuxKind(rule.key).pUnregKey != 0)
            return 1;
        CString text;
        text.Format(rule.message, account.sCode, account.sCodeName);
        AfxMessageBox(text.GetString(), MB_OK);
        CAssistantInputDlg dlg(m_pHost);
        dlg.m_pCertific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
        dlg.m_pSubPage = CurrentPage(*this);
        dlg.m_nLineIndex = row - 1;
        dlg.m_strCode = account.sCode;
        dlg.DoModal();
        return 0;
    }
    return 1;
}

int CCertificMakeoddHandle::CheckForeign(const char* /*lpszColumn*/, const char* lpszRow)
{
    const int row = RowOf(lpszRow);
    _CodeInfo account{};
    if (!(row > 0 && RowAccount(*this, row, account)) || account.byExchId == 0)
        return 1;
    CMxForm* form = ShownForm(*this);
    CURRENCY foreign{};
    if (!CellMoney(form, CellName('F', row).GetString(), foreign))
        return 1;
    _CyrencyInfo currency{};
    const bool haveCurrency = FindCurrency(account.byExchId, currency);
    CURRENCY actual{};
    if (!CellMoney(form, CellName('D', row).GetString(), actual))
        actual = CellMoneyOrZero(form, CellName('E', row).GetString());
    // The expected amount follows the currency's conversion mode: a dividing
    // currency is checked by dividing.
    CURRENCY expected{};
    bool within = false;
    if (HomeAmount(foreign, CellNumber(form, CellName('H', row).GetString()),
                   !haveCurrency || Multiplies(currency), expected)) {
        const COleCurrency tolerance(haveCurrency ? static_cast<double>(currency.fError) : 0.0);
        std::int64_t diff = actual.int64 - expected.int64;
        if (diff < 0)
            diff = -diff;
        within = diff <= static_cast<CURRENCY>(tolerance).int64;
    }
    if (within)
        return 1;
    return AfxMessageBox("[金额-汇率*外币金额]超出误差,是否确定?", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK ? 1 : 0;
}

int CCertificMakeoddHandle::CheckRed(const char* lpszColumn, const char* lpszRow)
{
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    if (!set || !set->bDeficit || !g_pDB)
        return 1;
    const int row = RowOf(lpszRow);
    _CodeInfo account{};
    if (!(row > 0 && RowAccount(*this, row, account)) || !(account.bCash || account.bBank))
        return 1;
    CMxForm* form = ShownForm(*this);
    // The month of the voucher date, read as every other reader of the field.
    COleDateTime bill;
    const int period = ParseBillDate(CellText(form, "Y2").GetString(), bill) ? bill.GetMonth() : 0;
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;

    // The period's opening and its posted movements, in debit terms.
    std::int64_t balance = 0;
    mx::books::CSumFilter period1;
    period1.accounts = mx::books::CBookIds::Of({account.lId});
    period1.nFirst = period1.nLast = period;
    std::vector<mx::books::CBookSum> sums;
    if (mx::books::CBookData(g_pDB).Sums(period1, sums) && !sums.empty()) {
        const mx::books::CBookSum& s = sums[0];
        balance = (account.bDirect ? s.begin.mMoney.int64 : -s.begin.mMoney.int64) + s.debit.mMoney.int64 -
                  s.credit.mMoney.int64;
    }
    // Unposted lines of the other vouchers that count (not voided).
    CString sql;
    sql.Format("SELECT SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM %s "
               "WHERE s.lCodeId = %d AND %s AND m.lTieId <> %d",
               mx::books::CBookData::LinesWithHeaders(true).GetString(), account.lId,
               mx::books::CBookData::NotVoided("m").GetString(),
               certific && !(certific->m_byState & kCertificNew) ? certific->m_mainInfo.lTieId : 0);
    CURRENCY unposted{};
    if (QueryMoney(sql, unposted))
        balance += unposted.int64;
    // This voucher's other lines of the account, then the row as now typed.
    const CCertificSubItemInfo* edited = LineOfRow(*this, row);
    for (int p = 0; certific && p < certific->GetSize(); ++p) {
        const CCertificSubPageInfo* page = certific->GetAt(p);
        for (int i = 0; page && i < page->GetSize(); ++i) {
            const CCertificSubItemInfo* line = page->GetAt(i);
            if (line != edited && line->m_subInfo.lCodeId == account.lId)
                balance += Signed(line->m_subInfo).int64;
        }
    }
    if (lpszColumn && std::strcmp(lpszColumn, "D") == 0)
        balance += CellMoneyOrZero(form, CellName('D', row).GetString()).int64;
    else
        balance -= CellMoneyOrZero(form, CellName('E', row).GetString()).int64;
    if (balance >= 0)
        return 1;

    COverdraftPromptDlg dlg(m_pHost);
    dlg.m_cyBalance.int64 = balance;
    dlg.m_bCash = account.bCash != 0;
    dlg.m_strName = account.sCodeName;
    dlg.m_strCode = account.sCode;
    return dlg.DoModal() == IDOK ? 1 : 0;
}

int CCertificMakeoddHandle::CheckSellMTable(const char* /*lpszColumn*/, const char* lpszRow)
{
    const int row = RowOf(lpszRow);
    _CodeInfo account{};
    if (!g_pDB || !m_pMakeCertific || !(row > 0 && RowAccount(*this, row, account)))
        return 1;
    CString sql;
    sql.Format("Select bS1, bS2, bS3 From SellMCode Where lId = %d", account.lId);
    std::vector<std::string> cells;
    bool found = false;
    BOOL flags[3] = {};
    bool any = false;
    if (MqCwQueryRow(g_pDB, sql.GetString(), cells, &found) && found && cells.size() >= 3) {
        for (int i = 0; i < 3; ++i) {
            flags[i] = std::atoi(cells[static_cast<std::size_t>(i)].c_str()) != 0;
            any = any || flags[i];
        }
    }
    if (!any)
        return 1;
    CCertificInfo* certific = m_pMakeCertific->GetCurrentCertific();
    CCertificSubItemInfo* line = LineOfRow(*this, row);
    if (!certific || !line)
        return 1;
    const _UnregMainInfo& head = certific->m_mainInfo;
    const LONG lineNo = certific->Find(CurrentPage(*this)) * kCertificPageLines + row;
    auto ofThisLine = [&](const CSellInfoRow& r) {
        return r.nRow == lineNo && r.lPeroid == head.byPeroid && r.lRegId == head.lRegId &&
               std::strcmp(r.sSign, head.sSign) == 0 && r.lCodeId == line->m_subInfo.lCodeId;
    };
    CMxArray<CSellInfoRow>& all = m_pMakeCertific->m_arrSellInfo;
    CMxArray<CSellInfoRow> mine;
    for (int i = 0; i < all.GetSize(); ++i)
        if (ofThisLine(all[i]))
            mine.Add(all[i]);

    const char* message = nullptr;
    if (mine.GetSize() == 0) {
        message = "请填写销售信息!";
    } else {
        const CSellInfoRow& last = mine[mine.GetSize() - 1];
        if (!last.sProjId[0])
            message = "项目名称不能为空!";
        else if (!last.sFoundId[0])
            message = "房号不能为空!";
        else if (!last.sPayId[0] && flags[0])
            message = "支付方式不能为空!";
        else if (!last.sClientId[0])
            message = "客户名不能为空!";
    }
    if (!message)
        return 1;
    AfxMessageBox(message, MB_OK);

    CSellInfoDlg dlg(m_pHost);
    dlg.m_pLine = &line->m_subInfo;
    dlg.m_pCertific = certific;
    dlg.m_bNeedPay = flags[0];
    dlg.m_bFlag2 = flags[1];
    dlg.m_bFlag3 = flags[2];
    dlg.m_arrRows = mine;
    if (dlg.DoModal() == IDOK) {
        m_pMakeCertific->m_bSellChanged = TRUE;
        // Only this voucher's rows of the line go: the array also holds rows
        // of other vouchers with the same line number.
        for (int i = all.GetSize() - 1; i >= 0; --i)
            if (all[i].nRow == lineNo && all[i].lPeroid == head.byPeroid && all[i].lRegId == head.lRegId &&
                std::strcmp(all[i].sSign, head.sSign) == 0)
                all.RemoveAt(i);
        for (int i = 0; i < dlg.m_arrRows.GetSize(); ++i) {
            CSellInfoRow r = dlg.m_arrRows[i];
            r.nRow = lineNo;
            r.lCodeId = line->m_subInfo.lCodeId;
            r.lPeroid = head.byPeroid;
            r.lRegId = head.lRegId;
            CopyField(r.sSign, sizeof r.sSign, head.sSign);
            all.Add(r);
        }
    }
    return 0;
}
