// Column descriptors of the finance tables, written by
// scripts/gen-findb-tables.py from MqCwTables.def.
#include <cstddef>

#include "MqCwRecords.h"
#include "MqCwSchema.h"

namespace mqcw {
namespace {

// An entry holds two names, the kind of the field, its size in bytes, its byte offset in the
// record and a flag. CTableStore matches entries to cells by position: cell c of a SELECT * row
// goes to entry c, so the entries must stand in the order of the table's columns. This table has
// the id alone.
const FieldDesc k_________[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__________Info, lId), false},
};

// The kind picks the C++ type that ReadField stores through: FK_BYTE writes one byte, FK_SHORT and
// FK_BOOL two, FK_LONG four and FK_DATE eight. A kind wider than its record member would overwrite
// the bytes behind it. The size is used for texts, where 33 leaves room for 32 bytes and the
// closing NUL.
const FieldDesc k__SysLog[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(___SysLogInfo, lId), false},
    {"lSysValue", "lSysValue", FK_LONG, 4, offsetof(___SysLogInfo, lSysValue), false},
    {"sSysText1", "sSysText1", FK_TEXT, 33, offsetof(___SysLogInfo, sSysText1), false},
    {"dtSysTime", "dtSysTime", FK_DATE, 8, offsetof(___SysLogInfo, dtSysTime), false},
    {"nSysValue", "nSysValue", FK_SHORT, 2, offsetof(___SysLogInfo, nSysValue), false},
    {"bySysFlag", "bySysFlag", FK_BYTE, 1, offsetof(___SysLogInfo, bySysFlag), false},
    {"sSysText2", "sSysText2", FK_TEXT, 33, offsetof(___SysLogInfo, sSysText2), false},
    {"bSysFlag", "bSysFlag", FK_BOOL, 2, offsetof(___SysLogInfo, bSysFlag), false},
};

// Integers are stored by their low bytes and no error is reported. A cell of 300 for byType ends
// up as 44, and 40000 for nNumber as -25536, so a value has to fit the kind before it reaches the
// database.
const FieldDesc k_Ages[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__AgesInfo, lId), false},
    {"byType", "byType", FK_BYTE, 1, offsetof(__AgesInfo, byType), false},
    {"nNumber", "nNumber", FK_SHORT, 2, offsetof(__AgesInfo, nNumber), false},
    {"lLength", "lLength", FK_LONG, 4, offsetof(__AgesInfo, lLength), false},
};

// bStmDebit is a two-byte integer in the record. A VT_BOOL cell that is true is read as 1, but a
// numeric cell of -1 stays -1, so test such a field for nonzero and not for 1. On the way back
// Fill sends any nonzero value as VARIANT_TRUE.
const FieldDesc k_BankCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__BankCodeInfo, lId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__BankCodeInfo, lCodeId), false},
    {"bStmDebit", "bStmDebit", FK_BOOL, 2, offsetof(__BankCodeInfo, bStmDebit), false},
};

// dtEnd is a DATE, a double counting days from 30 December 1899. A NULL cell leaves it 0, which
// reads as that very day, so a record cannot tell a missing date from it.
const FieldDesc k_BankEndCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__BankEndCodeInfo, lId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__BankEndCodeInfo, lCodeId), false},
    {"dtEnd", "dtEnd", FK_DATE, 8, offsetof(__BankEndCodeInfo, dtEnd), false},
};

// The columns have the same kinds as those of k_SubjectCtrls, but here the text comes before the
// byte. With the two swapped, a numeric cell would reach the text field and leave it empty, and a
// text without a number would leave the byte 0.
const FieldDesc k_CertifCtrls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifCtrlsInfo, lId), false},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifCtrlsInfo, lCol1), false},
    {"sCol2", "sCol2", FK_TEXT, 33, offsetof(__CertifCtrlsInfo, sCol2), false},
    {"byCol3", "byCol3", FK_BYTE, 1, offsetof(__CertifCtrlsInfo, byCol3), false},
};

// The number in a column name is its index here, with lId as 0: sCol5 is entry 5 and bCol9 entry
// 9. sCol5 and sCol6 have size 3 and so keep two bytes, which is one character of a double-byte
// code page.
const FieldDesc k_CertifMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifMainInfo, lId), false},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifMainInfo, lCol1), false},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(__CertifMainInfo, byCol2), false},
    {"dtCol3", "dtCol3", FK_DATE, 8, offsetof(__CertifMainInfo, dtCol3), false},
    {"nCol4", "nCol4", FK_SHORT, 2, offsetof(__CertifMainInfo, nCol4), false},
    {"sCol5", "sCol5", FK_TEXT, 3, offsetof(__CertifMainInfo, sCol5), false},
    {"sCol6", "sCol6", FK_TEXT, 3, offsetof(__CertifMainInfo, sCol6), false},
    {"sCol7", "sCol7", FK_TEXT, 17, offsetof(__CertifMainInfo, sCol7), false},
    {"sCol8", "sCol8", FK_TEXT, 11, offsetof(__CertifMainInfo, sCol8), false},
    {"bCol9", "bCol9", FK_BOOL, 2, offsetof(__CertifMainInfo, bCol9), false},
};

// After lId come Col1 to Col23, each at the index its name gives. Two kinds of amount occur: mCol7
// and mCol23 are CURRENCY, an integer count of 1/10000 (12.34 is held as 123400), while dCol21 and
// dCol22 are plain doubles. Exchanging FK_MONEY and FK_DOUBLE would compile, since both take eight
// bytes, but would give meaningless values.
const FieldDesc k_CertifSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifSubInfo, lId), false},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifSubInfo, lCol1), false},
    {"nCol2", "nCol2", FK_SHORT, 2, offsetof(__CertifSubInfo, nCol2), false},
    {"sCol3", "sCol3", FK_TEXT, 6, offsetof(__CertifSubInfo, sCol3), false},
    {"sCol4", "sCol4", FK_TEXT, 16, offsetof(__CertifSubInfo, sCol4), false},
    {"sCol5", "sCol5", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol5), false},
    {"bCol6", "bCol6", FK_BOOL, 2, offsetof(__CertifSubInfo, bCol6), false},
    {"mCol7", "mCol7", FK_MONEY, 8, offsetof(__CertifSubInfo, mCol7), false},
    {"sCol8", "sCol8", FK_TEXT, 31, offsetof(__CertifSubInfo, sCol8), false},
    {"dtCol9", "dtCol9", FK_DATE, 8, offsetof(__CertifSubInfo, dtCol9), false},
    {"sCol10", "sCol10", FK_TEXT, 3, offsetof(__CertifSubInfo, sCol10), false},
    {"lCol11", "lCol11", FK_LONG, 4, offsetof(__CertifSubInfo, lCol11), false},
    {"sCol12", "sCol12", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol12), false},
    {"lCol13", "lCol13", FK_LONG, 4, offsetof(__CertifSubInfo, lCol13), false},
    {"sCol14", "sCol14", FK_TEXT, 9, offsetof(__CertifSubInfo, sCol14), false},
    {"lCol15", "lCol15", FK_LONG, 4, offsetof(__CertifSubInfo, lCol15), false},
    {"sCol16", "sCol16", FK_TEXT, 41, offsetof(__CertifSubInfo, sCol16), false},
    {"lCol17", "lCol17", FK_LONG, 4, offsetof(__CertifSubInfo, lCol17), false},
    {"sCol18", "sCol18", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol18), false},
    {"sCol19", "sCol19", FK_TEXT, 11, offsetof(__CertifSubInfo, sCol19), false},
    {"sCol20", "sCol20", FK_TEXT, 9, offsetof(__CertifSubInfo, sCol20), false},
    {"dCol21", "dCol21", FK_DOUBLE, 8, offsetof(__CertifSubInfo, dCol21), false},
    {"dCol22", "dCol22", FK_DOUBLE, 8, offsetof(__CertifSubInfo, dCol22), false},
    {"mCol23", "mCol23", FK_MONEY, 8, offsetof(__CertifSubInfo, mCol23), false},
};

// sDigest holds 32 bytes here, while the sDigest fields of the other tables have size 31 and hold
// 30. A full text copied from here into one of those with StoreText loses at least its last two
// bytes.
const FieldDesc k_Digest[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__DigestInfo, lId), false},
    {"sDigest", "sDigest", FK_TEXT, 33, offsetof(__DigestInfo, sDigest), false},
    {"sText", "sText", FK_TEXT, 65, offsetof(__DigestInfo, sText), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__DigestInfo, lCodeId), false},
};

// Both times keep their time of day, because a DATE carries it in the fraction: 36526.25 is 1
// January 2000, 06:00. A cell that holds the date as text goes through COleDateTime instead, and
// the field stays 0 when that text cannot be parsed.
const FieldDesc k_Log[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__LogInfo, lId), false},
    {"lLogValue", "lLogValue", FK_LONG, 4, offsetof(__LogInfo, lLogValue), false},
    {"byLogFlag", "byLogFlag", FK_BYTE, 1, offsetof(__LogInfo, byLogFlag), false},
    {"sLogText", "sLogText", FK_TEXT, 33, offsetof(__LogInfo, sLogText), false},
    {"dtLogTime1", "dtLogTime1", FK_DATE, 8, offsetof(__LogInfo, dtLogTime1), false},
    {"dtLogTime2", "dtLogTime2", FK_DATE, 8, offsetof(__LogInfo, dtLogTime2), false},
};

// Fill never produces VT_NULL. If dtCol3 or sCol2 is NULL in the database, reading the row and
// writing it back with Edit replaces the NULL with date 0 or an empty text, even when the caller
// changed another field.
const FieldDesc k_Note[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__NoteInfo, lId), false},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__NoteInfo, lCol1), false},
    {"sCol2", "sCol2", FK_TEXT, 65, offsetof(__NoteInfo, sCol2), false},
    {"dtCol3", "dtCol3", FK_DATE, 8, offsetof(__NoteInfo, dtCol3), false},
    {"lCol4", "lCol4", FK_LONG, 4, offsetof(__NoteInfo, lCol4), false},
    {"bCol5", "bCol5", FK_BOOL, 2, offsetof(__NoteInfo, bCol5), false},
    {"nCol6", "nCol6", FK_SHORT, 2, offsetof(__NoteInfo, nCol6), false},
};

// sSortText1 keeps two bytes, so a cell "ABC" is stored as "AB". StoreText returns nothing, so a
// caller has to compare lengths itself if a cut matters.
const FieldDesc k_Sort[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__SortInfo, lId), false},
    {"sSortText1", "sSortText1", FK_TEXT, 3, offsetof(__SortInfo, sSortText1), false},
    {"sSortText2", "sSortText2", FK_TEXT, 21, offsetof(__SortInfo, sSortText2), false},
};

// In a string table the cell of row r and entry c is at r * 4 + c, since GetStrings lays out one
// column per entry. sCol3 of row 2 is therefore cell 11. Adding an entry changes this stride for
// all code that indexes the cells directly.
const FieldDesc k_SubjectCtrls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__SubjectCtrlsInfo, lId), false},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__SubjectCtrlsInfo, lCol1), false},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(__SubjectCtrlsInfo, byCol2), false},
    {"sCol3", "sCol3", FK_TEXT, 33, offsetof(__SubjectCtrlsInfo, sCol3), false},
};

// sAccCode keeps at most three bytes, and a cut does not split a character. Two double-byte
// characters take four bytes, so the second is dropped whole and two bytes are stored, not three.
const FieldDesc k_UserAcc[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__UserAccInfo, lId), false},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(__UserAccInfo, lUserId), false},
    {"sAccCode", "sAccCode", FK_TEXT, 4, offsetof(__UserAccInfo, sAccCode), false},
};

// Holds the id counters. CounterWhere finds the row by sTable, for example sTable = 'RegMain', and
// lLastId is the value read from it. GetLastId answers -261 when no row matches, -262 when several
// do, and 0 when the one row has no readable value. The literal column names in ReadCounter and
// AddNew must agree with the entries here.
const FieldDesc kABIdTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ABIdTableInfo, lId), false},
    {"sTable", "sTable", FK_TEXT, 33, offsetof(_ABIdTableInfo, sTable), false},
    {"lLastId", "lLastId", FK_LONG, 4, offsetof(_ABIdTableInfo, lLastId), false},
};

// Nine amounts in three groups of begin, debit side and credit side: money, then dAmt doubles,
// then mFgn money. The money groups are exact to 1/10000, while a dAmt value such as 0.1 is the
// nearest binary double. Sums over the two behave differently, and equality tests suit only the
// money fields.
const FieldDesc kAccSum[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AccSumInfo, lId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AccSumInfo, lCodeId), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_AccSumInfo, byPeroid), false},
    {"mBegin", "mBegin", FK_MONEY, 8, offsetof(_AccSumInfo, mBegin), false},
    {"mDebet", "mDebet", FK_MONEY, 8, offsetof(_AccSumInfo, mDebet), false},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_AccSumInfo, mCredit), false},
    {"dAmtBegin", "dAmtBegin", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtBegin), false},
    {"dAmtDebet", "dAmtDebet", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtDebet), false},
    {"dAmtCredit", "dAmtCredit", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtCredit), false},
    {"mFgnBegin", "mFgnBegin", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnBegin), false},
    {"mFgnDebet", "mFgnDebet", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnDebet), false},
    {"mFgnCredit", "mFgnCredit", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnCredit), false},
};

