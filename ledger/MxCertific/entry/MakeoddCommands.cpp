// CCertificMakeoddHandle, commands: the header cells into the voucher, the
// date check with its refusals, balancing, the side swap and the save
// procedure with its message boxes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CertificMakeoddHandle.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MakeoddInt.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"

using namespace mx::certific;

namespace mx::certific {

// The date of a "Y2" text: "%Y-%m-%d" as the form shows it, the month-first
// "%m/%d/%Y", or any date text the platform's parser reads (year first:
// "2003/1/10" is no month 2003; "2003.01.10", "2003年1月10日"); whole days.
bool ParseBillDate(const char* lpszText, COleDateTime& date)
{
    // Null or empty text is refused up front, so an empty date cell reads as no date at all.
    if (!lpszText || !*lpszText)
        return false;
    int m = 0, d = 0, y = 0;
    char tail = 0;
    // The trailing %c catches leftovers: "1/10/2003" fills three fields and is taken as month,
    // day, year, while "1/10/2003 08:30" fills four and goes to the platform's parser instead.
    if (std::sscanf(lpszText, "%d/%d/%d%c", &m, &d, &y, &tail) == 3 && m >= 1 && m <= 12)
        date.SetDate(y, m, d);
    else if (!date.ParseDateTime(lpszText))
        return false;
    // SetDate marks an impossible day such as 2/30/2003 as invalid instead of failing, so the
    // status has to be read before the parts are used.
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    // Any time of day is cut off here; CheckDate compares these values directly, and a leftover
    // time would make two dates of the same day differ.
    date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return date.GetStatus() == COleDateTime::valid;
}

// The selection stays in force on the shared g_pDB after the return. False means no connection, no
// name to select, or a failed DBSelect, and the caller should then run no query that depends on
// the year.
bool SelectYearDatabase(const CString& name)
{
    const char* db = !name.IsEmpty() ? name.GetString() : g_lpszMqZwDBName;
    return g_pDB && db && g_pDB->DBSelect(db) != 0;
}

// The latest voucher date of a table for a month and voucher type.
bool LatestBillDate(const char* table, int month, const CString& sign, COleDateTime& latest)
{
    CString sql;
    // The query runs on whatever database is current on g_pDB, so SelectYearDatabase must have
    // succeeded before. The table name goes into the text as it stands and has to be a fixed name;
    // the category is quoted.
    sql.Format("SELECT MAX(dtBill) FROM %s WHERE byPeroid = %d AND sSign = %s", table, month,
               CMqCwDB::SQLQuote(sign.GetString()).GetString());
    std::string text;
    bool found = false;
    // MAX over no matching records still gives one row, holding NULL, so a row alone proves
    // nothing: the answer is true only if its text also parses as a date.
    if (MqCwQueryText(g_pDB, sql.GetString(), text, &found) && found)
        found = ParseBillDate(text.c_str(), latest);
    return found;
}

}  // namespace mx::certific

