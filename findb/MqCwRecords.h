// Record structs of the finance data model: one field per column, in the
// column order of the table. Written by scripts/gen-findb-tables.py from
// MqCwTables.def; edit the description file, not this one.
#pragma once

#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

// A table with no column besides its id.
struct __________Info {
    LONG lId;
};

// Some names differ in their prefix alone: lSysValue is a LONG and nSysValue a SHORT, bySysFlag a
// BYTE and bSysFlag a SHORT. Check the prefix when copying between them.
struct ___SysLogInfo {
    LONG lId;
    LONG lSysValue;
    char sSysText1[33];
    DATE dtSysTime;
    SHORT nSysValue;
    BYTE bySysFlag;
    char sSysText2[33];
    SHORT bSysFlag;
};

struct __AgesInfo {
    LONG lId;
    BYTE byType;
    SHORT nNumber;
    LONG lLength;
};

struct __BankCodeInfo {
    LONG lId;
    LONG lCodeId;
    SHORT bStmDebit;
};

struct __BankEndCodeInfo {
    LONG lId;
    LONG lCodeId;
    DATE dtEnd;
};

// The numbers in these field names do not count lId: lCol1 is the second column. __CertifMainInfo,
// __CertifSubInfo, __NoteInfo and __SubjectCtrlsInfo number the same way, but _CodeInfo counts
// lId, so its sCol6 is the sixth column.
struct __CertifCtrlsInfo {
    LONG lId;
    LONG lCol1;
    char sCol2[33];
    BYTE byCol3;
};

struct __CertifMainInfo {
    LONG lId;
    LONG lCol1;
    BYTE byCol2;
    DATE dtCol3;
    SHORT nCol4;
    char sCol5[3];
    char sCol6[3];
    char sCol7[17];
    char sCol8[11];
    SHORT bCol9;
};

struct __CertifSubInfo {
    LONG lId;
    LONG lCol1;
    SHORT nCol2;
    char sCol3[6];
    char sCol4[16];
    char sCol5[21];
    SHORT bCol6;
    // CURRENCY is a 64-bit integer scaled by 10,000, so 12.34 is held as 123400 and sums stay
    // exact to four decimals, unlike the double fields below.
    CURRENCY mCol7;
    char sCol8[31];
    DATE dtCol9;
    char sCol10[3];
    LONG lCol11;
    char sCol12[21];
    LONG lCol13;
    char sCol14[9];
    LONG lCol15;
    char sCol16[41];
    LONG lCol17;
    char sCol18[21];
    char sCol19[11];
    char sCol20[9];
    double dCol21;
    double dCol22;
    CURRENCY mCol23;
};

struct __DigestInfo {
    LONG lId;
    // Takes 32 bytes and the terminator, two more than the sDigest[31] of the _RegSubInfo,
    // _AutoSubInfo and _FreqSubInfo rows. A full 32-byte text must be cut to 30 before it goes
    // there.
    char sDigest[33];
    char sText[65];
    LONG lCodeId;
};

struct __LogInfo {
    LONG lId;
    LONG lLogValue;
    BYTE byLogFlag;
    char sLogText[33];
    // DATE is a double counting days from 30 December 1899, with the time of day as the fraction:
    // 1.5 is noon on 31 December 1899. A zeroed field is therefore a real date and not an empty
    // one.
    DATE dtLogTime1;
    DATE dtLogTime2;
};

struct __NoteInfo {
    LONG lId;
    LONG lCol1;
    char sCol2[65];
    DATE dtCol3;
    LONG lCol4;
    SHORT bCol5;
    SHORT nCol6;
};

struct __SortInfo {
    LONG lId;
    char sSortText1[3];
    char sSortText2[21];
};

struct __SubjectCtrlsInfo {
    LONG lId;
    LONG lCol1;
    BYTE byCol2;
    char sCol3[33];
};

struct __UserAccInfo {
    LONG lId;
    LONG lUserId;
    // Room for three bytes and the terminator, whereas sAccId in _zAccountMInfo and _zPeroidInfo
    // takes eight; a copy from there needs a length check.
    char sAccCode[4];
};

