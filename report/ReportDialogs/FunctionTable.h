// The function wizard's table: four categories of functions, each row with
// its name, short description, format and long description, and the
// argument dialog that builds its text.
#pragma once

// Which dialog builds a row's text.
enum class EArgDialog {
    Account,   // CAccountFunctionDlg
    CashFlow,  // CCashFlowFunctionDlg
    Math,      // CMathFunctionDlg of the row
    Round,     // CRoundFunctionDlg
    Stat,      // CStatFunctionDlg
    None       // the name and "()" at once
};

struct CFunctionRow
{
    const char* pszName;
    const char* pszShort;
    const char* pszFormat;
    const char* pszLong;
    EArgDialog dialog;
};

struct CFunctionCategory
{
    const char* pszName;
    const CFunctionRow* pRows;
    int nRows;
};

// "财务函数", "数学函数", "统计函数", "日期时间函数" in this order.
const CFunctionCategory* FunctionCategories(int& nCount);
