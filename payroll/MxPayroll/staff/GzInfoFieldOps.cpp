// The information fields over the year connection of g_pGzDB. Names reach
// SQL through the quoting helper, columns only from integer ids.
#include "GzInfoFieldOps.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzStaffOps.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "GzSqlText.h"

namespace {

using gzsql::Fmt;
using gzsql::Set;
using gzsql::ToLong;

using Rows = std::vector<std::vector<std::string>>;


const char* const kKinds[] = {"", "可选框", "字符框", "数字框"};

// GzPsnAssMsg has the value column of the id (another wage set may have made it).
bool HasColumn(LONG lId)
{
    _GZDB_FIELD_INFO* fields = nullptr;
    int count = 0;
    if (g_pGzDB->GzGetFieldInfo("GzPsnAssMsg", fields, count) != 0)
        return false;
    CMqGzDBRelease release(g_pGzDB, fields, count);
    const CString name = Fmt("M_%d", static_cast<int>(lId));
    for (int i = 0; i < count; ++i)
        if (fields[i].lpszName && name.CompareNoCase(fields[i].lpszName) == 0)
            return true;
    return false;
}

CString Commit(CMqCwTrans& trans)
{
    return trans.Commit() ? CString() : trans.ErrorOr("写入数据库失败！");
}

}  // namespace

int GzInfoKindOf(const char* lpszText)
{
    for (int k = 1; k <= 3; ++k)
        if (lpszText && std::strcmp(lpszText, kKinds[k]) == 0)
            return k;
    return -1;
}

const char* GzInfoKindText(int nKind) { return nKind >= 1 && nKind <= 3 ? kKinds[nKind] : ""; }

BOOL GzReadInfoFields(std::vector<GzInfoField>& fields)
{
    fields.clear();
    Rows rows;
    if (!GzQueryYear(Fmt("SELECT lId, sMsgName, iMsgStyle, lorder, lLen, sContent FROM GzPsnAssProp WHERE lAccountId=%d "
                         "ORDER BY lorder, lId",
                         Set()),
                     rows))
        return FALSE;
    for (const auto& r : rows)
        fields.push_back({ToLong(r[0]), r[1].c_str(), static_cast<int>(ToLong(r[2])), ToLong(r[3]), ToLong(r[4]),
                          r[5].c_str()});
    return TRUE;
}

CString GzCheckInfoName(const char* lpszName, LONG selfId)
{
    const CString typed = lpszName ? lpszName : "";
    if (typed.IsEmpty())
        return "你必须设置名称!";
    const CString name = TrimmedText(typed);
    if (name.IsEmpty())
        return "不能为空格!";
    std::vector<GzInfoField> fields;
    if (!GzReadInfoFields(fields))
        return "本名称已存在，请重新命名!";
    for (const GzInfoField& f : fields)
        if (f.lId != selfId && TrimmedText(f.sName) == name)
            return "本名称已存在，请重新命名!";
    Rows items;
    if (!GzQueryYear(Fmt("SELECT lItemId FROM GzSetItem WHERE lAccountId=%d AND sName=%s", Set(),
                         CMqCwDB::SQLQuote(name).GetString()),
                     items) ||
        !items.empty())
        return "此附加信息名称和工资项名称重复，请换一个!";
    if (name == "部门" || name == "人员类别")
        return "附加信息的名称不能是部门或人员类别!";
    if (IsNumberText(name))
        return "名称不能是数字!";
    if (name.GetLength() > 19)
        return "名称不能超过19位!";
    return "";
}