// Close to kAccSum but not interchangeable: byPeroid stands before lCodeId here, and the doubles
// come last. lItemId and sItemId are two separate columns, a number and a text of at most two
// bytes, so a query has to name the right one.
const FieldDesc kAssAcc[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AssAccInfo, lId), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_AssAccInfo, byPeroid), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AssAccInfo, lCodeId), false},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_AssAccInfo, lItemId), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_AssAccInfo, lDeptId), false},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_AssAccInfo, lPersonId), false},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_AssAccInfo, lEnterId), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_AssAccInfo, sItemId), false},
    {"mBegin", "mBegin", FK_MONEY, 8, offsetof(_AssAccInfo, mBegin), false},
    {"mDebt", "mDebt", FK_MONEY, 8, offsetof(_AssAccInfo, mDebt), false},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_AssAccInfo, mCredit), false},
    {"mFBegin", "mFBegin", FK_MONEY, 8, offsetof(_AssAccInfo, mFBegin), false},
    {"mFDebt", "mFDebt", FK_MONEY, 8, offsetof(_AssAccInfo, mFDebt), false},
    {"mFCredit", "mFCredit", FK_MONEY, 8, offsetof(_AssAccInfo, mFCredit), false},
    {"dBegin", "dBegin", FK_DOUBLE, 8, offsetof(_AssAccInfo, dBegin), false},
    {"dDebt", "dDebt", FK_DOUBLE, 8, offsetof(_AssAccInfo, dDebt), false},
    {"dCredit", "dCredit", FK_DOUBLE, 8, offsetof(_AssAccInfo, dCredit), false},
};

// AddNew writes the new id into lId, the first entry, and leaves lAutoId as the caller filled it.
// The two are independent, and rows of AutoSub carry an lAutoId of the same kind.
const FieldDesc kAutoMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AutoMainInfo, lId), false},
    {"lAutoId", "lAutoId", FK_LONG, 4, offsetof(_AutoMainInfo, lAutoId), false},
    {"sTranId", "sTranId", FK_TEXT, 9, offsetof(_AutoMainInfo, sTranId), false},
    {"byType", "byType", FK_BYTE, 1, offsetof(_AutoMainInfo, byType), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_AutoMainInfo, sSign), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_AutoMainInfo, sDigest), false},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_AutoMainInfo, nDocu), false},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_AutoMainInfo, lUserId), false},
    {"dtLast", "dtLast", FK_DATE, 8, offsetof(_AutoMainInfo, dtLast), false},
    {"nInterval", "nInterval", FK_SHORT, 2, offsetof(_AutoMainInfo, nInterval), false},
};

// Each of the three formulas holds 150 bytes. A longer one is shortened without an error, so a
// formula of 160 bytes would be stored without its end and could still look complete. Check the
// length before the record is filled.
const FieldDesc kAutoSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AutoSubInfo, lId), false},
    {"lAutoId", "lAutoId", FK_LONG, 4, offsetof(_AutoSubInfo, lAutoId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AutoSubInfo, lCodeId), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_AutoSubInfo, sDigest), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_AutoSubInfo, lDeptId), false},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_AutoSubInfo, lItemId), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_AutoSubInfo, bDirect), false},
    {"sFormula", "sFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sFormula), false},
    {"sAmtFormula", "sAmtFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sAmtFormula), false},
    {"sFgnFormula", "sFgnFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sFgnFormula), false},
};

// Fill tolerates a text field without its NUL. If a caller fills all 9 bytes of sName, FieldText
// stops at the end of the field and passes on at most 8 bytes, so the row gets what a later read
// can hold.
const FieldDesc kCheque[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ChequeInfo, lId), false},
    {"sChequeId", "sChequeId", FK_TEXT, 9, offsetof(_ChequeInfo, sChequeId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_ChequeInfo, lCodeId), false},
    {"dtBillDate", "dtBillDate", FK_DATE, 8, offsetof(_ChequeInfo, dtBillDate), false},
    {"sDeptName", "sDeptName", FK_TEXT, 33, offsetof(_ChequeInfo, sDeptName), false},
    {"sName", "sName", FK_TEXT, 9, offsetof(_ChequeInfo, sName), false},
    {"mLimit", "mLimit", FK_MONEY, 8, offsetof(_ChequeInfo, mLimit), false},
    {"sUse", "sUse", FK_TEXT, 33, offsetof(_ChequeInfo, sUse), false},
    {"dtWipeOut", "dtWipeOut", FK_DATE, 8, offsetof(_ChequeInfo, dtWipeOut), false},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_ChequeInfo, sMemo), false},
};

// The numbers in sCol6, bCol13, bCol14 and bCol19 count columns from 1, so sCol6 is entry 5 and
// bCol13 entry 12. In a string table of 22 cells a row, sCodeName of row 2 is cell 2 * 22 + 2 =
// 46.
const FieldDesc kCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CodeInfo, lId), false},
    {"sCode", "sCode", FK_TEXT, 16, offsetof(_CodeInfo, sCode), false},
    {"sCodeName", "sCodeName", FK_TEXT, 51, offsetof(_CodeInfo, sCodeName), false},
    {"sCodeFgn", "sCodeFgn", FK_TEXT, 21, offsetof(_CodeInfo, sCodeFgn), false},
    {"sType", "sType", FK_TEXT, 7, offsetof(_CodeInfo, sType), false},
    {"sCol6", "sCol6", FK_TEXT, 21, offsetof(_CodeInfo, sCol6), false},
    {"byGrade", "byGrade", FK_BYTE, 1, offsetof(_CodeInfo, byGrade), false},
    {"sHelp", "sHelp", FK_TEXT, 7, offsetof(_CodeInfo, sHelp), false},
    {"sAssBook", "sAssBook", FK_TEXT, 6, offsetof(_CodeInfo, sAssBook), false},
    {"sBookType", "sBookType", FK_TEXT, 11, offsetof(_CodeInfo, sBookType), false},
    {"sMeasure", "sMeasure", FK_TEXT, 7, offsetof(_CodeInfo, sMeasure), false},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_CodeInfo, bEnd), false},
    {"bCol13", "bCol13", FK_BOOL, 2, offsetof(_CodeInfo, bCol13), false},
    {"bCol14", "bCol14", FK_BOOL, 2, offsetof(_CodeInfo, bCol14), false},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_CodeInfo, byExchId), false},
    {"bCash", "bCash", FK_BOOL, 2, offsetof(_CodeInfo, bCash), false},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_CodeInfo, bBank), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_CodeInfo, bDirect), false},
    {"bCol19", "bCol19", FK_BOOL, 2, offsetof(_CodeInfo, bCol19), false},
    {"byTrans", "byTrans", FK_BYTE, 1, offsetof(_CodeInfo, byTrans), false},
    {"bExchange", "bExchange", FK_BOOL, 2, offsetof(_CodeInfo, bExchange), false},
    {"bIoCash", "bIoCash", FK_BOOL, 2, offsetof(_CodeInfo, bIoCash), false},
};

// fError is the one FK_FLOAT field of all the tables. The cell is read as a double and then
// narrowed to four bytes, so 0.01 becomes about 0.0099999998. Compare it with a float or with a
// tolerance, not with a double literal. The table name is used in SQL as it is spelled.
const FieldDesc kCyrency[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CyrencyInfo, lId), false},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_CyrencyInfo, byExchId), false},
    {"sExchCode", "sExchCode", FK_TEXT, 9, offsetof(_CyrencyInfo, sExchCode), false},
    {"sExchName", "sExchName", FK_TEXT, 17, offsetof(_CyrencyInfo, sExchName), false},
    {"bCal", "bCal", FK_BOOL, 2, offsetof(_CyrencyInfo, bCal), false},
    {"byDec", "byDec", FK_BYTE, 1, offsetof(_CyrencyInfo, byDec), false},
    {"fError", "fError", FK_FLOAT, 4, offsetof(_CyrencyInfo, fError), false},
};

// The numeric lDeptId and the text sDeptId are different columns. A text field accepts text cells
// alone: if a connection delivered sDeptId as the number 12, the field would stay empty and not
// become "12".
const FieldDesc kDept[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_DeptInfo, lId), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_DeptInfo, lDeptId), false},
    {"sDeptId", "sDeptId", FK_TEXT, 11, offsetof(_DeptInfo, sDeptId), false},
    {"sDeptName", "sDeptName", FK_TEXT, 33, offsetof(_DeptInfo, sDeptName), false},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_DeptInfo, sMemo), false},
    {"lLinkId", "lLinkId", FK_LONG, 4, offsetof(_DeptInfo, lLinkId), false},
};

// The sizes are in bytes, not characters. sEnterName and sAddr hold 64 bytes, or 32 characters of
// a double-byte code page, and sMastName holds 8 bytes, or four such characters. Input limits
// based on the character count would let through texts that are cut later.
const FieldDesc kEnter[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EnterInfo, lId), false},
    {"lClassId", "lClassId", FK_LONG, 4, offsetof(_EnterInfo, lClassId), false},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_EnterInfo, lEnterId), false},
    {"sEnterId", "sEnterId", FK_TEXT, 11, offsetof(_EnterInfo, sEnterId), false},
    {"sEnterName", "sEnterName", FK_TEXT, 65, offsetof(_EnterInfo, sEnterName), false},
    {"sTaxId", "sTaxId", FK_TEXT, 17, offsetof(_EnterInfo, sTaxId), false},
    {"sPostCode", "sPostCode", FK_TEXT, 7, offsetof(_EnterInfo, sPostCode), false},
    {"sBankName", "sBankName", FK_TEXT, 33, offsetof(_EnterInfo, sBankName), false},
    {"sBankId", "sBankId", FK_TEXT, 25, offsetof(_EnterInfo, sBankId), false},
    {"sMastName", "sMastName", FK_TEXT, 9, offsetof(_EnterInfo, sMastName), false},
    {"sTele", "sTele", FK_TEXT, 17, offsetof(_EnterInfo, sTele), false},
    {"sAddr", "sAddr", FK_TEXT, 65, offsetof(_EnterInfo, sAddr), false},
    {"lCredit", "lCredit", FK_LONG, 4, offsetof(_EnterInfo, lCredit), false},
};

// GetRecord looks a row up by lId and not by lClassId. To find a class by its own number, pass a
// condition such as lClassId=5 to GetRecords, which may return several rows and answers
// MQCW_E_NO_RECORD when there is none.
const FieldDesc kEnterClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EnterClassInfo, lId), false},
    {"lClassId", "lClassId", FK_LONG, 4, offsetof(_EnterClassInfo, lClassId), false},
    {"sClassName", "sClassName", FK_TEXT, 33, offsetof(_EnterClassInfo, sClassName), false},
};

// The six columns match those of kExchgFlt in name, kind and size, yet each array takes its
// offsets from its own record type. Keep the two in step when a column changes, and do not use one
// array for the other's records.
const FieldDesc kExchgFix[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ExchgFixInfo, lId), false},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_ExchgFixInfo, byExchId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_ExchgFixInfo, dtDate), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_ExchgFixInfo, byPeroid), false},
    {"dCount", "dCount", FK_DOUBLE, 8, offsetof(_ExchgFixInfo, dCount), false},
    {"dAdjust", "dAdjust", FK_DOUBLE, 8, offsetof(_ExchgFixInfo, dAdjust), false},
};

// dCount and dAdjust take any numeric cell, and also a text holding a number with a decimal point:
// leading spaces are skipped, so " 8.25" is read as 8.25. Text without a number leaves the field
// 0.
const FieldDesc kExchgFlt[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ExchgFltInfo, lId), false},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_ExchgFltInfo, byExchId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_ExchgFltInfo, dtDate), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_ExchgFltInfo, byPeroid), false},
    {"dCount", "dCount", FK_DOUBLE, 8, offsetof(_ExchgFltInfo, dCount), false},
    {"dAdjust", "dAdjust", FK_DOUBLE, 8, offsetof(_ExchgFltInfo, dAdjust), false},
};

// sId is a text key of at most four bytes beside the numeric lId. FreqSub has an sId of the same
// size, so a value stored in one table fits the other uncut. Widening one alone would break a
// match for longer values.
const FieldDesc kFreqMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_FreqMainInfo, lId), false},
    {"sId", "sId", FK_TEXT, 5, offsetof(_FreqMainInfo, sId), false},
    {"sCapt", "sCapt", FK_TEXT, 31, offsetof(_FreqMainInfo, sCapt), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_FreqMainInfo, sSign), false},
};

// Money cells of type VT_CY are copied bit for bit, while other numeric forms go through a double
// and are then scaled. mDebt and mCredit therefore get exact values straight from a currency
// column, and rounding can come in with the other forms.
const FieldDesc kFreqSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_FreqSubInfo, lId), false},
    {"sId", "sId", FK_TEXT, 5, offsetof(_FreqSubInfo, sId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_FreqSubInfo, lCodeId), false},
    {"mDebt", "mDebt", FK_MONEY, 8, offsetof(_FreqSubInfo, mDebt), false},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_FreqSubInfo, mCredit), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_FreqSubInfo, sDigest), false},
};

