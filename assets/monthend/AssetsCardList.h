// The card list's writes and its lock rule: whether a card may still be
// deleted, the deletion of a card with its depreciation record, totals and
// addition voucher, and the undoing of the month's depreciation of chosen
// cards; each write one checked transaction that re-checks its rules under
// the lock of the tables it writes, so a stale selection changes nothing.
#pragma once

#include <vector>

#include "CString.h"

namespace assets {

inline constexpr char kCardDepreciated[] = "已经计提折旧，不能删除！";
inline constexpr char kUndoClosed[] = "本月已经结账，不能撤销计提折旧！";
inline constexpr char kUndoMadeVoucher[] = "本月存在折旧凭证，不能撤销计提折旧！";

// A card can no longer be deleted unless the month m is open, its newest
// version is its unchanged entry (an original card or an addition) of month
// m, it has no depreciation in months m down to 1 and, for an addition, no
// ledger voucher was made in month m from an asset voucher of the card. A
// card that cannot be read, or a failing read, is locked.
bool IsCardLocked(const CString& cardNum, int m);

// Deletes every version of the card, its depreciation record, its share of
// the month's totals and its addition voucher; refused with
// kCardDepreciated when the card is locked by then. false with the reason
// when nothing was stored.
bool DeleteListedCard(const CString& cardNum, int m, CString& error);

// Undoes month m's depreciation of the cards: the slot goes back to the
// prior figures and the card's free depreciation vouchers of the month go;
// cards without depreciation in m are passed over. Refused in a closed
// month or when a depreciation voucher of the month was made. undone counts
// the cards changed; false with the reason when nothing was stored.
bool UndoDepreciation(const std::vector<CString>& cardNums, int m, int& undone, CString& error);
// Why month m's depreciation cannot be undone now (kUndoClosed,
// kUndoMadeVoucher, a failed read), empty when it can: the question before
// the undo, which checks again.
CString UndoDepreciationRefusal(int m);

}  // namespace assets