namespace {

void InfoBox(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The restriction kinds of a voucher category (Sign.byLimit): which side a
// line under one of the category's accounts must or may not be on.
struct CSignLimit
{
    BYTE byLimit;
    const char* lpszName;  // as the category window names the kind
    bool bDebit, bCredit;  // the sides it looks at
    bool bMustHave;        // one such line required, else none allowed
};
// Kind 1 looks at debit lines and requires one under a restriction account, kind 2 does the same
// for credit lines, and kind 3 looks at both sides and allows none. A byLimit outside this table
// means no restriction.
constexpr CSignLimit kSignLimits[] = {
    {1, "借方必有", true, false, true},
    {2, "贷方必有", false, true, true},
    {3, "借贷必无", true, true, false},
};

// The refusal of a voucher that breaks its category's restriction, "" when
// it keeps it (or the category has none). A line is under a restriction
// account when its account's code begins with that first-level code.
CString SignLimitRefusal(const CCertificInfo& v)
{
    // The category is looked up by the sSign in the voucher's header, not by the form's cell, so
    // the header must be up to date before the call.
    const CString where = "sSign = " + CMqCwDB::SQLQuote(v.m_mainInfo.sSign);
    _SignInfo** rows = nullptr;
    LONG n = 0;
    _SignInfo sign{};
    const bool found = g_pDB->Sign_GetInfo(rows, n, where.GetString()) == 0 && rows && n > 0;
    // The record is copied before the buffers are released, because its codes and name are still
    // needed for the test and the message below.
    if (found)
        sign = *rows[0];
    if (n > 0)
        g_pDB->Sign_ReleaseAllBuffer();
    const CSignLimit* limit = nullptr;
    for (const CSignLimit& l : kSignLimits)
        if (found && l.byLimit == sign.byLimit)
            limit = &l;
    std::vector<CString> codes;
    for (const char* c : {sign.sLimitCode1, sign.sLimitCode2})
        if (*c)
            codes.emplace_back(c);
    // A kind without any account code restricts nothing, so the voucher passes.
    if (!limit || codes.empty())
        return CString();
    bool met = false;
    for (int p = 0; p < v.GetSize(); ++p)
        for (int r = 0; r < v.GetAt(p)->GetSize(); ++r) {
            const _UnregSubInfo& line = v.GetAt(p)->GetAt(r)->m_subInfo;
            const _CodeInfo* account = CGetData::GetCODEINFOByID(line.lCodeId);
            // Lines whose account is not found, or which are on a side the kind does not look at,
            // neither fulfil nor break the restriction.
            if (!account || !((line.bDirect != 0) ? limit->bDebit : limit->bCredit))
                continue;
            // Only the length of the restriction code is compared, so code "101" also covers a
            // sub-account "10102". One match with either code is enough.
            for (const CString& code : codes)
                if (std::strncmp(account->sCode, code.GetString(), static_cast<size_t>(code.GetLength())) == 0)
                    met = true;
        }
    // One comparison serves both senses: a required line that was found (true, true) and a
    // forbidden line that was not found (false, false) both pass; the two mixed cases are refused.
    if (met == limit->bMustHave)
        return CString();
    CString list = codes[0];
    if (codes.size() > 1)
        list += "或" + codes[1];
    CString text;
    text.Format("%s%s科目%s!", sign.sSignName, limit->lpszName, list.GetString());
    return text;
}

}  // namespace

// Copies document count, date and category from the shown form into the header. An unreadable date
// leaves the stored one as it was and the result is still 1. Period and voucher number are not
// touched; UpdateRegID sets those.
int CCertificMakeoddHandle::ReadCertificMainInfo()
{
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    CMxForm* form = ShownForm(*this);
    if (!certific || !form)
        return 0;
    _UnregMainInfo& head = certific->m_mainInfo;
    head.nDocu = static_cast<SHORT>(std::atoi(CellText(form, "Y5").GetString()));
    COleDateTime date;
    if (ParseBillDate(CellText(form, "Y2").GetString(), date))
        head.dtBill = date.m_dt;
    CopyField(head.sSign, sizeof head.sSign, CellText(form, "Y3").GetString());
    return 1;
}

// Gives a new voucher the number that belongs to its date and category, to be called when either
// cell changes. For an existing voucher, or with an unreadable date, only the document count is
// taken over and the result is 0.
int CCertificMakeoddHandle::UpdateRegID()
{
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    CMxForm* form = ShownForm(*this);
    if (!certific || !form)
        return 0;
    _UnregMainInfo& head = certific->m_mainInfo;
    head.nDocu = static_cast<SHORT>(std::atoi(CellText(form, "Y5").GetString()));
    COleDateTime date;
    if (!(certific->m_byState & kCertificNew) || !ParseBillDate(CellText(form, "Y2").GetString(), date))
        return 0;
    CopyField(head.sSign, sizeof head.sSign, CellText(form, "Y3").GetString());
    head.dtBill = date.m_dt;
    // The period is the month of the voucher date: 15 March gives period 3, and the number is
    // requested for that same month and category.
    head.byPeroid = static_cast<BYTE>(date.GetMonth());
    head.lRegId = m_pMakeCertific->GetNextID(date.GetMonth(), head.sSign);
    CString number;
    number.Format("%d", head.lRegId);
    form->SetCellContent("Y4", number.GetString());
    return 1;
}

// Returns 1 if the date may be used and 0 if not. Only new vouchers are tested; any other passes
// whatever the text says. An unreadable date is refused with the prompt line left empty, the rules
// below with a red message.
int CCertificMakeoddHandle::CheckDate(const char* lpszDate)
{
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!certific || !(certific->m_byState & kCertificNew))
        return 1;
    Prompt("", 0);
    COleDateTime date;
    if (!ParseBillDate(lpszDate, date))
        return 0;
    auto refuse = [this](const char* text) {
        Prompt(text, kPromptRed);
        return 0;
    };
    if (date.GetYear() != g_tmLogonTime.wYear)
        return refuse("请输入合法的会计年度！");
    // The voucher date carries no time, so today's date counts as midnight and passes; tomorrow's
    // is refused.
    if (date > COleDateTime::GetCurrentTime())
        return refuse("输入的日期不能超过系统时间！");
    // The period and latest-date queries below read the year database, so it has to be current
    // before them.
    if (!SelectYearDatabase(m_strDBName))
        return 0;
    CString where;
    where.Format("nYear = %d AND byPeroid = %d", date.GetYear(), date.GetMonth());
    _zPeroidInfo** periods = nullptr;
    LONG count = 0;
    // A failed query or a month without a period record does not block the date; only a record
    // that is found can refuse it.
    if (g_pDB->zPeroid_GetInfo(periods, count, where.GetString()) == 0 && periods && count > 0) {
        if (periods[0]->bConclude)
            return refuse("该月已经结帐了！");
        if (periods[0]->nEffect)
            return refuse("该月已经做过汇兑损益了!");
    }
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    if (set && set->bDateOrder) {
        const CString sign = CellText(ShownForm(*this), "Y3");
        COleDateTime latest, other;
        // Posted and unposted vouchers are in separate tables, and the later of the two dates
        // counts. The second date replaces the first if it is later or if the first table had
        // none.
        bool any = LatestBillDate("RegMain", date.GetMonth(), sign, latest);
        if (LatestBillDate("UnregMain", date.GetMonth(), sign, other) && (!any || other > latest)) {
            latest = other;
            any = true;
        }
        // An equal date passes: with the latest voucher on the 10th, the 10th is accepted and the
        // 9th refused.
        if (any && date < latest) {
            const CString text = "制单不序时，即必须大于或等于" + latest.Format("%Y.%m.%d") + "！";
            return refuse(text.GetString());
        }
    }
    return 1;
}