// The three flags bDebet, bCredit and bBalance are separate columns and nothing here ties them
// together, so a row may have any combination of them. lMultiId is also a column of MultiSub, with
// the same kind.
const FieldDesc kMultiMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_MultiMainInfo, lId), false},
    {"lMultiId", "lMultiId", FK_LONG, 4, offsetof(_MultiMainInfo, lMultiId), false},
    {"sMultiName", "sMultiName", FK_TEXT, 21, offsetof(_MultiMainInfo, sMultiName), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_MultiMainInfo, lCodeId), false},
    {"sMemo", "sMemo", FK_TEXT, 31, offsetof(_MultiMainInfo, sMemo), false},
    {"bDebet", "bDebet", FK_BOOL, 2, offsetof(_MultiMainInfo, bDebet), false},
    {"bCredit", "bCredit", FK_BOOL, 2, offsetof(_MultiMainInfo, bCredit), false},
    {"bBalance", "bBalance", FK_BOOL, 2, offsetof(_MultiMainInfo, bBalance), false},
};

// sCode has size 21 here and 16 in Code. A value of up to 15 bytes passes both ways unchanged, but
// a longer one would be cut when it is put into a Code record.
const FieldDesc kMultiSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_MultiSubInfo, lId), false},
    {"lMultiId", "lMultiId", FK_LONG, 4, offsetof(_MultiSubInfo, lMultiId), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_MultiSubInfo, bDirect), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_MultiSubInfo, lCodeId), false},
    {"sCode", "sCode", FK_TEXT, 21, offsetof(_MultiSubInfo, sCode), false},
    {"bBalance", "bBalance", FK_BOOL, 2, offsetof(_MultiSubInfo, bBalance), false},
    {"bAmount", "bAmount", FK_BOOL, 2, offsetof(_MultiSubInfo, bAmount), false},
    {"byStyle", "byStyle", FK_BYTE, 1, offsetof(_MultiSubInfo, byStyle), false},
};

// Built like kDept, with a number lPersonId and a text sPersonId for the same row, and neither of
// them is the id that AddNew assigns. lDeptId has the kind of the column of that name in Dept.
const FieldDesc kPerson[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PersonInfo, lId), false},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_PersonInfo, lPersonId), false},
    {"sPersonId", "sPersonId", FK_TEXT, 11, offsetof(_PersonInfo, sPersonId), false},
    {"sName", "sName", FK_TEXT, 9, offsetof(_PersonInfo, sName), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_PersonInfo, lDeptId), false},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_PersonInfo, sMemo), false},
};

// A NULL amount and an amount of 0 look the same in the record, as mPFact, mPLast and mPPlan all
// start from zeroed bytes. Code that must tell them apart can use GetStrings, where a cell that
// came back NULL stays a NULL pointer.
const FieldDesc kPlan[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PlanInfo, lId), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_PlanInfo, sItemId), false},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_PlanInfo, lItemId), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_PlanInfo, byPeroid), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_PlanInfo, lCodeId), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_PlanInfo, lDeptId), false},
    {"mPFact", "mPFact", FK_MONEY, 8, offsetof(_PlanInfo, mPFact), false},
    {"mPLast", "mPLast", FK_MONEY, 8, offsetof(_PlanInfo, mPLast), false},
    {"mPPlan", "mPPlan", FK_MONEY, 8, offsetof(_PlanInfo, mPPlan), false},
};

// Edit sends the column names from these entries, so lIdexId has to stay spelled as it is in the
// database. AddNew sends no names but values by position, and there the order of the entries
// decides which column gets which value.
const FieldDesc kPostcond[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PostcondInfo, lId), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_PostcondInfo, sSign), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_PostcondInfo, byPeroid), false},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_PostcondInfo, lRegId), false},
    {"lIdexId", "lIdexId", FK_LONG, 4, offsetof(_PostcondInfo, lIdexId), false},
};

// sItemId has size 3 here, as it does in ProjItems, Plan, AssAcc, RegSub and UnregSub. ProjCodes
// differs with 8. Changing the width in one of the tables calls for a look at the others.
const FieldDesc kProjClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjClassInfo, lId), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_ProjClassInfo, sItemId), false},
    {"sItemName", "sItemName", FK_TEXT, 21, offsetof(_ProjClassInfo, sItemName), false},
    {"sFirstTitle", "sFirstTitle", FK_TEXT, 11, offsetof(_ProjClassInfo, sFirstTitle), false},
};

// sItemId holds up to seven bytes, against two in the other tables with a column of that name.
// Copying it into one of their records would keep just its first two bytes.
const FieldDesc kProjCodes[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjCodesInfo, lId), false},
    {"sItemId", "sItemId", FK_TEXT, 8, offsetof(_ProjCodesInfo, sItemId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_ProjCodesInfo, lCodeId), false},
};

// sFieldType has size 2 and so holds one byte, which leaves no room for a double-byte character.
// The numbers in bCol7 and bCol9 count columns from 1, which makes them entries 6 and 8. byLength
// and byFieldDec wrap above 255.
const FieldDesc kProjItems[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjItemsInfo, lId), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_ProjItemsInfo, sItemId), false},
    {"sTitle", "sTitle", FK_TEXT, 31, offsetof(_ProjItemsInfo, sTitle), false},
    {"sFieldType", "sFieldType", FK_TEXT, 2, offsetof(_ProjItemsInfo, sFieldType), false},
    {"byLength", "byLength", FK_BYTE, 1, offsetof(_ProjItemsInfo, byLength), false},
    {"byFieldDec", "byFieldDec", FK_BYTE, 1, offsetof(_ProjItemsInfo, byFieldDec), false},
    {"bCol7", "bCol7", FK_BOOL, 2, offsetof(_ProjItemsInfo, bCol7), false},
    {"bList", "bList", FK_BOOL, 2, offsetof(_ProjItemsInfo, bList), false},
    {"bCol9", "bCol9", FK_BOOL, 2, offsetof(_ProjItemsInfo, bCol9), false},
};

// bDelete is a plain column to CTableStore. GetRecords returns rows with and without it unless the
// caller's condition selects on it, and CTableStore::Delete deletes the row by its id without
// looking at the flag.
const FieldDesc kRecpBank[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpBankInfo, lId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RecpBankInfo, lCodeId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpBankInfo, dtDate), false},
    {"sNoteMethod", "sNoteMethod", FK_TEXT, 3, offsetof(_RecpBankInfo, sNoteMethod), false},
    {"sNoteId", "sNoteId", FK_TEXT, 6, offsetof(_RecpBankInfo, sNoteId), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RecpBankInfo, bDirect), false},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpBankInfo, mMoney), false},
    {"mMoney2", "mMoney2", FK_MONEY, 8, offsetof(_RecpBankInfo, mMoney2), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RecpBankInfo, byFlag), false},
    {"bDelete", "bDelete", FK_BOOL, 2, offsetof(_RecpBankInfo, bDelete), false},
    {"byBegin", "byBegin", FK_BYTE, 1, offsetof(_RecpBankInfo, byBegin), false},
};

// Shares nine columns after lId with RecpBank, but at other positions: bDirect is entry 5 there
// and entry 9 here. byBegin is a byte, unlike the two-byte bBegin of RegSub. Together with lCodeId
// it forms the last column list of this table's row in g_tables.
const FieldDesc kRecpEnter[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpEnterInfo, lId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RecpEnterInfo, lCodeId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpEnterInfo, dtDate), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_RecpEnterInfo, sSign), false},
    {"lCertifId", "lCertifId", FK_LONG, 4, offsetof(_RecpEnterInfo, lCertifId), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_RecpEnterInfo, sDigest), false},
    {"sNoteMethod", "sNoteMethod", FK_TEXT, 3, offsetof(_RecpEnterInfo, sNoteMethod), false},
    {"sNoteId", "sNoteId", FK_TEXT, 6, offsetof(_RecpEnterInfo, sNoteId), false},
    {"dtNote", "dtNote", FK_DATE, 8, offsetof(_RecpEnterInfo, dtNote), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RecpEnterInfo, bDirect), false},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpEnterInfo, mMoney), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RecpEnterInfo, byFlag), false},
    {"bDelete", "bDelete", FK_BOOL, 2, offsetof(_RecpEnterInfo, bDelete), false},
    {"byBegin", "byBegin", FK_BYTE, 1, offsetof(_RecpEnterInfo, byBegin), false},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_RecpEnterInfo, nRow), false},
};

// lTieId is the column that RegSub has too, and lRegId is a separate number. AddNew fills lId
// alone, so the caller must set lTieId in this record and in the RegSub records itself, and each
// AddNew call inserts a single row.
const FieldDesc kRegMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RegMainInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_RegMainInfo, lTieId), false},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_RegMainInfo, lRegId), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_RegMainInfo, byPeroid), false},
    {"dtBill", "dtBill", FK_DATE, 8, offsetof(_RegMainInfo, dtBill), false},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_RegMainInfo, nDocu), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_RegMainInfo, sSign), false},
    {"lUBill", "lUBill", FK_LONG, 4, offsetof(_RegMainInfo, lUBill), false},
    {"lUCheck", "lUCheck", FK_LONG, 4, offsetof(_RegMainInfo, lUCheck), false},
    {"lUBook", "lUBook", FK_LONG, 4, offsetof(_RegMainInfo, lUBook), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RegMainInfo, byFlag), false},
    {"sFlag", "sFlag", FK_TEXT, 11, offsetof(_RegMainInfo, sFlag), false},
};

// In g_tables this table's first column list is lTieId, nRow and its second is lId, the reverse of
// what most tables have. The record calls do not follow those lists: GetRecord, Edit and Delete
// still find the row by lId. The query adds no order, so a caller that needs the rows by nRow must
// ask for it.
const FieldDesc kRegSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RegSubInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_RegSubInfo, lTieId), false},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_RegSubInfo, nRow), false},
    {"sStlNum", "sStlNum", FK_TEXT, 6, offsetof(_RegSubInfo, sStlNum), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RegSubInfo, lCodeId), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RegSubInfo, bDirect), false},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RegSubInfo, mMoney), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_RegSubInfo, sDigest), false},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_RegSubInfo, sStlId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RegSubInfo, dtDate), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_RegSubInfo, lDeptId), false},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_RegSubInfo, lPersonId), false},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_RegSubInfo, lEnterId), false},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_RegSubInfo, lItemId), false},
    {"sBill", "sBill", FK_TEXT, 11, offsetof(_RegSubInfo, sBill), false},
    {"sName", "sName", FK_TEXT, 9, offsetof(_RegSubInfo, sName), false},
    {"dAmount", "dAmount", FK_DOUBLE, 8, offsetof(_RegSubInfo, dAmount), false},
    {"mForeign", "mForeign", FK_MONEY, 8, offsetof(_RegSubInfo, mForeign), false},
    {"dFrat", "dFrat", FK_DOUBLE, 8, offsetof(_RegSubInfo, dFrat), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RegSubInfo, byFlag), false},
    {"bBegin", "bBegin", FK_BOOL, 2, offsetof(_RegSubInfo, bBegin), false},
    {"sCodeEqual", "sCodeEqual", FK_TEXT, 16, offsetof(_RegSubInfo, sCodeEqual), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_RegSubInfo, sItemId), false},
};

// sStlId holds two bytes, the same as sStlId in RegSub and UnregSub, so a value can be compared
// with theirs without a cut. sSettle holds up to 24 bytes.
const FieldDesc kSettle[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SettleInfo, lId), false},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_SettleInfo, sStlId), false},
    {"sSettle", "sSettle", FK_TEXT, 25, offsetof(_SettleInfo, sSettle), false},
    {"bCheque", "bCheque", FK_BOOL, 2, offsetof(_SettleInfo, bCheque), false},
};

// sSign is the two-byte text that RegMain, AutoMain, FreqMain, Postcond and others also have.
// sLimitCode1 and sLimitCode2 hold 16 bytes each, one more than sCode of Code, so a full code
// fits.
const FieldDesc kSign[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SignInfo, lId), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_SignInfo, sSign), false},
    {"sSignName", "sSignName", FK_TEXT, 17, offsetof(_SignInfo, sSignName), false},
    {"byLimit", "byLimit", FK_BYTE, 1, offsetof(_SignInfo, byLimit), false},
    {"sLimitCode1", "sLimitCode1", FK_TEXT, 17, offsetof(_SignInfo, sLimitCode1), false},
    {"sLimitCode2", "sLimitCode2", FK_TEXT, 17, offsetof(_SignInfo, sLimitCode2), false},
};

// The twelve columns equal those of kRegMain in order, kind and size. Code that moves a row
// between the two tables relies on that match, so change both arrays together. The ids come from
// separate counters, because CounterWhere uses the table name, and an lId of one table says
// nothing about the other.
const FieldDesc kUnregMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UnregMainInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_UnregMainInfo, lTieId), false},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_UnregMainInfo, lRegId), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_UnregMainInfo, byPeroid), false},
    {"dtBill", "dtBill", FK_DATE, 8, offsetof(_UnregMainInfo, dtBill), false},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_UnregMainInfo, nDocu), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_UnregMainInfo, sSign), false},
    {"lUBill", "lUBill", FK_LONG, 4, offsetof(_UnregMainInfo, lUBill), false},
    {"lUCheck", "lUCheck", FK_LONG, 4, offsetof(_UnregMainInfo, lUCheck), false},
    {"lUBook", "lUBook", FK_LONG, 4, offsetof(_UnregMainInfo, lUBook), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_UnregMainInfo, byFlag), false},
    {"sFlag", "sFlag", FK_TEXT, 11, offsetof(_UnregMainInfo, sFlag), false},
};

