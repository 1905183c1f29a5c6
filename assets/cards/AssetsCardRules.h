// The card form's rules, shared by the card entry and the card window: the
// check of each cell as a row of one table (cell, existence query, message,
// follow-up), the derivations of the monthly figures (the one derivation of
// AssetsDepr.h), the required cells of a save and their conversion into the
// card a save writes. The rules work on the cells through ICardCells, so
// the windows and the tests drive the same code.
#pragma once

#include <functional>

#include "AssetsCardSave.h"
#include "CString.h"

namespace assets {

// The cells of a card form, by name.
class ICardCells
{
public:
    virtual ~ICardCells() = default;
    virtual CString Get(const char* cell) = 0;
    virtual void Set(const char* cell, const CString& text) = 0;
};

// What the rules need of the window.
struct CCardContext
{
    ICardCells& cells;
    bool addition = false;     // an asset added in the login month (else in use before)
    bool autoAssetNum = true;  // asset numbers are built by the program
    int assetNumLength = 5;    // the most characters of a typed asset number
    int y = 0, m = 0, d = 0;   // the login date
    CString exceptCard;        // the card being rewritten (its own asset number is no clash)
    std::function<void()> refreshAssetNumber;
};

// The verdict of a check: the message to show (empty: none) and whether
// the focus goes back to the cell.
struct CCellVerdict
{
    bool ok = true;
    CString message;
    bool focus = false;
};

// The check of the cell left (or filled by a picker) and what follows it.
CCellVerdict CheckCardCell(CCardContext& c, const char* cell);

// The asset number of a card number by the numbering pattern (0 type +
// number, 1 department + number, 2 type + department + number, 3
// department + type + number).
CString BuildAssetNumber(int pattern, const CString& typeNum, const CString& deptCode, const CString& cardNum);

// The monthly figures of the cells (rate, amount, accumulated and net
// value for the months in use before the login month).
void ComputeMonthlyFigures(CCardContext& c);

// The cells of a save in order with their messages; the first empty one
// (or a life of 0 months) refuses. On success in holds the card; a failed
// lookup of a name gives an empty id, which the checks normally prevent.
bool ReadCardInput(CCardContext& c, CCardInput& in, CString& message, CString& focus);

// The account picker's text "name(code)" as the cell's "code,name": the
// code between the last "(" and the final ")".
CString AccountCellText(const CString& picked);

}  // namespace assets