struct _ABIdTableInfo {
    LONG lId;
    char sTable[33];
    LONG lLastId;
};

// Three groups of begin, debit and credit: money, then the dAmt doubles, then the mFgn money.
// _AssAccInfo orders its groups differently, so the two records cannot be mapped by position.
struct _AccSumInfo {
    LONG lId;
    LONG lCodeId;
    BYTE byPeroid;
    CURRENCY mBegin;
    CURRENCY mDebet;
    CURRENCY mCredit;
    double dAmtBegin;
    double dAmtDebet;
    double dAmtCredit;
    CURRENCY mFgnBegin;
    CURRENCY mFgnDebet;
    CURRENCY mFgnCredit;
};

// Here the mF money group comes before the doubles, the reverse of _AccSumInfo, and byPeroid
// stands before lCodeId instead of after it. lDeptId, lPersonId, lEnterId and lItemId split a
// code's figures further than _AccSumInfo does.
struct _AssAccInfo {
    LONG lId;
    BYTE byPeroid;
    LONG lCodeId;
    LONG lItemId;
    LONG lDeptId;
    LONG lPersonId;
    LONG lEnterId;
    char sItemId[3];
    CURRENCY mBegin;
    CURRENCY mDebt;
    CURRENCY mCredit;
    CURRENCY mFBegin;
    CURRENCY mFDebt;
    CURRENCY mFCredit;
    double dBegin;
    double dDebt;
    double dCredit;
};

struct _AutoMainInfo {
    LONG lId;
    LONG lAutoId;
    char sTranId[9];
    BYTE byType;
    char sSign[3];
    char sDigest[31];
    SHORT nDocu;
    LONG lUserId;
    DATE dtLast;
    SHORT nInterval;
};

// Carries the lAutoId of _AutoMainInfo, as the other Main and Sub pairs here share an id field
// besides their own lId. The three formulas are texts of up to 150 bytes, not results.
struct _AutoSubInfo {
    LONG lId;
    LONG lAutoId;
    LONG lCodeId;
    char sDigest[31];
    LONG lDeptId;
    LONG lItemId;
    SHORT bDirect;
    char sFormula[151];
    char sAmtFormula[151];
    char sFgnFormula[151];
};

struct _ChequeInfo {
    LONG lId;
    char sChequeId[9];
    LONG lCodeId;
    DATE dtBillDate;
    char sDeptName[33];
    char sName[9];
    CURRENCY mLimit;
    char sUse[33];
    DATE dtWipeOut;
    char sMemo[33];
};

// The fields from sCode to bExchange recur in the same order and sizes in _zPerSubInfo, so a
// column changed here has to be changed there too for a row to carry over. The numbered names
// count lId as column 1: bCol13 is the thirteenth.
struct _CodeInfo {
    LONG lId;
    // Fifteen bytes and the terminator, the size also used for sCodeEqual in _RegSubInfo and the
    // SubjectNum texts of _AS_AccInfoInfo. sCode in _MultiSubInfo is wider, 20 bytes, so copying
    // from there can overflow this one.
    char sCode[16];
    char sCodeName[51];
    char sCodeFgn[21];
    char sType[7];
    char sCol6[21];
    BYTE byGrade;
    char sHelp[7];
    char sAssBook[6];
    char sBookType[11];
    char sMeasure[7];
    SHORT bEnd;
    SHORT bCol13;
    SHORT bCol14;
    BYTE byExchId;
    SHORT bCash;
    SHORT bBank;
    SHORT bDirect;
    SHORT bCol19;
    BYTE byTrans;
    SHORT bExchange;
    SHORT bIoCash;
};

struct _CyrencyInfo {
    LONG lId;
    BYTE byExchId;
    char sExchCode[9];
    char sExchName[17];
    SHORT bCal;
    BYTE byDec;
    // A float keeps about seven significant digits, and a value such as 0.01 is only approximate;
    // compare it with a margin after widening to double.
    float fError;
};

struct _DeptInfo {
    LONG lId;
    LONG lDeptId;
    char sDeptId[11];
    char sDeptName[33];
    char sMemo[33];
    LONG lLinkId;
};

