// Bank payroll (银行代发): the banks of the wage set (GzBankName), the
// per-bank, per-month templates of the bank file's columns (GzBankSet), the
// bank table built from a template and the month's wage data, the
// re-binding of templates to the current wage items, and the writes of the
// bank name and template dialogs. No window code.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

// Where a column reads its per-person value. sTable/sRecorder of a template
// row pass this allow-list before they name anything in SQL: GzData with
// sAccounts or F_<integer>, GzPerson with sPersonId or sPersonName (blanks
// around the column name allowed, as the template dialog stores " F_%d ");
// both empty is a constant column; anything else is Invalid.
enum class EGzBankSource { Constant,
                           Account,
                           PersonId,
                           PersonName,
                           Item,
                           Invalid };
EGzBankSource GzParseBankSource(const char* lpszTable, const char* lpszRecorder, LONG& itemId);

// One template row (a column of the bank file).
struct GzBankColumn
{
    CString sName;
    int iType = 1;  // 0 数字型, 1 字符型
    int iLength = 0;
    int iDotNum = 0;
    BOOL bSingle = FALSE;
    CString sContent, sTable, sRecorder;
};

// The contents the template dialog offers besides the wage item names.
extern const char kGzBankPersonId[];    // "人员编号"
extern const char kGzBankPersonName[];  // "人员姓名"
extern const char kGzBankAccount[];     // "帐号"
extern const char kGzBankRowNumber[];   // "行"

// Exact decimal amounts in millionths: a value text ("1234.5", "-0.0100")
// read without rounding (digits beyond the sixth decimal cut); FALSE for
// anything but a plain decimal number.
BOOL GzParseMicros(const char* lpszText, long long& micros);
// Millionths as the shortest plain decimal text ("1234.5", "1500").
CString GzMicrosText(long long micros);
// The bank file's decimals rule for d >= 1: a text without "." gets "." and
// d zeros; with ".", at most d digits after it are kept (cut, not rounded)
// and one "0" is appended when fewer than d followed (12.5 -> 12.50, 12.345
// -> 12.34, 1200 -> 1200.00).
CString GzBankDecimals(const char* lpszValue, int d);
// The running number p of a "行" column, left-padded with "0" to iLength.
CString GzBankRowNumber(int p, int iLength);

// The bank table: captions, the columns that are wage items (the grid's
// amount type), those written as numbers (an item with 0 decimals), and
// the rows in the order shown, the total row included.
struct GzBankTable
{
    std::vector<CString> captions;
    std::vector<bool> items, numbers;
    std::vector<std::vector<CString>> rows;
    int totalRow = -1;
    int persons = 0;
};

enum EGzBankBuild {
    kGzBankBuilt,
    kGzBankNoTemplate,  // the bank has no template rows in the month
    kGzBankNoPersons,   // the month has no person who is paid
    kGzBankFailed,      // a read failed
    kGzBankRefused,     // a column cannot be read; refusal holds the message
};

// Builds the table of bank bankId for month (the wage set's data of the
// business year): one ordered query of the month's persons not stopped
// (data rows joined with GzPerson, by lPersonId) gives every column; item
// cells follow the decimals rule, totals are exact sums; with the total row
// last the person rows are sorted by the first column first (numbers by
// value, texts by their bytes) and the total row appended after them. A
// wage item column whose item is gone or has another name than the
// column's content, and a column whose source is not on the allow-list,
// refuse the build.
EGzBankBuild GzBuildBankTable(LONG bankId, int month, BOOL bTotalFirst, GzBankTable& table, CString& refusal);

// The bank file as its template lays it out, for the text format: one line
// per row of the table in the order shown (the total row where it stands),
// no header line; each column a field of its template length (总长度), a text
// column (字符型) left-aligned and padded with blanks on the right, a number
// column (数字型) right-aligned and padded on the left; a column of length 0
// holds its value as it is. Lines end with CR LF. A value longer than its
// field is never cut: FALSE, and error names the row, the column and the
// length.
BOOL GzBankFixedText(const GzBankTable& table, const std::vector<GzBankColumn>& columns, std::string& out,
                     CString& error);

// Re-binds every template row of the wage set's operating month to the
// current wage items: a row whose content is an item's name (and is not of
// the text type) reads that item. A row whose content names no item is left
// as it is, so that the build refuses it instead of showing the old name.
// One transaction; FALSE when it failed.
BOOL SyncBankTemplates();

// The wage set's operating month is month m of the business year.
BOOL GzIsBankOperatingMonth(int month);

struct GzBankInfo
{
    LONG lBankId = -1;
    CString sName;
    BOOL bUse = FALSE;
};
// The wage set's banks in table order; FALSE when they cannot be read.
BOOL GzReadBanks(std::vector<GzBankInfo>& banks);
// The bank in use; FALSE when none is or the read fails.
BOOL GzReadBankInUse(GzBankInfo& bank);
// The template rows of a bank and month in column order.
BOOL GzReadBankTemplate(LONG bankId, int month, std::vector<GzBankColumn>& columns);
// The six default rows (单位编号, 序号, 姓名, 帐号, 金额, 录入日期): 序号 the
// row number in 5, 姓名 the name in 20, 帐号 the account in the wage set's
// account length (texts), 金额 the net pay (item 12) in 12 with 2 decimals;
// 单位编号 and 录入日期 with their cells empty, the bank's own texts.
std::vector<GzBankColumn> GzDefaultBankColumns();

// The bank name limit of its 50-byte field.
constexpr int kGzBankNameBytes = 50;
// Adds a bank (not in use): the checks of the bank name dialog, a message
// in error when refused. The new id in bankId.
BOOL GzAddBank(const char* lpszName, LONG& bankId, CString& error);
// Deletes a bank that is not in use with its templates of every month, in
// one transaction.
BOOL GzDeleteBank(LONG bankId, CString& error);

// A refusal of a template row: its message and the cell to go to.
struct GzBankProblem
{
    int row = -1, col = -1;
    CString message;
};
// Limits of the template dialog: names, contents, lengths and decimals.
constexpr int kGzBankColumnNameBytes = 20;
constexpr int kGzBankContentBytes = 250;
// The source of a row from its content: a wage item's name reads the item,
// 人员编号, 人员姓名 and 帐号 their fields, anything else is constant.
void GzBindBankColumn(GzBankColumn& column);
// Checks the rows as the template dialog's confirmation does (empty cells,
// limits, the lengths the wage set demands, every person's value fitting
// the length); FALSE with the first problem, or with the problem's message
// empty when a read failed.
BOOL GzCheckBankTemplate(const std::vector<GzBankColumn>& columns, int month, GzBankProblem& problem);
// The template dialog's confirmation in one transaction: bankId becomes the
// bank in use and, when bStore, the bank's rows of month are replaced by
// the columns (bound by their content, in order, with new ids).
BOOL GzSaveBankTemplate(LONG bankId, int month, BOOL bStore, const std::vector<GzBankColumn>& columns,
                        CString& error);
