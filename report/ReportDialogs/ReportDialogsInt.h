// What the report dialogs share: the math dialogs' rows, the account marks
// of the account reference, and the reads through g_pReportDB.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

namespace reportdlg {

// A one-parameter math dialog: its template, name, caption, result format,
// the template's fixed texts and its field label.
struct CMathRow
{
    UINT nIDD;
    const char* pszName;
    const char* pszCaption;
    const char* pszResult;
    const char* pszTexts[3];
    const char* pszLabel;
};
const std::vector<CMathRow>& MathRows();

// A mark of the account reference: its static, label and the auxiliary
// letter that sets it (0: set by the quantity unit or the currency).
struct CAuxMark
{
    int nId;
    const char* pszLabel;
    char chLetter;
};
const std::vector<CAuxMark>& AccountMarks();

// The rows of a query on g_pReportDB as texts ("" for NULL); false when no
// database is open or the query failed.
bool ReadRows(const CString& sql, std::vector<std::vector<std::string>>& rows);

// Registers the dialogs' templates once; every dialog's constructor calls
// it, so a program that links a dialog links its template.
void EnsureTemplates();

}  // namespace reportdlg