// Matches kRegSub entry by entry, all 23 of them. dAmount and dFrat are doubles while mMoney and
// mForeign are CURRENCY, so a product of an amount and a rate has to be converted to 1/10000 units
// before it goes into a money field.
const FieldDesc kUnregSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UnregSubInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_UnregSubInfo, lTieId), false},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_UnregSubInfo, nRow), false},
    {"sStlNum", "sStlNum", FK_TEXT, 6, offsetof(_UnregSubInfo, sStlNum), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_UnregSubInfo, lCodeId), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_UnregSubInfo, bDirect), false},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_UnregSubInfo, mMoney), false},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_UnregSubInfo, sDigest), false},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_UnregSubInfo, sStlId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_UnregSubInfo, dtDate), false},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_UnregSubInfo, lDeptId), false},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_UnregSubInfo, lPersonId), false},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_UnregSubInfo, lEnterId), false},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_UnregSubInfo, lItemId), false},
    {"sBill", "sBill", FK_TEXT, 11, offsetof(_UnregSubInfo, sBill), false},
    {"sName", "sName", FK_TEXT, 9, offsetof(_UnregSubInfo, sName), false},
    {"dAmount", "dAmount", FK_DOUBLE, 8, offsetof(_UnregSubInfo, dAmount), false},
    {"mForeign", "mForeign", FK_MONEY, 8, offsetof(_UnregSubInfo, mForeign), false},
    {"dFrat", "dFrat", FK_DOUBLE, 8, offsetof(_UnregSubInfo, dFrat), false},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_UnregSubInfo, byFlag), false},
    {"bBegin", "bBegin", FK_BOOL, 2, offsetof(_UnregSubInfo, bBegin), false},
    {"sCodeEqual", "sCodeEqual", FK_TEXT, 16, offsetof(_UnregSubInfo, sCodeEqual), false},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_UnregSubInfo, sItemId), false},
};

// sAuthId holds 255 bytes. StoreText clears the whole field before it copies, so no bytes of a
// longer earlier text remain behind a shorter new one.
const FieldDesc kUserAuth[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UserAuthInfo, lId), false},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UserAuthInfo, lUserId), false},
    {"sAuthId", "sAuthId", FK_TEXT, 256, offsetof(_UserAuthInfo, sAuthId), false},
};

// All three are FK_LONG. A cell with a fraction is rounded to the nearest integer, with halves
// away from zero: 2.5 gives 3 and -2.5 gives -3. Above the 32-bit range the low bits remain, so
// 3000000000 is stored as -1294967296.
const FieldDesc kUserCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UserCodeInfo, lId), false},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UserCodeInfo, lUserId), false},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_UserCodeInfo, lCodeId), false},
};

// lUserId is the number that UserAcc, UserAuth, UserCode and AutoMain also carry in their columns,
// and it is not the lId that GetRecord searches. sPassWord holds 127 bytes, since one of its 128
// is kept for the NUL, and sUserName holds 8.
const FieldDesc kUsers[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UsersInfo, lId), false},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UsersInfo, lUserId), false},
    {"sUserName", "sUserName", FK_TEXT, 9, offsetof(_UsersInfo, sUserName), false},
    {"bMaster", "bMaster", FK_BOOL, 2, offsetof(_UsersInfo, bMaster), false},
    {"sPassWord", "sPassWord", FK_TEXT, 128, offsetof(_UsersInfo, sPassWord), false},
};

// QueryRecords stops at the smaller of the entry count and the number of delivered columns. A
// table with only the first 24 columns fills the record up to sSpare and leaves sComputer and the
// rest 0, so new columns belong at the end. bSpare and sSpare, and likewise bDeduct and lDeduct,
// are neighbours whose names differ in the first letter alone.
const FieldDesc kzAccountM[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zAccountMInfo, lId), false},
    {"sAccId", "sAccId", FK_TEXT, 9, offsetof(_zAccountMInfo, sAccId), false},
    {"sAccName", "sAccName", FK_TEXT, 33, offsetof(_zAccountMInfo, sAccName), false},
    {"sAccPath", "sAccPath", FK_TEXT, 256, offsetof(_zAccountMInfo, sAccPath), false},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zAccountMInfo, byTrade), false},
    {"sUnitName", "sUnitName", FK_TEXT, 65, offsetof(_zAccountMInfo, sUnitName), false},
    {"sGrade", "sGrade", FK_TEXT, 7, offsetof(_zAccountMInfo, sGrade), false},
    {"dtBegin", "dtBegin", FK_DATE, 8, offsetof(_zAccountMInfo, dtBegin), false},
    {"sMoneyId", "sMoneyId", FK_TEXT, 7, offsetof(_zAccountMInfo, sMoneyId), false},
    {"sMoneyName", "sMoneyName", FK_TEXT, 9, offsetof(_zAccountMInfo, sMoneyName), false},
    {"byAmtDec", "byAmtDec", FK_BYTE, 1, offsetof(_zAccountMInfo, byAmtDec), false},
    {"byPriceDec", "byPriceDec", FK_BYTE, 1, offsetof(_zAccountMInfo, byPriceDec), false},
    {"byPageRows", "byPageRows", FK_BYTE, 1, offsetof(_zAccountMInfo, byPageRows), false},
    {"bForeign", "bForeign", FK_BOOL, 2, offsetof(_zAccountMInfo, bForeign), false},
    {"bFloatRate", "bFloatRate", FK_BOOL, 2, offsetof(_zAccountMInfo, bFloatRate), false},
    {"bByYear", "bByYear", FK_BOOL, 2, offsetof(_zAccountMInfo, bByYear), false},
    {"bPlanCtrl", "bPlanCtrl", FK_BOOL, 2, offsetof(_zAccountMInfo, bPlanCtrl), false},
    {"bDeficit", "bDeficit", FK_BOOL, 2, offsetof(_zAccountMInfo, bDeficit), false},
    {"bDateOrder", "bDateOrder", FK_BOOL, 2, offsetof(_zAccountMInfo, bDateOrder), false},
    {"bPrintName", "bPrintName", FK_BOOL, 2, offsetof(_zAccountMInfo, bPrintName), false},
    {"bFormPrint", "bFormPrint", FK_BOOL, 2, offsetof(_zAccountMInfo, bFormPrint), false},
    {"bVoice", "bVoice", FK_BOOL, 2, offsetof(_zAccountMInfo, bVoice), false},
    {"bSpare", "bSpare", FK_BOOL, 2, offsetof(_zAccountMInfo, bSpare), false},
    {"sSpare", "sSpare", FK_TEXT, 256, offsetof(_zAccountMInfo, sSpare), false},
    {"sComputer", "sComputer", FK_TEXT, 33, offsetof(_zAccountMInfo, sComputer), false},
    {"sDept", "sDept", FK_TEXT, 6, offsetof(_zAccountMInfo, sDept), false},
    {"lPerson", "lPerson", FK_LONG, 4, offsetof(_zAccountMInfo, lPerson), false},
    {"bDeduct", "bDeduct", FK_BOOL, 2, offsetof(_zAccountMInfo, bDeduct), false},
    {"lDeduct", "lDeduct", FK_LONG, 4, offsetof(_zAccountMInfo, lDeduct), false},
    {"bTax", "bTax", FK_BOOL, 2, offsetof(_zAccountMInfo, bTax), false},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_zAccountMInfo, bBank), false},
    {"lAccount", "lAccount", FK_LONG, 4, offsetof(_zAccountMInfo, lAccount), false},
    {"sEmbassy", "sEmbassy", FK_TEXT, 21, offsetof(_zAccountMInfo, sEmbassy), false},
};

// byAuthId is one byte, so its values run from 0 to 255. Fill sends it as VT_UI1, which has no
// sign, and a cell of -1 would therefore come back as 255.
const FieldDesc kzAuth[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zAuthInfo, lId), false},
    {"byAuthId", "byAuthId", FK_BYTE, 1, offsetof(_zAuthInfo, byAuthId), false},
    {"sAuthName", "sAuthName", FK_TEXT, 33, offsetof(_zAuthInfo, sAuthName), false},
};

// sCol6 and bCol8 are named by their column number counted from 1. sCol6 holds four bytes here but
// 20 in Code and zPerSub, where the name is the same. byTrade is a byte, as it is in zPerSub and
// zAccountM.
const FieldDesc kzCodeClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zCodeClassInfo, lId), false},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zCodeClassInfo, byTrade), false},
    {"lNum", "lNum", FK_LONG, 4, offsetof(_zCodeClassInfo, lNum), false},
    {"sClsName", "sClsName", FK_TEXT, 7, offsetof(_zCodeClassInfo, sClsName), false},
    {"bClsDirect", "bClsDirect", FK_BOOL, 2, offsetof(_zCodeClassInfo, bClsDirect), false},
    {"sCol6", "sCol6", FK_TEXT, 5, offsetof(_zCodeClassInfo, sCol6), false},
    {"bDebitSide", "bDebitSide", FK_BOOL, 2, offsetof(_zCodeClassInfo, bDebitSide), false},
    {"bCol8", "bCol8", FK_BOOL, 2, offsetof(_zCodeClassInfo, bCol8), false},
};

// Two numbers of different width stand side by side: nType keeps 16 bits and lValue 32. A value of
// 70000 fits lValue but would end up as 4464 in nType.
const FieldDesc kzControls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zControlsInfo, lId), false},
    {"sCode", "sCode", FK_TEXT, 9, offsetof(_zControlsInfo, sCode), false},
    {"nType", "nType", FK_SHORT, 2, offsetof(_zControlsInfo, nType), false},
    {"lValue", "lValue", FK_LONG, 4, offsetof(_zControlsInfo, lValue), false},
    {"sKey", "sKey", FK_TEXT, 5, offsetof(_zControlsInfo, sKey), false},
    {"sName", "sName", FK_TEXT, 33, offsetof(_zControlsInfo, sName), false},
};

// sText holds 96 bytes. bUse is an ordinary column, so rows are returned whatever its value unless
// the condition passed to GetRecords tests it.
const FieldDesc kzFunction[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zFunctionInfo, lId), false},
    {"byNo", "byNo", FK_BYTE, 1, offsetof(_zFunctionInfo, byNo), false},
    {"bUse", "bUse", FK_BOOL, 2, offsetof(_zFunctionInfo, bUse), false},
    {"sText", "sText", FK_TEXT, 97, offsetof(_zFunctionInfo, sText), false},
};

// Texts end at their first zero byte in both directions, as CellText and FieldText measure them
// with strnlen or strlen. sMsgText can therefore hold up to 128 bytes of text but no data with
// zero bytes in it.
const FieldDesc kzMsg[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zMsgInfo, lId), false},
    {"sMsgText", "sMsgText", FK_TEXT, 129, offsetof(_zMsgInfo, sMsgText), false},
    {"byMsgFlag", "byMsgFlag", FK_BYTE, 1, offsetof(_zMsgInfo, byMsgFlag), false},
};

// nEffect is FK_BYTE in spite of its prefix, so it takes one byte in the record and holds 0 to
// 255. Giving it FK_SHORT to suit the name would make ReadField write a second byte into whatever
// follows it.
const FieldDesc kzPeroid[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zPeroidInfo, lId), false},
    {"sAccId", "sAccId", FK_TEXT, 9, offsetof(_zPeroidInfo, sAccId), false},
    {"nYear", "nYear", FK_SHORT, 2, offsetof(_zPeroidInfo, nYear), false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_zPeroidInfo, byPeroid), false},
    {"dtBegin", "dtBegin", FK_DATE, 8, offsetof(_zPeroidInfo, dtBegin), false},
    {"dtEnd", "dtEnd", FK_DATE, 8, offsetof(_zPeroidInfo, dtEnd), false},
    {"bConclude", "bConclude", FK_BOOL, 2, offsetof(_zPeroidInfo, bConclude), false},
    {"bSpare", "bSpare", FK_BOOL, 2, offsetof(_zPeroidInfo, bSpare), false},
    {"dtCheck", "dtCheck", FK_DATE, 8, offsetof(_zPeroidInfo, dtCheck), false},
    {"bCheck", "bCheck", FK_BOOL, 2, offsetof(_zPeroidInfo, bCheck), false},
    {"nEffect", "nEffect", FK_BYTE, 1, offsetof(_zPeroidInfo, nEffect), false},
};

// These are the columns of kCode with byTrade put in after lId and without bIoCash at the end, so
// both arrays have 22 entries. The columns they share sit one place later here: bEnd is entry 11
// in kCode and 12 here. Equal counts do not make the two layouts interchangeable, and a row must
// be copied field by field.
const FieldDesc kzPerSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zPerSubInfo, lId), false},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zPerSubInfo, byTrade), false},
    {"sCode", "sCode", FK_TEXT, 16, offsetof(_zPerSubInfo, sCode), false},
    {"sCodeName", "sCodeName", FK_TEXT, 51, offsetof(_zPerSubInfo, sCodeName), false},
    {"sCodeFgn", "sCodeFgn", FK_TEXT, 21, offsetof(_zPerSubInfo, sCodeFgn), false},
    {"sType", "sType", FK_TEXT, 7, offsetof(_zPerSubInfo, sType), false},
    {"sCol6", "sCol6", FK_TEXT, 21, offsetof(_zPerSubInfo, sCol6), false},
    {"byGrade", "byGrade", FK_BYTE, 1, offsetof(_zPerSubInfo, byGrade), false},
    {"sHelp", "sHelp", FK_TEXT, 7, offsetof(_zPerSubInfo, sHelp), false},
    {"sAssBook", "sAssBook", FK_TEXT, 6, offsetof(_zPerSubInfo, sAssBook), false},
    {"sBookType", "sBookType", FK_TEXT, 11, offsetof(_zPerSubInfo, sBookType), false},
    {"sMeasure", "sMeasure", FK_TEXT, 7, offsetof(_zPerSubInfo, sMeasure), false},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_zPerSubInfo, bEnd), false},
    {"bCol13", "bCol13", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol13), false},
    {"bCol14", "bCol14", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol14), false},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_zPerSubInfo, byExchId), false},
    {"bCash", "bCash", FK_BOOL, 2, offsetof(_zPerSubInfo, bCash), false},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_zPerSubInfo, bBank), false},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_zPerSubInfo, bDirect), false},
    {"bCol19", "bCol19", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol19), false},
    {"byTrans", "byTrans", FK_BYTE, 1, offsetof(_zPerSubInfo, byTrans), false},
    {"bExchange", "bExchange", FK_BOOL, 2, offsetof(_zPerSubInfo, bExchange), false},
};

