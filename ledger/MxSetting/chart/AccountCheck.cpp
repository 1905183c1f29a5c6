// The checks of the account dialogs' OK as one sequence: the add dialog's
// and the modify dialog's differ only where the form says so.
#include <cstdlib>
#include <cstring>

#include "AccountRules.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "MqCwQuery.h"

namespace mx::setting {

namespace {

constexpr UINT kCode = 1009, kName = 1010, kHelp = 1011, kUnit = 2115;

LONG Count(const CString& where)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM Code WHERE %s", where.GetString());
    LONG n = 0;
    return MqCwQueryNumber(g_pDB, sql, n) ? n : -1;
}

CString Is(const char* column, const char* text)
{
    CString w;
    w.Format("%s = %s", column, CMqCwDB::SQLQuote(text).GetString());
    return w;
}

CAccountCheck Fail(const char* text, UINT focus, bool beep = false)
{
    CAccountCheck c;
    c.sText = text;
    c.nFocus = focus;
    c.bBeep = beep;
    return c;
}

}  // namespace

CAccountCheck CheckAccount(AccountForm form, const CCodeScheme& scheme, const CNewAccount& a, int classPos,
                           const char* modifiedCode, const char* storedHelp, const char* loadedCode)
{
    const bool modify = form == AccountForm::Modify;
    const CString code = a.sCode;
    if (code.IsEmpty())
        return Fail("必须输入科目编码", kCode, true);
    if (code.Find(' ') >= 0)
        return Fail("科目编码不能包含空格!", kCode);
    // Anything else than digits never reaches here through the code field;
    // a stored text that does is no code of the scheme.
    const bool exists = Count(Is("sCode", code)) != 0;
    if (exists && (!modify || code != modifiedCode))
        return Fail("科目编码不唯一", kCode, true);
    if (modify) {
        CString text;
        if (Count(Is("sCode", modifiedCode) + " AND bEnd = 0") != 0) {
            text.Format("科目 %s 不是末级科目!", modifiedCode);
            return Fail(text, 0);
        }
        text = FindUsage(UsageTest::Modify, modifiedCode, CodeIdCondition(Is("sCode", modifiedCode)));
        if (!text.IsEmpty())
            return Fail(text, 0);
    }
    const int level = IsCodeText(code) ? scheme.LevelOf(code) : 0;
    if (level == 0)
        return Fail("不符合科目编码规则", kCode, true);
    const CString parent = scheme.Parent(code);
    if (level >= 2 && (Count(Is("sCode", parent)) <= 0 || (modify && parent == loadedCode)))
        return Fail("必须先定义上级科目编码", kCode, true);
    if (a.sName.IsEmpty())
        return Fail("必须输入科目名称", kName, true);
    if (!a.sHelp.IsEmpty() && Count(Is("sHelp", a.sHelp)) != 0 && (!modify || a.sHelp != storedHelp))
        return Fail("助记码必须唯一", kHelp, true);
    if (modify && exists && a.bForeign && a.lExchId != 0) {
        CString w;
        w.Format("SELECT COUNT(*) FROM Cyrency WHERE lId = %d", static_cast<int>(a.lExchId));
        LONG n = 0;
        if (!MqCwQueryNumber(g_pDB, w.GetString(), n))
            n = -1;  // not read: not known to be gone
        if (n == 0) {
            CAccountCheck c = Fail("该货币类型已经被修改或删除!", 0);
            c.bPlain = true;
            return c;
        }
    }
    if (a.bForeign && a.lExchId == 0)
        return Fail("请选择币种.", 0);
    if (a.bQuantity && a.sMeasure.IsEmpty())
        return Fail("请输入计量单位.", kUnit);
    // A leaf parent must be unused before it gets a sub-account; a parent
    // that already has sub-accounts was tested when it got the first.
    if (level >= 2 && Count(Is("sCode", parent) + " AND bEnd <> 0") > 0) {
        const CString text = FindUsage(modify ? UsageTest::ModifyParent : UsageTest::AddParent, parent,
                                       CodeIdCondition(Is("sCode", parent)));
        if (!text.IsEmpty())
            return Fail(text, 0);
    }
    if (level == 1 && (!modify || code != modifiedCode) && code[0] - '1' != classPos) {
        CAccountCheck c = Fail("科目编码首位和分类编号不符,接受此编码吗?", kCode);
        c.bQuestion = true;
        return c;
    }
    return CAccountCheck();
}

}  // namespace mx::setting
