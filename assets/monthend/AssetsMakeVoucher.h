// Voucher making from asset vouchers: the free asset vouchers of the login
// month as selection rows (one per debit line), the merge keys by summary as
// a table, the groups the chosen rows make (a voucher's later row joins the
// group of its first, so an asset voucher goes into one ledger voucher
// only), the lines of a group with their accounts, and the making of one
// group's ledger voucher in the voucher module's entry window: the accounts
// saved (a non-leaf account stops), an empty account stops, and the asset
// vouchers marked made in one checked transaction only when the entry
// window's current voucher is stored with sFlag 'AS', and only those still
// free.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"

class CWnd;

namespace assets {

inline constexpr char kNotLeafAccount[] = "该科目不是末级科目，不能进行制单！";
inline constexpr char kEmptyAccount[] = "科目不能为空！";
inline constexpr char kMakeCaption[] = "翎澈固定资产管理软件";

// A row of the selection page.
struct CMakeRow
{
    CString date, digest;  // "%Y-%m-%d", the line's summary
    double amount = 0;
    LONG tieId = 0;
    bool chosen = false;
    CString key;  // the merge key, may be empty
};

// The merge key of a summary ("zczj", "zcjs", "zjjt"); empty for the change
// sheets' summaries, which always make vouchers of their own.
CString MergeKey(const CString& digest);

// The free asset vouchers of month m, one row per debit line in voucher
// order; false when the read failed.
bool LoadMakeRows(int m, std::vector<CMakeRow>& rows);

// What a typed merge key keeps: digits and "-", the first "." (a second is
// dropped), at most 14 characters; anything else is dropped.
CString FilterMergeKey(const CString& typed);

// "全选", "全消" and "按类别合并" on the rows.
void ChooseAll(std::vector<CMakeRow>& rows);
void ChooseNone(std::vector<CMakeRow>& rows);
void MergeByKind(std::vector<CMakeRow>& rows, bool on);

struct CMakeGroup
{
    CString key;
    std::vector<LONG> ties;  // each asset voucher once, in row order
};
// The groups of the chosen rows: a row of a voucher already grouped joins
// that group; else a row with a key joins the first group of that key; else
// it starts a group.
std::vector<CMakeGroup> BuildGroups(const std::vector<CMakeRow>& rows);

// A line of a group (the account page).
struct CMakeLine
{
    LONG lineId = 0;
    CString date, digest;
    bool debit = false;
    double amount = 0;
    CString code;  // the account code, editable
};
bool LoadGroupLines(const CMakeGroup& g, int m, std::vector<CMakeLine>& lines);

// Stores the lines' accounts in one transaction: an empty or unknown code
// is passed over; a non-leaf account stops at its row (badRow, from 0) with
// kNotLeafAccount, the rows before it saved. false with the reason. A
// stored account is also kept where the line's writer reads it (the
// parameters' default asset or accumulated-depreciation account, the card's
// increase or decrease method, its department's depreciation account) when
// that place has none, so the next months' vouchers come with it.
bool SaveLineAccounts(const std::vector<CMakeLine>& lines, int& badRow, CString& error);

// Makes the group's ledger voucher: the accounts saved, every line with an
// account, every asset voucher of the group still free; then the entry
// window in its generation mode over the group's header and lines. OK with
// the window's current voucher stored as an 'AS' voucher marks the group's
// free asset vouchers with its lTieId. 1 made, 0 the window ended without a
// voucher, -1 refused or failed (error says why; badRow the line of a
// non-leaf account, else -1).
int MakeGroupVoucher(CWnd* pParent, const CMakeGroup& g, int m, const std::vector<CMakeLine>& lines, int& badRow,
                     CString& error);

}  // namespace assets