// byCol2 is the second column counted from 1, that is entry 1. A byte and a text of up to 32 bytes
// make up the row beside its id.
const FieldDesc kzTrade[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zTradeInfo, lId), false},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(_zTradeInfo, byCol2), false},
    {"sTradeName", "sTradeName", FK_TEXT, 33, offsetof(_zTradeInfo, sTradeName), false},
};

// sVerText and sVersion are different texts of 8 and 10 bytes. Both are compared as texts by SQL
// and by C++ string functions, so "10" sorts before "9".
const FieldDesc kzVersion[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zVersionInfo, lId), false},
    {"sVerText", "sVerText", FK_TEXT, 9, offsetof(_zVersionInfo, sVerText), false},
    {"nVerFlag", "nVerFlag", FK_SHORT, 2, offsetof(_zVersionInfo, nVerFlag), false},
    {"sVersion", "sVersion", FK_TEXT, 11, offsetof(_zVersionInfo, sVersion), false},
};

// sTable has size 33, as it does in ABIdTable, and so takes any table name of up to 32 bytes.
// lTieId has a counterpart of the same kind in ZWPrintSub.
const FieldDesc kZWPrintMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ZWPrintMainInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_ZWPrintMainInfo, lTieId), false},
    {"sTitle", "sTitle", FK_TEXT, 33, offsetof(_ZWPrintMainInfo, sTitle), false},
    {"nPaper", "nPaper", FK_SHORT, 2, offsetof(_ZWPrintMainInfo, nPaper), false},
    {"bPortrait", "bPortrait", FK_BOOL, 2, offsetof(_ZWPrintMainInfo, bPortrait), false},
    {"sTable", "sTable", FK_TEXT, 33, offsetof(_ZWPrintMainInfo, sTable), false},
};

// byWidth is a four-byte FK_LONG although its prefix is the one used for byte columns, so values
// above 255 are kept. sFiled is the column name as Edit sends it and must not be respelled here
// alone.
const FieldDesc kZWPrintSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ZWPrintSubInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_ZWPrintSubInfo, lTieId), false},
    {"sColName", "sColName", FK_TEXT, 49, offsetof(_ZWPrintSubInfo, sColName), false},
    {"sFiled", "sFiled", FK_TEXT, 33, offsetof(_ZWPrintSubInfo, sFiled), false},
    {"byWidth", "byWidth", FK_LONG, 4, offsetof(_ZWPrintSubInfo, byWidth), false},
};

// lValue1 is the one entry of all the arrays whose two names differ, lValue1 and byPeroid. The
// offset is taken from the member lValue1. The field has four bytes, unlike the byPeroid columns
// of other tables, which are bytes, so code that handles byPeroid in general must use the kind of
// the entry.
const FieldDesc kRecpCheck[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpCheckInfo, lId), false},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpCheckInfo, dtDate), false},
    {"lValue1", "byPeroid", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue1), false},
    {"sText", "sText", FK_TEXT, 51, offsetof(_RecpCheckInfo, sText), false},
    {"sNumber", "sNumber", FK_TEXT, 9, offsetof(_RecpCheckInfo, sNumber), false},
    {"bFlag1", "bFlag1", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag1), false},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpCheckInfo, mMoney), false},
    {"lValue2", "lValue2", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue2), false},
    {"bFlag2", "bFlag2", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag2), false},
    {"bFlag3", "bFlag3", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag3), false},
    {"lValue3", "lValue3", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue3), false},
};

// Columns are numbered from 1 with lId as the first, which makes sCol2 entry 1. Both texts hold up
// to 50 bytes.
const FieldDesc kEmbassy[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EmbassyInfo, lId), false},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_EmbassyInfo, sCol2), false},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_EmbassyInfo, sCol3), false},
};

// Like kEmbassy with one number added at the end. Since lCol4 comes last, a table that lacks it
// still fills the other fields correctly and leaves lCol4 0.
const FieldDesc kCountry[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CountryInfo, lId), false},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_CountryInfo, sCol2), false},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_CountryInfo, sCol3), false},
    {"lCol4", "lCol4", FK_LONG, 4, offsetof(_CountryInfo, lCol4), false},
};

// Same columns as kEmbassy, taken from a record type of its own. The table number passed to
// CTableStore decides which type the returned void pointer has, and a mix-up would not be noticed
// by the compiler.
const FieldDesc kContinent[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ContinentInfo, lId), false},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_ContinentInfo, sCol2), false},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_ContinentInfo, sCol3), false},
};

// sGrade is a text of at most two bytes, whereas IoCashClass stores lGrade as a number. Comparing
// them needs a conversion.
const FieldDesc kIoCashGrade[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashGradeInfo, lId), false},
    {"sGrade", "sGrade", FK_TEXT, 3, offsetof(_IoCashGradeInfo, sGrade), false},
};

// sClassCode has size 21, the same as in IoCashItem, so a code of up to 20 bytes survives in both.
// bEnd is read as zero or nonzero.
const FieldDesc kIoCashClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashClassInfo, lId), false},
    {"sClassCode", "sClassCode", FK_TEXT, 21, offsetof(_IoCashClassInfo, sClassCode), false},
    {"sClassName", "sClassName", FK_TEXT, 61, offsetof(_IoCashClassInfo, sClassName), false},
    {"lGrade", "lGrade", FK_LONG, 4, offsetof(_IoCashClassInfo, lGrade), false},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_IoCashClassInfo, bEnd), false},
};

// sItemCode has size 19, equal to that of IoCashTable, and the two must be widened together.
// bClose does not hide a row: the queries return it whatever the flag says.
const FieldDesc kIoCashItem[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashItemInfo, lId), false},
    {"sItemCode", "sItemCode", FK_TEXT, 19, offsetof(_IoCashItemInfo, sItemCode), false},
    {"sItemName", "sItemName", FK_TEXT, 83, offsetof(_IoCashItemInfo, sItemName), false},
    {"bClose", "bClose", FK_BOOL, 2, offsetof(_IoCashItemInfo, bClose), false},
    {"sClassCode", "sClassCode", FK_TEXT, 21, offsetof(_IoCashItemInfo, sClassCode), false},
    {"lOther", "lOther", FK_LONG, 4, offsetof(_IoCashItemInfo, lOther), false},
};

// The period is lPeroid, four bytes wide, while RegMain and others keep byPeroid in one byte.
// Copying from there to here is harmless, but the other way cuts the value to its low eight bits.
const FieldDesc kIoCashTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashTableInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_IoCashTableInfo, lTieId), false},
    {"lPeroid", "lPeroid", FK_LONG, 4, offsetof(_IoCashTableInfo, lPeroid), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_IoCashTableInfo, sSign), false},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_IoCashTableInfo, lRegId), false},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_IoCashTableInfo, nRow), false},
    {"sItemCode", "sItemCode", FK_TEXT, 19, offsetof(_IoCashTableInfo, sItemCode), false},
    {"mDebet", "mDebet", FK_MONEY, 8, offsetof(_IoCashTableInfo, mDebet), false},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_IoCashTableInfo, mCredit), false},
};

// Three independent flags beside the id. A record that AddNew receives with zeroed flags writes
// VARIANT_FALSE to all three columns and not NULL.
const FieldDesc kSellMCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMCodeInfo, lId), false},
    {"bS1", "bS1", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS1), false},
    {"bS2", "bS2", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS2), false},
    {"bS3", "bS3", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS3), false},
};

// The first six entries match kIoCashTable in order, kind and size, and the rest differ. The four
// text ids have the sizes of the same columns in SellMPay, SellMFound, SellMClient and SellMProj:
// 9 bytes of text each, but 12 for sFoundId.
const FieldDesc kSellMTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMTableInfo, lId), false},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_SellMTableInfo, lTieId), false},
    {"lPeroid", "lPeroid", FK_LONG, 4, offsetof(_SellMTableInfo, lPeroid), false},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_SellMTableInfo, sSign), false},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_SellMTableInfo, lRegId), false},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_SellMTableInfo, nRow), false},
    {"sPayId", "sPayId", FK_TEXT, 10, offsetof(_SellMTableInfo, sPayId), false},
    {"sFoundId", "sFoundId", FK_TEXT, 13, offsetof(_SellMTableInfo, sFoundId), false},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMTableInfo, sClientId), false},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMTableInfo, sProjId), false},
    {"lLink", "lLink", FK_LONG, 4, offsetof(_SellMTableInfo, lLink), false},
};

// sProjId keeps 9 bytes and appears with the same size in SellMClient, SellMFound and SellMTable.
// It is text, so "01" and "1" are different projects.
const FieldDesc kSellMProj[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMProjInfo, lId), false},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMProjInfo, sProjId), false},
    {"sProjName", "sProjName", FK_TEXT, 41, offsetof(_SellMProjInfo, sProjName), false},
};

// A client row carries the project's sProjId as well as its own sClientId. Nothing in CTableStore
// checks that such a project exists, so the caller has to take care of it.
const FieldDesc kSellMClient[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMClientInfo, lId), false},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMClientInfo, sProjId), false},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMClientInfo, sClientId), false},
    {"sClientName", "sClientName", FK_TEXT, 41, offsetof(_SellMClientInfo, sClientName), false},
};

// dArea and dDiff are doubles while mPrice is CURRENCY. A price of 2500.5 is held as 25005000, and
// multiplying that integer by an area gives a result still in 1/10000 units. lStatus, lLink and
// lMode are full four-byte numbers.
const FieldDesc kSellMFound[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMFoundInfo, lId), false},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMFoundInfo, sProjId), false},
    {"sFoundId", "sFoundId", FK_TEXT, 13, offsetof(_SellMFoundInfo, sFoundId), false},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMFoundInfo, sClientId), false},
    {"mPrice", "mPrice", FK_MONEY, 8, offsetof(_SellMFoundInfo, mPrice), false},
    {"dArea", "dArea", FK_DOUBLE, 8, offsetof(_SellMFoundInfo, dArea), false},
    {"dDiff", "dDiff", FK_DOUBLE, 8, offsetof(_SellMFoundInfo, dDiff), false},
    {"lStatus", "lStatus", FK_LONG, 4, offsetof(_SellMFoundInfo, lStatus), false},
    {"lLink", "lLink", FK_LONG, 4, offsetof(_SellMFoundInfo, lLink), false},
    {"lMode", "lMode", FK_LONG, 4, offsetof(_SellMFoundInfo, lMode), false},
};

// Has the same shape as kSellMProj, a short text id and a name of up to 40 bytes, with sPayId in
// place of sProjId.
const FieldDesc kSellMPay[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMPayInfo, lId), false},
    {"sPayId", "sPayId", FK_TEXT, 10, offsetof(_SellMPayInfo, sPayId), false},
    {"sPayName", "sPayName", FK_TEXT, 41, offsetof(_SellMPayInfo, sPayName), false},
};

// sLength is a text in spite of its name and holds a single byte. It can carry the digit "8" but
// not "10", which would be stored as "1".
const FieldDesc kSellMSet[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMSetInfo, lId), false},
    {"sName", "sName", FK_TEXT, 21, offsetof(_SellMSetInfo, sName), false},
    {"sLength", "sLength", FK_TEXT, 2, offsetof(_SellMSetInfo, sLength), false},
};

