// The difference table of the form build and the grid build: error texts,
// dialog texts and the two rules in which they differ.
#include "ScriptProfile.h"

namespace {

const char* const kFormTexts[112] = {
    "",
    "除零错", "数据类型不匹配", "溢出", "缺少右括号", "缺少左括号", "操作符错误", "错误数据类型", "需要正数",
    "需要负数", "去烧点", "语法错", "字符多余", "需要等号", "Varia sign expected",
    "Cycle statement nested too much", "'Next' expected", "Can not increase by zero",
    "Illegal 'Next' without matching 'For'", "The keyword 'To' expected", "The keyword 'Then' expected",
    "'Exit For' should be placed in the cycle of 'For...Next'", "'End If' expected",
    "Illegal 'Else' without matching 'If'", "'If...Else' nested too much", "Illegal 'Then' without matching 'If'",
    "'Else' statement can not be followed with 'ElseIf...Then' statement", "The keyword 'Case' expected",
    "At least one 'Case...' statement needed", "'Case...' statement should follow 'Select Case...' subsequently",
    "'End Select' expected", "'Case...End Select' nested too much",
    "Illegal 'End Select' without matching 'Select Case'", "redundant 'Case Else' statement",
    "'Case Else...' statement can not be followed with 'Case...' statement", "'While...Wend' nested too much",
    "Illegal 'Wend' without matching 'While'", "'Wend' expected", "'Do...Loop' nested too much",
    "Illegal 'Loop' without matching 'Do'", "'Loop' expected", "The keyword 'While' or 'Until' expected",
    "'Exit Do' should be placed in the cycle of 'Do...Loop'", "Invalid 'Exit For'", "Invalid 'Exit Do'",
    "Invalid 'Exit Function'", "Invalid 'Exit Sub'", "undeclared identifier",
    "Definition of the function not found", "Definition of the procedure not found", "Variable redefined",
    "Invalid identifier of variable", "Error in definition of array", "Redefinition of array",
    "Variable has been declared as a user-defined function", "Variable has been declared as a user-defined procedure",
    "Undefined variable", "Can only re-allocate memory with dynamic arrray", "No enough memory",
    "The upper bound of array should be a positive integer",
    "Left bracket expected in the reference of array variable", "Demension of array too large",
    "Subscript of array exceeds", "Error in subscript of array",
    "'Option Explicit' statement should be placed at the very beginning", "'Explicit' expected",
    "Definition of array expected", "Can not re-allocate memory with non-dynamic arrray",
    "Missing operand before operator", "Missing operand after operator", "Wrong parameter in the function",
    "The procedure name has been declared as an array", "The procedure name has been declared as a variable",
    "Redefine function or procedure", "Wrong parameter in the procedure", "Wrong user-defined function or procedure",
    "'End Function' expected", "'End Sub' expected", "Missing the keyword 'Function'", "Missing keyword 'Sub'",
    "User-defined function or procedure should not be nested", "Too much parameter",
    "Redefine the parameter of user-defined function or procedure", "Obsolete function",
    "User-defined procedure should not be refered as an expression",
    "Can not define a function or procedure in cycle or control statement",
    "Sub function or procedure can not be recured infinitely",
    "Infinite-recurrence appears in user-defined function",
    "The keyword 'Call' can only call user-defined function or procedure", "MxScript is Empty",
    "Error in declaratioin of DLL function", "Keyword 'Lib' expected", "Keyword 'Function' or 'Sub' expected",
    "No DLL name assigned", "Incorrect alias", "Keyword of types expected", "Can not return a value in sub-procedure",
    "DLL function should be declared in global module", "Can not open DLL",
    "Can not locate the entry-point in DLL, function name is case sensitive", "Too many parameters in DLL function",
    "Type mismatched in function parameters", "Undefined object", "Unknown property or method",
    "Unspported data type", "Count of method's parameters not match", "Failed  in invoking method",
    "Name of property or method expected", "Unknown method", "Left parentheses expected in invoking method",
    "Comma expected in method's parameters list", "Right parentheses expected in invoking method"};

const char* const kGridTexts[112] = {
    "",
    "被零除", "数据类型不匹配", "数据溢出", "缺右括号", "缺左括号", "运算操作符错误", "错误的数据类型",
    "被操作数应为正数", "被操作对象应为一个数", "缺小数点分隔符", "句法法错误", "多余的字符", "缺等于号",
    "缺变量标示符", "循环嵌套层数太多", "缺Next语句", "增量步长不应为零", "无与Next成对的For语句", "缺关键字 To",
    "缺关键字 Then", "Exit For语句不处于For...Next循环语句内", "缺End If语句", "多余的Else语句",
    "条件语句嵌套层次太多", "无成对的If...Then语句", "Else语句后不能再有ElseIf...Then语句", "缺关键字 Case",
    "至少要一句Case...语句", "Case...语句必须紧跟Select Case语句", "缺End Select语句", "选择语句嵌套层次太多",
    "无与 End Select 成对的 Select Case语句", "多余的Case Else语句", "Case Else语句之后不能再有Case...语句",
    "While...Wend循环嵌套层数太多", "无与Wend成对的While语句", "缺Wend语句", "Do...Loop循环嵌套层数太多",
    "无与Loop语句匹配的Do语句", "缺Loop语句", "缺关键字While或Until", "Exit Do语句不处于Do...Loop循环语句内",
    "无效的Exit For语句", "无效的Exit Do语句", "无效的Exit Function语句", "无效的Exit Sub语句",
    "不可识别的单词或无意义的语句", "无匹配的函数定义语句", "无匹配的过程定义语句", "重复声明的变量",
    "声明语句出现了不能被声明为变量的单词", "数组声明错误", "重复声明的数组变量", "变量已被声明为自定义函数",
    "变量已被声明为自定义过程", "未定义的变量", "只能为数组重新分配内存", "计算机内存不够", "数组上界只能为正整数",
    "使用数组变量时缺左括号", "数组维数过大", "数组下标越界", "数组下标错误", "Option Explicit语句必须置于程序开头",
    "缺关键字Explicit", "缺已声明的数组变量标示", "不能给非动态数组重新分配内存", "运算符前缺操作数",
    "运算符后缺操作数", "函数参数存在错误", "此过程名已被声明为数组", "此过程名已被声明为一般变量",
    "重复声明的子函数名或过程名", "子过程参数定义错误", "自定义子函数或过程错误", "无匹配的End Function语句",
    "无匹配的End Sub语句", "缺关键字 Function", "缺关键字 Sub", "自定义函数或过程不允许嵌套", "参数定义过多",
    "自定义函数或过程的参数被重复定义", "函数暂未实现", "自定义过程不能用作表达式项",
    "循环及控制语句内部不能定义子函数或子过程", "子函数或子过程嵌套层数太多", "子函数内部出现无限递归调用",
    "Call 关键字只能调用自定义函数或过程", "VBscript程序为空", "动态连接库函数声明错误", "缺关键字Lib",
    "缺关键字Function 或 Sub", "未指定动态连接库", "别名给定不正确", "缺类型关键字", "子过程不能声明返回类型",
    "自定义函数或过程内部不允许声明动态连接库函数", "不能打开动态连接库",
    "在指定的动态连接库库中找不到声明的函数(区分大小写)", "动态连接库函数参数太多", "函数参数类型不匹配",
    "未定义对象名", "未知的属性或方法", "不支持的数据类型", "方法的参数个数不匹配", "方法调用失败",
    "没有属性名或方法名", "未知的方法", "方法调用缺少左括号", "方法参数列表缺少逗号", "方法调用缺少右括号"};

const ScriptProfile kForm = {ScriptBuild::Form, kFormTexts, false, true,
                             "MxScript错误", "在MxScript中有错误发生，程序将终止！", nullptr, "关闭(&C)",
                             "确定(&O)", "取消(&C)"};
const ScriptProfile kGrid = {ScriptBuild::Grid, kGridTexts, true, false,
                             "错误", "您的MxScript程序发生了错误!", "程序将被终止。", "&C关闭",
                             "&O确定", "&取消"};

}  // namespace

const ScriptProfile& GetScriptProfile(ScriptBuild build) { return build == ScriptBuild::Grid ? kGrid : kForm; }

const char* ScriptErrorText(const ScriptProfile& profile, int code)
{
    return code >= 1 && code <= 111 ? profile.errorTexts[code] : "";
}
