// The fixed-asset records: a card version (AS_Cards), the depreciation record
// of an asset for the year (AS_DeprTransactions), a change sheet
// (AS_Vouchers) and a total of a department, type and month (AS_Total). Each
// is a plain value with its members in column order; loads read by position
// and a NULL cell leaves its member (the change sheet clears it); writes run
// inside the caller's transaction and answer whether they were stored.
#pragma once

#include <vector>

#include "AssetsRow.h"
#include "CString.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CMqCwTrans;

// Operation types of a card version (iOptType): 0-8 the change kinds, then
// the entry of an asset in use, an addition and a reduction.
enum : LONG {
    kOptOriginal = 9,
    kOptAddition = 10,
    kOptReduction = 11,
};

class CAssetsCard
{
public:
    LONG sCardID = -1;
    CString sCardNum, sAssetNum, sAssetName;
    LONG lOptID = 0, iOptType = 0, iNewType = 0;
    CString sZWVoucherType, sZWVoucherNum, sDeptNum, sTypeNum, sOrgID, sOrgAddID, sOrgDisposeID, sDisposeReason,
        sStatusID, sDeprMethodID, sCurrency, sDeprSubjectNum, sDeprSubjectName, sProjectNum, sProjectName, sStyle;
    double dblBuildArea = 0;
    LONG lBuildNum = 0, lMachinNum = 0;
    double dblMachinW = 0;
    CString sSite;
    LONG lLife = 1;
    CString dStartdate, dInputDate, dTransDate, dDisposeDate;
    LONG iInputPeriod = 0, iTransPeriod = 0, iDisposePeriod = 0;
    double dblFCValue = 0, dblExchangeRate = 0;
    CString sOperator, sDisposer;
    double dblNetValueAct = 0;
    LONG lDeprMonthsAct = 0;
    double dblCanWorkAct = 0, dblLegacy = 0;
    CString sVoucherNum, sEvaluateNum;
    double dblValue = 0, dblDecDeprT = 0, dblDecDepr = 0, dblDecDeprRate = 0;
    LONG lDecDeprMonths = 0;
    double dblDecWorkT = 0, dblDecPerDepr = 0, dblBV = 0, dblBVRate = 0, dblCanWork = 0, dblPerDepr = 0;
    LONG lUsedMonths = 0;
    CString sWorkUnit;
    double dblTransInDeprTCard = 0, dblTransOutDeprTCard = 0;
    LONG iVouchsNextMonthAct = 0;
    CString sTransTypeNum, sTransDepteNum, sLockedBy;

    // The 65 columns of AS_Cards in table order.
    assets::CColumns Columns();

    // The version of that id (sCardID is set first, found or not); 1 when
    // found.
    int LoadById(LONG id);
    // The newest version of a card number or of an asset number; 0 without
    // touching the record when there is none.
    int LoadByCardNum(const CString& cardNum);
    int LoadLatest(const CString& assetNum);
    // The entry version of a card (its lowest sCardID).
    int LoadEntry(const CString& cardNum);
    // The version valid at a period: the newest made by entry in that month
    // or before, or by a change or reduction in that month or before.
    int LoadAtPeriod(const CString& assetNum, int period);
    // The version a change sheet made.
    int LoadByVoucher(const CString& cardNum, const CString& sheetNum);
    // The newest version of a card number read inside a transaction (the
    // saves re-read under their lock); false when there is none.
    bool LoadNewest(CMqCwTrans& t, const CString& cardNum);

    // A new version (every column but sCardID); the engine's id is read
    // back into sCardID.
    bool Insert(CMqCwTrans& t);
    // Rewrites the version of sCardID in place.
    bool Update(CMqCwTrans& t);

    // A version's period: the month of its change, else of its entry.
    int Period() const { return iTransPeriod != 0 ? iTransPeriod : iInputPeriod; }
};

class CAssetsDeprTransaction
{
public:
    enum Key { kByCard,
               kByAsset };
    static constexpr int kSlots = 13;

    CString sCardNum, sDeprAssetNum;
    LONG iInputPeriod = 0;
    double dblInputValue = 0, dblMonthValue = 0, dblPeriodValue = 0, dblInputDeprTotal = 0, dblMonthDeprTotal = 0,
           dblPeriodDeprTotal = 0, dblInputBV = 0, dblMonthBV = 0, dblInputBVRate = 0, dblMonthBVRate = 0,
           dblInputCanWork = 0, dblInputWorkTotal = 0;
    LONG lInputLife = 0, lInputDeprMonths = 0;
    CString sMonthStatusID;
    double dblDepr[kSlots] = {}, dblDeprRate[kSlots] = {}, dblDeprT[kSlots] = {};
    LONG lDeprMonths[kSlots] = {}, lUsedMonths[kSlots] = {};
    double dblMonthValues[kSlots] = {};  // dblMonthValue0 .. dblMonthValue12
    double dblThisMonthValue = 0, dblThisMonthDepr = 0, dblThisMonthDeprT = 0, dblDeprThisYear = 0;
    CString sLockedBy;

