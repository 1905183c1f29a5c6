// The rules on accounts that the add and the modify dialog, the chart window
// and the cash and bank marks share: the code scheme, the code-field text,
// the exclusions among the auxiliary kinds, the sAssBook letters, the page
// format, the usage tests and the writes of the chart, each write in one
// transaction.
#pragma once

#include "CString.h"
#include "MqCwLocks.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::setting {

// The code structure sGrade: one digit per level, at most six levels. A text
// shorter than 1 or longer than 6 characters gives no levels.
class MX_API CCodeScheme
{
public:
    explicit CCodeScheme(const char* sGrade);
    int Levels() const { return m_nLevels; }
    int Length(int level) const;    // L1..L6, 0 beyond the scheme
    int Boundary(int level) const;  // B1..B6
    // The level whose boundary equals the code's length, 0 when none does.
    int LevelOf(const char* code) const;
    // The first B(k-1) characters of a code of level k >= 2, else empty.
    CString Parent(const char* code) const;
    // The first L1 characters of a code of level >= 2 (a first-level code is
    // its own first-level code); empty without a level.
    CString FirstLevel(const char* code) const;
    // The digits joined by "-" ("4-2-2").
    CString Dashed() const;

private:
    int m_nLengths[6] = {};
    int m_nLevels = 0;
};

// A code text holds the digits 0 to 9 only (the empty text is one too).
MX_API bool IsCodeText(const char* text);

// The four auxiliary kinds' boxes: person, unit, department, project.
struct CAuxBoxes
{
    bool bPerson = false, bUnit = false, bDept = false, bProject = false;
    bool operator==(const CAuxBoxes&) const = default;
};
// Which boxes are enabled for the set ones: person excludes the other three;
// of unit, department and project at most two.
MX_API CAuxBoxes AuxEnabled(const CAuxBoxes& set);

// The sAssBook letters of the auxiliary kinds (AuxKinds.h) as flags.
struct CAssFlags
{
    bool bPerson = false, bUnit = false, bDept = false, bProject = false;
    bool bJournal = false, bBankBook = false;
};
MX_API CAssFlags ParseAssBook(const char* letters);
// Each set letter once, in the kinds' letter order (A, B, C, D, R, E).
MX_API CString AssBookLetters(const CAssFlags& flags);
// The letters of both texts merged (each once, in order): what a sub-account
// of a cash ("R") or bank ("RE") account, or a marked account, carries.
MX_API CString MergeAssBook(const char* letters, const char* extra);
// The label of the auxiliary kinds shown in lists: the name of the book
// whose letters begin the text ("个人往来", ...), empty when none does.
MX_API const char* AuxKindLabel(const char* letters);

// The page-format box's entries (0 empty, 1 金额式 ...) and the one that
// fits the foreign-currency and quantity settings.
MX_API const char* PageFormatText(int index);
MX_API int PageFormatIndex(bool bForeign, bool bQuantity);
// The position of a stored page format from position 1 on; -1 when none.
MX_API int PageFormatFind(const char* text);

// The usage tests: which tables refer to an account, with which message.
enum class UsageTest {
    Delete,        // the account and its sub-accounts, before deleting
    AddParent,     // a leaf parent before a sub-account is added
    Modify,        // the account itself before it is changed
    ModifyParent,  // the new parent before an account moves below it
};
// The message of the first table in which one of the ids occurs (the
// account's code in %s where the message names it); empty when none does.
// A failed query counts as a use: nothing is written on a guess.
MX_API CString FindUsage(UsageTest test, const char* code, const CString& idCondition);
// "( lCodeId = 1 OR lCodeId = 2 )" over the ids of the rows the condition
// on Code reads; empty when there are none.
MX_API CString CodeIdCondition(const char* codeWhere);

// The account that the add dialog writes.
struct CNewAccount
{
    CString sCode, sName, sHelp, sType, sMeasure, sAssBook;
    bool bForeign = false, bQuantity = false, bIoCash = false;
    LONG lExchId = 0;
};
// The checks of OK in the add and the modify dialog, in their order; the
// first that fails gives its message and the control to focus. A question
// (first digit against the class) asks; the caller stops when it is
// declined. The caller holds the chart locks.
enum class AccountForm { Add,
                         Modify };
struct CAccountCheck
{
    CString sText;           // empty: every check passed
    UINT nFocus = 0;         // control to focus (0: none)
    bool bBeep = false;      // the information beep before the box
    bool bQuestion = false;  // OK/Cancel question rather than a refusal
    bool bPlain = false;     // a plain box without icon
};
// modifiedCode, storedHelp and loadedCode are the modify dialog's (empty for
// add); classPos the class box's position (-1 none).
MX_API CAccountCheck CheckAccount(AccountForm form, const CCodeScheme& scheme, const CNewAccount& account,
                                  int classPos, const char* modifiedCode = "", const char* storedHelp = "",
                                  const char* loadedCode = "");

// Writes a new account of level >= 1 in one transaction: the parent's
// bEnd 0 and the new row, with the class-wide fields, cash and bank marks
// and letters of its first-level account. 0 on success; else the failure
// text in error and nothing written.
MX_API int AddAccount(const CCodeScheme& scheme, const CNewAccount& account, CString& error);

// Rewrites an account under a new code in one transaction: the old parent
// becomes a leaf when the account was its only child, the new parent a
// non-leaf, the row gets the values. 0 on success.
MX_API int ModifyAccount(const CCodeScheme& scheme, const char* oldCode, const CNewAccount& account,
                         CString& error);

// Deletes a leaf account and makes its parent a leaf when it was the only
// child, in one transaction. The refusals come first: the message (and the
// icon in nIcon) when refused, empty when deleted; error holds a failed
// write's text.
MX_API CString DeleteAccount(const CCodeScheme& scheme, const char* code, UINT& nIcon, CString& error);

// Marks the cash and the bank account with their sub-accounts in one
// transaction: every mark cleared, then bCash with "R" and bBank with "RE"
// merged into the letters they have. 0 on success.
MX_API int MarkCashBank(const char* cashCode, const char* bankCode, CString& error);

// The locks every change of the chart takes, in the one lock order: the
// reference table Code exclusive, then the balance and voucher tables
// shared. Held() is false when a lock was refused; nothing may be written.
class MX_API CChartLock : public CMqCwLocks
{
public:
    CChartLock();

    static const char* SharedTables();
};

}  // namespace mx::setting
