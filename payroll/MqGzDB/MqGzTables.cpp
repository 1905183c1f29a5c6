// Column descriptors of the payroll tables, written by
// scripts/gen-findb-tables.py from MqGzTables.def. Tables made at run
// time have no records: their offsets and record sizes are 0.
#include <cstddef>

#include "MqGzRecords.h"
#include "MqGzSchema.h"

namespace mqgz {
namespace {

// The compiler resolves each offset from the record struct, but kind and size are plain literals,
// so a member that changes type or length still compiles with a stale row here. For text the size
// counts the NUL: sName takes at most 30 bytes and sPath 259. lAccountId is left out because the
// table is marked scoped in g_gzTables, which puts that column in front of these.
const GzFieldDesc kGzAccount[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzAccountInfo, lId)},
    {"sName", "sName", GK_TEXT, 31, offsetof(_GzAccountInfo, sName)},
    {"dCreateTime", "dCreateTime", GK_DATE, 8, offsetof(_GzAccountInfo, dCreateTime)},
    {"dOperateTime", "dOperateTime", GK_DATE, 8, offsetof(_GzAccountInfo, dOperateTime)},
    {"bKoul", "bKoul", GK_FLAG, 4, offsetof(_GzAccountInfo, bKoul)},
    {"bKous", "bKous", GK_FLAG, 4, offsetof(_GzAccountInfo, bKous)},
    {"bBank", "bBank", GK_FLAG, 4, offsetof(_GzAccountInfo, bBank)},
    {"lAccountLen", "lAccountLen", GK_LONG, 4, offsetof(_GzAccountInfo, lAccountLen)},
    {"sMoneyType", "sMoneyType", GK_TEXT, 51, offsetof(_GzAccountInfo, sMoneyType)},
    {"lKouVal", "lKouVal", GK_LONG, 4, offsetof(_GzAccountInfo, lKouVal)},
    {"lPersonLen", "lPersonLen", GK_LONG, 4, offsetof(_GzAccountInfo, lPersonLen)},
    {"lSelectMoney", "lSelectMoney", GK_LONG, 4, offsetof(_GzAccountInfo, lSelectMoney)},
    {"lERPAccId", "lERPAccId", GK_LONG, 4, offsetof(_GzAccountInfo, lERPAccId)},
    {"lDeptOrder", "lDeptOrder", GK_LONG, 4, offsetof(_GzAccountInfo, lDeptOrder)},
    {"sMaster", "sMaster", GK_TEXT, 21, offsetof(_GzAccountInfo, sMaster)},
    {"sMasterPwd", "sMasterPwd", GK_TEXT, 11, offsetof(_GzAccountInfo, sMasterPwd)},
    {"sPath", "sPath", GK_TEXT, 260, offsetof(_GzAccountInfo, sPath)},
};

// No lAccountId exists for this table, neither here nor through the scoped mark, so its rows
// belong to no single wage set and lId alone is the key.
const GzFieldDesc kGzUsaulItem[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzUsaulItemInfo, lId)},
    {"sName", "sName", GK_TEXT, 51, offsetof(_GzUsaulItemInfo, sName)},
};

// The last row joins two different names: the record member is iLength while the column is iProp.
// SQL text must say iProp and record code iLength; mixing them up names a column the table does
// not have. lItemId is the number GzFixedItem refers to, distinct from the row's own lId.
const GzFieldDesc kGzSetItem[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzSetItemInfo, lId)},
    {"lItemId", "lItemId", GK_LONG, 4, offsetof(_GzSetItemInfo, lItemId)},
    {"sName", "sName", GK_TEXT, 51, offsetof(_GzSetItemInfo, sName)},
    {"iStyle", "iStyle", GK_SHORT, 2, offsetof(_GzSetItemInfo, iStyle)},
    {"lLength", "lLength", GK_LONG, 4, offsetof(_GzSetItemInfo, lLength)},
    {"iLength", "iProp", GK_SHORT, 2, offsetof(_GzSetItemInfo, iLength)},
};

// lBankId is a number of its own beside the row key lId; GzBankSet carries a column of the same
// name, so a join between the two should not use lId in its place.
const GzFieldDesc kGzBankName[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzBankNameInfo, lId)},
    {"lBankId", "lBankId", GK_LONG, 4, offsetof(_GzBankNameInfo, lBankId)},
    {"sName", "sName", GK_TEXT, 51, offsetof(_GzBankNameInfo, sName)},
    {"bUse", "bUse", GK_FLAG, 4, offsetof(_GzBankNameInfo, bUse)},
};