int CCertificMakeoddHandle::CheckDateSetFocus()
{
    CMxForm* form = ShownForm(*this);
    if (!form)
        return 0;
    // On refusal the focus goes back to the date cell, and the message CheckDate left on the
    // prompt line stays visible. On success the first line's cell is prepared before it gets the
    // focus.
    if (!CheckDate(CellText(form, "Y2").GetString())) {
        form->SetCellFocus("Y2");
        return 0;
    }
    PreventUserEditCase(CurrentPage(*this), ShownColumns(*this), "A1");
    form->SetCellFocus("A1");
    return 1;
}

// Balances the voucher through the selected row: the row's own amount is taken out, the rest is
// totalled, and the difference goes on the side that lacks it.
int CCertificMakeoddHandle::SumCurrentCertific()
{
    CMxForm* form = ShownForm(*this);
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!form || !certific)
        return 0;
    const CString selected = form->GetSelectedCells();
    const int row = CaseName2LineNumber(selected.GetString(), "ACDEFH");
    if (row < 0)
        return 0;
    const CString d = CellName('D', row), e = CellName('E', row);
    // Both amounts are blanked and the line read back before totalling; otherwise the row's old
    // amount would count towards the difference it is meant to fill.
    form->SetCellContent(d.GetString(), "");
    form->SetCellContent(e.GetString(), "");
    if (!ReadEditingLineData(d.GetString(), CurrentPage(*this)))
        return 0;
    m_pMakeCertific->SetSumValue();
    CURRENCY diff{};
    // If the other lines total 500 debit and 300 credit, the difference is 200 and goes into the
    // credit cell; with 300 debit and 500 credit it is -200 and goes into the debit cell as 200.
    diff.int64 = certific->m_cyDebit.int64 - certific->m_cyCredit.int64;
    if (diff.int64 > 0) {
        form->SetCellContent(e.GetString(), MoneyText(diff).GetString());
    } else {
        diff.int64 = -diff.int64;
        form->SetCellContent(d.GetString(), MoneyText(diff).GetString());
    }
    CalChartResult(d.GetString());
    // The record still holds the blanked amounts, so the line is read again and the totals are
    // rebuilt with the new amount.
    ReadEditingLineData(d.GetString(), CurrentPage(*this));
    m_pMakeCertific->SetSumValue();
    return 1;
}

int CCertificMakeoddHandle::ChangeDirection()
{
    CMxForm* form = ShownForm(*this);
    if (!form)
        return 0;
    const int row = CaseName2LineNumber(form->GetSelectedCells().GetString(), "ACDEFH");
    if (row < 0)
        return 0;
    const CString d = CellName('D', row), e = CellName('E', row);
    // Both texts are fetched before either cell is written, since the first write would otherwise
    // destroy the amount still to be moved. The swapped cells are then read back into the line.
    const CString debit = CellText(form, d.GetString()), credit = CellText(form, e.GetString());
    form->SetCellContent(d.GetString(), credit.GetString());
    form->SetCellContent(e.GetString(), debit.GetString());
    return ReadEditingLineData(d.GetString(), CurrentPage(*this));
}

int CCertificMakeoddHandle::EraseCurrentCertific()
{
    return m_pMakeCertific ? m_pMakeCertific->EraseCurrentCertific() : 0;
}

int CCertificMakeoddHandle::CanBuildNewPageForCurrentPage()
{
    return m_pMakeCertific ? m_pMakeCertific->CanBuildNewPageForCurrentPage() : 0;
}