// The one array whose lId has its last flag set to true while it also has a record. Its dates
// dStartDate, dLastDeprTime and dWritableDate are FK_TEXT of size 11, so they hold ten characters
// such as "2000-01-31" and are passed through unparsed. Their order follows the text, not the
// calendar, unless the year comes first.
const FieldDesc kAS_AccInfo[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AS_AccInfoInfo, lId), true},
    {"sDeprMethodNum", "sDeprMethodNum", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, sDeprMethodNum), false},
    {"dStartDate", "dStartDate", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, dStartDate), false},
    {"iCardNumType", "iCardNumType", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iCardNumType), false},
    {"bAddSuccession", "bAddSuccession", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bAddSuccession), false},
    {"iCardNumAutoType", "iCardNumAutoType", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iCardNumAutoType), false},
    {"bChangeAfterDepr", "bChangeAfterDepr", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bChangeAfterDepr), false},
    {"bNeedDepr", "bNeedDepr", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bNeedDepr), false},
    {"bFirstTime", "bFirstTime", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bFirstTime), false},
    {"bTypeTransActThisMonth", "bTypeTransActThisMonth", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bTypeTransActThisMonth), false},
    {"iCardSequenceNumLength", "iCardSequenceNumLength", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iCardSequenceNumLength), false},
    {"iYearsToDel", "iYearsToDel", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iYearsToDel), false},
    {"sTypeNumType", "sTypeNumType", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, sTypeNumType), false},
    {"sOrgNumType", "sOrgNumType", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, sOrgNumType), false},
    {"sDeprMethodNumType", "sDeprMethodNumType", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, sDeprMethodNumType), false},
    {"iLastPeriod", "iLastPeriod", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iLastPeriod), false},
    {"dLastDeprTime", "dLastDeprTime", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, dLastDeprTime), false},
    {"dWritableDate", "dWritableDate", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, dWritableDate), false},
    {"iDeprSendPeriod", "iDeprSendPeriod", FK_LONG, 4, offsetof(_AS_AccInfoInfo, iDeprSendPeriod), false},
    {"bCalcDepr", "bCalcDepr", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bCalcDepr), false},
    {"bAutoZW", "bAutoZW", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bAutoZW), false},
    {"bAllowUnequality", "bAllowUnequality", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bAllowUnequality), false},
    {"bWriteZWBeforeEnd", "bWriteZWBeforeEnd", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bWriteZWBeforeEnd), false},
    {"sStatusNumType", "sStatusNumType", FK_TEXT, 11, offsetof(_AS_AccInfoInfo, sStatusNumType), false},
    {"bDeptTransActThisMonth", "bDeptTransActThisMonth", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bDeptTransActThisMonth), false},
    {"bLifeTransActThisMonth", "bLifeTransActThisMonth", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bLifeTransActThisMonth), false},
    {"bDeprMethodTransActThisMonth", "bDeprMethodTransActThisMonth", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bDeprMethodTransActThisMonth), false},
    {"sDeprTotalSubjectNum", "sDeprTotalSubjectNum", FK_TEXT, 16, offsetof(_AS_AccInfoInfo, sDeprTotalSubjectNum), false},
    {"sDeprTotalSubjectName", "sDeprTotalSubjectName", FK_TEXT, 51, offsetof(_AS_AccInfoInfo, sDeprTotalSubjectName), false},
    {"sFixedAssetsSubjectNum", "sFixedAssetsSubjectNum", FK_TEXT, 16, offsetof(_AS_AccInfoInfo, sFixedAssetsSubjectNum), false},
    {"sFixedAssetsSubjectName", "sFixedAssetsSubjectName", FK_TEXT, 51, offsetof(_AS_AccInfoInfo, sFixedAssetsSubjectName), false},
    {"bNeedRefreshDeprVoucher", "bNeedRefreshDeprVoucher", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bNeedRefreshDeprVoucher), false},
    {"bLastMonthMakeUpDepr", "bLastMonthMakeUpDepr", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bLastMonthMakeUpDepr), false},
    {"sDefaultAssetSubjectNum", "sDefaultAssetSubjectNum", FK_TEXT, 16, offsetof(_AS_AccInfoInfo, sDefaultAssetSubjectNum), false},
    {"sDefaultDeprTotalSubjectNum", "sDefaultDeprTotalSubjectNum", FK_TEXT, 16, offsetof(_AS_AccInfoInfo, sDefaultDeprTotalSubjectNum), false},
    {"sDefaultAssetDisposeSubjectNum", "sDefaultAssetDisposeSubjectNum", FK_TEXT, 16, offsetof(_AS_AccInfoInfo, sDefaultAssetDisposeSubjectNum), false},
    {"bSendToZWAfterChange", "bSendToZWAfterChange", FK_BOOL, 2, offsetof(_AS_AccInfoInfo, bSendToZWAfterChange), false},
    {"sDefaultAssetSubjectName", "sDefaultAssetSubjectName", FK_TEXT, 51, offsetof(_AS_AccInfoInfo, sDefaultAssetSubjectName), false},
    {"sDefaultDeprTotalSubjectName", "sDefaultDeprTotalSubjectName", FK_TEXT, 51, offsetof(_AS_AccInfoInfo, sDefaultDeprTotalSubjectName), false},
    {"sDefaultAssetDisposeSubjectNam", "sDefaultAssetDisposeSubjectNam", FK_TEXT, 51, offsetof(_AS_AccInfoInfo, sDefaultAssetDisposeSubjectNam), false},
};

// Here the id comes last, as entry 12, and is spelled lID, while bMonth1 to bMonth12 are entries 0
// to 11. AddNew and Edit expect the id in entry 0 and would take bMonth1 for it. From here on the
// offsets are 0, so At would place all fields of a table on the same byte.
const FieldDesc kAS_Conclude[] = {
    {"bMonth1", "bMonth1", FK_BOOL, 2, 0, false},
    {"bMonth2", "bMonth2", FK_BOOL, 2, 0, false},
    {"bMonth3", "bMonth3", FK_BOOL, 2, 0, false},
    {"bMonth4", "bMonth4", FK_BOOL, 2, 0, false},
    {"bMonth5", "bMonth5", FK_BOOL, 2, 0, false},
    {"bMonth6", "bMonth6", FK_BOOL, 2, 0, false},
    {"bMonth7", "bMonth7", FK_BOOL, 2, 0, false},
    {"bMonth8", "bMonth8", FK_BOOL, 2, 0, false},
    {"bMonth9", "bMonth9", FK_BOOL, 2, 0, false},
    {"bMonth10", "bMonth10", FK_BOOL, 2, 0, false},
    {"bMonth11", "bMonth11", FK_BOOL, 2, 0, false},
    {"bMonth12", "bMonth12", FK_BOOL, 2, 0, false},
    {"lID", "lID", FK_LONG, 4, 0, false},
};

// A parent is named twice, by sParentID with the size of sID and by sParentNum with the size of
// sNum. Keep each pair equal, or a reference could be cut and miss its parent. sNum allows 11
// bytes and sNum1 to sNum4 allow 10 each.
const FieldDesc kAS_AssetTypes[] = {
    {"sID", "sID", FK_TEXT, 11, 0, false},
    {"sNum", "sNum", FK_TEXT, 12, 0, false},
    {"sName", "sName", FK_TEXT, 65, 0, false},
    {"sParentID", "sParentID", FK_TEXT, 11, 0, false},
    {"sParentNum", "sParentNum", FK_TEXT, 12, 0, false},
    {"sNum1", "sNum1", FK_TEXT, 11, 0, false},
    {"sNum2", "sNum2", FK_TEXT, 11, 0, false},
    {"sNum3", "sNum3", FK_TEXT, 11, 0, false},
    {"sNum4", "sNum4", FK_TEXT, 11, 0, false},
    {"sDeprMethodNum", "sDeprMethodNum", FK_TEXT, 11, 0, false},
    {"iDeprType", "iDeprType", FK_LONG, 4, 0, false},
    {"dblBVRate", "dblBVRate", FK_DOUBLE, 8, 0, false},
    {"iLife", "iLife", FK_LONG, 4, 0, false},
};

// sID and sParentID both have size 21, twice the room of the ids in kAS_Status and kAS_AssetTypes.
// sSubjectNum has the size of sCode in Code.
const FieldDesc kAS_Origins[] = {
    {"sID", "sID", FK_TEXT, 21, 0, false},
    {"sName", "sName", FK_TEXT, 41, 0, false},
    {"iType", "iType", FK_LONG, 4, 0, false},
    {"sParentID", "sParentID", FK_TEXT, 21, 0, false},
    {"sSubjectNum", "sSubjectNum", FK_TEXT, 16, 0, false},
};

// sSubjectNum and sSubjectName have the sizes 16 and 51, the same as sCode and sCodeName of Code,
// so a value taken from there fits. The row has no lId, and sNum is its first list in
// g_descTables.
const FieldDesc kAS_Departments[] = {
    {"sNum", "sNum", FK_TEXT, 11, 0, false},
    {"sSubjectNum", "sSubjectNum", FK_TEXT, 16, 0, false},
    {"sSubjectName", "sSubjectName", FK_TEXT, 51, 0, false},
};

// Both columns are texts, so a number such as 1 used as an id has to be written as the text '1' in
// a condition. sID has the same size as sDeprMethodID of AS_Cards.
const FieldDesc kAS_Depreciations[] = {
    {"sID", "sID", FK_TEXT, 11, 0, false},
    {"sName", "sName", FK_TEXT, 41, 0, false},
};

// sParentID has the size of sID, 11, as has sStatusID of AS_Cards. Widening the id means widening
// these together, and sMonthStatusID of AS_DeprTransactions with them.
const FieldDesc kAS_Status[] = {
    {"sID", "sID", FK_TEXT, 11, 0, false},
    {"sName", "sName", FK_TEXT, 41, 0, false},
    {"bNeedDepr", "bNeedDepr", FK_BOOL, 2, 0, false},
    {"sParentID", "sParentID", FK_TEXT, 11, 0, false},
};

// sCardID is an FK_LONG in spite of its prefix, the first entry, and has the last flag set. The
// four dates are FK_TEXT of size 25, not DATE, so they compare as texts. Amounts are FK_DOUBLE
// here and not FK_MONEY, so values copied to the mXxx columns of other tables need scaling to
// 1/10000.
const FieldDesc kAS_Cards[] = {
    {"sCardID", "sCardID", FK_LONG, 4, 0, true},
    {"sCardNum", "sCardNum", FK_TEXT, 21, 0, false},
    {"sAssetNum", "sAssetNum", FK_TEXT, 21, 0, false},
    {"sAssetName", "sAssetName", FK_TEXT, 61, 0, false},
    {"lOptID", "lOptID", FK_LONG, 4, 0, false},
    {"iOptType", "iOptType", FK_LONG, 4, 0, false},
    {"iNewType", "iNewType", FK_LONG, 4, 0, false},
    {"sZWVoucherType", "sZWVoucherType", FK_TEXT, 11, 0, false},
    {"sZWVoucherNum", "sZWVoucherNum", FK_TEXT, 21, 0, false},
    {"sDeptNum", "sDeptNum", FK_TEXT, 21, 0, false},
    {"sTypeNum", "sTypeNum", FK_TEXT, 21, 0, false},
    {"sOrgID", "sOrgID", FK_TEXT, 21, 0, false},
    {"sOrgAddID", "sOrgAddID", FK_TEXT, 21, 0, false},
    {"sOrgDisposeID", "sOrgDisposeID", FK_TEXT, 21, 0, false},
    {"sDisposeReason", "sDisposeReason", FK_TEXT, 101, 0, false},
    {"sStatusID", "sStatusID", FK_TEXT, 11, 0, false},
    {"sDeprMethodID", "sDeprMethodID", FK_TEXT, 11, 0, false},
    {"sCurrency", "sCurrency", FK_TEXT, 11, 0, false},
    {"sDeprSubjectNum", "sDeprSubjectNum", FK_TEXT, 21, 0, false},
    {"sDeprSubjectName", "sDeprSubjectName", FK_TEXT, 61, 0, false},
    {"sProjectNum", "sProjectNum", FK_TEXT, 21, 0, false},
    {"sProjectName", "sProjectName", FK_TEXT, 61, 0, false},
    {"sStyle", "sStyle", FK_TEXT, 61, 0, false},
    {"dblBuildArea", "dblBuildArea", FK_DOUBLE, 8, 0, false},
    {"lBuildNum", "lBuildNum", FK_LONG, 4, 0, false},
    {"lMachinNum", "lMachinNum", FK_LONG, 4, 0, false},
    {"dblMachinW", "dblMachinW", FK_DOUBLE, 8, 0, false},
    {"sSite", "sSite", FK_TEXT, 61, 0, false},
    {"lLife", "lLife", FK_LONG, 4, 0, false},
    {"dStartdate", "dStartdate", FK_TEXT, 25, 0, false},
    {"dInputDate", "dInputDate", FK_TEXT, 25, 0, false},
    {"dTransDate", "dTransDate", FK_TEXT, 25, 0, false},
    {"dDisposeDate", "dDisposeDate", FK_TEXT, 25, 0, false},
    {"iInputPeriod", "iInputPeriod", FK_LONG, 4, 0, false},
    {"iTransPeriod", "iTransPeriod", FK_LONG, 4, 0, false},
    {"iDisposePeriod", "iDisposePeriod", FK_LONG, 4, 0, false},
    {"dblFCValue", "dblFCValue", FK_DOUBLE, 8, 0, false},
    {"dblExchangeRate", "dblExchangeRate", FK_DOUBLE, 8, 0, false},
    {"sOperator", "sOperator", FK_TEXT, 21, 0, false},
    {"sDisposer", "sDisposer", FK_TEXT, 21, 0, false},
    {"dblNetValueAct", "dblNetValueAct", FK_DOUBLE, 8, 0, false},
    {"lDeprMonthsAct", "lDeprMonthsAct", FK_LONG, 4, 0, false},
    {"dblCanWorkAct", "dblCanWorkAct", FK_DOUBLE, 8, 0, false},
    {"dblLegacy", "dblLegacy", FK_DOUBLE, 8, 0, false},
    {"sVoucherNum", "sVoucherNum", FK_TEXT, 21, 0, false},
    {"sEvaluateNum", "sEvaluateNum", FK_TEXT, 21, 0, false},
    {"dblValue", "dblValue", FK_DOUBLE, 8, 0, false},
    {"dblDecDeprT", "dblDecDeprT", FK_DOUBLE, 8, 0, false},
    {"dblDecDepr", "dblDecDepr", FK_DOUBLE, 8, 0, false},
    {"dblDecDeprRate", "dblDecDeprRate", FK_DOUBLE, 8, 0, false},
    {"lDecDeprMonths", "lDecDeprMonths", FK_LONG, 4, 0, false},
    {"dblDecWorkT", "dblDecWorkT", FK_DOUBLE, 8, 0, false},
    {"dblDecPerDepr", "dblDecPerDepr", FK_DOUBLE, 8, 0, false},
    {"dblBV", "dblBV", FK_DOUBLE, 8, 0, false},
    {"dblBVRate", "dblBVRate", FK_DOUBLE, 8, 0, false},
    {"dblCanWork", "dblCanWork", FK_DOUBLE, 8, 0, false},
    {"dblPerDepr", "dblPerDepr", FK_DOUBLE, 8, 0, false},
    {"lUsedMonths", "lUsedMonths", FK_LONG, 4, 0, false},
    {"sWorkUnit", "sWorkUnit", FK_TEXT, 11, 0, false},
    {"dblTransInDeprTCard", "dblTransInDeprTCard", FK_DOUBLE, 8, 0, false},
    {"dblTransOutDeprTCard", "dblTransOutDeprTCard", FK_DOUBLE, 8, 0, false},
    {"iVouchsNextMonthAct", "iVouchsNextMonthAct", FK_LONG, 4, 0, false},
    {"sTransTypeNum", "sTransTypeNum", FK_TEXT, 21, 0, false},
    {"sTransDepteNum", "sTransDepteNum", FK_TEXT, 21, 0, false},
    {"sLockedBy", "sLockedBy", FK_TEXT, 21, 0, false},
};