// The record struct is spelled _GzGzBankSetInfo, with the prefix doubled, unlike the table name.
// The three long texts hold up to 250 bytes each, and sTable and sRecorder up to 30, counted in
// bytes and not in characters.
const GzFieldDesc kGzBankSet[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzGzBankSetInfo, lId)},
    {"sName", "sName", GK_TEXT, 51, offsetof(_GzGzBankSetInfo, sName)},
    {"iType", "iType", GK_SHORT, 2, offsetof(_GzGzBankSetInfo, iType)},
    {"iLength", "iLength", GK_SHORT, 2, offsetof(_GzGzBankSetInfo, iLength)},
    {"iDotNum", "iDotNum", GK_SHORT, 2, offsetof(_GzGzBankSetInfo, iDotNum)},
    {"bSingle", "bSingle", GK_FLAG, 4, offsetof(_GzGzBankSetInfo, bSingle)},
    {"sExpress1", "sExpress1", GK_TEXT, 251, offsetof(_GzGzBankSetInfo, sExpress1)},
    {"sExpress2", "sExpress2", GK_TEXT, 251, offsetof(_GzGzBankSetInfo, sExpress2)},
    {"sContent", "sContent", GK_TEXT, 251, offsetof(_GzGzBankSetInfo, sContent)},
    {"sTable", "sTable", GK_TEXT, 31, offsetof(_GzGzBankSetInfo, sTable)},
    {"sRecorder", "sRecorder", GK_TEXT, 31, offsetof(_GzGzBankSetInfo, sRecorder)},
    {"lBankId", "lBankId", GK_LONG, 4, offsetof(_GzGzBankSetInfo, lBankId)},
    {"iMonth", "iMonth", GK_SHORT, 2, offsetof(_GzGzBankSetInfo, iMonth)},
};

// Both formula texts are limited to 254 bytes plus the NUL. A formula written with two-byte
// characters reaches that limit at 127 of them, so length checks have to count bytes.
const GzFieldDesc kGzFormula[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFormulaInfo, lId)},
    {"lItemId", "lItemId", GK_LONG, 4, offsetof(_GzFormulaInfo, lItemId)},
    {"sFormula", "sFormula", GK_TEXT, 255, offsetof(_GzFormulaInfo, sFormula)},
    {"lOrder", "lOrder", GK_LONG, 4, offsetof(_GzFormulaInfo, lOrder)},
    {"sFormulaEx", "sFormulaEx", GK_TEXT, 255, offsetof(_GzFormulaInfo, sFormulaEx)},
};

// bSelect shows why size is not the column width: the member is a 4-byte BOOL while GK_FLAG maps
// to a SMALLINT column. Code that copies into the record must write all four bytes.
const GzFieldDesc kGzFq[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFqInfo, lId)},
    {"iMoney", "iMoney", GK_SHORT, 2, offsetof(_GzFqInfo, iMoney)},
    {"bSelect", "bSelect", GK_FLAG, 4, offsetof(_GzFqInfo, bSelect)},
};

// lOrder is kept apart from lId, so the order of items can change without touching the key of a
// row.
const GzFieldDesc kGzItemOrder[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzItemOrderInfo, lId)},
    {"lItemId", "lItemId", GK_LONG, 4, offsetof(_GzItemOrderInfo, lItemId)},
    {"lOrder", "lOrder", GK_LONG, 4, offsetof(_GzItemOrderInfo, lOrder)},
};

// sName allows 50 bytes, the same limit as sKlUnit in GzMonthStatus and sMoneyName in GzSds, which
// leaves room for a name from here in either of them.
const GzFieldDesc kGzMoneyType[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzMoneyTypeInfo, lId)},
    {"sName", "sName", GK_TEXT, 51, offsetof(_GzMoneyTypeInfo, sName)},
};

