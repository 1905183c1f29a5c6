// The card form's rules.
#include "AssetsCardRules.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "AssetsDepr.h"
#include "AssetsRow.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"

namespace assets {

namespace {

// The method cell holds an AS_Depreciations sName, so this text must match that name exactly.
// ComputeMonthlyFigures calculates for this method, zeroes the figures for kNoDeprMethod and
// leaves the cells alone for other names.
const char kStraightLine[] = "平均年限法(一)";

// An empty cell or one that doesn't start with a number reads as 0, so callers that divide must
// test for zero first.
double Num(CCardContext& c, const char* cell) { return std::atof(c.cells.Get(cell).GetString()); }

CString Fixed(double v, int decimals = 2)
{
    Round(v, decimals);
    CString s;
    s.Format("%.*f", decimals, v);
    return s;
}

// The first cell of a query with one quoted value, "" without a row.
CString Lookup(const char* sqlHead, const CString& value, const char* tail = "")
{
    // A missing row, a failed query and a NULL first column all come back as "", which the
    // existence rules read as "not there". The value is quoted here, but the head and tail go into
    // the SQL as they stand, so they must be fixed text.
    CCells cells;
    if (!FirstRow(std::string(sqlHead) + Quote(value) + tail, cells) || cells.empty() || !cells[0])
        return "";
    return cells[0]->c_str();
}

bool StatusNeedsDepr(CCardContext& c)
{
    // An unknown status finds no row, and atoi of "" is 0, so it counts as not needing
    // depreciation.
    return std::atoi(Lookup("SELECT bNeedDepr FROM AS_Status WHERE sName = ", c.cells.Get("nStatus")).GetString()) == 1;
}

// The life's form: "年" and "月" in it, and digits once both are
// replaced by "0".
bool LifeFormat(const CString& text)
{
    std::string s = text.GetString();
    const std::string year = "年", month = "月";
    if (s.find(year) == std::string::npos || s.find(month) == std::string::npos)
        return false;
    // "5年6月" becomes "506月", then "5060", and passes; "5年6个月" keeps 个 and fails. The replacement
    // must not contain either word, or the inner loop would never end.
    for (const std::string& w : {year, month})
        for (size_t p; (p = s.find(w)) != std::string::npos;)
            s.replace(p, w.size(), "0");
    return s.find_first_not_of("0123456789") == std::string::npos;
}

// Clears the month's ratio and amount and leaves the accumulated depreciation and net value as
// they are.
void ZeroMonthly(CCardContext& c)
{
    c.cells.Set("fMonthDepreRatio", "0.000");
    c.cells.Set("fMonthDepreValue", "0.00");
}

// A value of 1000 with 1200 accumulated shows "-200.00"; the result isn't clamped at zero.
void NetValue(CCardContext& c)
{
    c.cells.Set("fNetValue", Fixed(Num(c, "fOrgValue") - Num(c, "fAccumulateDispre")));
}

// ---- follow-ups ----------------------------------------------------------------

void Refresh(CCardContext& c)
{
    if (c.refreshAssetNumber)
        c.refreshAssetNumber();
}

// Fills the form from an asset type found by its number or its name: the other of the two, then
// life, net remain rate and method. The other cell is written before the type's row is tested, so
// when no type matches it is overwritten with "" while the remaining cells keep their text.
void FromType(CCardContext& c, const char* keyCol, const char* keyCell, const char* otherCol, const char* otherCell)
{
    const CString key = c.cells.Get(keyCell);
    c.cells.Set(otherCell, Lookup((std::string("SELECT ") + otherCol + " FROM AS_AssetTypes WHERE " + keyCol + " = ").c_str(), key));
    CCells cells;
    if (!FirstRow(std::string("SELECT sDeprMethodNum, iLife, dblBVRate FROM AS_AssetTypes WHERE ") + keyCol + " = " +
                      Quote(key),
                  cells) ||
        cells.size() < 3)
        return;
    c.cells.Set("nLifeCycle", LifeText(std::atol(cells[1].value_or("0").c_str())));
    // The table keeps the rate as a fraction and the cell shows percent: 0.05 becomes "5.00".
    // ReadCardInput turns it back with * 0.01.
    c.cells.Set("fNetRemainRate", Fixed(std::atof(cells[2].value_or("0").c_str()) * 100));
    c.cells.Set("nDepreMethod", Lookup("SELECT sName FROM AS_Depreciations WHERE sID = ", cells[0].value_or("").c_str()));
}

void AfterTypeNum(CCardContext& c)
{
    Refresh(c);
    FromType(c, "sNum", "nTypeNum", "sName", "sTypeName");
}

void AfterTypeName(CCardContext& c)
{
    Refresh(c);
    FromType(c, "sName", "sTypeName", "sNum", "nTypeNum");
}

void AfterDept(CCardContext& c)
{
    Refresh(c);
    // Goes from department name to its id, from the id to its account number, and from that to the
    // account's name. If a step finds nothing, the last lookup normally gives "" and the account
    // already in the cell stays.
    const CString dept = Lookup("SELECT sDeptId FROM Dept WHERE sDeptName = ", c.cells.Get("sDepartName"));
    const CString code = Lookup("SELECT sSubjectNum FROM AS_Departments WHERE sNum = ", dept);
    const CString name = Lookup("SELECT sCodeName FROM Code WHERE sCode = ", code);
    if (!name.IsEmpty())
        c.cells.Set("nDepreType", code + "," + name);
}

void AfterStatus(CCardContext& c)
{
    if (StatusNeedsDepr(c))
        ComputeMonthlyFigures(c);
    else
        ZeroMonthly(c);
}

// Also the common last step of the other follow-ups that change an input of the monthly figures.
// Without a status, or with one that needs no depreciation, the figures are left untouched,
// whereas AfterStatus zeroes them.
void AfterLife(CCardContext& c)
{
    if (!c.cells.Get("nStatus").IsEmpty() && StatusNeedsDepr(c))
        ComputeMonthlyFigures(c);
}

void AfterMethod(CCardContext& c)
{
    // Without depreciation there is no salvage either, so rate and salvage are zeroed along with
    // the monthly figures, whatever the status says.
    if (c.cells.Get("nDepreMethod") == kNoDeprMethod) {
        c.cells.Set("fNetRemainRate", "0.00");
        c.cells.Set("fRemainValue", "0.00");
        ZeroMonthly(c);
        return;
    }
    AfterLife(c);
}

void AfterStart(CCardContext& c)
{
    COleDateTime start;
    // The result can be ignored because this follow-up runs after StartDate has accepted the same
    // cell.
    ParseCardDate(c.cells.Get("dtStartDate"), start);
    CString k;
    k.Format("%d", c.addition ? 0 : static_cast<int>(MonthsBefore(start, c.y, c.m)));
    // Must be written before AfterLife, since ComputeMonthlyFigures reads the months back from
    // this cell.
    c.cells.Set("nDepreMonths", k);
    AfterLife(c);
}

void AfterValue(CCardContext& c)
{
    // A value of 10000 at a rate of 5 gives a salvage of "500.00".
    c.cells.Set("fRemainValue", Fixed(Num(c, "fNetRemainRate") * 0.01 * Num(c, "fOrgValue")));
    AfterLife(c);
    // Comes last because AfterLife may have rewritten the accumulated depreciation. It is still
    // needed when AfterLife wrote no net value, as for an addition or a status without
    // depreciation.
    NetValue(c);
}

void AfterRate(CCardContext& c)
{
    c.cells.Set("fRemainValue", Fixed(Num(c, "fNetRemainRate") * 0.01 * Num(c, "fOrgValue")));
    AfterLife(c);
}

void AfterSalvage(CCardContext& c)
{
    const double v = Num(c, "fOrgValue");
    // The inverse of AfterRate, rounded to two decimals: 1000 of 30000 gives "3.33". The monthly
    // figures are then derived from that rounded rate, so it has to be in the cell before
    // AfterLife. A value of 0 gives "0.00" instead of a division by zero.
    c.cells.Set("fNetRemainRate", v != 0 ? Fixed(Num(c, "fRemainValue") / v * 100) : CString("0.00"));
    AfterLife(c);
}

// Ratio and amount follow each other directly, without ComputeMonthlyFigures, which would replace
// the figure just typed. A value of 12000 at 0.792 gives "95.04".
void AfterRatio(CCardContext& c)
{
    c.cells.Set("fMonthDepreValue", Fixed(Num(c, "fOrgValue") * Num(c, "fMonthDepreRatio") * 0.01));
}

void AfterAmount(CCardContext& c)
{
    const double v = Num(c, "fOrgValue");
    // Three decimals, as the ratio is a small percentage: 95 of 12000 gives "0.792", where two
    // decimals would give 0.79.
    c.cells.Set("fMonthDepreRatio", v != 0 ? Fixed(Num(c, "fMonthDepreValue") / v * 100, 3) : CString("0.000"));
}

// ---- checks beyond existence -------------------------------------------------------

CCellVerdict Fail(const CString& message, bool focus = true) { return {false, message, focus}; }

CCellVerdict AssetNumber(CCardContext& c)
{
    const CString num = c.cells.Get("sAssetNum");
    // A number built by the program isn't checked here, and an empty one passes so that the user
    // can leave the cell; ReadCardInput refuses it at the save.
    if (c.autoAssetNum || num.IsEmpty())
        return {};
    if (num.GetLength() > c.assetNumLength) {
        CString m;
        m.Format("固定资产编号不能多于%d位！", c.assetNumLength);
        return Fail(m);
    }
    std::string sql = "SELECT sAssetNum FROM AS_Cards WHERE sAssetNum = " + Quote(num);
    // A card being rewritten is already in AS_Cards, so without this condition its own number
    // would count as taken.
    if (!c.exceptCard.IsEmpty())
        sql += " AND sCardNum <> " + Quote(c.exceptCard);
    CCells cells;
    if (FirstRow(sql, cells))
        return Fail(kAssetNumTaken);
    return {};
}

CCellVerdict Life(CCardContext& c)
{
    // Checks the form of the text alone: "0年0月" passes here and is refused at the save by the
    // LifeMonths test in ReadCardInput. The message is shown without sending the focus back.
    return LifeFormat(c.cells.Get("nLifeCycle")) ? CCellVerdict{}
                                                 : Fail("使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月", false);
}

// An addition must start in the login month, an original card before it. The cell is rewritten by
// the check itself, not by the follow-up, so this also happens when ReadCardInput runs the rule
// with follow off.
CCellVerdict StartDate(CCardContext& c)
{
    COleDateTime start;
    if (!ParseCardDate(c.cells.Get("dtStartDate"), start))
        return Fail("开始使用日期无效！");
    const bool thisMonth = start.GetYear() == c.y && start.GetMonth() == c.m;
    if (c.addition && !thisMonth)
        return Fail("新增卡片的开始使用日期必须在本月！");
    if (!c.addition && thisMonth)
        return Fail("原始卡片的开始使用日期不能在当年当月！");
    // Year * 12 + month makes months comparable across years: 2023-12 gives 24288, below 24291 for
    // 2024-03. The equal case was already refused above with its own message.
    if (!c.addition && start.GetYear() * 12 + start.GetMonth() > c.y * 12 + c.m)
        return Fail("原始卡片的开始使用日期不能在本月或本月之后！");
    // An accepted date shows in the program's one date form, whatever form
    // it was typed in.
    c.cells.Set("dtStartDate", ShownDate(start));
    return {};
}

// An original card's months already depreciated: a whole number, at most
// the months from its start to the login month (the start month and the
// login month not counted), else its depreciation would end too early.
CCellVerdict DeprMonthsAtMostElapsed(CCardContext& c)
{
    const CString text = c.cells.Get("nDepreMonths");
    if (c.addition || text.IsEmpty())
        return {};
    const std::string t = text.GetString();
    // Tested before atol, which would silently cut "3.5" to 3; a minus sign is refused as well.
    if (t.find_first_not_of("0123456789") != std::string::npos)
        return Fail("已经计提月份必须是整数！");
    COleDateTime start;
    // A bad start date is StartDate's to report, so the months pass here. ReadCardInput runs
    // StartDate first, so at a save this limit is always applied.
    if (!ParseCardDate(c.cells.Get("dtStartDate"), start))
        return {};
    const LONG most = MonthsBefore(start, c.y, c.m);
    if (std::atol(t.c_str()) > most) {
        CString m;
        m.Format("已经计提月份不能大于开始使用日期到本月之间的月份数(%d)！", static_cast<int>(most));
        return Fail(m);
    }
    return {};
}

CCellVerdict RateAtMost100(CCardContext& c)
{
    return Num(c, "fNetRemainRate") > 100 ? Fail("净残值率不能超过100%！") : CCellVerdict{};
}

CCellVerdict SalvageAtMostValue(CCardContext& c)
{
    return Num(c, "fOrgValue") < Num(c, "fRemainValue") ? Fail("净残值率不能大于原值！") : CCellVerdict{};
}

CCellVerdict AccumulatedAtMostValue(CCardContext& c)
{
    const bool over = Num(c, "fAccumulateDispre") > Num(c, "fOrgValue");
    // Done inside the check because the net value has to follow the typed figure even when it is
    // refused; hence the table has no follow-up for this cell.
    NetValue(c);  // in both cases
    return over ? Fail("累计折旧值不能大于原值！") : CCellVerdict{};
}

CCellVerdict DeprAccount(CCardContext& c)
{
    const CString text = c.cells.Get("nDepreType");
    if (text.IsEmpty())
        return {};
    // The part before the first comma is looked up as the account code; the name after it isn't
    // compared with the account's real name.
    const int comma = text.Find(',');
    const CString code = comma < 0 ? CString() : text.Left(comma);
    return Lookup("SELECT lId FROM Code WHERE sCode = ", code).IsEmpty() ? Fail("折旧科目不存在！") : CCellVerdict{};
}

CCellVerdict RatioInRange(CCardContext& c)
{
    const double r = Num(c, "fMonthDepreRatio");
    // The message is empty, so the refusal is silent and leaves the focus alone. Its effect is
    // that AfterRatio doesn't run and the amount keeps its text.
    return r < 0 || r > 100 ? Fail("", false) : CCellVerdict{};
}

CCellVerdict AmountAtMostValue(CCardContext& c)
{
    return Num(c, "fMonthDepreValue") > Num(c, "fOrgValue") ? Fail("", false) : CCellVerdict{};
}

// One cell's rule: an existence query (the cell's text quoted after it),
// else a check of its own; the message of a failed query; what follows a
// passed check.
struct CCellRule
{
    const char* cell;
    // When set, this query decides alone and check is not called; a row with neither, such as
    // fOrgValue, always passes.
    const char* exists;
    // SQL added after the quoted value, such as the condition that limits nAddType to origins with
    // iType = 1.
    const char* tail;
    const char* message;
    CCellVerdict (*check)(CCardContext&);
    // Null when nothing follows; otherwise run after a pass, and able to rely on what the check
    // established.
    void (*after)(CCardContext&);
};

// Rows are found by cell name, so their order doesn't matter, but a second row for the same cell
// would never be reached.
const CCellRule kRules[] = {
    {"sAssetNum", nullptr, "", "", AssetNumber, nullptr},
    {"nTypeNum", "SELECT sID FROM AS_AssetTypes WHERE sNum = ", "", "固定资产类别编号不存在！", nullptr, AfterTypeNum},
    {"sTypeName", "SELECT sID FROM AS_AssetTypes WHERE sName = ", "", "固定资产类别名称不存在！", nullptr, AfterTypeName},
    {"sDepartName", "SELECT sDeptName FROM Dept WHERE sDeptName = ", "", "部门名称不存在！", nullptr, AfterDept},
    {"nAddType", "SELECT sID FROM AS_Origins WHERE sName = ", " AND iType = 1", "增加方式不存在！", nullptr, nullptr},
    {"nStatus", "SELECT sID FROM AS_Status WHERE sName = ", "", "使用状况不存在！", nullptr, AfterStatus},
    {"nLifeCycle", nullptr, "", "", Life, AfterLife},
    {"nDepreMethod", "SELECT sID FROM AS_Depreciations WHERE sName = ", "", "折旧方法不存在！", nullptr, AfterMethod},
    {"dtStartDate", nullptr, "", "", StartDate, AfterStart},
    {"nDepreMonths", nullptr, "", "", DeprMonthsAtMostElapsed, nullptr},
    {"sCurrentcyType", "SELECT sMoneyId FROM zAccountM WHERE sMoneyName = ", "", "币种不存在！", nullptr, nullptr},
    {"fOrgValue", nullptr, "", "", nullptr, AfterValue},
    {"fNetRemainRate", nullptr, "", "", RateAtMost100, AfterRate},
    {"fRemainValue", nullptr, "", "", SalvageAtMostValue, AfterSalvage},
    {"fAccumulateDispre", nullptr, "", "", AccumulatedAtMostValue, nullptr},
    {"nDepreType", nullptr, "", "", DeprAccount, nullptr},
    {"fMonthDepreRatio", nullptr, "", "", RatioInRange, AfterRatio},
    {"fMonthDepreValue", nullptr, "", "", AmountAtMostValue, AfterAmount},
};

// The cells a save needs, in order, with their messages.
struct CRequired
{
    const char* cell;
    const char* message;
};
// The order decides which empty cell gets the focus. Each message must keep the form "请输入…！",
// because ReadCardInput cuts the cell's name out of it.
const CRequired kRequired[] = {
    {"sCardNum", "请输入卡片编号！"},
    {"sAssetNum", "请输入资产编号！"},
    {"sAssetName", "请输入资产名称！"},
    {"nTypeNum", "请输入类别编号！"},
    {"sTypeName", "请输入类别名称！"},
    {"sStyle", "请输入规格型号！"},
    {"sDepartName", "请输入部门名称！"},
    {"nAddType", "请输入增加方式！"},
    {"sStorePos", "请输入存储位置！"},
    {"nStatus", "请输入使用状况！"},
    {"nLifeCycle", "请输入使用年限！"},
    {"nDepreMethod", "请输入折旧方法！"},
    {"dtStartDate", "请输入开始使用日期！"},
    {"nDepreMonths", "请输入已经计提月份！"},
    {"sCurrentcyType", "请输入币种！"},
    {"fOrgValue", "请输入原值！"},
    {"fNetRemainRate", "请输入净残值率！"},
    {"fRemainValue", "请输入净残值！"},
    {"fAccumulateDispre", "请输入累计折旧！"},
    {"fNetValue", "请输入净值！"},
    {"nDepreType", "请输入对应折旧科目！"},
};

}  // namespace

namespace {

// The cell's rule; its follow-up only when follow is set.
CCellVerdict RunCellRule(CCardContext& c, const char* cell, bool follow)
{
    for (const CCellRule& r : kRules) {
        if (std::string(r.cell) != cell)
            continue;
        if (r.exists) {
            const CString text = c.cells.Get(cell);
            // An empty cell skips the query and passes, then still gets its follow-up, so clearing
            // a cell also updates those that depend on it.
            if (!text.IsEmpty() && Lookup(r.exists, text, r.tail).IsEmpty())
                return {false, r.message, true};
        } else if (r.check) {
            const CCellVerdict v = r.check(c);
            if (!v.ok)
                return v;
        }
        if (follow && r.after)
            r.after(c);
        return {};
    }
    // A cell without a row in the table has no rule and passes.
    return {};
}

}  // namespace

CCellVerdict CheckCardCell(CCardContext& c, const char* cell) { return RunCellRule(c, cell, true); }

// With type "02", department "101" and card "00007", pattern 2 gives "0210100007" and pattern 3
// gives "1010200007". An unknown pattern gives "".
CString BuildAssetNumber(int pattern, const CString& typeNum, const CString& deptCode, const CString& cardNum)
{
    switch (pattern) {
    case 0: return typeNum + cardNum;
    case 1: return deptCode + cardNum;
    case 2: return typeNum + deptCode + cardNum;
    case 3: return deptCode + typeNum + cardNum;
    default: return "";
    }
}

// Reads its inputs from the cells, so callers must write value, rate, life and months first. It
// doesn't look at the status; AfterStatus and AfterLife test that before calling.
void ComputeMonthlyFigures(CCardContext& c)
{
    const CString method = c.cells.Get("nDepreMethod");
    if (method == kNoDeprMethod) {
        ZeroMonthly(c);
        return;
    }
    if (method != kStraightLine)
        return;
    const mx::CMoney v = mx::CMoney::FromDouble(Num(c, "fOrgValue"));
    const LONG k = c.addition ? 0 : std::atol(c.cells.Get("nDepreMonths").GetString());
    const CDeprFigures f = Derive(v, LifeMonths(c.cells.Get("nLifeCycle")), Num(c, "fNetRemainRate") * 0.01, k);
    c.cells.Set("fMonthDepreRatio", RatePercentText(f.rate));
    c.cells.Set("fMonthDepreValue", f.monthly.Text().c_str());
    // An addition has no months behind it, so its accumulated and net value cells stay as they
    // are.
    if (!c.addition) {
        c.cells.Set("fAccumulateDispre", f.accumulated.Text().c_str());
        c.cells.Set("fNetValue", f.net.Text().c_str());
    }
}

// Works in three stages: required cells, the two rules that depend on the login month, then
// conversion. On a refusal message and focus are set and in is not touched.
bool ReadCardInput(CCardContext& c, CCardInput& in, CString& message, CString& focus)
{
    // Every empty cell is named at once, the focus in the first; one alone
    // keeps its own message.
    std::vector<const CRequired*> missing;
    for (const CRequired& r : kRequired) {
        const CString text = c.cells.Get(r.cell);
        // A life cell can hold text and still amount to no months, so it is treated as missing.
        if (text.IsEmpty() || (std::string(r.cell) == "nLifeCycle" && LifeMonths(text) <= 0))
            missing.push_back(&r);
    }
    if (!missing.empty()) {
        focus = missing.front()->cell;
        if (missing.size() == 1) {
            message = missing.front()->message;
            return false;
        }
        message = "请输入以下内容后再保存：";
        for (const CRequired* r : missing) {
            // "请输入规格型号！" names 规格型号.
            CString name = r->message;
            name.Replace("请输入", "");
            name.Replace("！", "");
            message += "\n    " + name;
        }
        return false;
    }
    // The start date's rules only: deriving the months and the accumulated
    // depreciation again would replace what the user typed.
    const CCellVerdict start = RunCellRule(c, "dtStartDate", false);
    if (!start.ok) {
        message = start.message;
        focus = "dtStartDate";
        return false;
    }
    // Checked after the start date, which it needs for its limit. A date accepted earlier may no
    // longer suit the months typed since.
    const CCellVerdict months = RunCellRule(c, "nDepreMonths", false);
    if (!months.ok) {
        message = months.message;
        focus = "nDepreMonths";
        return false;
    }
    in.sCardNum = c.cells.Get("sCardNum");
    in.sAssetNum = c.cells.Get("sAssetNum");
    in.sAssetName = c.cells.Get("sAssetName");
    in.sTypeNum = c.cells.Get("nTypeNum");
    in.sStyle = c.cells.Get("sStyle");
    // The form shows names while the card stores ids, so each name is looked up again here with
    // the same conditions as its rule.
    in.sDeptNum = Lookup("SELECT sDeptId FROM Dept WHERE sDeptName = ", c.cells.Get("sDepartName"));
    in.sOrgAddID = Lookup("SELECT sID FROM AS_Origins WHERE sName = ", c.cells.Get("nAddType"), " AND iType = 1");
    in.sSite = c.cells.Get("sStorePos");
    in.sStatusID = Lookup("SELECT sID FROM AS_Status WHERE sName = ", c.cells.Get("nStatus"));
    in.lLife = LifeMonths(c.cells.Get("nLifeCycle"));
    in.sDeprMethodID = Lookup("SELECT sID FROM AS_Depreciations WHERE sName = ", c.cells.Get("nDepreMethod"));
    ParseCardDate(c.cells.Get("dtStartDate"), in.start);
    // An input date that can't be read falls back to the login date instead of refusing the save.
    if (!ParseCardDate(c.cells.Get("dtInputDate"), in.input))
        in.input.SetDate(c.y, c.m, c.d);
    // An addition is saved with 0 months whatever the cell shows.
    in.lUsedMonths = c.addition ? 0 : std::atol(c.cells.Get("nDepreMonths").GetString());
    in.sCurrency = Lookup("SELECT sMoneyId FROM zAccountM WHERE sMoneyName = ", c.cells.Get("sCurrentcyType"));
    in.dblValue = Num(c, "fOrgValue");
    in.dblBVRate = Num(c, "fNetRemainRate") * 0.01;
    in.dblBV = Num(c, "fRemainValue");
    in.dblAccumulated = Num(c, "fAccumulateDispre");
    const CString account = c.cells.Get("nDepreType");
    const int comma = account.Find(',');
    // "5502,折旧费" gives number 5502 and name 折旧费; further commas stay in the name. Without a comma
    // the whole text is the number and the name is empty.
    in.sDeprSubjectNum = comma < 0 ? account : account.Left(comma);
    in.sDeprSubjectName = comma < 0 ? CString() : account.Mid(comma + 1);
    in.sProjectName = c.cells.Get("sProject");
    in.sOperator = c.cells.Get("sInputPerson");
    in.bAddition = c.addition;
    return true;
}

CString AccountCellText(const CString& picked)
{
    const int open = picked.ReverseFind('(');
    // Text that doesn't end in a bracketed code gives "", so the caller gets no half-built
    // account.
    if (open < 0 || picked.IsEmpty() || picked[picked.GetLength() - 1] != ')')
        return "";
    const CString name = picked.Left(picked.Find('('));
    // "折旧费(5502)" becomes "5502,折旧费"; the 2 taken from the length stands for the two brackets.
    return picked.Mid(open + 1, picked.GetLength() - open - 2) + "," + name;
}

}  // namespace assets