struct _EnterInfo {
    LONG lId;
    LONG lClassId;
    LONG lEnterId;
    char sEnterId[11];
    char sEnterName[65];
    char sTaxId[17];
    char sPostCode[7];
    char sBankName[33];
    char sBankId[25];
    char sMastName[9];
    char sTele[17];
    char sAddr[65];
    LONG lCredit;
};

struct _EnterClassInfo {
    LONG lId;
    LONG lClassId;
    char sClassName[33];
};

struct _ExchgFixInfo {
    LONG lId;
    BYTE byExchId;
    DATE dtDate;
    BYTE byPeroid;
    double dCount;
    double dAdjust;
};

// Field for field the same as _ExchgFixInfo but a separate type, so the compiler will not accept
// one for the other.
struct _ExchgFltInfo {
    LONG lId;
    BYTE byExchId;
    DATE dtDate;
    BYTE byPeroid;
    double dCount;
    double dAdjust;
};

struct _FreqMainInfo {
    LONG lId;
    char sId[5];
    char sCapt[31];
    char sSign[3];
};

struct _FreqSubInfo {
    LONG lId;
    char sId[5];
    LONG lCodeId;
    CURRENCY mDebt;
    CURRENCY mCredit;
    char sDigest[31];
};

struct _MultiMainInfo {
    LONG lId;
    LONG lMultiId;
    char sMultiName[21];
    LONG lCodeId;
    char sMemo[31];
    SHORT bDebet;
    SHORT bCredit;
    SHORT bBalance;
};

struct _MultiSubInfo {
    LONG lId;
    LONG lMultiId;
    SHORT bDirect;
    LONG lCodeId;
    char sCode[21];
    SHORT bBalance;
    SHORT bAmount;
    BYTE byStyle;
};

struct _PersonInfo {
    LONG lId;
    LONG lPersonId;
    char sPersonId[11];
    char sName[9];
    LONG lDeptId;
    char sMemo[33];
};

struct _PlanInfo {
    LONG lId;
    char sItemId[3];
    LONG lItemId;
    BYTE byPeroid;
    LONG lCodeId;
    LONG lDeptId;
    CURRENCY mPFact;
    CURRENCY mPLast;
    CURRENCY mPPlan;
};

struct _PostcondInfo {
    LONG lId;
    char sSign[3];
    BYTE byPeroid;
    LONG lRegId;
    LONG lIdexId;
};

struct _ProjClassInfo {
    LONG lId;
    char sItemId[3];
    char sItemName[21];
    char sFirstTitle[11];
};

struct _ProjCodesInfo {
    LONG lId;
    // Seven bytes here, against two for sItemId in _ProjClassInfo, _ProjItemsInfo, _PlanInfo and
    // _RegSubInfo. A longer value does not fit their arrays.
    char sItemId[8];
    LONG lCodeId;
};

struct _ProjItemsInfo {
    LONG lId;
    char sItemId[3];
    char sTitle[31];
    char sFieldType[2];
    BYTE byLength;
    BYTE byFieldDec;
    SHORT bCol7;
    SHORT bList;
    SHORT bCol9;
};

// Shares bDirect, mMoney, byFlag, bDelete and byBegin with _RecpEnterInfo, but mMoney2 stands in
// between here, so the two do not line up by position. sNoteMethod and sNoteId have the sizes of
// sStlId and sStlNum in _RegSubInfo.
struct _RecpBankInfo {
    LONG lId;
    LONG lCodeId;
    DATE dtDate;
    char sNoteMethod[3];
    char sNoteId[6];
    SHORT bDirect;
    CURRENCY mMoney;
    CURRENCY mMoney2;
    BYTE byFlag;
    SHORT bDelete;
    BYTE byBegin;
};

struct _RecpEnterInfo {
    LONG lId;
    LONG lCodeId;
    DATE dtDate;
    char sSign[3];
    LONG lCertifId;
    char sDigest[31];
    char sNoteMethod[3];
    char sNoteId[6];
    DATE dtNote;
    SHORT bDirect;
    CURRENCY mMoney;
    BYTE byFlag;
    SHORT bDelete;
    BYTE byBegin;
    SHORT nRow;
};