// The month is the member iMoth in the record but the column iMonth in the table, so a statement
// built from the member's name would fail. dbRate is a true double on both sides, unlike the
// GK_FLOAT rates of other tables, and loses no digits between record and column.
const GzFieldDesc kGzMonthStatus[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzMonthStatusInfo, lId)},
    {"iMoth", "iMonth", GK_SHORT, 2, offsetof(_GzMonthStatusInfo, iMoth)},
    {"bCalBz", "bCalBz", GK_FLAG, 4, offsetof(_GzMonthStatusInfo, bCalBz)},
    {"bSumBz", "bSumBz", GK_FLAG, 4, offsetof(_GzMonthStatusInfo, bSumBz)},
    {"bKlBz", "bKlBz", GK_FLAG, 4, offsetof(_GzMonthStatusInfo, bKlBz)},
    {"sKlUnit", "sKlUnit", GK_TEXT, 51, offsetof(_GzMonthStatusInfo, sKlUnit)},
    {"lSelectMoney", "lSelectMoney", GK_LONG, 4, offsetof(_GzMonthStatusInfo, lSelectMoney)},
    {"bBank", "bBank", GK_FLAG, 4, offsetof(_GzMonthStatusInfo, bBank)},
    {"dbRate", "dbRate", GK_DOUBLE, 8, offsetof(_GzMonthStatusInfo, dbRate)},
};

// lTypeId, not lId, has its counterpart in GzPerson and in the wage data table, where a column of
// the same name and kind stands.
const GzFieldDesc kGzPersonType[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzPersonTypeInfo, lId)},
    {"lTypeId", "lTypeId", GK_LONG, 4, offsetof(_GzPersonTypeInfo, lTypeId)},
    {"sType", "sType", GK_TEXT, 51, offsetof(_GzPersonTypeInfo, sType)},
};

const GzFieldDesc kGzSds[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzSdsInfo, lId)},
    {"lPersonId", "lPersonId", GK_LONG, 4, offsetof(_GzSdsInfo, lPersonId)},
    {"iMonth", "iMonth", GK_SHORT, 2, offsetof(_GzSdsInfo, iMonth)},
    {"sArticle", "sArticle", GK_TEXT, 51, offsetof(_GzSdsInfo, sArticle)},
    {"mInSum", "mInSum", GK_MONEY, 8, offsetof(_GzSdsInfo, mInSum)},
    {"mOutlay", "mOutlay", GK_MONEY, 8, offsetof(_GzSdsInfo, mOutlay)},
    {"mInComForTax", "mInComForTax", GK_MONEY, 8, offsetof(_GzSdsInfo, mInComForTax)},
    {"fTaxRate", "fTaxRate", GK_FLOAT, 4, offsetof(_GzSdsInfo, fTaxRate)},
    {"mSSKCS", "mSSKCS", GK_MONEY, 8, offsetof(_GzSdsInfo, mSSKCS)},
    {"mTax", "mTax", GK_MONEY, 8, offsetof(_GzSdsInfo, mTax)},
    {"sMoneyName", "sMoneyName", GK_TEXT, 51, offsetof(_GzSdsInfo, sMoneyName)},
    {"mInSumWb", "mInSumWb", GK_MONEY, 8, offsetof(_GzSdsInfo, mInSumWb)},
    {"fWbRate", "fWbRate", GK_FLOAT, 4, offsetof(_GzSdsInfo, fWbRate)},
    {"mWbTax", "mWbTax", GK_MONEY, 8, offsetof(_GzSdsInfo, mWbTax)},
    {"sEndTaxNum", "sEndTaxNum", GK_TEXT, 21, offsetof(_GzSdsInfo, sEndTaxNum)},
    {"dDate", "dDate", GK_DATE, 8, offsetof(_GzSdsInfo, dDate)},
    {"sEdit", "sEdit", GK_TEXT, 101, offsetof(_GzSdsInfo, sEdit)},
};

// mOutlay and mOutPluslay are exact four-decimal amounts, and sArticle has the same 50-byte limit
// as sArticle in GzSds, so the text fits either way.
const GzFieldDesc kGzSdsItem[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzSdsItemInfo, lId)},
    {"sArticle", "sArticle", GK_TEXT, 51, offsetof(_GzSdsItemInfo, sArticle)},
    {"lItemId", "lItemId", GK_LONG, 4, offsetof(_GzSdsItemInfo, lItemId)},
    {"mOutlay", "mOutlay", GK_MONEY, 8, offsetof(_GzSdsItemInfo, mOutlay)},
    {"mOutPluslay", "mOutPluslay", GK_MONEY, 8, offsetof(_GzSdsItemInfo, mOutPluslay)},
    {"lUserNum", "lUserNum", GK_LONG, 4, offsetof(_GzSdsItemInfo, lUserNum)},
};

