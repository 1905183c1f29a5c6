// The formula language's function and display names, one table per family,
// indexed by term kind; the formula wizard lists them and the parser looks
// function names up in them.
#include "Formula.h"

const char* const g_lpFunctionName[FORMULA_KINDS] = {"QM()", "QC()", "QC()", "JE()", "JE()", "FS()",
                                                     "FS()", "FS()", "FS()", "JG()", "CE()", ""};
const char* const g_lpForeignFunctionName[FORMULA_KINDS] = {"WQM()", "WQC()", "WQC()", "WJE()", "WJE()", "WFS()",
                                                            "WFS()", "WFS()", "WFS()", "JG()", "CE()", ""};
const char* const g_lpNumberFunctionName[FORMULA_KINDS] = {"SQM()", "SQC()", "SQC()", "SJE()", "SJE()", "SFS()",
                                                           "SFS()", "SFS()", "SFS()", "JG()", "CE()", ""};

const char* const g_lpFormulaName[FORMULA_KINDS] = {
    "月末余额", "年初余额", "月初余额", "年净发生额", "月净发生额", "月借方发生额",
    "月贷方发生额", "年累计借方发生额", "年累计贷方发生额", "取对方科目计算结果", "借贷平衡差额", "常数"};
const char* const g_lpForeignFormulaName[FORMULA_KINDS] = {
    "外币月末余额", "外币年初余额", "外币月初余额", "外币年净发生额",
    "外币月净发生额", "外币月借方发生额", "外币月贷方发生额", "外币年累计借方发生额",
    "外币年累计贷方发生额", "取对方科目计算结果", "借贷平衡差额", "常数"};
const char* const g_lpNumberFormulaName[FORMULA_KINDS] = {
    "数量月末余额", "数量年初余额", "数量月初余额", "数量年净发生额",
    "数量月净发生额", "数量月借方发生额", "数量月贷方发生额", "数量年累计借方发生额",
    "数量年累计贷方发生额", "取对方科目计算结果", "借贷平衡差额", "常数"};