    // The 101 columns of AS_DeprTransactions in table order.
    assets::CColumns Columns();

    // The first row of that card or asset number (the value bound as a
    // quoted literal); dblDepr1 is rounded to the cent as it is read. 1
    // when found.
    int Load(Key key, const CString& value);
    // The same inside a transaction; false when there is none.
    bool Load(CMqCwTrans& t, Key key, const CString& value);
    bool Insert(CMqCwTrans& t);
    // Sets every column of the rows of that key from the members.
    bool Save(CMqCwTrans& t, Key key, const CString& value);
    // The records of the cards (each as Load reads it) in one read, appended
    // to out in the engine's order; false when the read failed.
    static bool LoadCards(CMqCwTrans& t, const std::vector<CString>& cardNums,
                          std::vector<CAssetsDeprTransaction>& out);
    // Save of each record by its card, in a constant number of statements:
    // the rows go into a temporary table a few hundred per INSERT, then one
    // UPDATE joins them to the records by card number.
    static bool SaveAll(CMqCwTrans& t, std::vector<CAssetsDeprTransaction>& records);
    bool Update(CMqCwTrans& t, Key key, const CString& value) { return Save(t, key, value); }

    // Month slots 0-12; other slots are ignored by the setters and read 0.
    void SetDepr(int m, double v);
    double GetDepr(int m) const;
    void SetDeprRate(int m, double v);
    void SetDeprTotal(int m, double v);
    // Slot 1 stands for the year's opening (slot 0) until it holds a total.
    double GetDeprTotal(int m) const;
    void SetDeprMonths(int m, LONG v);
    LONG GetDeprMonths(int m) const;
    void SetUsedMonths(int m, LONG v);
    void SetMonthValue(int m, double v);

private:
    static bool Slot(int m) { return m >= 0 && m < kSlots; }
    static std::string Where(Key key, const CString& value);
};

// Months depreciated before month m: the first non-zero count of the slots
// m-1 down to 0, else the months at entry.
LONG GetDeprMonthsBefore(const CAssetsDeprTransaction& d, int m);

class CAssetsChangeVoucher
{
public:
    CString sNum, sCardNum;
    LONG lOptID = 0;
    CString sZWVoucherType, sZWVoucherNum;
    LONG lPreOptID = 0, iVoucherType = 0;
    CString sItemID, sVoucherName, sVoucherEngName, sBeforeVoucher, sAfterVoucher, memReason;
    COleDateTime dTransdate;
    LONG iTransPeriod = 0;
    CString sOperatorVou, sCurrencyVou;
    double dblExchangeRateVou = 0;
    CString sSiteAfter, sLockedBy;

    CAssetsChangeVoucher() { Reset(); }
    void Reset();
    assets::CColumns Columns();
    // Every member from the sheet's row (NULL: empty, 0, 1900-01-01).
    BOOL Load(const CString& sheetNum);
    bool Insert(CMqCwTrans& t);
};

class CAssetsTotal
{
public:
    CString sDeptNum, sTypeNum;
    LONG iPeriod = 0, lMonthCount = 0, lCount = 0;
    double dblYearValue = 0, dblYearDeprTotal = 0, dblLastAccrualValue = 0, dblLastDepr = 0, dblLastAddValue = 0,
           dblLastDecValue = 0, dblLastWork = 0, dblLastWorkTotal = 0, dblWork = 0, dblWorkT = 0, dblMonthValue = 0,
           dblValue = 0, dblMonthDeprTotal = 0, dblDeprTotal = 0, dblAddValue = 0, dblDecValue = 0,
           dblTransInDeprTotal = 0, dblTransOutDeprTotal = 0, dblAccrualValue = 0, dblDepr = 0;

    assets::CColumns Columns();
    // Keeps the keys and reads the row's figures in the transaction; the
    // figures stay as they were without a row.
    bool Load(CMqCwTrans& t, const CString& dept, const CString& type, int period);
    // Replaces the row of the keys by the record.
    bool Save(CMqCwTrans& t);
    // A card's value and accumulated depreciation brought in (sign 1) or
    // taken out (sign -1) of the row of its department, type and month.
    static bool Apply(CMqCwTrans& t, const CString& dept, const CString& type, int period, int sign, double value,
                      double deprTotal);
};