// The level bounds and mSSKCS are exact money while fRate is a float. A tax worked out from a row
// therefore mixes both kinds, and its rounding has to be settled before the result goes back into
// a money column.
const GzFieldDesc kGzSdsSlb[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzSdsSlbInfo, lId)},
    {"lClass", "lClass", GK_LONG, 4, offsetof(_GzSdsSlbInfo, lClass)},
    {"mMinLevel", "mMinLevel", GK_MONEY, 8, offsetof(_GzSdsSlbInfo, mMinLevel)},
    {"mMaxLevel", "mMaxLevel", GK_MONEY, 8, offsetof(_GzSdsSlbInfo, mMaxLevel)},
    {"fRate", "fRate", GK_FLOAT, 4, offsetof(_GzSdsSlbInfo, fRate)},
    {"mSSKCS", "mSSKCS", GK_MONEY, 8, offsetof(_GzSdsSlbInfo, mSSKCS)},
};

// lPersonId is the number and sPersonId a text of up to 19 bytes; they are separate columns
// despite the near-identical names. sAccounts holds 29 bytes here but 31 in the wage data table,
// so a value from here fits there, while the reverse may not. The three flags are 4-byte BOOLs
// here and single bytes there, though both become SMALLINT columns.
const GzFieldDesc kGzPerson[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzPerson, lId)},
    {"lPersonId", "lPersonId", GK_LONG, 4, offsetof(_GzPerson, lPersonId)},
    {"sPersonId", "sPersonId", GK_TEXT, 20, offsetof(_GzPerson, sPersonId)},
    {"sPersonName", "sPersonName", GK_TEXT, 21, offsetof(_GzPerson, sPersonName)},
    {"lDeptId", "lDeptId", GK_LONG, 4, offsetof(_GzPerson, lDeptId)},
    {"sAccounts", "sAccounts", GK_TEXT, 30, offsetof(_GzPerson, sAccounts)},
    {"bTax", "bTax", GK_FLAG, 4, offsetof(_GzPerson, bTax)},
    {"bCountry", "bCountry", GK_FLAG, 4, offsetof(_GzPerson, bCountry)},
    {"bStop", "bStop", GK_FLAG, 4, offsetof(_GzPerson, bStop)},
    {"lTypeId", "lTypeId", GK_LONG, 4, offsetof(_GzPerson, lTypeId)},
};

// iMsgStyle is a 4-byte LONG in spite of its prefix, which elsewhere in these tables marks a
// 2-byte SHORT. The kind column decides the width, not the name.
const GzFieldDesc kGzPsnAssProp[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzPsnAssProp, lId)},
    {"sMsgName", "sMsgName", GK_TEXT, 20, offsetof(_GzPsnAssProp, sMsgName)},
    {"iMsgStyle", "iMsgStyle", GK_LONG, 4, offsetof(_GzPsnAssProp, iMsgStyle)},
    {"lorder", "lorder", GK_LONG, 4, offsetof(_GzPsnAssProp, lorder)},
    {"lLen", "lLen", GK_LONG, 4, offsetof(_GzPsnAssProp, lLen)},
    {"sContent", "sContent", GK_TEXT, 101, offsetof(_GzPsnAssProp, sContent)},
};

// lDeptId is numeric and sDeptId is text of up to 19 bytes. sDeptName holds 49 bytes, one less
// than the column of that name in GzFTTemp, so a department name copied there is not cut.
const GzFieldDesc kGzDept[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzDept, lId)},
    {"lDeptId", "lDeptId", GK_LONG, 4, offsetof(_GzDept, lDeptId)},
    {"sDeptId", "sDeptId", GK_TEXT, 20, offsetof(_GzDept, sDeptId)},
    {"sDeptName", "sDeptName", GK_TEXT, 50, offsetof(_GzDept, sDeptName)},
    {"sMemo", "sMemo", GK_TEXT, 101, offsetof(_GzDept, sMemo)},
    {"lLinkId", "lLinkId", GK_LONG, 4, offsetof(_GzDept, lLinkId)},
};

