// The personal income tax's reads and writes over the year connection of
// g_pGzDB. Every statement names the wage set itself; typed texts reach
// SQL through the quoting helper, amounts and rates only after
// IsNumberText, dates as the one SQL date form.
#include "GzTaxOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GzCalc.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "OleDateTime.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;
using gzsql::ToLong;

using Rows = std::vector<std::vector<std::string>>;


CString Amount(const std::string& text) { return text.empty() ? CString() : CentsText(MoneyCents(ReadNumberText(text.c_str()))); }

const GzTaxColumn kOptional[kGzTaxOptional] = {
    {"完税证字号", "GzSds.sEndTaxNum", EGzTaxCell::Text, false},
    {"纳税日期", "GzSds.dDate", EGzTaxCell::Date, false},
    {"备注", "GzSds.sEdit", EGzTaxCell::Text, false},
};

std::vector<GzTaxColumn> WithOptional(std::vector<GzTaxColumn> columns)
{
    columns.insert(columns.end(), std::begin(kOptional), std::end(kOptional));
    return columns;
}

}  // namespace

const std::vector<GzTaxColumn>& GzTaxColumns(bool bForeign)
{
    static const std::vector<GzTaxColumn> local = WithOptional({
        {"姓名", "GzPerson.sPersonName", EGzTaxCell::Text, false},
        {"所得期间", "GzSds.iMonth", EGzTaxCell::Text, false},
        {"所得项目", "GzSds.sArticle", EGzTaxCell::Text, false},
        {"收入额合计", "GzSds.mInSum", EGzTaxCell::Amount, true},
        {"减费用额", "GzSds.mOutlay", EGzTaxCell::Amount, true},
        {"应纳税所得额", "GzSds.mInComForTax", EGzTaxCell::Amount, true},
        {"税率", "GzSds.fTaxRate", EGzTaxCell::Rate, false},
        {"速算扣除数", "GzSds.mSSKCS", EGzTaxCell::Amount, false},
        {"扣交所得税额", "GzSds.mTax", EGzTaxCell::Amount, true},
    });
    static const std::vector<GzTaxColumn> foreign = WithOptional({
        {"姓名", "GzPerson.sPersonName", EGzTaxCell::Text, false},
        {"所得月份", "GzSds.iMonth", EGzTaxCell::Text, false},
        {"所得项目", "GzSds.sArticle", EGzTaxCell::Text, false},
        {"币名", "GzSds.sMoneyName", EGzTaxCell::Text, false},
        {"外币收入额合计", "GzSds.mInSumWb", EGzTaxCell::Amount, true},
        {"汇率", "GzSds.fWbRate", EGzTaxCell::Rate, false},
        {"收入额合计", "GzSds.mInSum", EGzTaxCell::Amount, true},
        {"减费用额", "GzSds.mOutlay", EGzTaxCell::Amount, true},
        {"应纳税所得额", "GzSds.mInComForTax", EGzTaxCell::Amount, true},
        {"税率", "GzSds.fTaxRate", EGzTaxCell::Rate, false},
        {"速算扣除额", "GzSds.mSSKCS", EGzTaxCell::Amount, false},
        {"扣缴所得税", "GzSds.mTax", EGzTaxCell::Amount, true},
        {"外币扣缴所得税额", "GzSds.mWbTax", EGzTaxCell::Amount, true},
    });
    return bForeign ? foreign : local;
}

int GzTaxStandardCount(bool bForeign) { return static_cast<int>(GzTaxColumns(bForeign).size()) - kGzTaxOptional; }

std::vector<GzTaxColumn> GzShownTaxColumns(bool bForeign, const bool optional[kGzTaxOptional])
{
    const auto& all = GzTaxColumns(bForeign);
    const int standard = GzTaxStandardCount(bForeign);
    std::vector<GzTaxColumn> shown(all.begin(), all.begin() + standard);
    for (int i = 0; i < kGzTaxOptional; ++i)
        if (optional[i])
            shown.push_back(all[standard + i]);
    return shown;
}

