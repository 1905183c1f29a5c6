// The additional person information fields of the open wage set and the
// rules of their values, apart from their windows. A field is a row of
// GzPsnAssProp with its value column M_<lId> in GzPsnAssMsg; every change is
// one transaction under the locks of both tables: an added field gets its
// column first (when no wage set made it yet) and its row after it, a
// deleted field's column is emptied for the wage set, so that a field that
// later takes the same id starts empty.
#pragma once

#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// The kinds of a field.
enum : int { kGzInfoChoice = 1,
             kGzInfoText = 2,
             kGzInfoNumber = 3 };
// "可选框", "字符框", "数字框"; -1 / "" for anything else.
int GzInfoKindOf(const char* lpszText);
const char* GzInfoKindText(int nKind);

struct GzInfoField
{
    LONG lId = 0;
    CString sName;
    int nKind = kGzInfoNumber;
    LONG lOrder = 0, lLen = 0;
    CString sContent;
};
// The fields in lorder; FALSE when unread.
BOOL GzReadInfoFields(std::vector<GzInfoField>& fields);

// "" when the name may be the field's (selfId: the field renamed, -1 a new
// one), else the refusal: empty, blanks only, another field's name, a wage
// item's name, 部门 or 人员类别, a number.
CString GzCheckInfoName(const char* lpszName, LONG selfId);

// Adds the field (name checked again); lId := 1 + the wage set's greatest.
// "" or the refusal (kGzTablesBusy for the lock).
CString GzAddInfoField(GzInfoField& field);
CString GzRenameInfoField(LONG lId, const char* lpszName);
CString GzSetInfoRules(LONG lId, int nKind, LONG lLen, const char* lpszContent);
// Refused ("本名称正在使用，不能删除!") while a month up to the business month
// holds a value; the row, the wage set's values of its column and the
// positions of the later fields in one transaction.
CString GzDeleteInfoField(LONG lId);
// Swaps the positions of the field and its neighbour above (or below).
CString GzMoveInfoField(LONG lId, bool bUp);

// The value rules editor's results. A choice: the values joined by ";"
// ("" or "项目太多!" when the text with its separators passes 100 bytes).
CString GzChoiceRules(const std::vector<CString>& values, CString& rules);
// A range: "min;max" when both are given, "" otherwise; refused when the
// maximum (an empty one counting 0) lies below the minimum.
CString GzRangeRules(const CString& minimum, const CString& maximum, CString& rules);
// A text: the trimmed characters, at most nLength bytes.
CString GzTextRules(int nLength, const CString& characters, CString& rules);
// A stored range read back: both texts empty unless each is of
// "0123456789.-".
void GzSplitRangeRules(const char* lpszContent, CString& minimum, CString& maximum);
// Whether the text an edit would show after a key is acceptable: a length
// 0 to 20; a range bound within +-2147483647 with at most one "." and a "-"
// only first.
bool GzAcceptLengthText(const CString& text);
bool GzAcceptRangeText(const CString& text);