int CCertificMakeoddHandle::GetCurrentRowIndex()
{
    CMxForm* form = ShownForm(*this);
    if (!form)
        return -1;
    const int row = CaseName2LineNumber(form->GetSelectedCells().GetString(), "ACDEFH");
    // Rows count from 1 on the form and from 0 in the page's lines, so row 3 gives index 2; -1
    // means no line cell is selected.
    return row > 0 ? row - 1 : -1;
}

// ---- saving --------------------------------------------------------------------

int CCertificMakeoddHandle::SaveCurrentCertific()
{
    CCertificInfo* certific = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    CMxForm* form = ShownForm(*this);
    if (!certific || !form)
        return 0;
    // Checks run from the form's cells to the voucher's content, and the first failure ends the
    // save with 0 before anything is written.
    if (!CheckDate(CellText(form, "Y2").GetString())) {
        InfoBox("填写凭证的日期不符合要求!");
        return 0;
    }
    if (SignIsExist(CellText(form, "Y3")))
        return 0;
    if (!m_pMakeCertific->RemoveInvalidLine())
        return 0;
    // The cleaning may have replaced the voucher's pages.
    certific = m_pMakeCertific->GetCurrentCertific();
    const CCertificSubPageInfo* first = certific ? certific->GetAt(0) : nullptr;
    if (!first || first->GetSize() == 0) {
        InfoBox("不能保存空的凭证!");
        return 0;
    }
    // The totals are rebuilt after the line cleaning and compared as exact integers, without
    // tolerance: a difference of 0.0001 is enough to refuse.
    certific->CalculateTotalSum();
    if (certific->m_cyDebit.int64 != certific->m_cyCredit.int64) {
        InfoBox("借方金额必须等于贷方金额!");
        return 0;
    }
    if (const CString refusal = SignLimitRefusal(*certific); !refusal.IsEmpty()) {
        InfoBox(refusal);
        return 0;
    }
    // The number on the form is noted before the save, so that it can be compared with the one the
    // voucher really received.
    const LONG shownNumber = static_cast<LONG>(std::atol(CellText(form, "Y4").GetString()));
    const int saved = m_pMakeCertific->SaveCurrentCertific();
    // A voucher changed elsewhere was told and shown again as stored.
    if (!saved && !m_pMakeCertific->m_bChangedElsewhere)
        InfoBox("将凭证保存到数据库时出错!");
    certific = m_pMakeCertific->GetCurrentCertific();
    // The number is taken when the voucher is written: another workstation
    // may have taken the one shown meanwhile. The clerk sees the number the
    // voucher got, and is told when the one shown was taken (a generated
    // voucher may show none, or one counted ahead of those before it).
    if (saved && certific && certific->m_mainInfo.lRegId != shownNumber) {
        CString number, text;
        number.Format("%d", static_cast<int>(certific->m_mainInfo.lRegId));
        ShownForm(*this)->SetCellContent("Y4", number.GetString());
        text.Format("第%d号已被其他凭证占用，本凭证保存为第%d号！", static_cast<int>(shownNumber),
                    static_cast<int>(certific->m_mainInfo.lRegId));
        // Shown 12 and saved as 14 brings the message; an empty cell reads as 0 and only has its
        // number filled in, as does a voucher saved under a lower number.
        if (shownNumber > 0 && certific->m_mainInfo.lRegId > shownNumber)
            InfoBox(text);
    }
    // The state after the save decides: a voucher still marked new keeps date and category
    // editable, any other has both cells locked.
    const LONG lock = certific && (certific->m_byState & kCertificNew) ? 0 : -1;
    form = ShownForm(*this);
    form->SetCellProperty("Y2", lock, kFormPropEditLock);
    form->SetCellProperty("Y3", lock, kFormPropEditLock);
    return saved;
}

int CCertificMakeoddHandle::SaveCurrentCertificIfNeed(BOOL bAsk)
{
    if (!m_pMakeCertific || !m_pMakeCertific->GetCurrentCertific())
        return 1;
    // The header cells are read first, so that a change made only there is seen by the test
    // whether saving is needed.
    ReadCertificMainInfo();
    if (!m_pMakeCertific->IsCurCertificNeedSave())
        return 1;
    if (bAsk) {
        CString text;
        m_pMakeCertific->BuildCurrentCertificPromptString(text);
        // Declining restores the voucher and returns 0, the same value as a failed save; 1 means
        // it was saved or there was nothing to save.
        if (::MessageBox(m_pHost ? m_pHost->GetSafeHwnd() : nullptr, text.GetString(), "保存凭证", MB_YESNO) !=
            IDYES) {
            m_pMakeCertific->RecoverCurrentCertific();
            return 0;
        }
    }
    return SaveCurrentCertific();
}