// lFilterId is what GzFilterExplist repeats on its rows; lId only identifies the row within the
// wage set.
const GzFieldDesc kGzFiltername[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFilternameInfo, lId)},
    {"lFilterId", "lFilterId", GK_LONG, 4, offsetof(_GzFilternameInfo, lFilterId)},
    {"sName", "sName", GK_TEXT, 50, offsetof(_GzFilternameInfo, sName)},
};

// One filter can own several rows here, since the key is lAccountId with lId and leaves lFilterId
// free to repeat.
const GzFieldDesc kGzFilterExplist[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFilterExplistInfo, lId)},
    {"lFilterId", "lFilterId", GK_LONG, 4, offsetof(_GzFilterExplistInfo, lFilterId)},
    {"lItemId", "lItemId", GK_LONG, 4, offsetof(_GzFilterExplistInfo, lItemId)},
};

// Member and column differ only in the case of one letter, ldeptId against lDeptId. The member
// spelling matters to C++, where offsetof would not compile with the other one.
const GzFieldDesc kGzFtDept[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFtDeptInfo, lId)},
    {"ldeptId", "lDeptId", GK_LONG, 4, offsetof(_GzFtDeptInfo, ldeptId)},
};

// The three rates are floats widened to DOUBLE columns, with the same small widening error as the
// rates in GzSds.
const GzFieldDesc kGzFtKm[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFtKmInfo, lId)},
    {"sYfgzcode", "sYfgzcode", GK_TEXT, 51, offsetof(_GzFtKmInfo, sYfgzcode)},
    {"sYfflfcode", "sYfflfcode", GK_TEXT, 51, offsetof(_GzFtKmInfo, sYfflfcode)},
    {"fFlfRate", "fFlfRate", GK_FLOAT, 4, offsetof(_GzFtKmInfo, fFlfRate)},
    {"fGhjfRate", "fGhjfRate", GK_FLOAT, 4, offsetof(_GzFtKmInfo, fGhjfRate)},
    {"fJyjfRate", "fJyjfRate", GK_FLOAT, 4, offsetof(_GzFtKmInfo, fJyjfRate)},
};

// The three i columns are 2-byte SHORTs with a range of -32768 to 32767, while lGZItemId is a
// 4-byte LONG. Binding them all at one width would overwrite the neighbouring members of the
// record.
const GzFieldDesc kGzFtSum[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzFtSumInfo, lId)},
    {"iGZSumGrd", "iGZSumGrd", GK_SHORT, 2, offsetof(_GzFtSumInfo, iGZSumGrd)},
    {"iPlusMinus", "iPlusMinus", GK_SHORT, 2, offsetof(_GzFtSumInfo, iPlusMinus)},
    {"lGZItemId", "lGZItemId", GK_LONG, 4, offsetof(_GzFtSumInfo, lGZItemId)},
    {"iMonth", "iMonth", GK_SHORT, 2, offsetof(_GzFtSumInfo, iMonth)},
};

// byAuthId is a 4-byte LONG although its prefix suggests a byte. Like GzUsaulItem, this table has
// no lAccountId, so a condition on that column would name something the table lacks.
const GzFieldDesc kGzzAuth[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzzAuthInfo, lId)},
    {"byAuthId", "byAuthId", GK_LONG, 4, offsetof(_GzzAuthInfo, byAuthId)},
    {"sAuthName", "sAuthName", GK_TEXT, 32, offsetof(_GzzAuthInfo, sAuthName)},
};

// sUserName takes 20 bytes, the same as in GzLogin, and sPasswd takes 10. A longer value has to be
// refused or cut before it reaches the record, as the NUL needs the last byte.
const GzFieldDesc kGzUsers[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzUsersInfo, lId)},
    {"lUserId", "lUserId", GK_LONG, 4, offsetof(_GzUsersInfo, lUserId)},
    {"sUserName", "sUserName", GK_TEXT, 21, offsetof(_GzUsersInfo, sUserName)},
    {"bMaster", "bMaster", GK_FLAG, 4, offsetof(_GzUsersInfo, bMaster)},
    {"sPasswd", "sPasswd", GK_TEXT, 11, offsetof(_GzUsersInfo, sPasswd)},
};