BOOL GzReadTaxRows(const std::vector<GzTaxColumn>& columns, const char* lpszCondition, std::vector<GzTaxRow>& out)
{
    out.clear();
    CString sql = "SELECT GzSds.lPersonId";
    for (const GzTaxColumn& c : columns)
        sql += CString(", ") + c.lpszColumn;
    sql += Fmt(" FROM GzSds, GzPerson WHERE GzSds.lAccountId=%d AND GzPerson.lAccountId=%d AND GzSds.iMonth=%d %s AND "
               "GzPerson.bStop=0 AND GzSds.lPersonId=GzPerson.lPersonId ORDER BY GzSds.lPersonId",
               Set(), Set(), g_nMonth, lpszCondition ? lpszCondition : "");
    Rows rows;
    if (!GzQueryYear(sql, rows))
        return FALSE;
    std::vector<long long> sums(columns.size(), 0);
    GzTaxRow total;
    total.cells.resize(columns.size());
    for (const auto& r : rows) {
        GzTaxRow row;
        row.lPersonId = ToLong(r[0]);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& v = r[c + 1];
            switch (columns[c].cell) {
            case EGzTaxCell::Amount:
                row.cells.push_back(Amount(v));
                sums[c] += MoneyCents(ReadNumberText(v.c_str()));
                break;
            case EGzTaxCell::Rate:
                row.cells.push_back(v.empty() ? CString() : Fmt("%.2f", ReadNumberText(v.c_str())));
                break;
            case EGzTaxCell::Date:
                row.cells.emplace_back(v.substr(0, 10).c_str());
                break;
            case EGzTaxCell::Text:
                row.cells.emplace_back(v.c_str());
                break;
            }
        }
        out.push_back(std::move(row));
    }
    total.cells[0] = "合计";
    for (std::size_t c = 1; c < columns.size(); ++c)
        if (columns[c].bSummed)
            total.cells[c] = CentsText(sums[c]);
        else if (!out.empty() && (std::string(columns[c].lpszColumn) == "GzSds.iMonth" ||
                                  std::string(columns[c].lpszColumn) == "GzSds.sArticle" ||
                                  std::string(columns[c].lpszColumn) == "GzSds.sMoneyName"))
            total.cells[c] = out.front().cells[c];
    out.push_back(std::move(total));
    return TRUE;
}

CString GzTaxFilterCondition(LONG lDeptId, double dRate)
{
    CString condition;
    if (lDeptId >= 0) {
        _GzPerson* persons = nullptr;
        LONG count = 0;
        CString ids;
        if (GetDeptPersons(lDeptId, persons, count) == 0) {
            std::vector<LONG> seen;
            for (LONG i = 0; i < count; ++i)
                if (std::find(seen.begin(), seen.end(), persons[i].lDeptId) == seen.end()) {
                    seen.push_back(persons[i].lDeptId);
                    ids += Fmt("%s%d", ids.IsEmpty() ? "" : ", ", static_cast<int>(persons[i].lDeptId));
                }
            delete[] persons;
        }
        condition = ids.IsEmpty() ? CString("AND 1=0") : "AND GzPerson.lDeptId IN (" + ids + ")";
    }
    if (dRate >= 0)
        condition += Fmt("%sAND ABS(GzSds.fTaxRate - %s) < 0.005", condition.IsEmpty() ? "" : " ",
                         SixDecimals(std::round(dRate * 100) / 100).GetString());
    return condition;
}

CString GzStoreTaxCell(LONG lPersonId, int nOptional, const CString& text)
{
    CString value;
    if (nOptional == 0 || nOptional == 2) {
        const int limit = nOptional == 0 ? kGzTaxNumberBytes : kGzTaxRemarkBytes;
        if (text.GetLength() > limit)
            return Fmt(nOptional == 0 ? "税字号长度不能超过%d位!请截取" : "备注长度不能超过%d位!请截取", limit);
        value = CMqCwDB::SQLQuote(text);
    } else if (text.IsEmpty())
        value = "NULL";
    else {
        DATE date = 0;
        if (!ParseDateText(text, &date))
            return "请填写一个日期型的数据";
        value = CMqCwDB::SQLQuote(mx::DateLiteral(COleDateTime(date)));
    }
    static const char* const kColumns[kGzTaxOptional] = {"sEndTaxNum", "dDate", "sEdit"};
    CGzWriteLock lock("GzSds");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzStoreTaxCell");
    trans.Exec(Fmt("UPDATE GzSds SET %s=%s WHERE lAccountId=%d AND lPersonId=%d AND iMonth=%d", kColumns[nOptional],
                   value.GetString(), Set(), static_cast<int>(lPersonId), g_nMonth));
    return trans.Commit() ? CString() : trans.ErrorOr("写入数据库失败！");
}

BOOL GzPrepareTaxMonth(LONG lOperatorId, BOOL& bWithholds)
{
    const _GzAccountInfo* a = GetCurrentWageSet();
    if (!a)
        return FALSE;
    bWithholds = a->bKous;
    CGzWriteLock lock(bWithholds ? "GzSdsItem" : "GzSds");
    if (!lock.Held())
        return FALSE;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzPrepareTaxMonth");
    if (!bWithholds)
        trans.Exec(Fmt("DELETE FROM GzSds WHERE lAccountId=%d AND iMonth=%d", Set(), g_nMonth));
    else {
        LONG first = 0;
        bool found = false;
        trans.QueryLong(Fmt("SELECT MIN(lId) FROM GzSdsItem WHERE lAccountId=%d", Set()), first, found);
        if (!found)
            return FALSE;
        trans.Exec(Fmt("UPDATE GzSdsItem SET lUserNum=%d WHERE lAccountId=%d AND lId=%d", static_cast<int>(lOperatorId),
                       Set(), static_cast<int>(first)));
    }
    return trans.Commit();
}

