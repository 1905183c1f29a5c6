// Wage set templates: Template.ini in the installation folder names the
// templates ([TEMPLATE] TEMPLATETOTAL, comma-separated) and gives each its
// parameters (IS_KL, KL_VAL, IS_KS, IS_YHDF, YHZH_LEN, YGZH_LEN) and rows
// for six tables (GZ_ITEM, BANK_NAME, BANK_SET, GZ_FORMULA, DEPT,
// PERSON_TYPE: rows separated by ';' or '\', each the SQL literals of one
// row in the table's column order, lAccountId first; Account_Id, Month and
// DATE stand for the new wage set's id, the business month and its first
// day). Rows are parsed into typed values by the table's description and
// the statements are built with the quoting helper: a row that does not fit
// refuses the template, naming its key and row.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// The installation folder's Template.ini.
CString GetTemplateIniPath();
// The template names, appended (a trailing comma gives an empty name);
// FALSE when TEMPLATETOTAL is missing or empty.
BOOL ReadTemplateList(const char* lpszIni, std::vector<CString>& names);

struct GzTemplateParams
{
    BOOL bKoul = FALSE;     // IS_KL
    LONG lKouVal = 1;       // KL_VAL
    BOOL bKous = TRUE;      // IS_KS
    BOOL bBank = TRUE;      // IS_YHDF
    LONG lAccountLen = 12;  // YHZH_LEN
    LONG lPersonLen = 10;   // YGZH_LEN
};
GzTemplateParams ReadTemplateParams(const char* lpszIni, const char* lpszTemplate);

// What the statements of a template are made for.
struct GzTemplateTarget
{
    LONG lWageSet = 0;
    int nYear = 0, nMonth = 0;
    CString sDataTable;    // "GzData<id>"
    LONG lFirstOrder = 0;  // the display order (lId and lOrder) of the first template item
};

// The statements of one data key (a GZ_ITEM row brings its column and its
// display order row after it), appended; FALSE with error naming the key
// and the row that does not fit. An absent or empty key adds nothing.
BOOL BuildTemplateInserts(const char* lpszIni, const char* lpszTemplate, const char* lpszKey, const char* lpszTable,
                          const GzTemplateTarget& target, std::vector<CString>& statements, CString& error);
// All six keys in their order: GZ_ITEM, BANK_NAME, BANK_SET, GZ_FORMULA,
// DEPT, PERSON_TYPE.
BOOL BuildTemplateStatements(const char* lpszIni, const char* lpszTemplate, const GzTemplateTarget& target,
                             std::vector<CString>& statements, CString& error);

// The rows of a data value: cut at ';' and '\' (at character starts, so the
// trail byte of a Chinese character is no separator), empty rows skipped.
std::vector<CString> SplitTemplateRows(const char* lpszValue);
// The literals of a row: cut at commas outside quoted texts.
std::vector<CString> SplitTemplateValues(const char* lpszRow);