// Neither lUserId nor lAuthId is part of the key, so the table itself does not stop the same pair
// from being stored twice under different lId values.
const GzFieldDesc kGzUserAuth[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzUserAuthInfo, lId)},
    {"lUserId", "lUserId", GK_LONG, 4, offsetof(_GzUserAuthInfo, lUserId)},
    {"lAuthId", "lAuthId", GK_LONG, 4, offsetof(_GzUserAuthInfo, lAuthId)},
};

// Both times are automation dates, a double counting days with the time of day in the fraction, so
// a value ending in .5 means noon. Names are stored as text here, not as user or right numbers.
const GzFieldDesc kGzLogin[] = {
    {"lId", "lId", GK_LONG, 4, offsetof(_GzLoginInfo, lId)},
    {"sUserName", "sUserName", GK_TEXT, 21, offsetof(_GzLoginInfo, sUserName)},
    {"sAuthName", "sAuthName", GK_TEXT, 32, offsetof(_GzLoginInfo, sAuthName)},
    {"dtTimeIn", "dtTimeIn", GK_DATE, 8, offsetof(_GzLoginInfo, dtTimeIn)},
    {"dtTimeOut", "dtTimeOut", GK_DATE, 8, offsetof(_GzLoginInfo, dtTimeOut)},
    {"sMachine", "sMachine", GK_TEXT, 21, offsetof(_GzLoginInfo, sMachine)},
};

// lAccountId is listed outright, so the table must stay unscoped in g_gzTables or the column would
// appear twice. It must also stay first: ScopeInsert puts the wage set id in front of the values
// without naming a column. The F_ columns match the numbers in GzFixedItem, F_12 being
// kGzItemNetPay, so a new fixed item needs its column here too.
const GzFieldDesc kGzData[] = {
    {"lAccountId", "lAccountId", GK_LONG, 4, 0},
    {"lId", "lId", GK_LONG, 4, 0},
    {"iMonth", "iMonth", GK_SHORT, 2, 0},
    {"lPersonId", "lPersonId", GK_LONG, 4, 0},
    {"lDeptId", "lDeptId", GK_LONG, 4, 0},
    {"lTypeId", "lTypeId", GK_LONG, 4, 0},
    {"sAccounts", "sAccounts", GK_TEXT, 32, 0},
    {"bStop", "bStop", GK_BYTE, 1, 0},
    {"bTax", "bTax", GK_BYTE, 1, 0},
    {"bCountry", "bCountry", GK_BYTE, 1, 0},
    {"F_1", "F_1", GK_MONEY, 8, 0},
    {"F_2", "F_2", GK_MONEY, 8, 0},
    {"F_3", "F_3", GK_MONEY, 8, 0},
    {"F_10", "F_10", GK_MONEY, 8, 0},
    {"F_11", "F_11", GK_MONEY, 8, 0},
    {"F_12", "F_12", GK_MONEY, 8, 0},
};

// These four are only the columns known in advance. lAccountId again leads and is listed outright,
// which suits an insert whose values get the wage set id put in front.
const GzFieldDesc kGzPsnAssMsg[] = {
    {"lAccountId", "lAccountId", GK_LONG, 4, 0},
    {"lId", "lId", GK_LONG, 4, 0},
    {"iMonth", "iMonth", GK_SHORT, 2, 0},
    {"lPersonId", "lPersonId", GK_LONG, 4, 0},
};

// Here lId leads and lAccountId comes second, so an insert passed through the wage-set scoping
// must name its columns; without a column list the id would land in lId. lBase is a double despite
// its prefix.
const GzFieldDesc kGzFTTemp[] = {
    {"lId", "lId", GK_LONG, 4, 0},
    {"lAccountId", "lAccountId", GK_LONG, 4, 0},
    {"lSheet", "lSheet", GK_LONG, 4, 0},
    {"iMonth", "iMonth", GK_SHORT, 2, 0},
    {"sDeptName", "sDeptName", GK_TEXT, 51, 0},
    {"sType", "sType", GK_TEXT, 51, 0},
    {"lBase", "lBase", GK_DOUBLE, 8, 0},
    {"sDebit", "sDebit", GK_TEXT, 51, 0},
    {"sCredit", "sCredit", GK_TEXT, 51, 0},
};

}  // namespace