CString GzAddInfoField(GzInfoField& field)
{
    CString refusal = GzCheckInfoName(field.sName, -1);
    if (!refusal.IsEmpty())
        return refusal;
    if (field.nKind == kGzInfoChoice && field.sContent.IsEmpty())
        return "类型是可选框时，内容不能为空!";
    CGzWriteLock lock("GzPsnAssProp GzPsnAssMsg");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzAddInfoField");
    LONG greatest = 0, order = 0;
    bool found = false;
    trans.QueryLong(Fmt("SELECT MAX(lId) FROM GzPsnAssProp WHERE lAccountId=%d", Set()), greatest, found);
    const LONG id = found ? greatest + 1 : 1;
    trans.QueryLong(Fmt("SELECT MAX(lorder) FROM GzPsnAssProp WHERE lAccountId=%d", Set()), order, found);
    const LONG position = found ? order + 1 : 1;
    if (!trans.Ok())
        return Commit(trans);
    // The column first: a row never stands without its column.
    if (!HasColumn(id))
        trans.Exec(Fmt("ALTER TABLE GzPsnAssMsg ADD M_%d VARCHAR(20) NULL", static_cast<int>(id)));
    trans.Exec(Fmt("INSERT INTO GzPsnAssProp (lAccountId, lId, sMsgName, iMsgStyle, lorder, lLen, sContent) VALUES (%d, "
                   "%d, %s, %d, %d, %d, %s)",
                   Set(), static_cast<int>(id), CMqCwDB::SQLQuote(TrimmedText(field.sName)).GetString(), field.nKind,
                   static_cast<int>(position), static_cast<int>(field.nKind == kGzInfoText ? field.lLen : 0),
                   CMqCwDB::SQLQuote(field.sContent).GetString()));
    refusal = Commit(trans);
    if (refusal.IsEmpty()) {
        field.lId = id;
        field.lOrder = position;
        field.sName = TrimmedText(field.sName);
    }
    return refusal;
}

CString GzRenameInfoField(LONG lId, const char* lpszName)
{
    const CString refusal = GzCheckInfoName(lpszName, lId);
    if (!refusal.IsEmpty())
        return refusal;
    CGzWriteLock lock("GzPsnAssProp");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzRenameInfoField");
    trans.Exec(Fmt("UPDATE GzPsnAssProp SET sMsgName=%s WHERE lAccountId=%d AND lId=%d",
                   CMqCwDB::SQLQuote(TrimmedText(lpszName)).GetString(), Set(), static_cast<int>(lId)));
    return Commit(trans);
}

CString GzSetInfoRules(LONG lId, int nKind, LONG lLen, const char* lpszContent)
{
    if (nKind == kGzInfoChoice && (!lpszContent || !*lpszContent))
        return "类型是可选框时，内容不能为空!";
    CGzWriteLock lock("GzPsnAssProp");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzSetInfoRules");
    trans.Exec(Fmt("UPDATE GzPsnAssProp SET iMsgStyle=%d, lLen=%d, sContent=%s WHERE lAccountId=%d AND lId=%d", nKind,
                   static_cast<int>(nKind == kGzInfoText ? lLen : 0),
                   CMqCwDB::SQLQuote(lpszContent ? lpszContent : "").GetString(), Set(), static_cast<int>(lId)));
    return Commit(trans);
}

CString GzDeleteInfoField(LONG lId)
{
    CGzWriteLock lock("GzPsnAssProp GzPsnAssMsg");
    if (!lock.Held())
        return kGzTablesBusy;
    Rows used;
    if (!GzQueryYear(Fmt("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lAccountId=%d AND iMonth<=%d AND M_%d IS NOT NULL",
                         Set(), g_nMonth, static_cast<int>(lId)),
                     used) ||
        used.empty())
        return "读取附加信息失败！";
    if (ToLong(used[0][0]) > 0)
        return "本名称正在使用，不能删除!";
    std::vector<GzInfoField> fields;
    if (!GzReadInfoFields(fields))
        return "读取附加信息失败！";
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzDeleteInfoField");
    trans.Exec(Fmt("DELETE FROM GzPsnAssProp WHERE lAccountId=%d AND lId=%d", Set(), static_cast<int>(lId)));
    trans.Exec(Fmt("UPDATE GzPsnAssMsg SET M_%d=NULL WHERE lAccountId=%d", static_cast<int>(lId), Set()));
    LONG position = 0;
    for (const GzInfoField& f : fields) {
        if (f.lId == lId)
            continue;
        ++position;
        if (f.lOrder != position)
            trans.Exec(Fmt("UPDATE GzPsnAssProp SET lorder=%d WHERE lAccountId=%d AND lId=%d", static_cast<int>(position),
                           Set(), static_cast<int>(f.lId)));
    }
    return Commit(trans);
}