// One row for the head of an entry; its _RegSubInfo rows carry the same lTieId and are told apart
// by nRow. lTieId is a separate field from lId, so the two must not be swapped when joining.
struct _RegMainInfo {
    LONG lId;
    LONG lTieId;
    LONG lRegId;
    BYTE byPeroid;
    DATE dtBill;
    SHORT nDocu;
    char sSign[3];
    LONG lUBill;
    LONG lUCheck;
    LONG lUBook;
    BYTE byFlag;
    char sFlag[11];
};

// The amount is one mMoney with the flag bDirect beside it, where _FreqSubInfo and
// _IoCashTableInfo keep debit and credit in two fields. Code moving rows between them has to turn
// one form into the other.
struct _RegSubInfo {
    LONG lId;
    LONG lTieId;
    SHORT nRow;
    char sStlNum[6];
    LONG lCodeId;
    SHORT bDirect;
    CURRENCY mMoney;
    char sDigest[31];
    char sStlId[3];
    DATE dtDate;
    LONG lDeptId;
    LONG lPersonId;
    LONG lEnterId;
    LONG lItemId;
    char sBill[11];
    char sName[9];
    double dAmount;
    CURRENCY mForeign;
    double dFrat;
    BYTE byFlag;
    SHORT bBegin;
    char sCodeEqual[16];
    char sItemId[3];
};

struct _SettleInfo {
    LONG lId;
    char sStlId[3];
    char sSettle[25];
    SHORT bCheque;
};

struct _SignInfo {
    LONG lId;
    char sSign[3];
    char sSignName[17];
    BYTE byLimit;
    char sLimitCode1[17];
    char sLimitCode2[17];
};

// The same fields, order and sizes as _RegMainInfo, as _UnregSubInfo matches _RegSubInfo. Keep
// both pairs equal when a column is added, or a row copied field by field from one to the other
// loses it.
struct _UnregMainInfo {
    LONG lId;
    LONG lTieId;
    LONG lRegId;
    BYTE byPeroid;
    DATE dtBill;
    SHORT nDocu;
    char sSign[3];
    LONG lUBill;
    LONG lUCheck;
    LONG lUBook;
    BYTE byFlag;
    char sFlag[11];
};

struct _UnregSubInfo {
    LONG lId;
    LONG lTieId;
    SHORT nRow;
    char sStlNum[6];
    LONG lCodeId;
    SHORT bDirect;
    CURRENCY mMoney;
    char sDigest[31];
    char sStlId[3];
    DATE dtDate;
    LONG lDeptId;
    LONG lPersonId;
    LONG lEnterId;
    LONG lItemId;
    char sBill[11];
    char sName[9];
    double dAmount;
    CURRENCY mForeign;
    double dFrat;
    BYTE byFlag;
    SHORT bBegin;
    char sCodeEqual[16];
    char sItemId[3];
};

struct _UserAuthInfo {
    LONG lId;
    LONG lUserId;
    // A text of up to 255 bytes, while byAuthId in _zAuthInfo is a single BYTE; the two cannot be
    // compared directly.
    char sAuthId[256];
};

struct _UserCodeInfo {
    LONG lId;
    LONG lUserId;
    LONG lCodeId;
};

struct _UsersInfo {
    LONG lId;
    LONG lUserId;
    char sUserName[9];
    SHORT bMaster;
    char sPassWord[128];
};

// Its sAccId has the same size as the one in _zPeroidInfo, whose rows add a year and a period to
// it.
struct _zAccountMInfo {
    LONG lId;
    char sAccId[9];
    char sAccName[33];
    char sAccPath[256];
    BYTE byTrade;
    char sUnitName[65];
    char sGrade[7];
    DATE dtBegin;
    char sMoneyId[7];
    char sMoneyName[9];
    BYTE byAmtDec;
    BYTE byPriceDec;
    BYTE byPageRows;
    SHORT bForeign;
    SHORT bFloatRate;
    SHORT bByYear;
    SHORT bPlanCtrl;
    SHORT bDeficit;
    SHORT bDateOrder;
    SHORT bPrintName;
    SHORT bFormPrint;
    SHORT bVoice;
    SHORT bSpare;
    char sSpare[256];
    char sComputer[33];
    char sDept[6];
    LONG lPerson;
    SHORT bDeduct;
    LONG lDeduct;
    SHORT bTax;
    SHORT bBank;
    LONG lAccount;
    char sEmbassy[21];
};