// A const object at namespace scope has internal linkage by default. This earlier extern
// declaration gives the array external linkage, so code in other source files can link to it; the
// column arrays stay private and are reached through the pointers.
extern const GzTableDesc g_gzTables[MQGZ_TABLE_COUNT];
// Position is the table number: row 22 must be GzzAuth because MQGZ_TBL_GzzAuth is 22. A row too
// few still compiles and leaves a zeroed last entry with a null name. Each count is a literal that
// must equal its array's length, since a larger one reads past the end and a smaller one drops the
// last columns. The key of lAccountId with lId lets model rows under -1 and every wage set use the
// same lId. The last three rows have record size 0, so they must not reach code that reads
// records.
const GzTableDesc g_gzTables[MQGZ_TABLE_COUNT] = {
    {"GzAccount", kGzAccount, 17, sizeof(_GzAccountInfo), true, false, "lAccountId, lId"},
    {"GzUsaulItem", kGzUsaulItem, 2, sizeof(_GzUsaulItemInfo), false, false, "lId"},
    {"GzSetItem", kGzSetItem, 6, sizeof(_GzSetItemInfo), true, false, "lAccountId, lId"},
    {"GzBankName", kGzBankName, 4, sizeof(_GzBankNameInfo), true, false, "lAccountId, lId"},
    {"GzBankSet", kGzBankSet, 13, sizeof(_GzGzBankSetInfo), true, false, "lAccountId, lId"},
    {"GzFormula", kGzFormula, 5, sizeof(_GzFormulaInfo), true, false, "lAccountId, lId"},
    {"GzFq", kGzFq, 3, sizeof(_GzFqInfo), true, false, "lAccountId, lId"},
    {"GzItemOrder", kGzItemOrder, 3, sizeof(_GzItemOrderInfo), true, false, "lAccountId, lId"},
    {"GzMoneyType", kGzMoneyType, 2, sizeof(_GzMoneyTypeInfo), true, false, "lAccountId, lId"},
    {"GzMonthStatus", kGzMonthStatus, 9, sizeof(_GzMonthStatusInfo), true, false, "lAccountId, lId"},
    {"GzPersonType", kGzPersonType, 3, sizeof(_GzPersonTypeInfo), true, false, "lAccountId, lId"},
    {"GzSds", kGzSds, 17, sizeof(_GzSdsInfo), true, false, "lAccountId, lId"},
    {"GzSdsItem", kGzSdsItem, 6, sizeof(_GzSdsItemInfo), true, false, "lAccountId, lId"},
    {"GzSdsSlb", kGzSdsSlb, 6, sizeof(_GzSdsSlbInfo), true, false, "lAccountId, lId"},
    {"GzPerson", kGzPerson, 10, sizeof(_GzPerson), true, false, "lAccountId, lId"},
    {"GzPsnAssProp", kGzPsnAssProp, 6, sizeof(_GzPsnAssProp), true, false, "lAccountId, lId"},
    {"GzDept", kGzDept, 6, sizeof(_GzDept), true, false, "lAccountId, lId"},
    {"GzFiltername", kGzFiltername, 3, sizeof(_GzFilternameInfo), true, false, "lAccountId, lId"},
    {"GzFilterExplist", kGzFilterExplist, 3, sizeof(_GzFilterExplistInfo), true, false, "lAccountId, lId"},
    {"GzFtDept", kGzFtDept, 2, sizeof(_GzFtDeptInfo), true, false, "lAccountId, lId"},
    {"GzFtKm", kGzFtKm, 6, sizeof(_GzFtKmInfo), true, false, "lAccountId, lId"},
    {"GzFtSum", kGzFtSum, 5, sizeof(_GzFtSumInfo), true, false, "lAccountId, lId"},
    {"GzzAuth", kGzzAuth, 3, sizeof(_GzzAuthInfo), false, false, "lId"},
    {"GzUsers", kGzUsers, 5, sizeof(_GzUsersInfo), true, false, "lAccountId, lId"},
    {"GzUserAuth", kGzUserAuth, 3, sizeof(_GzUserAuthInfo), true, false, "lAccountId, lId"},
    {"GzLogin", kGzLogin, 6, sizeof(_GzLoginInfo), true, false, "lAccountId, lId"},
    {"GzData", kGzData, 16, 0, false, true, "lAccountId, iMonth, lPersonId"},
    {"GzPsnAssMsg", kGzPsnAssMsg, 4, 0, false, true, ""},
    {"GzFTTemp", kGzFTTemp, 9, 0, false, true, "lId"},
};

}  // namespace mqgz