CString GzMoveInfoField(LONG lId, bool bUp)
{
    std::vector<GzInfoField> fields;
    if (!GzReadInfoFields(fields))
        return "读取附加信息失败！";
    std::size_t at = 0;
    while (at < fields.size() && fields[at].lId != lId)
        ++at;
    if (at == fields.size() || (bUp && at == 0) || (!bUp && at + 1 == fields.size()))
        return "";
    const GzInfoField& a = fields[at];
    const GzInfoField& b = fields[bUp ? at - 1 : at + 1];
    CGzWriteLock lock("GzPsnAssProp");
    if (!lock.Held())
        return kGzTablesBusy;
    CMqCwTrans trans(CMqCwTrans::OnConnection{g_pGzDB->GetCurrentDB()}, "GzMoveInfoField");
    trans.Exec(Fmt("UPDATE GzPsnAssProp SET lorder=%d WHERE lAccountId=%d AND lId=%d", static_cast<int>(b.lOrder), Set(),
                   static_cast<int>(a.lId)));
    trans.Exec(Fmt("UPDATE GzPsnAssProp SET lorder=%d WHERE lAccountId=%d AND lId=%d", static_cast<int>(a.lOrder), Set(),
                   static_cast<int>(b.lId)));
    return Commit(trans);
}

CString GzChoiceRules(const std::vector<CString>& values, CString& rules)
{
    rules.Empty();
    CString joined;
    for (const CString& v : values)
        joined += v + ";";
    if (joined.GetLength() > 100)
        return "项目太多!";
    if (!joined.IsEmpty())
        rules = joined.Left(joined.GetLength() - 1);
    return "";
}

CString GzRangeRules(const CString& minimum, const CString& maximum, CString& rules)
{
    rules.Empty();
    if (ReadNumberText(maximum) - ReadNumberText(minimum) < 0)
        return "最大值不能比最小值小!";
    if (!minimum.IsEmpty() && !maximum.IsEmpty())
        rules = minimum + ";" + maximum;
    return "";
}

CString GzTextRules(int nLength, const CString& characters, CString& rules)
{
    rules.Empty();
    if (!characters.IsEmpty() && characters.GetLength() > nLength)
        return "字符长度不能大于设置的长度!";
    rules = TrimmedText(characters);
    return "";
}

void GzSplitRangeRules(const char* lpszContent, CString& minimum, CString& maximum)
{
    minimum.Empty();
    maximum.Empty();
    const std::string s = lpszContent ? lpszContent : "";
    const std::size_t semi = s.find(';');
    if (semi == std::string::npos)
        return;
    const std::string lo = s.substr(0, semi), hi = s.substr(semi + 1, s.find(';', semi + 1) - semi - 1);
    auto chars = [](const std::string& t) { return t.find_first_not_of("0123456789.-") == std::string::npos; };
    if (chars(lo) && chars(hi)) {
        minimum = lo.c_str();
        maximum = hi.c_str();
    }
}

bool GzAcceptLengthText(const CString& text)
{
    if (text.IsEmpty())
        return true;
    if (std::strspn(text.GetString(), "0123456789") != static_cast<std::size_t>(text.GetLength()))
        return false;
    return std::atol(text.GetString()) <= 20;
}

bool GzAcceptRangeText(const CString& text)
{
    const std::string s = text.GetString();
    if (s.empty() || s == "-")
        return true;
    if (s.find_first_not_of("0123456789.-") != std::string::npos || s.find('-', 1) != std::string::npos ||
        s.find('.') != s.rfind('.'))
        return false;
    const double v = std::atof(s.c_str());
    return v >= -2147483647.0 && v <= 2147483647.0;
}