struct _zAuthInfo {
    LONG lId;
    BYTE byAuthId;
    char sAuthName[33];
};

struct _zCodeClassInfo {
    LONG lId;
    BYTE byTrade;
    LONG lNum;
    char sClsName[7];
    SHORT bClsDirect;
    char sCol6[5];
    SHORT bDebitSide;
    SHORT bCol8;
};

struct _zControlsInfo {
    LONG lId;
    char sCode[9];
    SHORT nType;
    LONG lValue;
    char sKey[5];
    char sName[33];
};

struct _zFunctionInfo {
    LONG lId;
    BYTE byNo;
    SHORT bUse;
    char sText[97];
};

struct _zMsgInfo {
    LONG lId;
    char sMsgText[129];
    BYTE byMsgFlag;
};

struct _zPeroidInfo {
    LONG lId;
    char sAccId[9];
    SHORT nYear;
    BYTE byPeroid;
    DATE dtBegin;
    DATE dtEnd;
    SHORT bConclude;
    SHORT bSpare;
    DATE dtCheck;
    SHORT bCheck;
    // A BYTE in spite of the n prefix, which marks a SHORT elsewhere in these records: it holds 0
    // to 255 and no negative value.
    BYTE nEffect;
};

// _CodeInfo with byTrade put in after lId and without the closing bIoCash. The shift makes the
// numbered names one short of their position: sCol6 is the seventh column here.
struct _zPerSubInfo {
    LONG lId;
    BYTE byTrade;
    char sCode[16];
    char sCodeName[51];
    char sCodeFgn[21];
    char sType[7];
    char sCol6[21];
    BYTE byGrade;
    char sHelp[7];
    char sAssBook[6];
    char sBookType[11];
    char sMeasure[7];
    SHORT bEnd;
    SHORT bCol13;
    SHORT bCol14;
    BYTE byExchId;
    SHORT bCash;
    SHORT bBank;
    SHORT bDirect;
    SHORT bCol19;
    BYTE byTrans;
    SHORT bExchange;
};

struct _zTradeInfo {
    LONG lId;
    BYTE byCol2;
    char sTradeName[33];
};

struct _zVersionInfo {
    LONG lId;
    char sVerText[9];
    SHORT nVerFlag;
    char sVersion[11];
};

struct _ZWPrintMainInfo {
    LONG lId;
    LONG lTieId;
    char sTitle[33];
    SHORT nPaper;
    SHORT bPortrait;
    char sTable[33];
};

struct _ZWPrintSubInfo {
    LONG lId;
    LONG lTieId;
    char sColName[49];
    char sFiled[33];
    // A LONG in spite of the by prefix, so assigning it to a BYTE cuts it: 300 would become 44.
    LONG byWidth;
};

struct _RecpCheckInfo {
    LONG lId;
    DATE dtDate;
    LONG lValue1;
    char sText[51];
    char sNumber[9];
    SHORT bFlag1;
    CURRENCY mMoney;
    LONG lValue2;
    SHORT bFlag2;
    SHORT bFlag3;
    LONG lValue3;
};

struct _EmbassyInfo {
    LONG lId;
    char sCol2[51];
    char sCol3[51];
};

struct _CountryInfo {
    LONG lId;
    char sCol2[51];
    char sCol3[51];
    LONG lCol4;
};

struct _ContinentInfo {
    LONG lId;
    char sCol2[51];
    char sCol3[51];
};

struct _IoCashGradeInfo {
    LONG lId;
    char sGrade[3];
};

struct _IoCashClassInfo {
    LONG lId;
    char sClassCode[21];
    char sClassName[61];
    LONG lGrade;
    SHORT bEnd;
};

struct _IoCashItemInfo {
    LONG lId;
    char sItemCode[19];
    char sItemName[83];
    SHORT bClose;
    char sClassCode[21];
    LONG lOther;
};

