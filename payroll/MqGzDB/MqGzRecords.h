// Record structs of the payroll tables: one field per column after the
// leading lAccountId of a scoped table, in column order, in the natural
// layout of their members. Written by scripts/gen-findb-tables.py from
// MqGzTables.def; edit the description file, not this one.
#pragma once

#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

// GetInfo allocates recordSize bytes and hands them out as this type, so the members' order, types
// and array sizes must agree with the table's descriptor. GzAccount is the one record table that
// PayrollTablesOf assigns to the settings database.
struct _GzAccountInfo {
    LONG lId;
    char sName[31];
    DATE dCreateTime;
    DATE dOperateTime;
    BOOL bKoul;
    BOOL bKous;
    BOOL bBank;
    LONG lAccountLen;
    char sMoneyType[51];
    LONG lKouVal;
    LONG lPersonLen;
    LONG lSelectMoney;
    LONG lERPAccId;
    LONG lDeptOrder;
    char sMaster[21];
    // Withheld names this column: after GetInfo the array holds only zeroes, whatever the row
    // contains.
    char sMasterPwd[11];
    char sPath[260];
};

struct _GzUsaulItemInfo {
    LONG lId;
    char sName[51];
};

struct _GzSetItemInfo {
    LONG lId;
    LONG lItemId;
    char sName[51];
    SHORT iStyle;
    LONG lLength;
    SHORT iLength;
};

struct _GzBankNameInfo {
    LONG lId;
    LONG lBankId;
    char sName[51];
    BOOL bUse;
};

struct _GzGzBankSetInfo {
    LONG lId;
    char sName[51];
    SHORT iType;
    SHORT iLength;
    SHORT iDotNum;
    BOOL bSingle;
    char sExpress1[251];
    char sExpress2[251];
    char sContent[251];
    char sTable[31];
    char sRecorder[31];
    LONG lBankId;
    SHORT iMonth;
};

// The model rows show how the members relate: item 12's formula names items 10 and 11 by their
// sName, and its lOrder of 2 places it after theirs, 0 and 1.
struct _GzFormulaInfo {
    LONG lId;
    LONG lItemId;
    char sFormula[255];
    LONG lOrder;
    char sFormulaEx[255];
};

struct _GzFqInfo {
    LONG lId;
    SHORT iMoney;
    BOOL bSelect;
};

// lId numbers the row, not the item: in the model rows lId 4 holds item 10 at position 4.
struct _GzItemOrderInfo {
    LONG lId;
    LONG lItemId;
    LONG lOrder;
};

struct _GzMoneyTypeInfo {
    LONG lId;
    char sName[51];
};

struct _GzMonthStatusInfo {
    LONG lId;
    SHORT iMoth;
    BOOL bCalBz;
    BOOL bSumBz;
    BOOL bKlBz;
    char sKlUnit[51];
    LONG lSelectMoney;
    BOOL bBank;
    double dbRate;
};

struct _GzPersonTypeInfo {
    LONG lId;
    LONG lTypeId;
    char sType[51];
};

struct _GzSdsInfo {
    LONG lId;
    LONG lPersonId;
    SHORT iMonth;
    char sArticle[51];
    // CURRENCY counts units of 1/10000, so an amount of 800 is held as 8000000 in int64.
    CURRENCY mInSum;
    CURRENCY mOutlay;
    CURRENCY mInComForTax;
    float fTaxRate;
    CURRENCY mSSKCS;
    CURRENCY mTax;
    char sMoneyName[51];
    CURRENCY mInSumWb;
    float fWbRate;
    CURRENCY mWbTax;
    char sEndTaxNum[21];
    DATE dDate;
    char sEdit[101];
};

struct _GzSdsItemInfo {
    LONG lId;
    char sArticle[51];
    LONG lItemId;
    CURRENCY mOutlay;
    CURRENCY mOutPluslay;
    LONG lUserNum;
};

// In the model rows fRate is a percentage and mSSKCS the amount taken off afterwards, which makes
// neighbouring brackets meet: at 2000, 10 % less 25 and 15 % less 125 both give 175. Changing one
// figure alone opens a jump at the limit.
struct _GzSdsSlbInfo {
    LONG lId;
    LONG lClass;
    CURRENCY mMinLevel;
    // The top model bracket leaves this column out, so it is NULL in the table and reads here as
    // 0, which then means no upper limit.
    CURRENCY mMaxLevel;
    float fRate;
    CURRENCY mSSKCS;
};

struct _GzPerson {
    LONG lId;
    LONG lPersonId;
    char sPersonId[20];
    char sPersonName[21];
    LONG lDeptId;
    char sAccounts[30];
    BOOL bTax;
    BOOL bCountry;
    BOOL bStop;
    LONG lTypeId;
};

struct _GzPsnAssProp {
    LONG lId;
    char sMsgName[20];
    LONG iMsgStyle;
    LONG lorder;
    LONG lLen;
    char sContent[101];
};

struct _GzDept {
    LONG lId;
    LONG lDeptId;
    char sDeptId[20];
    char sDeptName[50];
    char sMemo[101];
    LONG lLinkId;
};

struct _GzFilternameInfo {
    LONG lId;
    LONG lFilterId;
    char sName[50];
};

struct _GzFilterExplistInfo {
    LONG lId;
    LONG lFilterId;
    LONG lItemId;
};

struct _GzFtDeptInfo {
    LONG lId;
    LONG ldeptId;
};

struct _GzFtKmInfo {
    LONG lId;
    char sYfgzcode[51];
    char sYfflfcode[51];
    float fFlfRate;
    float fGhjfRate;
    float fJyjfRate;
};

// The model rows hold one row per group and month: lId 29 is group 3 in month 5, (3 - 1) * 12 + 5.
struct _GzFtSumInfo {
    LONG lId;
    SHORT iGZSumGrd;
    SHORT iPlusMinus;
    LONG lGZItemId;
    SHORT iMonth;
};

struct _GzzAuthInfo {
    LONG lId;
    LONG byAuthId;
    char sAuthName[32];
};

struct _GzUsersInfo {
    LONG lId;
    LONG lUserId;
    char sUserName[21];
    BOOL bMaster;
    // Withheld on reading, like sMasterPwd of the account record, so it cannot be used to check a
    // password.
    char sPasswd[11];
};

struct _GzUserAuthInfo {
    LONG lId;
    LONG lUserId;
    LONG lAuthId;
};

struct _GzLoginInfo {
    LONG lId;
    char sUserName[21];
    char sAuthName[32];
    DATE dtTimeIn;
    DATE dtTimeOut;
    char sMachine[21];
};
