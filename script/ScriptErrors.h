// The error table of MxScript, one row per error: number, name, the form
// build's text and the grid build's text. The number is what Run returns and
// what an Error value carries; the name is the constant se<name> below. Rows
// run 1, 2, 3 ... without gaps (checked where the texts are laid out).
#pragma once

#define SCRIPT_ERROR_TABLE(ROW)                                                                                                                            \
    ROW(1, DivisionByZero, "除零错", "被零除")                                                                                                             \
    ROW(2, TypeMismatch, "数据类型不匹配", "数据类型不匹配")                                                                                               \
    ROW(3, Overflow, "溢出", "数据溢出")                                                                                                                   \
    ROW(4, MissingRightParen, "缺少右括号", "缺右括号")                                                                                                    \
    ROW(5, MissingLeftParen, "缺少左括号", "缺左括号")                                                                                                     \
    ROW(6, BadOperator, "操作符错误", "运算操作符错误")                                                                                                    \
    ROW(7, BadDataType, "错误数据类型", "错误的数据类型")                                                                                                  \
    ROW(8, PositiveNumberExpected, "需要正数", "被操作数应为正数")                                                                                         \
    ROW(9, NumberExpected, "需要负数", "被操作对象应为一个数")                                                                                             \
    ROW(10, DecimalPointExpected, "去烧点", "缺小数点分隔符")                                                                                              \
    ROW(11, SyntaxError, "语法错", "句法法错误")                                                                                                           \
    ROW(12, ExtraCharacters, "字符多余", "多余的字符")                                                                                                     \
    ROW(13, EqualsExpected, "需要等号", "缺等于号")                                                                                                        \
    ROW(14, VariableExpected, "Varia sign expected", "缺变量标示符")                                                                                       \
    ROW(15, LoopNestedTooDeep, "Cycle statement nested too much", "循环嵌套层数太多")                                                                      \
    ROW(16, NextExpected, "'Next' expected", "缺Next语句")                                                                                                 \
    ROW(17, ZeroStep, "Can not increase by zero", "增量步长不应为零")                                                                                      \
    ROW(18, NextWithoutFor, "Illegal 'Next' without matching 'For'", "无与Next成对的For语句")                                                              \
    ROW(19, ToExpected, "The keyword 'To' expected", "缺关键字 To")                                                                                        \
    ROW(20, ThenExpected, "The keyword 'Then' expected", "缺关键字 Then")                                                                                  \
    ROW(21, ExitForOutsideFor, "'Exit For' should be placed in the cycle of 'For...Next'", "Exit For语句不处于For...Next循环语句内")                       \
    ROW(22, EndIfExpected, "'End If' expected", "缺End If语句")                                                                                            \
    ROW(23, ElseWithoutIf, "Illegal 'Else' without matching 'If'", "多余的Else语句")                                                                       \
    ROW(24, IfNestedTooDeep, "'If...Else' nested too much", "条件语句嵌套层次太多")                                                                        \
    ROW(25, ThenWithoutIf, "Illegal 'Then' without matching 'If'", "无成对的If...Then语句")                                                                \
    ROW(26, ElseIfAfterElse, "'Else' statement can not be followed with 'ElseIf...Then' statement", "Else语句后不能再有ElseIf...Then语句")                 \
    ROW(27, CaseExpected, "The keyword 'Case' expected", "缺关键字 Case")                                                                                  \
    ROW(28, CaseNeeded, "At least one 'Case...' statement needed", "至少要一句Case...语句")                                                                \
    ROW(29, CaseNotAfterSelect, "'Case...' statement should follow 'Select Case...' subsequently", "Case...语句必须紧跟Select Case语句")                   \
    ROW(30, EndSelectExpected, "'End Select' expected", "缺End Select语句")                                                                                \
    ROW(31, SelectNestedTooDeep, "'Case...End Select' nested too much", "选择语句嵌套层次太多")                                                            \
    ROW(32, EndSelectWithoutSelect, "Illegal 'End Select' without matching 'Select Case'", "无与 End Select 成对的 Select Case语句")                       \
    ROW(33, ExtraCaseElse, "redundant 'Case Else' statement", "多余的Case Else语句")                                                                       \
    ROW(34, CaseAfterCaseElse, "'Case Else...' statement can not be followed with 'Case...' statement", "Case Else语句之后不能再有Case...语句")            \
    ROW(35, WhileNestedTooDeep, "'While...Wend' nested too much", "While...Wend循环嵌套层数太多")                                                          \
    ROW(36, WendWithoutWhile, "Illegal 'Wend' without matching 'While'", "无与Wend成对的While语句")                                                        \
    ROW(37, WendExpected, "'Wend' expected", "缺Wend语句")                                                                                                 \
    ROW(38, DoNestedTooDeep, "'Do...Loop' nested too much", "Do...Loop循环嵌套层数太多")                                                                   \
    ROW(39, LoopWithoutDo, "Illegal 'Loop' without matching 'Do'", "无与Loop语句匹配的Do语句")                                                             \
    ROW(40, LoopExpected, "'Loop' expected", "缺Loop语句")                                                                                                 \
    ROW(41, WhileOrUntilExpected, "The keyword 'While' or 'Until' expected", "缺关键字While或Until")                                                       \
    ROW(42, ExitDoOutsideDo, "'Exit Do' should be placed in the cycle of 'Do...Loop'", "Exit Do语句不处于Do...Loop循环语句内")                             \
    ROW(43, InvalidExitFor, "Invalid 'Exit For'", "无效的Exit For语句")                                                                                    \
    ROW(44, InvalidExitDo, "Invalid 'Exit Do'", "无效的Exit Do语句")                                                                                       \
    ROW(45, InvalidExitFunction, "Invalid 'Exit Function'", "无效的Exit Function语句")                                                                     \
    ROW(46, InvalidExitSub, "Invalid 'Exit Sub'", "无效的Exit Sub语句")                                                                                    \
    ROW(47, UnknownIdentifier, "undeclared identifier", "不可识别的单词或无意义的语句")                                                                    \
    ROW(48, FunctionNotFound, "Definition of the function not found", "无匹配的函数定义语句")                                                              \
    ROW(49, SubNotFound, "Definition of the procedure not found", "无匹配的过程定义语句")                                                                  \
    ROW(50, VariableRedefined, "Variable redefined", "重复声明的变量")                                                                                     \
    ROW(51, InvalidVariableName, "Invalid identifier of variable", "声明语句出现了不能被声明为变量的单词")                                                 \
    ROW(52, BadArrayDeclaration, "Error in definition of array", "数组声明错误")                                                                           \
    ROW(53, ArrayRedefined, "Redefinition of array", "重复声明的数组变量")                                                                                 \
    ROW(54, NameIsFunction, "Variable has been declared as a user-defined function", "变量已被声明为自定义函数")                                           \
    ROW(55, NameIsSub, "Variable has been declared as a user-defined procedure", "变量已被声明为自定义过程")                                               \
    ROW(56, UndefinedVariable, "Undefined variable", "未定义的变量")                                                                                       \
    ROW(57, ReDimOfNonArray, "Can only re-allocate memory with dynamic arrray", "只能为数组重新分配内存")                                                  \
    ROW(58, OutOfMemory, "No enough memory", "计算机内存不够")                                                                                             \
    ROW(59, UpperBoundNotPositive, "The upper bound of array should be a positive integer", "数组上界只能为正整数")                                        \
    ROW(60, ArrayParenExpected, "Left bracket expected in the reference of array variable", "使用数组变量时缺左括号")                                      \
    ROW(61, TooManyDimensions, "Demension of array too large", "数组维数过大")                                                                             \
    ROW(62, SubscriptOutOfRange, "Subscript of array exceeds", "数组下标越界")                                                                             \
    ROW(63, BadSubscript, "Error in subscript of array", "数组下标错误")                                                                                   \
    ROW(64, OptionExplicitNotFirst, "'Option Explicit' statement should be placed at the very beginning", "Option Explicit语句必须置于程序开头")           \
    ROW(65, ExplicitExpected, "'Explicit' expected", "缺关键字Explicit")                                                                                   \
    ROW(66, ArrayExpected, "Definition of array expected", "缺已声明的数组变量标示")                                                                       \
    ROW(67, ReDimOfFixedArray, "Can not re-allocate memory with non-dynamic arrray", "不能给非动态数组重新分配内存")                                       \
    ROW(68, MissingOperandBefore, "Missing operand before operator", "运算符前缺操作数")                                                                   \
    ROW(69, MissingOperandAfter, "Missing operand after operator", "运算符后缺操作数")                                                                     \
    ROW(70, BadFunctionArgument, "Wrong parameter in the function", "函数参数存在错误")                                                                    \
    ROW(71, ProcedureNameIsArray, "The procedure name has been declared as an array", "此过程名已被声明为数组")                                            \
    ROW(72, ProcedureNameIsVariable, "The procedure name has been declared as a variable", "此过程名已被声明为一般变量")                                   \
    ROW(73, ProcedureRedefined, "Redefine function or procedure", "重复声明的子函数名或过程名")                                                            \
    ROW(74, BadProcedureArgument, "Wrong parameter in the procedure", "子过程参数定义错误")                                                                \
    ROW(75, BadProcedureDefinition, "Wrong user-defined function or procedure", "自定义子函数或过程错误")                                                  \
    ROW(76, EndFunctionExpected, "'End Function' expected", "无匹配的End Function语句")                                                                    \
    ROW(77, EndSubExpected, "'End Sub' expected", "无匹配的End Sub语句")                                                                                   \
    ROW(78, FunctionKeywordExpected, "Missing the keyword 'Function'", "缺关键字 Function")                                                                \
    ROW(79, SubKeywordExpected, "Missing keyword 'Sub'", "缺关键字 Sub")                                                                                   \
    ROW(80, NestedProcedure, "User-defined function or procedure should not be nested", "自定义函数或过程不允许嵌套")                                      \
    ROW(81, TooManyParameters, "Too much parameter", "参数定义过多")                                                                                       \
    ROW(82, ParameterRedefined, "Redefine the parameter of user-defined function or procedure", "自定义函数或过程的参数被重复定义")                        \
    ROW(83, NotImplemented, "Obsolete function", "函数暂未实现")                                                                                           \
    ROW(84, SubInExpression, "User-defined procedure should not be refered as an expression", "自定义过程不能用作表达式项")                                \
    ROW(85, ProcedureInsideBlock, "Can not define a function or procedure in cycle or control statement", "循环及控制语句内部不能定义子函数或子过程")      \
    ROW(86, CallsTooDeep, "Sub function or procedure can not be recured infinitely", "子函数或子过程嵌套层数太多")                                         \
    ROW(87, InfiniteRecursion, "Infinite-recurrence appears in user-defined function", "子函数内部出现无限递归调用")                                       \
    ROW(88, CallOfNonProcedure, "The keyword 'Call' can only call user-defined function or procedure", "Call 关键字只能调用自定义函数或过程")              \
    ROW(89, EmptyScript, "MxScript is Empty", "VBscript程序为空")                                                                                          \
    ROW(90, BadDeclare, "Error in declaratioin of DLL function", "动态连接库函数声明错误")                                                                 \
    ROW(91, LibExpected, "Keyword 'Lib' expected", "缺关键字Lib")                                                                                          \
    ROW(92, FunctionOrSubExpected, "Keyword 'Function' or 'Sub' expected", "缺关键字Function 或 Sub")                                                      \
    ROW(93, LibraryNameMissing, "No DLL name assigned", "未指定动态连接库")                                                                                \
    ROW(94, BadAlias, "Incorrect alias", "别名给定不正确")                                                                                                 \
    ROW(95, TypeKeywordExpected, "Keyword of types expected", "缺类型关键字")                                                                              \
    ROW(96, SubWithResultType, "Can not return a value in sub-procedure", "子过程不能声明返回类型")                                                        \
    ROW(97, DeclareInsideProcedure, "DLL function should be declared in global module", "自定义函数或过程内部不允许声明动态连接库函数")                    \
    ROW(98, CannotOpenLibrary, "Can not open DLL", "不能打开动态连接库")                                                                                   \
    ROW(99, EntryNotFound, "Can not locate the entry-point in DLL, function name is case sensitive", "在指定的动态连接库库中找不到声明的函数(区分大小写)") \
    ROW(100, TooManyLibraryParameters, "Too many parameters in DLL function", "动态连接库函数参数太多")                                                    \
    ROW(101, ParameterTypeMismatch, "Type mismatched in function parameters", "函数参数类型不匹配")                                                        \
    ROW(102, UndefinedObject, "Undefined object", "未定义对象名")                                                                                          \
    ROW(103, UnknownMember, "Unknown property or method", "未知的属性或方法")                                                                              \
    ROW(104, UnsupportedType, "Unspported data type", "不支持的数据类型")                                                                                  \
    ROW(105, ArgumentCountMismatch, "Count of method's parameters not match", "方法的参数个数不匹配")                                                      \
    ROW(106, MethodCallFailed, "Failed  in invoking method", "方法调用失败")                                                                               \
    ROW(107, MemberNameExpected, "Name of property or method expected", "没有属性名或方法名")                                                              \
    ROW(108, UnknownMethod, "Unknown method", "未知的方法")                                                                                                \
    ROW(109, MethodLeftParenExpected, "Left parentheses expected in invoking method", "方法调用缺少左括号")                                                \
    ROW(110, MethodCommaExpected, "Comma expected in method's parameters list", "方法参数列表缺少逗号")                                                    \
    ROW(111, MethodRightParenExpected, "Right parentheses expected in invoking method", "方法调用缺少右括号")

enum ScriptError : int {
    seNone = 0,
#define SCRIPT_ERROR_NAME(number, name, formText, gridText) se##name = number,
    SCRIPT_ERROR_TABLE(SCRIPT_ERROR_NAME)
#undef SCRIPT_ERROR_NAME
};

// The highest error number.
constexpr int kLastScriptError = seMethodRightParenExpected;