// Begins with the same six fields as _SellMTableInfo, lId to nRow. lPeroid is a LONG here but a
// BYTE in _RegMainInfo, so narrowing it back needs a value of at most 255.
struct _IoCashTableInfo {
    LONG lId;
    LONG lTieId;
    LONG lPeroid;
    char sSign[3];
    LONG lRegId;
    SHORT nRow;
    char sItemCode[19];
    CURRENCY mDebet;
    CURRENCY mCredit;
};

struct _SellMCodeInfo {
    LONG lId;
    SHORT bS1;
    SHORT bS2;
    SHORT bS3;
};

struct _SellMTableInfo {
    LONG lId;
    LONG lTieId;
    LONG lPeroid;
    char sSign[3];
    LONG lRegId;
    SHORT nRow;
    char sPayId[10];
    char sFoundId[13];
    char sClientId[10];
    char sProjId[10];
    LONG lLink;
};

struct _SellMProjInfo {
    LONG lId;
    char sProjId[10];
    char sProjName[41];
};

struct _SellMClientInfo {
    LONG lId;
    char sProjId[10];
    char sClientId[10];
    char sClientName[41];
};

// Carries sProjId beside its own sFoundId, and sClientId too; the sizes equal those in
// _SellMProjInfo, _SellMClientInfo and _SellMTableInfo, so these ids copy across without being
// cut.
struct _SellMFoundInfo {
    LONG lId;
    char sProjId[10];
    char sFoundId[13];
    char sClientId[10];
    CURRENCY mPrice;
    double dArea;
    double dDiff;
    LONG lStatus;
    LONG lLink;
    LONG lMode;
};

struct _SellMPayInfo {
    LONG lId;
    char sPayId[10];
    char sPayName[41];
};

struct _SellMSetInfo {
    LONG lId;
    char sName[21];
    // Room for one character and the terminator: a length kept here as digits ends at 9.
    char sLength[2];
};

// The prefixes differ from the records above: i marks a LONG, and d marks a text and not a double
// or a DATE.
struct _AS_AccInfoInfo {
    LONG lId;
    char sDeprMethodNum[11];
    // A date as text, ten bytes and the terminator, just enough for a form such as 2001-01-31. It
    // has to be converted before it is compared with a DATE like dtBegin of _zPeroidInfo.
    char dStartDate[11];
    LONG iCardNumType;
    SHORT bAddSuccession;
    LONG iCardNumAutoType;
    SHORT bChangeAfterDepr;
    SHORT bNeedDepr;
    SHORT bFirstTime;
    SHORT bTypeTransActThisMonth;
    LONG iCardSequenceNumLength;
    LONG iYearsToDel;
    char sTypeNumType[11];
    char sOrgNumType[11];
    char sDeprMethodNumType[11];
    LONG iLastPeriod;
    char dLastDeprTime[11];
    char dWritableDate[11];
    LONG iDeprSendPeriod;
    SHORT bCalcDepr;
    SHORT bAutoZW;
    SHORT bAllowUnequality;
    SHORT bWriteZWBeforeEnd;
    char sStatusNumType[11];
    SHORT bDeptTransActThisMonth;
    SHORT bLifeTransActThisMonth;
    SHORT bDeprMethodTransActThisMonth;
    // This number and the name after it have the sizes of sCode and sCodeName in _CodeInfo, so
    // both can be taken over from there in full.
    char sDeprTotalSubjectNum[16];
    char sDeprTotalSubjectName[51];
    char sFixedAssetsSubjectNum[16];
    char sFixedAssetsSubjectName[51];
    SHORT bNeedRefreshDeprVoucher;
    SHORT bLastMonthMakeUpDepr;
    char sDefaultAssetSubjectNum[16];
    char sDefaultDeprTotalSubjectNum[16];
    char sDefaultAssetDisposeSubjectNum[16];
    SHORT bSendToZWAfterChange;
    char sDefaultAssetSubjectName[51];
    char sDefaultDeprTotalSubjectName[51];
    // The name ends in Nam, unlike the SubjectName fields above; code that builds or searches
    // field names must use it as it stands.
    char sDefaultAssetDisposeSubjectNam[51];
};