// Eighteen leading columns are followed by thirteen groups, 0 to 12, of five: dblDepr,
// dblDeprRate, dblDeprT, lDeprMonths and lUsedMonths. Group m begins at entry 18 + 5 * m, so
// dblDepr3 is entry 33 and lUsedMonths12 entry 82. dblMonthValue0 to dblMonthValue12 then take
// entries 83 to 95, apart from their groups, and five more columns bring the total to 101.
const FieldDesc kAS_DeprTransactions[] = {
    {"sCardNum", "sCardNum", FK_TEXT, 21, 0, false},
    {"sDeprAssetNum", "sDeprAssetNum", FK_TEXT, 21, 0, false},
    {"iInputPeriod", "iInputPeriod", FK_LONG, 4, 0, false},
    {"dblInputValue", "dblInputValue", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue", "dblMonthValue", FK_DOUBLE, 8, 0, false},
    {"dblPeriodValue", "dblPeriodValue", FK_DOUBLE, 8, 0, false},
    {"dblInputDeprTotal", "dblInputDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblMonthDeprTotal", "dblMonthDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblPeriodDeprTotal", "dblPeriodDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblInputBV", "dblInputBV", FK_DOUBLE, 8, 0, false},
    {"dblMonthBV", "dblMonthBV", FK_DOUBLE, 8, 0, false},
    {"dblInputBVRate", "dblInputBVRate", FK_DOUBLE, 8, 0, false},
    {"dblMonthBVRate", "dblMonthBVRate", FK_DOUBLE, 8, 0, false},
    {"dblInputCanWork", "dblInputCanWork", FK_DOUBLE, 8, 0, false},
    {"dblInputWorkTotal", "dblInputWorkTotal", FK_DOUBLE, 8, 0, false},
    {"lInputLife", "lInputLife", FK_LONG, 4, 0, false},
    {"lInputDeprMonths", "lInputDeprMonths", FK_LONG, 4, 0, false},
    {"sMonthStatusID", "sMonthStatusID", FK_TEXT, 11, 0, false},
    {"dblDepr0", "dblDepr0", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate0", "dblDeprRate0", FK_DOUBLE, 8, 0, false},
    {"dblDeprT0", "dblDeprT0", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths0", "lDeprMonths0", FK_LONG, 4, 0, false},
    {"lUsedMonths0", "lUsedMonths0", FK_LONG, 4, 0, false},
    {"dblDepr1", "dblDepr1", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate1", "dblDeprRate1", FK_DOUBLE, 8, 0, false},
    {"dblDeprT1", "dblDeprT1", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths1", "lDeprMonths1", FK_LONG, 4, 0, false},
    {"lUsedMonths1", "lUsedMonths1", FK_LONG, 4, 0, false},
    {"dblDepr2", "dblDepr2", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate2", "dblDeprRate2", FK_DOUBLE, 8, 0, false},
    {"dblDeprT2", "dblDeprT2", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths2", "lDeprMonths2", FK_LONG, 4, 0, false},
    {"lUsedMonths2", "lUsedMonths2", FK_LONG, 4, 0, false},
    {"dblDepr3", "dblDepr3", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate3", "dblDeprRate3", FK_DOUBLE, 8, 0, false},
    {"dblDeprT3", "dblDeprT3", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths3", "lDeprMonths3", FK_LONG, 4, 0, false},
    {"lUsedMonths3", "lUsedMonths3", FK_LONG, 4, 0, false},
    {"dblDepr4", "dblDepr4", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate4", "dblDeprRate4", FK_DOUBLE, 8, 0, false},
    {"dblDeprT4", "dblDeprT4", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths4", "lDeprMonths4", FK_LONG, 4, 0, false},
    {"lUsedMonths4", "lUsedMonths4", FK_LONG, 4, 0, false},
    {"dblDepr5", "dblDepr5", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate5", "dblDeprRate5", FK_DOUBLE, 8, 0, false},
    {"dblDeprT5", "dblDeprT5", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths5", "lDeprMonths5", FK_LONG, 4, 0, false},
    {"lUsedMonths5", "lUsedMonths5", FK_LONG, 4, 0, false},
    {"dblDepr6", "dblDepr6", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate6", "dblDeprRate6", FK_DOUBLE, 8, 0, false},
    {"dblDeprT6", "dblDeprT6", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths6", "lDeprMonths6", FK_LONG, 4, 0, false},
    {"lUsedMonths6", "lUsedMonths6", FK_LONG, 4, 0, false},
    {"dblDepr7", "dblDepr7", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate7", "dblDeprRate7", FK_DOUBLE, 8, 0, false},
    {"dblDeprT7", "dblDeprT7", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths7", "lDeprMonths7", FK_LONG, 4, 0, false},
    {"lUsedMonths7", "lUsedMonths7", FK_LONG, 4, 0, false},
    {"dblDepr8", "dblDepr8", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate8", "dblDeprRate8", FK_DOUBLE, 8, 0, false},
    {"dblDeprT8", "dblDeprT8", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths8", "lDeprMonths8", FK_LONG, 4, 0, false},
    {"lUsedMonths8", "lUsedMonths8", FK_LONG, 4, 0, false},
    {"dblDepr9", "dblDepr9", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate9", "dblDeprRate9", FK_DOUBLE, 8, 0, false},
    {"dblDeprT9", "dblDeprT9", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths9", "lDeprMonths9", FK_LONG, 4, 0, false},
    {"lUsedMonths9", "lUsedMonths9", FK_LONG, 4, 0, false},
    {"dblDepr10", "dblDepr10", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate10", "dblDeprRate10", FK_DOUBLE, 8, 0, false},
    {"dblDeprT10", "dblDeprT10", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths10", "lDeprMonths10", FK_LONG, 4, 0, false},
    {"lUsedMonths10", "lUsedMonths10", FK_LONG, 4, 0, false},
    {"dblDepr11", "dblDepr11", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate11", "dblDeprRate11", FK_DOUBLE, 8, 0, false},
    {"dblDeprT11", "dblDeprT11", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths11", "lDeprMonths11", FK_LONG, 4, 0, false},
    {"lUsedMonths11", "lUsedMonths11", FK_LONG, 4, 0, false},
    {"dblDepr12", "dblDepr12", FK_DOUBLE, 8, 0, false},
    {"dblDeprRate12", "dblDeprRate12", FK_DOUBLE, 8, 0, false},
    {"dblDeprT12", "dblDeprT12", FK_DOUBLE, 8, 0, false},
    {"lDeprMonths12", "lDeprMonths12", FK_LONG, 4, 0, false},
    {"lUsedMonths12", "lUsedMonths12", FK_LONG, 4, 0, false},
    {"dblMonthValue0", "dblMonthValue0", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue1", "dblMonthValue1", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue2", "dblMonthValue2", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue3", "dblMonthValue3", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue4", "dblMonthValue4", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue5", "dblMonthValue5", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue6", "dblMonthValue6", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue7", "dblMonthValue7", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue8", "dblMonthValue8", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue9", "dblMonthValue9", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue10", "dblMonthValue10", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue11", "dblMonthValue11", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue12", "dblMonthValue12", FK_DOUBLE, 8, 0, false},
    {"dblThisMonthValue", "dblThisMonthValue", FK_DOUBLE, 8, 0, false},
    {"dblThisMonthDepr", "dblThisMonthDepr", FK_DOUBLE, 8, 0, false},
    {"dblThisMonthDeprT", "dblThisMonthDeprT", FK_DOUBLE, 8, 0, false},
    {"dblDeprThisYear", "dblDeprThisYear", FK_DOUBLE, 8, 0, false},
    {"sLockedBy", "sLockedBy", FK_TEXT, 21, 0, false},
};

// dTransdate is a real FK_DATE, while the date columns of AS_Cards are texts, so the two cannot be
// compared without a conversion. sCardNum has size 21 in both tables. memReason is the widest
// text, with 256.
const FieldDesc kAS_Vouchers[] = {
    {"sNum", "sNum", FK_TEXT, 21, 0, false},
    {"sCardNum", "sCardNum", FK_TEXT, 21, 0, false},
    {"lOptID", "lOptID", FK_LONG, 4, 0, false},
    {"sZWVoucherType", "sZWVoucherType", FK_TEXT, 11, 0, false},
    {"sZWVoucherNum", "sZWVoucherNum", FK_TEXT, 21, 0, false},
    {"lPreOptID", "lPreOptID", FK_LONG, 4, 0, false},
    {"iVoucherType", "iVoucherType", FK_LONG, 4, 0, false},
    {"sItemID", "sItemID", FK_TEXT, 21, 0, false},
    {"sVoucherName", "sVoucherName", FK_TEXT, 21, 0, false},
    {"sVoucherEngName", "sVoucherEngName", FK_TEXT, 41, 0, false},
    {"sBeforeVoucher", "sBeforeVoucher", FK_TEXT, 61, 0, false},
    {"sAfterVoucher", "sAfterVoucher", FK_TEXT, 61, 0, false},
    {"memReason", "memReason", FK_TEXT, 256, 0, false},
    {"dTransdate", "dTransdate", FK_DATE, 8, 0, false},
    {"iTransPeriod", "iTransPeriod", FK_LONG, 4, 0, false},
    {"sOperatorVou", "sOperatorVou", FK_TEXT, 21, 0, false},
    {"sCurrencyVou", "sCurrencyVou", FK_TEXT, 11, 0, false},
    {"dblExchangeRateVou", "dblExchangeRateVou", FK_DOUBLE, 8, 0, false},
    {"sSiteAfter", "sSiteAfter", FK_TEXT, 61, 0, false},
    {"sLockedBy", "sLockedBy", FK_TEXT, 21, 0, false},
};

// No column here identifies a row alone: sDeptNum, sTypeNum and iPeriod together form the first
// list in g_descTables. A condition that names fewer of them can match several rows. Apart from
// those three, lMonthCount and lCount, the columns are doubles.
const FieldDesc kAS_Total[] = {
    {"sDeptNum", "sDeptNum", FK_TEXT, 21, 0, false},
    {"sTypeNum", "sTypeNum", FK_TEXT, 21, 0, false},
    {"iPeriod", "iPeriod", FK_LONG, 4, 0, false},
    {"lMonthCount", "lMonthCount", FK_LONG, 4, 0, false},
    {"lCount", "lCount", FK_LONG, 4, 0, false},
    {"dblYearValue", "dblYearValue", FK_DOUBLE, 8, 0, false},
    {"dblYearDeprTotal", "dblYearDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblLastAccrualValue", "dblLastAccrualValue", FK_DOUBLE, 8, 0, false},
    {"dblLastDepr", "dblLastDepr", FK_DOUBLE, 8, 0, false},
    {"dblLastAddValue", "dblLastAddValue", FK_DOUBLE, 8, 0, false},
    {"dblLastDecValue", "dblLastDecValue", FK_DOUBLE, 8, 0, false},
    {"dblLastWork", "dblLastWork", FK_DOUBLE, 8, 0, false},
    {"dblLastWorkTotal", "dblLastWorkTotal", FK_DOUBLE, 8, 0, false},
    {"dblWork", "dblWork", FK_DOUBLE, 8, 0, false},
    {"dblWorkT", "dblWorkT", FK_DOUBLE, 8, 0, false},
    {"dblMonthValue", "dblMonthValue", FK_DOUBLE, 8, 0, false},
    {"dblValue", "dblValue", FK_DOUBLE, 8, 0, false},
    {"dblMonthDeprTotal", "dblMonthDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblDeprTotal", "dblDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblAddValue", "dblAddValue", FK_DOUBLE, 8, 0, false},
    {"dblDecValue", "dblDecValue", FK_DOUBLE, 8, 0, false},
    {"dblTransInDeprTotal", "dblTransInDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblTransOutDeprTotal", "dblTransOutDeprTotal", FK_DOUBLE, 8, 0, false},
    {"dblAccrualValue", "dblAccrualValue", FK_DOUBLE, 8, 0, false},
    {"dblDepr", "dblDepr", FK_DOUBLE, 8, 0, false},
};

// The columns follow kRegMain in order, but nFlag is a four-byte FK_LONG where byFlag there is a
// byte, and lId has its last flag set. A value above 255 in nFlag would not survive a move into
// RegMain.
const FieldDesc kAS_CertificMain[] = {
    {"lId", "lId", FK_LONG, 4, 0, true},
    {"lTieId", "lTieId", FK_LONG, 4, 0, false},
    {"lRegId", "lRegId", FK_LONG, 4, 0, false},
    {"byPeroid", "byPeroid", FK_BYTE, 1, 0, false},
    {"dtBill", "dtBill", FK_DATE, 8, 0, false},
    {"nDocu", "nDocu", FK_SHORT, 2, 0, false},
    {"sSign", "sSign", FK_TEXT, 3, 0, false},
    {"lUBill", "lUBill", FK_LONG, 4, 0, false},
    {"lUCheck", "lUCheck", FK_LONG, 4, 0, false},
    {"lUBook", "lUBook", FK_LONG, 4, 0, false},
    {"nFlag", "nFlag", FK_LONG, 4, 0, false},
    {"sFlag", "sFlag", FK_TEXT, 11, 0, false},
};

// Equal to the first eight entries of kRegSub in name, kind and size, and the later columns of
// that table are missing. Filling a RegSub record from such a row leaves the other fields to the
// caller. The last flag is set on lId here and not there.
const FieldDesc kAS_CertificSub[] = {
    {"lId", "lId", FK_LONG, 4, 0, true},
    {"lTieId", "lTieId", FK_LONG, 4, 0, false},
    {"nRow", "nRow", FK_SHORT, 2, 0, false},
    {"sStlNum", "sStlNum", FK_TEXT, 6, 0, false},
    {"lCodeId", "lCodeId", FK_LONG, 4, 0, false},
    {"bDirect", "bDirect", FK_BOOL, 2, 0, false},
    {"mMoney", "mMoney", FK_MONEY, 8, 0, false},
    {"sDigest", "sDigest", FK_TEXT, 31, 0, false},
};

// Has no id of its own, and its two columns together make up its first list in g_descTables.
// sCardNum has the size of the same column in AS_DeprTransactions and AS_Vouchers.
const FieldDesc kAS_CardCertificRelation[] = {
    {"sCardNum", "sCardNum", FK_TEXT, 21, 0, false},
    {"nMainId", "nMainId", FK_LONG, 4, 0, false},
};

// dDate is a text of up to ten characters, as are the date columns of AS_AccInfo, and iPeriod
// alone is the first list of the table.
const FieldDesc kAS_DeprList[] = {
    {"iPeriod", "iPeriod", FK_LONG, 4, 0, false},
    {"dDate", "dDate", FK_TEXT, 11, 0, false},
};

}  // namespace

// A const object at namespace scope is private to its source file by default. This declaration
// comes first to give g_tables external linkage, so that other sources can refer to it. Without it
// the definition still compiles, but an extern reference elsewhere would not link.
extern const TableDesc g_tables[MQCW_TABLE_COUNT];
// Row n describes the table numbered n in MqCwTableNo, for example row 14 is ABIdTable. The count
// is a literal and has to equal the number of entries in the array: too large reads past its end,
// too small drops the last columns. The record size is the step between records in QueryRecords,
// which places record r at r * recordSize. The name goes into the SQL text and into the counter
// lookup.
const TableDesc g_tables[MQCW_TABLE_COUNT] = {
    {"_________", k_________, 1, sizeof(__________Info), "lId", "", ""},
    {"__SysLog", k__SysLog, 8, sizeof(___SysLogInfo), "lId", "", ""},
    {"_Ages", k_Ages, 4, sizeof(__AgesInfo), "lId", "byType, nNumber", ""},
    {"_BankCode", k_BankCode, 3, sizeof(__BankCodeInfo), "lId", "", ""},
    {"_BankEndCode", k_BankEndCode, 3, sizeof(__BankEndCodeInfo), "lId", "", ""},
    {"_CertifCtrls", k_CertifCtrls, 4, sizeof(__CertifCtrlsInfo), "lId", "", ""},
    {"_CertifMain", k_CertifMain, 10, sizeof(__CertifMainInfo), "lId", "", ""},
    {"_CertifSub", k_CertifSub, 24, sizeof(__CertifSubInfo), "lId", "", ""},
    {"_Digest", k_Digest, 4, sizeof(__DigestInfo), "lId", "", ""},
    {"_Log", k_Log, 6, sizeof(__LogInfo), "lId", "", ""},
    {"_Note", k_Note, 7, sizeof(__NoteInfo), "lId", "", ""},
    {"_Sort", k_Sort, 3, sizeof(__SortInfo), "lId", "", ""},
    {"_SubjectCtrls", k_SubjectCtrls, 4, sizeof(__SubjectCtrlsInfo), "lId", "", ""},
    {"_UserAcc", k_UserAcc, 3, sizeof(__UserAccInfo), "lId", "", ""},
    {"ABIdTable", kABIdTable, 3, sizeof(_ABIdTableInfo), "lId", "", ""},
    {"AccSum", kAccSum, 12, sizeof(_AccSumInfo), "lId", "", "lCodeId, byPeroid"},
    {"AssAcc", kAssAcc, 17, sizeof(_AssAccInfo), "lId", "", "lCodeId, byPeroid"},
    {"AutoMain", kAutoMain, 10, sizeof(_AutoMainInfo), "lId", "", ""},
    {"AutoSub", kAutoSub, 10, sizeof(_AutoSubInfo), "lId", "", ""},
    {"Cheque", kCheque, 10, sizeof(_ChequeInfo), "lId", "", ""},
    {"Code", kCode, 22, sizeof(_CodeInfo), "lId", "", ""},
    {"Cyrency", kCyrency, 7, sizeof(_CyrencyInfo), "lId", "", ""},
    {"Dept", kDept, 6, sizeof(_DeptInfo), "lId", "", ""},
    {"Enter", kEnter, 13, sizeof(_EnterInfo), "lId", "", ""},
    {"EnterClass", kEnterClass, 3, sizeof(_EnterClassInfo), "lId", "", ""},
    {"ExchgFix", kExchgFix, 6, sizeof(_ExchgFixInfo), "lId", "", ""},
    {"ExchgFlt", kExchgFlt, 6, sizeof(_ExchgFltInfo), "lId", "", ""},
    {"FreqMain", kFreqMain, 4, sizeof(_FreqMainInfo), "lId", "", ""},
    {"FreqSub", kFreqSub, 6, sizeof(_FreqSubInfo), "lId", "", ""},
    {"MultiMain", kMultiMain, 8, sizeof(_MultiMainInfo), "lId", "", ""},
    {"MultiSub", kMultiSub, 8, sizeof(_MultiSubInfo), "lId", "", ""},
    {"Person", kPerson, 6, sizeof(_PersonInfo), "lId", "", ""},
    {"Plan", kPlan, 9, sizeof(_PlanInfo), "lId", "", ""},
    {"Postcond", kPostcond, 5, sizeof(_PostcondInfo), "lId", "", ""},
    {"ProjClass", kProjClass, 4, sizeof(_ProjClassInfo), "lId", "", ""},
    {"ProjCodes", kProjCodes, 3, sizeof(_ProjCodesInfo), "lId", "", ""},
    {"ProjItems", kProjItems, 9, sizeof(_ProjItemsInfo), "lId", "", ""},
    {"RecpBank", kRecpBank, 11, sizeof(_RecpBankInfo), "lId", "", ""},
    {"RecpEnter", kRecpEnter, 15, sizeof(_RecpEnterInfo), "lId", "", "lCodeId, byBegin"},
    {"RegMain", kRegMain, 12, sizeof(_RegMainInfo), "lId", "lTieId", "byPeroid"},
    {"RegSub", kRegSub, 23, sizeof(_RegSubInfo), "lTieId, nRow", "lId", ""},
    {"Settle", kSettle, 4, sizeof(_SettleInfo), "lId", "", ""},
    {"Sign", kSign, 6, sizeof(_SignInfo), "lId", "", ""},
    {"UnregMain", kUnregMain, 12, sizeof(_UnregMainInfo), "lId", "lTieId", "byPeroid"},
    {"UnregSub", kUnregSub, 23, sizeof(_UnregSubInfo), "lTieId, nRow", "lId", ""},
    {"UserAuth", kUserAuth, 3, sizeof(_UserAuthInfo), "lId", "", ""},
    {"UserCode", kUserCode, 3, sizeof(_UserCodeInfo), "lId", "", ""},
    {"Users", kUsers, 5, sizeof(_UsersInfo), "lId", "", ""},
    {"zAccountM", kzAccountM, 33, sizeof(_zAccountMInfo), "lId", "", ""},
    {"zAuth", kzAuth, 3, sizeof(_zAuthInfo), "lId", "", ""},
    {"zCodeClass", kzCodeClass, 8, sizeof(_zCodeClassInfo), "lId", "", ""},
    {"zControls", kzControls, 6, sizeof(_zControlsInfo), "lId", "", ""},
    {"zFunction", kzFunction, 4, sizeof(_zFunctionInfo), "lId", "", ""},
    {"zMsg", kzMsg, 3, sizeof(_zMsgInfo), "lId", "", ""},
    {"zPeroid", kzPeroid, 11, sizeof(_zPeroidInfo), "lId", "", ""},
    {"zPerSub", kzPerSub, 22, sizeof(_zPerSubInfo), "lId", "", ""},
    {"zTrade", kzTrade, 3, sizeof(_zTradeInfo), "lId", "", ""},
    {"zVersion", kzVersion, 4, sizeof(_zVersionInfo), "lId", "", ""},
    {"ZWPrintMain", kZWPrintMain, 6, sizeof(_ZWPrintMainInfo), "lId", "", ""},
    {"ZWPrintSub", kZWPrintSub, 5, sizeof(_ZWPrintSubInfo), "lId", "", ""},
    {"RecpCheck", kRecpCheck, 11, sizeof(_RecpCheckInfo), "lId", "", ""},
    {"Embassy", kEmbassy, 3, sizeof(_EmbassyInfo), "lId", "", ""},
    {"Country", kCountry, 4, sizeof(_CountryInfo), "lId", "", ""},
    {"Continent", kContinent, 3, sizeof(_ContinentInfo), "lId", "", ""},
    {"IoCashGrade", kIoCashGrade, 2, sizeof(_IoCashGradeInfo), "lId", "", ""},
    {"IoCashClass", kIoCashClass, 5, sizeof(_IoCashClassInfo), "lId", "", ""},
    {"IoCashItem", kIoCashItem, 6, sizeof(_IoCashItemInfo), "lId", "", ""},
    {"IoCashTable", kIoCashTable, 9, sizeof(_IoCashTableInfo), "lId", "", ""},
    {"SellMCode", kSellMCode, 4, sizeof(_SellMCodeInfo), "lId", "", ""},
    {"SellMTable", kSellMTable, 11, sizeof(_SellMTableInfo), "lId", "", ""},
    {"SellMProj", kSellMProj, 3, sizeof(_SellMProjInfo), "lId", "", ""},
    {"SellMClient", kSellMClient, 4, sizeof(_SellMClientInfo), "lId", "", ""},
    {"SellMFound", kSellMFound, 10, sizeof(_SellMFoundInfo), "lId", "", ""},
    {"SellMPay", kSellMPay, 3, sizeof(_SellMPayInfo), "lId", "", ""},
    {"SellMSet", kSellMSet, 3, sizeof(_SellMSetInfo), "lId", "", ""},
    {"AS_AccInfo", kAS_AccInfo, 40, sizeof(_AS_AccInfoInfo), "lId", "", ""},
};

// The tables without records (offsets and record sizes 0).
extern const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT];
// Row order follows MqCwDescTableNo. A record size of 0 would give QueryRecords the same address
// for each row, so these descriptors are not fit for record calls. The trailing strings are column
// lists, and the last one may hold an expression as well as names, as in AS_Cards and
// AS_DeprTransactions, so it cannot be split at commas and looked up as plain columns. The counts
// must match the arrays, for example 101 for AS_DeprTransactions.
const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT] = {
    {"AS_Conclude", kAS_Conclude, 13, 0, "lID", "", ""},
    {"AS_AssetTypes", kAS_AssetTypes, 13, 0, "sID", "sNum", ""},
    {"AS_Origins", kAS_Origins, 5, 0, "sID", "", ""},
    {"AS_Departments", kAS_Departments, 3, 0, "sNum", "", ""},
    {"AS_Depreciations", kAS_Depreciations, 2, 0, "sID", "", ""},
    {"AS_Status", kAS_Status, 4, 0, "sID", "", ""},
    {"AS_Cards", kAS_Cards, 65, 0, "sCardID", "", "(sAssetNum || ''), sCardID"},
    {"AS_DeprTransactions", kAS_DeprTransactions, 101, 0, "sCardNum", "", "(sDeprAssetNum || ''), sCardNum"},
    {"AS_Vouchers", kAS_Vouchers, 20, 0, "sNum", "", ""},
    {"AS_Total", kAS_Total, 25, 0, "sDeptNum, sTypeNum, iPeriod", "", ""},
    {"AS_CertificMain", kAS_CertificMain, 12, 0, "lId", "lTieId", ""},
    {"AS_CertificSub", kAS_CertificSub, 8, 0, "lId", "lTieId, nRow", ""},
    {"AS_CardCertificRelation", kAS_CardCertificRelation, 2, 0, "sCardNum, nMainId", "", ""},
    {"AS_DeprList", kAS_DeprList, 2, 0, "iPeriod", "", ""},
};

}  // namespace mqcw