BOOL GzReadTaxTable(GzTaxSettings& settings, std::vector<GzTaxBracket>& brackets)
{
    brackets.clear();
    Rows rows;
    if (!GzQueryYear(Fmt("SELECT lItemId, sArticle, mOutlay, mOutPluslay FROM GzSdsItem WHERE lAccountId=%d ORDER BY lId",
                         Set()),
                     rows) ||
        rows.empty())
        return FALSE;
    settings.lItemId = ToLong(rows[0][0]);
    settings.sArticle = rows[0][1].c_str();
    settings.sOutlay = Amount(rows[0][2]);
    settings.sOutPluslay = Amount(rows[0][3]);
    if (!GzQueryYear(Fmt("SELECT mMinLevel, mMaxLevel, fRate, mSSKCS FROM GzSdsSlb WHERE lAccountId=%d ORDER BY lClass",
                         Set()),
                     rows))
        return FALSE;
    for (const auto& r : rows)
        brackets.push_back({Amount(r[0]), Amount(r[1]), Amount(r[2]), Amount(r[3])});
    if (!brackets.empty())
        brackets.back().sMax.Empty();
    return TRUE;
}

CString GzCheckTaxBrackets(const std::vector<GzTaxBracket>& brackets, int& nRow, int& nCol)
{
    for (std::size_t r = 0; r < brackets.size(); ++r) {
        const GzTaxBracket& b = brackets[r];
        nRow = static_cast<int>(r);
        const bool last = r + 1 == brackets.size();
        for (const auto& [text, col] : {std::pair<const CString&, int>{b.sMax, 2}, {b.sRate, 3}, {b.sQuick, 4}})
            if (!text.IsEmpty() && !IsNumberText(text)) {
                nCol = col;
                return "所输数据有不合法字符";
            }
        nCol = 3;
        if (b.sRate.IsEmpty())
            return "税率不能为空";
        if (std::atol(b.sRate.GetString()) > 100)
            return "税率不能大于100";
        nCol = 4;
        if (b.sQuick.IsEmpty())
            return "速算扣出额不能为空";
        nCol = 2;
        if (!last && ReadNumberText(b.sMax) <= ReadNumberText(b.sMin))
            return "上限不能大于或等于下限";
    }
    return "";
}

CString GzSaveTaxTable(const GzTaxSettings& settings, const std::vector<GzTaxBracket>& brackets)
{
    int row = 0, col = 0;
    CString refusal = GzCheckTaxBrackets(brackets, row, col);
    if (!refusal.IsEmpty())
        return refusal;
    if (brackets.empty())
        return "税率不能为空";
    if (settings.sOutlay.IsEmpty() || settings.sOutPluslay.IsEmpty())
        return "基数不可为空";
    if (!IsNumberText(settings.sOutlay) || !IsNumberText(settings.sOutPluslay) ||
        (!brackets.front().sMin.IsEmpty() && !IsNumberText(brackets.front().sMin)))
        return "所输数据有不合法字符";
    if (settings.sArticle.GetLength() > 20)
        return "所输字符太长!";
    CGzWriteLock lock("GzSdsItem GzSdsSlb");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzSaveTaxTable");
    LONG first = 0, greatest = 0;
    bool found = false;
    trans.QueryLong(Fmt("SELECT MIN(lId) FROM GzSdsItem WHERE lAccountId=%d", Set()), first, found);
    if (trans.Ok() && !found)
        return "个人所得税设置不存在！";
    trans.Exec(Fmt("UPDATE GzSdsItem SET lItemId=%d, sArticle=%s, mOutlay=%s, mOutPluslay=%s WHERE lAccountId=%d AND "
                   "lId=%d",
                   static_cast<int>(settings.lItemId), CMqCwDB::SQLQuote(settings.sArticle).GetString(),
                   settings.sOutlay.GetString(), settings.sOutPluslay.GetString(), Set(), static_cast<int>(first)));
    trans.Exec(Fmt("DELETE FROM GzSdsSlb WHERE lAccountId=%d", Set()));
    trans.QueryLong("SELECT MAX(lId) FROM GzSdsSlb", greatest, found);
    CString lower = brackets.front().sMin.IsEmpty() ? CString("0") : brackets.front().sMin;
    for (std::size_t r = 0; r < brackets.size(); ++r) {
        const GzTaxBracket& b = brackets[r];
        const bool last = r + 1 == brackets.size();
        trans.Exec(Fmt("INSERT INTO GzSdsSlb (lAccountId, lId, lClass, mMinLevel, mMaxLevel, fRate, mSSKCS) VALUES (%d, "
                       "%d, %d, %s, %s, %s, %s)",
                       Set(), static_cast<int>(greatest + 1 + static_cast<LONG>(r)), static_cast<int>(r) + 1,
                       lower.GetString(), last ? "NULL" : b.sMax.GetString(), b.sRate.GetString(), b.sQuick.GetString()));
        lower = b.sMax;
    }
    return trans.Commit() ? CString() : trans.ErrorOr("税率保存失败！");
}
