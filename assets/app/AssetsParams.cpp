// The parameter rules and the writer of AS_AccInfo.
#include "AssetsParams.h"

#include <cstdlib>
#include <vector>

#include "AssetsBook.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "TableUpgrade.h"

namespace assets {

// Holds the rules for the fixed-asset parameters and moves them between CAssetsParams and the
// AS_AccInfo row. The check functions display nothing: they return the refusal text, and empty
// means passed. The two writers do not repeat these checks, so callers must run them first.
// Loading and writing go through the shared connection g_pDB, and the writers report failure by
// false plus a text. The order of the schemes here is stored data, since the list position is what
// goes into iCardNumAutoType.
const char* const kAutoSchemes[4] = {"类别编号+序号", "部门编号+序号", "类别编号+部门编号+序号",
                                     "部门编号+类别编号+序号"};

namespace {

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

// The asset book's business tables, the parameters first; those a set does
// not hold yet are skipped.
const char* const kBusinessTables[] = {"AS_AccInfo", "AS_Conclude", "AS_Cards", "AS_DeprTransactions",
                                       "AS_Vouchers", "AS_CertificMain", "AS_CertificSub",
                                       "AS_CardCertificRelation", "AS_Total", "AS_DeprList"};

// Always the first day of the month: 2024 and 3 give "2024-03-01".
CString DateText(int year, int month)
{
    CString s;
    s.Format("%04d-%02d-01", year, month);
    return s;
}

}  // namespace

int NextAllocationMonth(int nStartMonth, int nPeriod)
{
    // Without this a period of 0 would keep the loop below from ever ending.
    if (nPeriod <= 0)
        return 0;
    // Start month 5 with period 3 goes 3, 6 and returns 6. The periods in kAllocationPeriods all
    // divide 12, so a start month up to 12 never yields a month beyond 12.
    int n = nPeriod;
    while (n < nStartMonth)
        n += nPeriod;
    return n;
}

// Empty levels add nothing: "2", "2", "", "" give "22". Positions survive the round trip only
// because CheckLevels refuses gaps.
CString JoinLevels(const CString levels[4])
{
    CString s;
    for (int i = 0; i < 4; ++i)
        s += levels[i];
    return s;
}

// Levels must be filled from the first without a hole: "2", "", "1" is refused at the third, while
// "2", "1", "", "" passes.
CString CheckLevels(const CString levels[4])
{
    int sum = 0;
    bool gap = false;
    for (int i = 0; i < 4; ++i) {
        if (levels[i].IsEmpty()) {
            gap = true;
            continue;
        }
        if (gap)
            return "编码定义必须连续";
        sum += std::atoi(levels[i]);
    }
    // The sum is the length of a full type code. The defaults 2, 2, 1, 1 give 6 and pass; 9 and 2
    // give 11 and are refused. Four empty levels give 0 and are refused here, not as a gap.
    if (sum < 1 || sum > 10)
        return "编码长度必须在1~10之间";
    return "";
}

CString AccountName(const CString& code)
{
    if (code.IsEmpty())
        return "";
    const _CodeInfo* c = CGetData::GetCODEINFOByCode(code);
    // An unknown code gives an empty name, so the writers can store the result without a test of
    // their own.
    return c ? CString(c->sCodeName) : CString();
}

CString CheckReconcileCodes(const CAssetsParams& p, UINT nFixedField, UINT nDeprField, UINT& focus)
{
    focus = 0;
    // Without reconciliation the codes are not looked at, and the writers store them empty.
    if (!p.bReconcile)
        return "";
    // Both codes are looked up before either is judged, so that one message can name both; the
    // focus then goes to the fixed-asset field. Unlike CheckDefaultAccounts, this does not ask for
    // a detail account.
    const bool fixed = !p.sFixedAssetsCode.IsEmpty() && CGetData::GetCODEINFOByCode(p.sFixedAssetsCode);
    const bool depr = !p.sDeprTotalCode.IsEmpty() && CGetData::GetCODEINFOByCode(p.sDeprTotalCode);
    if (!fixed) {
        focus = nFixedField;
        return depr ? "固定资产对帐科目不正确！" : "固定资产对帐科目不正确！\r\n累计折旧对帐科目不正确！";
    }
    if (!depr) {
        focus = nDeprField;
        return "累计折旧对帐科目不正确！";
    }
    return "";
}

CString CheckDefaultAccounts(const CAssetsParams& p)
{
    const struct
    {
        // Refers to the strings in p and copies nothing; the table lives only as long as this
        // call.
        const CString& code;
        const char* unknown;
        const char* parent;
    } accounts[] = {
        {p.sDefaultAssetCode, "固定资产缺省入帐科目不正确！", "固定资产缺省入帐科目必须是末级科目！"},
        {p.sDefaultDeprCode, "累计折旧缺省入帐科目不正确！", "累计折旧缺省入帐科目必须是末级科目！"},
    };
    // The first failure ends the check, the asset account before the depreciation account. An
    // empty code is allowed and skipped.
    for (const auto& a : accounts) {
        if (a.code.IsEmpty())
            continue;
        const _CodeInfo* c = CGetData::GetCODEINFOByCode(a.code);
        if (!c)
            return a.unknown;
        if (!c->bEnd)
            return a.parent;
    }
    return "";
}

bool LoadParams(CAssetsParams& p)
{
    std::vector<std::string> row;
    // The cells below are read by their position in this list. A column added or moved here means
    // renumbering them and the count of 17.
    if (!MqCwQueryRow(g_pDB, "SELECT sDeprMethodNum, dStartDate, iCardNumType, iCardNumAutoType, bCalcDepr, "
                             "iCardSequenceNumLength, sTypeNumType, iDeprSendPeriod, bAutoZW, bAllowUnequality, "
                             "bWriteZWBeforeEnd, sDeprTotalSubjectNum, sFixedAssetsSubjectNum, bLastMonthMakeUpDepr, "
                             "sDefaultAssetSubjectNum, sDefaultDeprTotalSubjectNum, bSendToZWAfterChange FROM AS_AccInfo",
                      row))
        return false;
    const bool found = row.size() >= 17;
    if (found) {
        auto cell = [&](int c) { return CString(row[static_cast<size_t>(c)].c_str()); };
        auto num = [&](int c) { return std::atoi(row[static_cast<size_t>(c)].c_str()); };
        // An empty method id becomes -1, none chosen, where atoi would have made it 0.
        p.nMethod = cell(0).IsEmpty() ? -1 : num(0);
        COleDateTime t;
        // If the date cannot be parsed, year and start month keep the values p came in with.
        if (t.ParseDateTime(cell(1))) {
            p.nYear = t.GetYear();
            p.nStartMonth = t.GetMonth();
        }
        p.bAutoNumber = num(2) == 1;
        p.nAutoScheme = num(3);
        p.bCalcDepr = num(4) != 0;
        p.nSequenceLength = num(5);
        const CString type = cell(6);
        // One digit per level: "221" gives "2", "2", "1" and an empty fourth level, replacing the
        // defaults in p.
        for (int i = 0; i < 4; ++i)
            p.levels[i] = i < type.GetLength() ? type.Mid(i, 1) : CString();
        p.nPeriod = num(7);
        p.bReconcile = num(8) != 0;
        p.bAllowUnequal = num(9) != 0;
        p.bWriteBeforeEnd = num(10) != 0;
        p.sDeprTotalCode = cell(11);
        p.sFixedAssetsCode = cell(12);
        p.bLastMonthMakeUp = num(13) != 0;
        p.sDefaultAssetCode = cell(14);
        p.sDefaultDeprCode = cell(15);
        p.bSendAfterChange = num(16) != 0;
    }
    return found;
}

// Collects all statements first and then runs them in order. The deletes must precede the inserts,
// since AS_AccInfo and AS_Conclude are in both groups and the new rows would otherwise be removed.
bool WriteNewBook(const CAssetsParams& p, bool bReplace, CString& error)
{
    std::vector<CString> sql;
    if (bReplace)
        for (const char* t : kBusinessTables)
            if (mxbase::FieldExists(t, "*") >= 0)
                sql.push_back(CString("DELETE FROM ") + t);
    const CString start = DateText(p.nYear, p.nStartMonth);
    // Codes are blanked when reconciliation is off, and the names follow, because AccountName of
    // an empty code is empty.
    const CString fixed = p.bReconcile ? p.sFixedAssetsCode : CString();
    const CString depr = p.bReconcile ? p.sDeprTotalCode : CString();
    CString s;
    // The values must stay in step with the column list and with the arguments. The start date
    // fills both dStartDate and dWritableDate, the start month goes into iLastPeriod, and
    // bCalcDepr is written twice, also as bNeedDepr. Writing before closing and sending after a
    // change are fixed at 1 and the default accounts are empty, whatever p holds; those are set
    // through UpdateParams.
    s.Format("INSERT INTO AS_AccInfo (sDeprMethodNum, dStartDate, iCardNumType, bAddSuccession, iCardNumAutoType, "
             "bChangeAfterDepr, bNeedDepr, bFirstTime, bTypeTransActThisMonth, iCardSequenceNumLength, iYearsToDel, "
             "sTypeNumType, sOrgNumType, sDeprMethodNumType, iLastPeriod, dLastDeprTime, dWritableDate, "
             "iDeprSendPeriod, bCalcDepr, bAutoZW, bAllowUnequality, bWriteZWBeforeEnd, sStatusNumType, "
             "bDeptTransActThisMonth, bLifeTransActThisMonth, bDeprMethodTransActThisMonth, sDeprTotalSubjectNum, "
             "sDeprTotalSubjectName, sFixedAssetsSubjectNum, sFixedAssetsSubjectName, bNeedRefreshDeprVoucher, "
             "bLastMonthMakeUpDepr, sDefaultAssetSubjectNum, sDefaultDeprTotalSubjectNum, "
             "sDefaultAssetDisposeSubjectNum, bSendToZWAfterChange, sDefaultAssetSubjectName, "
             "sDefaultDeprTotalSubjectName, sDefaultAssetDisposeSubjectNam) VALUES (%s, %s, %d, 1, %d, 1, %d, 0, 0, "
             "%d, 5, %s, '123', '2', %d, '1899-12-30', %s, %d, %d, %d, %d, 1, '13', 0, 1, 1, %s, %s, %s, %s, 0, %d, "
             "'', '', '', 1, '', '', '')",
             Q(std::to_string(p.nMethod).c_str()).GetString(), Q(start).GetString(), p.bAutoNumber ? 1 : 0,
             p.nAutoScheme, p.bCalcDepr ? 1 : 0, p.nSequenceLength, Q(JoinLevels(p.levels)).GetString(),
             p.nStartMonth, Q(start).GetString(), p.nPeriod, p.bCalcDepr ? 1 : 0, p.bReconcile ? 1 : 0,
             p.bReconcile && p.bAllowUnequal ? 1 : 0, Q(depr).GetString(), Q(AccountName(depr)).GetString(),
             Q(fixed).GetString(), Q(AccountName(fixed)).GetString(), p.bLastMonthMakeUp ? 1 : 0);
    sql.push_back(s);
    sql.push_back("INSERT INTO AS_Conclude (bMonth1, bMonth2, bMonth3, bMonth4, bMonth5, bMonth6, bMonth7, bMonth8, "
                  "bMonth9, bMonth10, bMonth11, bMonth12, lID) VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)");
    CMqCwTrans t(g_pDB, "AS_AccInfo");
    // Stops at the first failing statement. Commit is still called, and its result alone decides
    // between success and the error text.
    for (const CString& q : sql)
        if (!t.Exec(q))
            break;
    if (t.Commit())
        return true;
    error = t.ErrorOr("写入固定资产参数失败！");
    return false;
}

// Leaves the start date, iLastPeriod, dLastDeprTime and dWritableDate alone, so changes to nYear
// or nStartMonth in p are not saved.
bool UpdateParams(const CAssetsParams& p, CString& error)
{
    const CString fixed = p.bReconcile ? p.sFixedAssetsCode : CString();
    const CString depr = p.bReconcile ? p.sDeprTotalCode : CString();
    CString s;
    // There is no WHERE clause: the statement relies on the table holding a single row. Columns
    // without a field in CAssetsParams get the same constants as in WriteNewBook, so each save
    // resets them.
    s.Format("UPDATE AS_AccInfo SET sDeprMethodNum = %s, iCardNumType = %d, bAddSuccession = 1, iCardNumAutoType = "
             "%d, bChangeAfterDepr = 1, bNeedDepr = %d, bFirstTime = 0, bTypeTransActThisMonth = 0, "
             "iCardSequenceNumLength = %d, iYearsToDel = 5, sTypeNumType = %s, sOrgNumType = '123', "
             "sDeprMethodNumType = '2', iDeprSendPeriod = %d, bCalcDepr = %d, bAutoZW = %d, bAllowUnequality = %d, "
             "bWriteZWBeforeEnd = %d, sStatusNumType = '13', bDeptTransActThisMonth = 0, bLifeTransActThisMonth = 1, "
             "bDeprMethodTransActThisMonth = 1, sDeprTotalSubjectNum = %s, sDeprTotalSubjectName = %s, "
             "sFixedAssetsSubjectNum = %s, sFixedAssetsSubjectName = %s, bNeedRefreshDeprVoucher = 0, "
             "bLastMonthMakeUpDepr = %d, sDefaultAssetSubjectNum = %s, sDefaultDeprTotalSubjectNum = %s, "
             "sDefaultAssetDisposeSubjectNum = '', bSendToZWAfterChange = %d, sDefaultAssetSubjectName = %s, "
             "sDefaultDeprTotalSubjectName = %s, sDefaultAssetDisposeSubjectNam = ''",
             Q(std::to_string(p.nMethod).c_str()).GetString(), p.bAutoNumber ? 1 : 0, p.nAutoScheme,
             p.bCalcDepr ? 1 : 0, p.nSequenceLength, Q(JoinLevels(p.levels)).GetString(), p.nPeriod,
             p.bCalcDepr ? 1 : 0, p.bReconcile ? 1 : 0, p.bReconcile && p.bAllowUnequal ? 1 : 0,
             p.bWriteBeforeEnd ? 1 : 0, Q(depr).GetString(), Q(AccountName(depr)).GetString(), Q(fixed).GetString(),
             Q(AccountName(fixed)).GetString(), p.bLastMonthMakeUp ? 1 : 0, Q(p.sDefaultAssetCode).GetString(),
             Q(p.sDefaultDeprCode).GetString(), p.bSendAfterChange ? 1 : 0,
             Q(AccountName(p.sDefaultAssetCode)).GetString(), Q(AccountName(p.sDefaultDeprCode)).GetString());
    CMqCwTrans t(g_pDB, "AS_AccInfo");
    // The result is not tested here, because Commit below decides.
    t.Exec(s);
    if (t.Commit())
        return true;
    error = t.ErrorOr("写入固定资产参数失败！");
    return false;
}

}  // namespace assets
