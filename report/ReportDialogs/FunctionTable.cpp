// The rows of the function wizard.
#include "FunctionTable.h"

namespace {

using D = EArgDialog;

// Holds the function wizard's rows as constant arrays, grouped into four categories that
// FunctionCategories hands out as a pointer and a count. The ledger dialogs build their text from
// a row's format by replacing placeholders that must match exactly, so the wording inside the
// angle brackets has to agree with the dialog named in the row's last field. The account dialog
// also reads the format to set up its controls: "方向" in it keeps the direction list enabled, and
// "FS" preselects the debit side.
const CFunctionRow kLedger[] = {
    {"QC", "期初余额.", "QC(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)",
     "缺省参数“方向”时返回某一会计科目的期初余额；有参数“方向”时返回某一会计科目某方向的期初余额。", D::Account},
    {"SQC", "数量期初余额.", "SQC(<科目>,<会计期>,<编码1>,<编码2>)", "返回某一会计科目的数量期初余额", D::Account},
    {"WQC", "外币期初余额.", "WQC(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)",
     "缺省参数“方向”时返回某一会计科目的外币期初余额；有参数“方向”时返回某一会计科目某方向的外币期初余额。", D::Account},
    {"QM", "期末余额.", "QM(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)",
     "缺省参数“方向”时返回某一会计科目的期末余额；有参数“方向”时返回某一会计科目某方向的期末余额。", D::Account},
    {"SQM", "数量期末余额.", "SQM(<科目>,<会计期>,<编码1>,<编码2>)", "返回某一会计科目的数量期末余额。", D::Account},
    {"WQM", "外币期末余额.", "WQM(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)",
     "缺省参数“方向”时返回某一会计科目的外币期末余额；有参数“方向”时返回某一会计科目某方向的外币期末余额。", D::Account},
    {"FS", "发生额.", "FS(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)", "返回某一会计科目的发生额。", D::Account},
    {"SFS", "数量发生额.", "SFS(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)", "返回某一会计科目的数量发生额。", D::Account},
    {"WFS", "外币发生额.", "WFS(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)", "返回某一会计科目的外币发生额。", D::Account},
    {"JE", "发生净额.", "JE(<科目>,<会计期>,<编码1>,<编码2>)", "返回某一会计科目的发生净额，等于该科目借贷方发生差额。",
     D::Account},
    {"SJE", "数量发生净额.", "SJE(<科目>,<会计期>,<编码1>,<编码2>)",
     "返回某一会计科目的数量发生净额，等于该科目借贷方数量发生差额。", D::Account},
    {"WJE", "外币发生净额.", "WJE(<科目>,<会计期>,<编码1>,<编码2>)",
     "返回某一会计科目的外币发生净额，等于该科目借贷方外币发生差额。", D::Account},
    {"XJLL", "现金流量项目金额.", "XJLL(<起始日期>,<截止日期>,<方向>,<项目编码>,<是否包含未记账>)",
     "返回某一项目现金流量的金额。", D::CashFlow},
};

const CFunctionRow kMath[] = {
    {"SIN", "正弦.", "SIN(参数)", "", D::Math},
    {"COS", "余弦.", "COS(参数)", "", D::Math},
    {"TAN", "正切.", "TAN(参数)", "", D::Math},
    {"ABS", "求绝对值.", "ABS(参数)", "", D::Math},
    {"INT", "取整.", "INT(参数)", "", D::Math},
    {"SQR", "平方根.", "SQR(参数)", "", D::Math},
    {"LN", "自然对数.", "LN(参数)", "", D::Math},
    {"LOG", "以10为底的对数.", "LOG(参数)", "", D::Math},
    {"EXP", "E的参数次幂.", "EXP(参数)", "", D::Math},
    {"ROUND", "四舍五入.", "ROUND(参数1,参数2)", "", D::Round},
};

const CFunctionRow kStat[] = {
    {"SUM", "求和.", "SUM(参数)", "求和，参数可以为单元,变量,常量,\n中间用逗号隔开。", D::Stat},
    {"AVERAGE", "求平均数.", "AVERAGE(参数)", "求平均数，参数可以为单元,变量,常量,\n中间用逗号隔开。", D::Stat},
};

const CFunctionRow kDate[] = {
    {"YEAR_MX", "系统日期“年”的数值形值", "YEAR_MX()", "", D::None},
    {"MONTH_MX", "系统日期“月”的数值型值", "MONTH_MX()", "", D::None},
    {"DAY_MX", "系统日期“日”的数值型值", "DAY_MX()", "", D::None},
};

// Takes the array by reference, so N is deduced from the declaration: a row added to an array is
// counted without a second edit, and a plain pointer does not compile.
template <class T, int N>
constexpr int Count(const T (&)[N])
{
    return N;
}

const CFunctionCategory kCategories[] = {
    {"财务函数", kLedger, Count(kLedger)},
    {"数学函数", kMath, Count(kMath)},
    {"统计函数", kStat, Count(kStat)},
    {"日期时间函数", kDate, Count(kDate)},
};

}  // namespace

// The table has static storage, so the pointer stays valid for the whole run and the caller must
// not free it.
const CFunctionCategory* FunctionCategories(int& nCount)
{
    nCount = Count(kCategories);
    return kCategories;
}
