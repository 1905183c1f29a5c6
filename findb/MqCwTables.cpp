// Column descriptors of the finance tables, written by
// scripts/gen-findb-tables.py from MqCwTables.def.
#include <cstddef>

#include "MqCwRecords.h"
#include "MqCwSchema.h"

namespace mqcw {
namespace {

const FieldDesc k_________[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__________Info, lId)},
};

const FieldDesc k__SysLog[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(___SysLogInfo, lId)},
    {"lSysValue", "lSysValue", FK_LONG, 4, offsetof(___SysLogInfo, lSysValue)},
    {"sSysText1", "sSysText1", FK_TEXT, 33, offsetof(___SysLogInfo, sSysText1)},
    {"dtSysTime", "dtSysTime", FK_DATE, 8, offsetof(___SysLogInfo, dtSysTime)},
    {"nSysValue", "nSysValue", FK_SHORT, 2, offsetof(___SysLogInfo, nSysValue)},
    {"bySysFlag", "bySysFlag", FK_BYTE, 1, offsetof(___SysLogInfo, bySysFlag)},
    {"sSysText2", "sSysText2", FK_TEXT, 33, offsetof(___SysLogInfo, sSysText2)},
    {"bSysFlag", "bSysFlag", FK_BOOL, 2, offsetof(___SysLogInfo, bSysFlag)},
};

const FieldDesc k_Ages[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__AgesInfo, lId)},
    {"byType", "byType", FK_BYTE, 1, offsetof(__AgesInfo, byType)},
    {"nNumber", "nNumber", FK_SHORT, 2, offsetof(__AgesInfo, nNumber)},
    {"lLength", "lLength", FK_LONG, 4, offsetof(__AgesInfo, lLength)},
};

const FieldDesc k_BankCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__BankCodeInfo, lId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__BankCodeInfo, lCodeId)},
    {"bStmDebit", "bStmDebit", FK_BOOL, 2, offsetof(__BankCodeInfo, bStmDebit)},
};

const FieldDesc k_BankEndCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__BankEndCodeInfo, lId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__BankEndCodeInfo, lCodeId)},
    {"dtEnd", "dtEnd", FK_DATE, 8, offsetof(__BankEndCodeInfo, dtEnd)},
};

const FieldDesc k_CertifCtrls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifCtrlsInfo, lId)},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifCtrlsInfo, lCol1)},
    {"sCol2", "sCol2", FK_TEXT, 33, offsetof(__CertifCtrlsInfo, sCol2)},
    {"byCol3", "byCol3", FK_BYTE, 1, offsetof(__CertifCtrlsInfo, byCol3)},
};

const FieldDesc k_CertifMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifMainInfo, lId)},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifMainInfo, lCol1)},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(__CertifMainInfo, byCol2)},
    {"dtCol3", "dtCol3", FK_DATE, 8, offsetof(__CertifMainInfo, dtCol3)},
    {"nCol4", "nCol4", FK_SHORT, 2, offsetof(__CertifMainInfo, nCol4)},
    {"sCol5", "sCol5", FK_TEXT, 3, offsetof(__CertifMainInfo, sCol5)},
    {"sCol6", "sCol6", FK_TEXT, 3, offsetof(__CertifMainInfo, sCol6)},
    {"sCol7", "sCol7", FK_TEXT, 17, offsetof(__CertifMainInfo, sCol7)},
    {"sCol8", "sCol8", FK_TEXT, 11, offsetof(__CertifMainInfo, sCol8)},
    {"bCol9", "bCol9", FK_BOOL, 2, offsetof(__CertifMainInfo, bCol9)},
};

const FieldDesc k_CertifSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__CertifSubInfo, lId)},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__CertifSubInfo, lCol1)},
    {"nCol2", "nCol2", FK_SHORT, 2, offsetof(__CertifSubInfo, nCol2)},
    {"sCol3", "sCol3", FK_TEXT, 6, offsetof(__CertifSubInfo, sCol3)},
    {"sCol4", "sCol4", FK_TEXT, 16, offsetof(__CertifSubInfo, sCol4)},
    {"sCol5", "sCol5", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol5)},
    {"bCol6", "bCol6", FK_BOOL, 2, offsetof(__CertifSubInfo, bCol6)},
    {"mCol7", "mCol7", FK_MONEY, 8, offsetof(__CertifSubInfo, mCol7)},
    {"sCol8", "sCol8", FK_TEXT, 31, offsetof(__CertifSubInfo, sCol8)},
    {"dtCol9", "dtCol9", FK_DATE, 8, offsetof(__CertifSubInfo, dtCol9)},
    {"sCol10", "sCol10", FK_TEXT, 3, offsetof(__CertifSubInfo, sCol10)},
    {"lCol11", "lCol11", FK_LONG, 4, offsetof(__CertifSubInfo, lCol11)},
    {"sCol12", "sCol12", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol12)},
    {"lCol13", "lCol13", FK_LONG, 4, offsetof(__CertifSubInfo, lCol13)},
    {"sCol14", "sCol14", FK_TEXT, 9, offsetof(__CertifSubInfo, sCol14)},
    {"lCol15", "lCol15", FK_LONG, 4, offsetof(__CertifSubInfo, lCol15)},
    {"sCol16", "sCol16", FK_TEXT, 41, offsetof(__CertifSubInfo, sCol16)},
    {"lCol17", "lCol17", FK_LONG, 4, offsetof(__CertifSubInfo, lCol17)},
    {"sCol18", "sCol18", FK_TEXT, 21, offsetof(__CertifSubInfo, sCol18)},
    {"sCol19", "sCol19", FK_TEXT, 11, offsetof(__CertifSubInfo, sCol19)},
    {"sCol20", "sCol20", FK_TEXT, 9, offsetof(__CertifSubInfo, sCol20)},
    {"dCol21", "dCol21", FK_DOUBLE, 8, offsetof(__CertifSubInfo, dCol21)},
    {"dCol22", "dCol22", FK_DOUBLE, 8, offsetof(__CertifSubInfo, dCol22)},
    {"mCol23", "mCol23", FK_MONEY, 8, offsetof(__CertifSubInfo, mCol23)},
};

const FieldDesc k_Digest[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__DigestInfo, lId)},
    {"sDigest", "sDigest", FK_TEXT, 33, offsetof(__DigestInfo, sDigest)},
    {"sText", "sText", FK_TEXT, 65, offsetof(__DigestInfo, sText)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(__DigestInfo, lCodeId)},
};

const FieldDesc k_Log[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__LogInfo, lId)},
    {"lLogValue", "lLogValue", FK_LONG, 4, offsetof(__LogInfo, lLogValue)},
    {"byLogFlag", "byLogFlag", FK_BYTE, 1, offsetof(__LogInfo, byLogFlag)},
    {"sLogText", "sLogText", FK_TEXT, 33, offsetof(__LogInfo, sLogText)},
    {"dtLogTime1", "dtLogTime1", FK_DATE, 8, offsetof(__LogInfo, dtLogTime1)},
    {"dtLogTime2", "dtLogTime2", FK_DATE, 8, offsetof(__LogInfo, dtLogTime2)},
};

const FieldDesc k_Note[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__NoteInfo, lId)},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__NoteInfo, lCol1)},
    {"sCol2", "sCol2", FK_TEXT, 65, offsetof(__NoteInfo, sCol2)},
    {"dtCol3", "dtCol3", FK_DATE, 8, offsetof(__NoteInfo, dtCol3)},
    {"lCol4", "lCol4", FK_LONG, 4, offsetof(__NoteInfo, lCol4)},
    {"bCol5", "bCol5", FK_BOOL, 2, offsetof(__NoteInfo, bCol5)},
    {"nCol6", "nCol6", FK_SHORT, 2, offsetof(__NoteInfo, nCol6)},
};

const FieldDesc k_Sort[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__SortInfo, lId)},
    {"sSortText1", "sSortText1", FK_TEXT, 3, offsetof(__SortInfo, sSortText1)},
    {"sSortText2", "sSortText2", FK_TEXT, 21, offsetof(__SortInfo, sSortText2)},
};

const FieldDesc k_SubjectCtrls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__SubjectCtrlsInfo, lId)},
    {"lCol1", "lCol1", FK_LONG, 4, offsetof(__SubjectCtrlsInfo, lCol1)},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(__SubjectCtrlsInfo, byCol2)},
    {"sCol3", "sCol3", FK_TEXT, 33, offsetof(__SubjectCtrlsInfo, sCol3)},
};

const FieldDesc k_UserAcc[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(__UserAccInfo, lId)},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(__UserAccInfo, lUserId)},
    {"sAccCode", "sAccCode", FK_TEXT, 4, offsetof(__UserAccInfo, sAccCode)},
};

const FieldDesc kABIdTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ABIdTableInfo, lId)},
    {"sTable", "sTable", FK_TEXT, 33, offsetof(_ABIdTableInfo, sTable)},
    {"lLastId", "lLastId", FK_LONG, 4, offsetof(_ABIdTableInfo, lLastId)},
};

const FieldDesc kAccSum[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AccSumInfo, lId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AccSumInfo, lCodeId)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_AccSumInfo, byPeroid)},
    {"mBegin", "mBegin", FK_MONEY, 8, offsetof(_AccSumInfo, mBegin)},
    {"mDebet", "mDebet", FK_MONEY, 8, offsetof(_AccSumInfo, mDebet)},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_AccSumInfo, mCredit)},
    {"dAmtBegin", "dAmtBegin", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtBegin)},
    {"dAmtDebet", "dAmtDebet", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtDebet)},
    {"dAmtCredit", "dAmtCredit", FK_DOUBLE, 8, offsetof(_AccSumInfo, dAmtCredit)},
    {"mFgnBegin", "mFgnBegin", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnBegin)},
    {"mFgnDebet", "mFgnDebet", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnDebet)},
    {"mFgnCredit", "mFgnCredit", FK_MONEY, 8, offsetof(_AccSumInfo, mFgnCredit)},
};

const FieldDesc kAssAcc[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AssAccInfo, lId)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_AssAccInfo, byPeroid)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AssAccInfo, lCodeId)},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_AssAccInfo, lItemId)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_AssAccInfo, lDeptId)},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_AssAccInfo, lPersonId)},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_AssAccInfo, lEnterId)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_AssAccInfo, sItemId)},
    {"mBegin", "mBegin", FK_MONEY, 8, offsetof(_AssAccInfo, mBegin)},
    {"mDebt", "mDebt", FK_MONEY, 8, offsetof(_AssAccInfo, mDebt)},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_AssAccInfo, mCredit)},
    {"mFBegin", "mFBegin", FK_MONEY, 8, offsetof(_AssAccInfo, mFBegin)},
    {"mFDebt", "mFDebt", FK_MONEY, 8, offsetof(_AssAccInfo, mFDebt)},
    {"mFCredit", "mFCredit", FK_MONEY, 8, offsetof(_AssAccInfo, mFCredit)},
    {"dBegin", "dBegin", FK_DOUBLE, 8, offsetof(_AssAccInfo, dBegin)},
    {"dDebt", "dDebt", FK_DOUBLE, 8, offsetof(_AssAccInfo, dDebt)},
    {"dCredit", "dCredit", FK_DOUBLE, 8, offsetof(_AssAccInfo, dCredit)},
};

const FieldDesc kAutoMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AutoMainInfo, lId)},
    {"lAutoId", "lAutoId", FK_LONG, 4, offsetof(_AutoMainInfo, lAutoId)},
    {"sTranId", "sTranId", FK_TEXT, 9, offsetof(_AutoMainInfo, sTranId)},
    {"byType", "byType", FK_BYTE, 1, offsetof(_AutoMainInfo, byType)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_AutoMainInfo, sSign)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_AutoMainInfo, sDigest)},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_AutoMainInfo, nDocu)},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_AutoMainInfo, lUserId)},
    {"dtLast", "dtLast", FK_DATE, 8, offsetof(_AutoMainInfo, dtLast)},
    {"nInterval", "nInterval", FK_SHORT, 2, offsetof(_AutoMainInfo, nInterval)},
};

const FieldDesc kAutoSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_AutoSubInfo, lId)},
    {"lAutoId", "lAutoId", FK_LONG, 4, offsetof(_AutoSubInfo, lAutoId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_AutoSubInfo, lCodeId)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_AutoSubInfo, sDigest)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_AutoSubInfo, lDeptId)},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_AutoSubInfo, lItemId)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_AutoSubInfo, bDirect)},
    {"sFormula", "sFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sFormula)},
    {"sAmtFormula", "sAmtFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sAmtFormula)},
    {"sFgnFormula", "sFgnFormula", FK_TEXT, 151, offsetof(_AutoSubInfo, sFgnFormula)},
};

const FieldDesc kCheque[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ChequeInfo, lId)},
    {"sChequeId", "sChequeId", FK_TEXT, 9, offsetof(_ChequeInfo, sChequeId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_ChequeInfo, lCodeId)},
    {"dtBillDate", "dtBillDate", FK_DATE, 8, offsetof(_ChequeInfo, dtBillDate)},
    {"sDeptName", "sDeptName", FK_TEXT, 33, offsetof(_ChequeInfo, sDeptName)},
    {"sName", "sName", FK_TEXT, 9, offsetof(_ChequeInfo, sName)},
    {"mLimit", "mLimit", FK_MONEY, 8, offsetof(_ChequeInfo, mLimit)},
    {"sUse", "sUse", FK_TEXT, 33, offsetof(_ChequeInfo, sUse)},
    {"dtWipeOut", "dtWipeOut", FK_DATE, 8, offsetof(_ChequeInfo, dtWipeOut)},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_ChequeInfo, sMemo)},
};

const FieldDesc kCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CodeInfo, lId)},
    {"sCode", "sCode", FK_TEXT, 16, offsetof(_CodeInfo, sCode)},
    {"sCodeName", "sCodeName", FK_TEXT, 51, offsetof(_CodeInfo, sCodeName)},
    {"sCodeFgn", "sCodeFgn", FK_TEXT, 21, offsetof(_CodeInfo, sCodeFgn)},
    {"sType", "sType", FK_TEXT, 7, offsetof(_CodeInfo, sType)},
    {"sCol6", "sCol6", FK_TEXT, 21, offsetof(_CodeInfo, sCol6)},
    {"byGrade", "byGrade", FK_BYTE, 1, offsetof(_CodeInfo, byGrade)},
    {"sHelp", "sHelp", FK_TEXT, 7, offsetof(_CodeInfo, sHelp)},
    {"sAssBook", "sAssBook", FK_TEXT, 6, offsetof(_CodeInfo, sAssBook)},
    {"sBookType", "sBookType", FK_TEXT, 11, offsetof(_CodeInfo, sBookType)},
    {"sMeasure", "sMeasure", FK_TEXT, 7, offsetof(_CodeInfo, sMeasure)},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_CodeInfo, bEnd)},
    {"bCol13", "bCol13", FK_BOOL, 2, offsetof(_CodeInfo, bCol13)},
    {"bCol14", "bCol14", FK_BOOL, 2, offsetof(_CodeInfo, bCol14)},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_CodeInfo, byExchId)},
    {"bCash", "bCash", FK_BOOL, 2, offsetof(_CodeInfo, bCash)},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_CodeInfo, bBank)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_CodeInfo, bDirect)},
    {"bCol19", "bCol19", FK_BOOL, 2, offsetof(_CodeInfo, bCol19)},
    {"byTrans", "byTrans", FK_BYTE, 1, offsetof(_CodeInfo, byTrans)},
    {"bExchange", "bExchange", FK_BOOL, 2, offsetof(_CodeInfo, bExchange)},
    {"bIoCash", "bIoCash", FK_BOOL, 2, offsetof(_CodeInfo, bIoCash)},
};

const FieldDesc kCyrency[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CyrencyInfo, lId)},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_CyrencyInfo, byExchId)},
    {"sExchCode", "sExchCode", FK_TEXT, 9, offsetof(_CyrencyInfo, sExchCode)},
    {"sExchName", "sExchName", FK_TEXT, 17, offsetof(_CyrencyInfo, sExchName)},
    {"bCal", "bCal", FK_BOOL, 2, offsetof(_CyrencyInfo, bCal)},
    {"byDec", "byDec", FK_BYTE, 1, offsetof(_CyrencyInfo, byDec)},
    {"fError", "fError", FK_FLOAT, 4, offsetof(_CyrencyInfo, fError)},
};

const FieldDesc kDept[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_DeptInfo, lId)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_DeptInfo, lDeptId)},
    {"sDeptId", "sDeptId", FK_TEXT, 11, offsetof(_DeptInfo, sDeptId)},
    {"sDeptName", "sDeptName", FK_TEXT, 33, offsetof(_DeptInfo, sDeptName)},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_DeptInfo, sMemo)},
    {"lLinkId", "lLinkId", FK_LONG, 4, offsetof(_DeptInfo, lLinkId)},
};

const FieldDesc kEnter[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EnterInfo, lId)},
    {"lClassId", "lClassId", FK_LONG, 4, offsetof(_EnterInfo, lClassId)},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_EnterInfo, lEnterId)},
    {"sEnterId", "sEnterId", FK_TEXT, 11, offsetof(_EnterInfo, sEnterId)},
    {"sEnterName", "sEnterName", FK_TEXT, 65, offsetof(_EnterInfo, sEnterName)},
    {"sTaxId", "sTaxId", FK_TEXT, 17, offsetof(_EnterInfo, sTaxId)},
    {"sPostCode", "sPostCode", FK_TEXT, 7, offsetof(_EnterInfo, sPostCode)},
    {"sBankName", "sBankName", FK_TEXT, 33, offsetof(_EnterInfo, sBankName)},
    {"sBankId", "sBankId", FK_TEXT, 25, offsetof(_EnterInfo, sBankId)},
    {"sMastName", "sMastName", FK_TEXT, 9, offsetof(_EnterInfo, sMastName)},
    {"sTele", "sTele", FK_TEXT, 17, offsetof(_EnterInfo, sTele)},
    {"sAddr", "sAddr", FK_TEXT, 65, offsetof(_EnterInfo, sAddr)},
    {"lCredit", "lCredit", FK_LONG, 4, offsetof(_EnterInfo, lCredit)},
};

const FieldDesc kEnterClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EnterClassInfo, lId)},
    {"lClassId", "lClassId", FK_LONG, 4, offsetof(_EnterClassInfo, lClassId)},
    {"sClassName", "sClassName", FK_TEXT, 33, offsetof(_EnterClassInfo, sClassName)},
};

const FieldDesc kExchgFix[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ExchgFixInfo, lId)},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_ExchgFixInfo, byExchId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_ExchgFixInfo, dtDate)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_ExchgFixInfo, byPeroid)},
    {"dCount", "dCount", FK_DOUBLE, 8, offsetof(_ExchgFixInfo, dCount)},
    {"dAdjust", "dAdjust", FK_DOUBLE, 8, offsetof(_ExchgFixInfo, dAdjust)},
};

const FieldDesc kExchgFlt[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ExchgFltInfo, lId)},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_ExchgFltInfo, byExchId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_ExchgFltInfo, dtDate)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_ExchgFltInfo, byPeroid)},
    {"dCount", "dCount", FK_DOUBLE, 8, offsetof(_ExchgFltInfo, dCount)},
    {"dAdjust", "dAdjust", FK_DOUBLE, 8, offsetof(_ExchgFltInfo, dAdjust)},
};

const FieldDesc kFreqMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_FreqMainInfo, lId)},
    {"sId", "sId", FK_TEXT, 5, offsetof(_FreqMainInfo, sId)},
    {"sCapt", "sCapt", FK_TEXT, 31, offsetof(_FreqMainInfo, sCapt)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_FreqMainInfo, sSign)},
};

const FieldDesc kFreqSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_FreqSubInfo, lId)},
    {"sId", "sId", FK_TEXT, 5, offsetof(_FreqSubInfo, sId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_FreqSubInfo, lCodeId)},
    {"mDebt", "mDebt", FK_MONEY, 8, offsetof(_FreqSubInfo, mDebt)},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_FreqSubInfo, mCredit)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_FreqSubInfo, sDigest)},
};

const FieldDesc kMultiMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_MultiMainInfo, lId)},
    {"lMultiId", "lMultiId", FK_LONG, 4, offsetof(_MultiMainInfo, lMultiId)},
    {"sMultiName", "sMultiName", FK_TEXT, 21, offsetof(_MultiMainInfo, sMultiName)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_MultiMainInfo, lCodeId)},
    {"sMemo", "sMemo", FK_TEXT, 31, offsetof(_MultiMainInfo, sMemo)},
    {"bDebet", "bDebet", FK_BOOL, 2, offsetof(_MultiMainInfo, bDebet)},
    {"bCredit", "bCredit", FK_BOOL, 2, offsetof(_MultiMainInfo, bCredit)},
    {"bBalance", "bBalance", FK_BOOL, 2, offsetof(_MultiMainInfo, bBalance)},
};

const FieldDesc kMultiSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_MultiSubInfo, lId)},
    {"lMultiId", "lMultiId", FK_LONG, 4, offsetof(_MultiSubInfo, lMultiId)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_MultiSubInfo, bDirect)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_MultiSubInfo, lCodeId)},
    {"sCode", "sCode", FK_TEXT, 21, offsetof(_MultiSubInfo, sCode)},
    {"bBalance", "bBalance", FK_BOOL, 2, offsetof(_MultiSubInfo, bBalance)},
    {"bAmount", "bAmount", FK_BOOL, 2, offsetof(_MultiSubInfo, bAmount)},
    {"byStyle", "byStyle", FK_BYTE, 1, offsetof(_MultiSubInfo, byStyle)},
};

const FieldDesc kPerson[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PersonInfo, lId)},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_PersonInfo, lPersonId)},
    {"sPersonId", "sPersonId", FK_TEXT, 11, offsetof(_PersonInfo, sPersonId)},
    {"sName", "sName", FK_TEXT, 9, offsetof(_PersonInfo, sName)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_PersonInfo, lDeptId)},
    {"sMemo", "sMemo", FK_TEXT, 33, offsetof(_PersonInfo, sMemo)},
};

const FieldDesc kPlan[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PlanInfo, lId)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_PlanInfo, sItemId)},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_PlanInfo, lItemId)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_PlanInfo, byPeroid)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_PlanInfo, lCodeId)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_PlanInfo, lDeptId)},
    {"mPFact", "mPFact", FK_MONEY, 8, offsetof(_PlanInfo, mPFact)},
    {"mPLast", "mPLast", FK_MONEY, 8, offsetof(_PlanInfo, mPLast)},
    {"mPPlan", "mPPlan", FK_MONEY, 8, offsetof(_PlanInfo, mPPlan)},
};

const FieldDesc kPostcond[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_PostcondInfo, lId)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_PostcondInfo, sSign)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_PostcondInfo, byPeroid)},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_PostcondInfo, lRegId)},
    {"lIdexId", "lIdexId", FK_LONG, 4, offsetof(_PostcondInfo, lIdexId)},
};

const FieldDesc kProjClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjClassInfo, lId)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_ProjClassInfo, sItemId)},
    {"sItemName", "sItemName", FK_TEXT, 21, offsetof(_ProjClassInfo, sItemName)},
    {"sFirstTitle", "sFirstTitle", FK_TEXT, 11, offsetof(_ProjClassInfo, sFirstTitle)},
};

const FieldDesc kProjCodes[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjCodesInfo, lId)},
    {"sItemId", "sItemId", FK_TEXT, 8, offsetof(_ProjCodesInfo, sItemId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_ProjCodesInfo, lCodeId)},
};

const FieldDesc kProjItems[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ProjItemsInfo, lId)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_ProjItemsInfo, sItemId)},
    {"sTitle", "sTitle", FK_TEXT, 31, offsetof(_ProjItemsInfo, sTitle)},
    {"sFieldType", "sFieldType", FK_TEXT, 2, offsetof(_ProjItemsInfo, sFieldType)},
    {"byLength", "byLength", FK_BYTE, 1, offsetof(_ProjItemsInfo, byLength)},
    {"byFieldDec", "byFieldDec", FK_BYTE, 1, offsetof(_ProjItemsInfo, byFieldDec)},
    {"bCol7", "bCol7", FK_BOOL, 2, offsetof(_ProjItemsInfo, bCol7)},
    {"bList", "bList", FK_BOOL, 2, offsetof(_ProjItemsInfo, bList)},
    {"bCol9", "bCol9", FK_BOOL, 2, offsetof(_ProjItemsInfo, bCol9)},
};

const FieldDesc kRecpBank[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpBankInfo, lId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RecpBankInfo, lCodeId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpBankInfo, dtDate)},
    {"sNoteMethod", "sNoteMethod", FK_TEXT, 3, offsetof(_RecpBankInfo, sNoteMethod)},
    {"sNoteId", "sNoteId", FK_TEXT, 6, offsetof(_RecpBankInfo, sNoteId)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RecpBankInfo, bDirect)},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpBankInfo, mMoney)},
    {"mMoney2", "mMoney2", FK_MONEY, 8, offsetof(_RecpBankInfo, mMoney2)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RecpBankInfo, byFlag)},
    {"bDelete", "bDelete", FK_BOOL, 2, offsetof(_RecpBankInfo, bDelete)},
    {"byBegin", "byBegin", FK_BYTE, 1, offsetof(_RecpBankInfo, byBegin)},
};

const FieldDesc kRecpEnter[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpEnterInfo, lId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RecpEnterInfo, lCodeId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpEnterInfo, dtDate)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_RecpEnterInfo, sSign)},
    {"lCertifId", "lCertifId", FK_LONG, 4, offsetof(_RecpEnterInfo, lCertifId)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_RecpEnterInfo, sDigest)},
    {"sNoteMethod", "sNoteMethod", FK_TEXT, 3, offsetof(_RecpEnterInfo, sNoteMethod)},
    {"sNoteId", "sNoteId", FK_TEXT, 6, offsetof(_RecpEnterInfo, sNoteId)},
    {"dtNote", "dtNote", FK_DATE, 8, offsetof(_RecpEnterInfo, dtNote)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RecpEnterInfo, bDirect)},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpEnterInfo, mMoney)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RecpEnterInfo, byFlag)},
    {"bDelete", "bDelete", FK_BOOL, 2, offsetof(_RecpEnterInfo, bDelete)},
    {"byBegin", "byBegin", FK_BYTE, 1, offsetof(_RecpEnterInfo, byBegin)},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_RecpEnterInfo, nRow)},
};

const FieldDesc kRegMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RegMainInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_RegMainInfo, lTieId)},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_RegMainInfo, lRegId)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_RegMainInfo, byPeroid)},
    {"dtBill", "dtBill", FK_DATE, 8, offsetof(_RegMainInfo, dtBill)},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_RegMainInfo, nDocu)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_RegMainInfo, sSign)},
    {"lUBill", "lUBill", FK_LONG, 4, offsetof(_RegMainInfo, lUBill)},
    {"lUCheck", "lUCheck", FK_LONG, 4, offsetof(_RegMainInfo, lUCheck)},
    {"lUBook", "lUBook", FK_LONG, 4, offsetof(_RegMainInfo, lUBook)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RegMainInfo, byFlag)},
    {"sFlag", "sFlag", FK_TEXT, 11, offsetof(_RegMainInfo, sFlag)},
};

const FieldDesc kRegSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RegSubInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_RegSubInfo, lTieId)},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_RegSubInfo, nRow)},
    {"sStlNum", "sStlNum", FK_TEXT, 6, offsetof(_RegSubInfo, sStlNum)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_RegSubInfo, lCodeId)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_RegSubInfo, bDirect)},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RegSubInfo, mMoney)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_RegSubInfo, sDigest)},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_RegSubInfo, sStlId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RegSubInfo, dtDate)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_RegSubInfo, lDeptId)},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_RegSubInfo, lPersonId)},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_RegSubInfo, lEnterId)},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_RegSubInfo, lItemId)},
    {"sBill", "sBill", FK_TEXT, 11, offsetof(_RegSubInfo, sBill)},
    {"sName", "sName", FK_TEXT, 9, offsetof(_RegSubInfo, sName)},
    {"dAmount", "dAmount", FK_DOUBLE, 8, offsetof(_RegSubInfo, dAmount)},
    {"mForeign", "mForeign", FK_MONEY, 8, offsetof(_RegSubInfo, mForeign)},
    {"dFrat", "dFrat", FK_DOUBLE, 8, offsetof(_RegSubInfo, dFrat)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_RegSubInfo, byFlag)},
    {"bBegin", "bBegin", FK_BOOL, 2, offsetof(_RegSubInfo, bBegin)},
    {"sCodeEqual", "sCodeEqual", FK_TEXT, 16, offsetof(_RegSubInfo, sCodeEqual)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_RegSubInfo, sItemId)},
};

const FieldDesc kSettle[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SettleInfo, lId)},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_SettleInfo, sStlId)},
    {"sSettle", "sSettle", FK_TEXT, 25, offsetof(_SettleInfo, sSettle)},
    {"bCheque", "bCheque", FK_BOOL, 2, offsetof(_SettleInfo, bCheque)},
};

const FieldDesc kSign[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SignInfo, lId)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_SignInfo, sSign)},
    {"sSignName", "sSignName", FK_TEXT, 17, offsetof(_SignInfo, sSignName)},
    {"byLimit", "byLimit", FK_BYTE, 1, offsetof(_SignInfo, byLimit)},
    {"sLimitCode1", "sLimitCode1", FK_TEXT, 17, offsetof(_SignInfo, sLimitCode1)},
    {"sLimitCode2", "sLimitCode2", FK_TEXT, 17, offsetof(_SignInfo, sLimitCode2)},
};

const FieldDesc kUnregMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UnregMainInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_UnregMainInfo, lTieId)},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_UnregMainInfo, lRegId)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_UnregMainInfo, byPeroid)},
    {"dtBill", "dtBill", FK_DATE, 8, offsetof(_UnregMainInfo, dtBill)},
    {"nDocu", "nDocu", FK_SHORT, 2, offsetof(_UnregMainInfo, nDocu)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_UnregMainInfo, sSign)},
    {"lUBill", "lUBill", FK_LONG, 4, offsetof(_UnregMainInfo, lUBill)},
    {"lUCheck", "lUCheck", FK_LONG, 4, offsetof(_UnregMainInfo, lUCheck)},
    {"lUBook", "lUBook", FK_LONG, 4, offsetof(_UnregMainInfo, lUBook)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_UnregMainInfo, byFlag)},
    {"sFlag", "sFlag", FK_TEXT, 11, offsetof(_UnregMainInfo, sFlag)},
};

const FieldDesc kUnregSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UnregSubInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_UnregSubInfo, lTieId)},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_UnregSubInfo, nRow)},
    {"sStlNum", "sStlNum", FK_TEXT, 6, offsetof(_UnregSubInfo, sStlNum)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_UnregSubInfo, lCodeId)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_UnregSubInfo, bDirect)},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_UnregSubInfo, mMoney)},
    {"sDigest", "sDigest", FK_TEXT, 31, offsetof(_UnregSubInfo, sDigest)},
    {"sStlId", "sStlId", FK_TEXT, 3, offsetof(_UnregSubInfo, sStlId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_UnregSubInfo, dtDate)},
    {"lDeptId", "lDeptId", FK_LONG, 4, offsetof(_UnregSubInfo, lDeptId)},
    {"lPersonId", "lPersonId", FK_LONG, 4, offsetof(_UnregSubInfo, lPersonId)},
    {"lEnterId", "lEnterId", FK_LONG, 4, offsetof(_UnregSubInfo, lEnterId)},
    {"lItemId", "lItemId", FK_LONG, 4, offsetof(_UnregSubInfo, lItemId)},
    {"sBill", "sBill", FK_TEXT, 11, offsetof(_UnregSubInfo, sBill)},
    {"sName", "sName", FK_TEXT, 9, offsetof(_UnregSubInfo, sName)},
    {"dAmount", "dAmount", FK_DOUBLE, 8, offsetof(_UnregSubInfo, dAmount)},
    {"mForeign", "mForeign", FK_MONEY, 8, offsetof(_UnregSubInfo, mForeign)},
    {"dFrat", "dFrat", FK_DOUBLE, 8, offsetof(_UnregSubInfo, dFrat)},
    {"byFlag", "byFlag", FK_BYTE, 1, offsetof(_UnregSubInfo, byFlag)},
    {"bBegin", "bBegin", FK_BOOL, 2, offsetof(_UnregSubInfo, bBegin)},
    {"sCodeEqual", "sCodeEqual", FK_TEXT, 16, offsetof(_UnregSubInfo, sCodeEqual)},
    {"sItemId", "sItemId", FK_TEXT, 3, offsetof(_UnregSubInfo, sItemId)},
};

const FieldDesc kUserAuth[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UserAuthInfo, lId)},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UserAuthInfo, lUserId)},
    {"sAuthId", "sAuthId", FK_TEXT, 256, offsetof(_UserAuthInfo, sAuthId)},
};

const FieldDesc kUserCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UserCodeInfo, lId)},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UserCodeInfo, lUserId)},
    {"lCodeId", "lCodeId", FK_LONG, 4, offsetof(_UserCodeInfo, lCodeId)},
};

const FieldDesc kUsers[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_UsersInfo, lId)},
    {"lUserId", "lUserId", FK_LONG, 4, offsetof(_UsersInfo, lUserId)},
    {"sUserName", "sUserName", FK_TEXT, 9, offsetof(_UsersInfo, sUserName)},
    {"bMaster", "bMaster", FK_BOOL, 2, offsetof(_UsersInfo, bMaster)},
    {"sPassWord", "sPassWord", FK_TEXT, 128, offsetof(_UsersInfo, sPassWord)},
};

const FieldDesc kzAccountM[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zAccountMInfo, lId)},
    {"sAccId", "sAccId", FK_TEXT, 9, offsetof(_zAccountMInfo, sAccId)},
    {"sAccName", "sAccName", FK_TEXT, 33, offsetof(_zAccountMInfo, sAccName)},
    {"sAccPath", "sAccPath", FK_TEXT, 256, offsetof(_zAccountMInfo, sAccPath)},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zAccountMInfo, byTrade)},
    {"sUnitName", "sUnitName", FK_TEXT, 65, offsetof(_zAccountMInfo, sUnitName)},
    {"sGrade", "sGrade", FK_TEXT, 7, offsetof(_zAccountMInfo, sGrade)},
    {"dtBegin", "dtBegin", FK_DATE, 8, offsetof(_zAccountMInfo, dtBegin)},
    {"sMoneyId", "sMoneyId", FK_TEXT, 7, offsetof(_zAccountMInfo, sMoneyId)},
    {"sMoneyName", "sMoneyName", FK_TEXT, 9, offsetof(_zAccountMInfo, sMoneyName)},
    {"byAmtDec", "byAmtDec", FK_BYTE, 1, offsetof(_zAccountMInfo, byAmtDec)},
    {"byPriceDec", "byPriceDec", FK_BYTE, 1, offsetof(_zAccountMInfo, byPriceDec)},
    {"byPageRows", "byPageRows", FK_BYTE, 1, offsetof(_zAccountMInfo, byPageRows)},
    {"bForeign", "bForeign", FK_BOOL, 2, offsetof(_zAccountMInfo, bForeign)},
    {"bFloatRate", "bFloatRate", FK_BOOL, 2, offsetof(_zAccountMInfo, bFloatRate)},
    {"bByYear", "bByYear", FK_BOOL, 2, offsetof(_zAccountMInfo, bByYear)},
    {"bPlanCtrl", "bPlanCtrl", FK_BOOL, 2, offsetof(_zAccountMInfo, bPlanCtrl)},
    {"bDeficit", "bDeficit", FK_BOOL, 2, offsetof(_zAccountMInfo, bDeficit)},
    {"bDateOrder", "bDateOrder", FK_BOOL, 2, offsetof(_zAccountMInfo, bDateOrder)},
    {"bPrintName", "bPrintName", FK_BOOL, 2, offsetof(_zAccountMInfo, bPrintName)},
    {"bFormPrint", "bFormPrint", FK_BOOL, 2, offsetof(_zAccountMInfo, bFormPrint)},
    {"bVoice", "bVoice", FK_BOOL, 2, offsetof(_zAccountMInfo, bVoice)},
    {"bSpare", "bSpare", FK_BOOL, 2, offsetof(_zAccountMInfo, bSpare)},
    {"sSpare", "sSpare", FK_TEXT, 256, offsetof(_zAccountMInfo, sSpare)},
    {"sComputer", "sComputer", FK_TEXT, 33, offsetof(_zAccountMInfo, sComputer)},
    {"sDept", "sDept", FK_TEXT, 6, offsetof(_zAccountMInfo, sDept)},
    {"lPerson", "lPerson", FK_LONG, 4, offsetof(_zAccountMInfo, lPerson)},
    {"bDeduct", "bDeduct", FK_BOOL, 2, offsetof(_zAccountMInfo, bDeduct)},
    {"lDeduct", "lDeduct", FK_LONG, 4, offsetof(_zAccountMInfo, lDeduct)},
    {"bTax", "bTax", FK_BOOL, 2, offsetof(_zAccountMInfo, bTax)},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_zAccountMInfo, bBank)},
    {"lAccount", "lAccount", FK_LONG, 4, offsetof(_zAccountMInfo, lAccount)},
    {"sEmbassy", "sEmbassy", FK_TEXT, 21, offsetof(_zAccountMInfo, sEmbassy)},
};

const FieldDesc kzAuth[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zAuthInfo, lId)},
    {"byAuthId", "byAuthId", FK_BYTE, 1, offsetof(_zAuthInfo, byAuthId)},
    {"sAuthName", "sAuthName", FK_TEXT, 33, offsetof(_zAuthInfo, sAuthName)},
};

const FieldDesc kzCodeClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zCodeClassInfo, lId)},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zCodeClassInfo, byTrade)},
    {"lNum", "lNum", FK_LONG, 4, offsetof(_zCodeClassInfo, lNum)},
    {"sClsName", "sClsName", FK_TEXT, 7, offsetof(_zCodeClassInfo, sClsName)},
    {"bClsDirect", "bClsDirect", FK_BOOL, 2, offsetof(_zCodeClassInfo, bClsDirect)},
    {"sCol6", "sCol6", FK_TEXT, 5, offsetof(_zCodeClassInfo, sCol6)},
    {"bDebitSide", "bDebitSide", FK_BOOL, 2, offsetof(_zCodeClassInfo, bDebitSide)},
    {"bCol8", "bCol8", FK_BOOL, 2, offsetof(_zCodeClassInfo, bCol8)},
};

const FieldDesc kzControls[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zControlsInfo, lId)},
    {"sCode", "sCode", FK_TEXT, 9, offsetof(_zControlsInfo, sCode)},
    {"nType", "nType", FK_SHORT, 2, offsetof(_zControlsInfo, nType)},
    {"lValue", "lValue", FK_LONG, 4, offsetof(_zControlsInfo, lValue)},
    {"sKey", "sKey", FK_TEXT, 5, offsetof(_zControlsInfo, sKey)},
    {"sName", "sName", FK_TEXT, 33, offsetof(_zControlsInfo, sName)},
};

const FieldDesc kzFunction[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zFunctionInfo, lId)},
    {"byNo", "byNo", FK_BYTE, 1, offsetof(_zFunctionInfo, byNo)},
    {"bUse", "bUse", FK_BOOL, 2, offsetof(_zFunctionInfo, bUse)},
    {"sText", "sText", FK_TEXT, 97, offsetof(_zFunctionInfo, sText)},
};

const FieldDesc kzMsg[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zMsgInfo, lId)},
    {"sMsgText", "sMsgText", FK_TEXT, 129, offsetof(_zMsgInfo, sMsgText)},
    {"byMsgFlag", "byMsgFlag", FK_BYTE, 1, offsetof(_zMsgInfo, byMsgFlag)},
};

const FieldDesc kzPeroid[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zPeroidInfo, lId)},
    {"sAccId", "sAccId", FK_TEXT, 9, offsetof(_zPeroidInfo, sAccId)},
    {"nYear", "nYear", FK_SHORT, 2, offsetof(_zPeroidInfo, nYear)},
    {"byPeroid", "byPeroid", FK_BYTE, 1, offsetof(_zPeroidInfo, byPeroid)},
    {"dtBegin", "dtBegin", FK_DATE, 8, offsetof(_zPeroidInfo, dtBegin)},
    {"dtEnd", "dtEnd", FK_DATE, 8, offsetof(_zPeroidInfo, dtEnd)},
    {"bConclude", "bConclude", FK_BOOL, 2, offsetof(_zPeroidInfo, bConclude)},
    {"bSpare", "bSpare", FK_BOOL, 2, offsetof(_zPeroidInfo, bSpare)},
    {"dtCheck", "dtCheck", FK_DATE, 8, offsetof(_zPeroidInfo, dtCheck)},
    {"bCheck", "bCheck", FK_BOOL, 2, offsetof(_zPeroidInfo, bCheck)},
    {"nEffect", "nEffect", FK_BYTE, 1, offsetof(_zPeroidInfo, nEffect)},
};

const FieldDesc kzPerSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zPerSubInfo, lId)},
    {"byTrade", "byTrade", FK_BYTE, 1, offsetof(_zPerSubInfo, byTrade)},
    {"sCode", "sCode", FK_TEXT, 16, offsetof(_zPerSubInfo, sCode)},
    {"sCodeName", "sCodeName", FK_TEXT, 51, offsetof(_zPerSubInfo, sCodeName)},
    {"sCodeFgn", "sCodeFgn", FK_TEXT, 21, offsetof(_zPerSubInfo, sCodeFgn)},
    {"sType", "sType", FK_TEXT, 7, offsetof(_zPerSubInfo, sType)},
    {"sCol6", "sCol6", FK_TEXT, 21, offsetof(_zPerSubInfo, sCol6)},
    {"byGrade", "byGrade", FK_BYTE, 1, offsetof(_zPerSubInfo, byGrade)},
    {"sHelp", "sHelp", FK_TEXT, 7, offsetof(_zPerSubInfo, sHelp)},
    {"sAssBook", "sAssBook", FK_TEXT, 6, offsetof(_zPerSubInfo, sAssBook)},
    {"sBookType", "sBookType", FK_TEXT, 11, offsetof(_zPerSubInfo, sBookType)},
    {"sMeasure", "sMeasure", FK_TEXT, 7, offsetof(_zPerSubInfo, sMeasure)},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_zPerSubInfo, bEnd)},
    {"bCol13", "bCol13", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol13)},
    {"bCol14", "bCol14", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol14)},
    {"byExchId", "byExchId", FK_BYTE, 1, offsetof(_zPerSubInfo, byExchId)},
    {"bCash", "bCash", FK_BOOL, 2, offsetof(_zPerSubInfo, bCash)},
    {"bBank", "bBank", FK_BOOL, 2, offsetof(_zPerSubInfo, bBank)},
    {"bDirect", "bDirect", FK_BOOL, 2, offsetof(_zPerSubInfo, bDirect)},
    {"bCol19", "bCol19", FK_BOOL, 2, offsetof(_zPerSubInfo, bCol19)},
    {"byTrans", "byTrans", FK_BYTE, 1, offsetof(_zPerSubInfo, byTrans)},
    {"bExchange", "bExchange", FK_BOOL, 2, offsetof(_zPerSubInfo, bExchange)},
};

const FieldDesc kzTrade[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zTradeInfo, lId)},
    {"byCol2", "byCol2", FK_BYTE, 1, offsetof(_zTradeInfo, byCol2)},
    {"sTradeName", "sTradeName", FK_TEXT, 33, offsetof(_zTradeInfo, sTradeName)},
};

const FieldDesc kzVersion[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_zVersionInfo, lId)},
    {"sVerText", "sVerText", FK_TEXT, 9, offsetof(_zVersionInfo, sVerText)},
    {"nVerFlag", "nVerFlag", FK_SHORT, 2, offsetof(_zVersionInfo, nVerFlag)},
    {"sVersion", "sVersion", FK_TEXT, 11, offsetof(_zVersionInfo, sVersion)},
};

const FieldDesc kZWPrintMain[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ZWPrintMainInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_ZWPrintMainInfo, lTieId)},
    {"sTitle", "sTitle", FK_TEXT, 33, offsetof(_ZWPrintMainInfo, sTitle)},
    {"nPaper", "nPaper", FK_SHORT, 2, offsetof(_ZWPrintMainInfo, nPaper)},
    {"bPortrait", "bPortrait", FK_BOOL, 2, offsetof(_ZWPrintMainInfo, bPortrait)},
    {"sTable", "sTable", FK_TEXT, 33, offsetof(_ZWPrintMainInfo, sTable)},
};

const FieldDesc kZWPrintSub[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ZWPrintSubInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_ZWPrintSubInfo, lTieId)},
    {"sColName", "sColName", FK_TEXT, 49, offsetof(_ZWPrintSubInfo, sColName)},
    {"sFiled", "sFiled", FK_TEXT, 33, offsetof(_ZWPrintSubInfo, sFiled)},
    {"byWidth", "byWidth", FK_LONG, 4, offsetof(_ZWPrintSubInfo, byWidth)},
};

const FieldDesc kRecpCheck[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_RecpCheckInfo, lId)},
    {"dtDate", "dtDate", FK_DATE, 8, offsetof(_RecpCheckInfo, dtDate)},
    {"lValue1", "byPeroid", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue1)},
    {"sText", "sText", FK_TEXT, 51, offsetof(_RecpCheckInfo, sText)},
    {"sNumber", "sNumber", FK_TEXT, 9, offsetof(_RecpCheckInfo, sNumber)},
    {"bFlag1", "bFlag1", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag1)},
    {"mMoney", "mMoney", FK_MONEY, 8, offsetof(_RecpCheckInfo, mMoney)},
    {"lValue2", "lValue2", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue2)},
    {"bFlag2", "bFlag2", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag2)},
    {"bFlag3", "bFlag3", FK_BOOL, 2, offsetof(_RecpCheckInfo, bFlag3)},
    {"lValue3", "lValue3", FK_LONG, 4, offsetof(_RecpCheckInfo, lValue3)},
};

const FieldDesc kEmbassy[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_EmbassyInfo, lId)},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_EmbassyInfo, sCol2)},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_EmbassyInfo, sCol3)},
};

const FieldDesc kCountry[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_CountryInfo, lId)},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_CountryInfo, sCol2)},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_CountryInfo, sCol3)},
    {"lCol4", "lCol4", FK_LONG, 4, offsetof(_CountryInfo, lCol4)},
};

const FieldDesc kContinent[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_ContinentInfo, lId)},
    {"sCol2", "sCol2", FK_TEXT, 51, offsetof(_ContinentInfo, sCol2)},
    {"sCol3", "sCol3", FK_TEXT, 51, offsetof(_ContinentInfo, sCol3)},
};

const FieldDesc kIoCashGrade[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashGradeInfo, lId)},
    {"sGrade", "sGrade", FK_TEXT, 3, offsetof(_IoCashGradeInfo, sGrade)},
};

const FieldDesc kIoCashClass[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashClassInfo, lId)},
    {"sClassCode", "sClassCode", FK_TEXT, 21, offsetof(_IoCashClassInfo, sClassCode)},
    {"sClassName", "sClassName", FK_TEXT, 61, offsetof(_IoCashClassInfo, sClassName)},
    {"lGrade", "lGrade", FK_LONG, 4, offsetof(_IoCashClassInfo, lGrade)},
    {"bEnd", "bEnd", FK_BOOL, 2, offsetof(_IoCashClassInfo, bEnd)},
};

const FieldDesc kIoCashItem[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashItemInfo, lId)},
    {"sItemCode", "sItemCode", FK_TEXT, 19, offsetof(_IoCashItemInfo, sItemCode)},
    {"sItemName", "sItemName", FK_TEXT, 83, offsetof(_IoCashItemInfo, sItemName)},
    {"bClose", "bClose", FK_BOOL, 2, offsetof(_IoCashItemInfo, bClose)},
    {"sClassCode", "sClassCode", FK_TEXT, 21, offsetof(_IoCashItemInfo, sClassCode)},
    {"lOther", "lOther", FK_LONG, 4, offsetof(_IoCashItemInfo, lOther)},
};

const FieldDesc kIoCashTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_IoCashTableInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_IoCashTableInfo, lTieId)},
    {"lPeroid", "lPeroid", FK_LONG, 4, offsetof(_IoCashTableInfo, lPeroid)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_IoCashTableInfo, sSign)},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_IoCashTableInfo, lRegId)},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_IoCashTableInfo, nRow)},
    {"sItemCode", "sItemCode", FK_TEXT, 19, offsetof(_IoCashTableInfo, sItemCode)},
    {"mDebet", "mDebet", FK_MONEY, 8, offsetof(_IoCashTableInfo, mDebet)},
    {"mCredit", "mCredit", FK_MONEY, 8, offsetof(_IoCashTableInfo, mCredit)},
};

const FieldDesc kSellMCode[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMCodeInfo, lId)},
    {"bS1", "bS1", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS1)},
    {"bS2", "bS2", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS2)},
    {"bS3", "bS3", FK_BOOL, 2, offsetof(_SellMCodeInfo, bS3)},
};

const FieldDesc kSellMTable[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMTableInfo, lId)},
    {"lTieId", "lTieId", FK_LONG, 4, offsetof(_SellMTableInfo, lTieId)},
    {"lPeroid", "lPeroid", FK_LONG, 4, offsetof(_SellMTableInfo, lPeroid)},
    {"sSign", "sSign", FK_TEXT, 3, offsetof(_SellMTableInfo, sSign)},
    {"lRegId", "lRegId", FK_LONG, 4, offsetof(_SellMTableInfo, lRegId)},
    {"nRow", "nRow", FK_SHORT, 2, offsetof(_SellMTableInfo, nRow)},
    {"sPayId", "sPayId", FK_TEXT, 10, offsetof(_SellMTableInfo, sPayId)},
    {"sFoundId", "sFoundId", FK_TEXT, 13, offsetof(_SellMTableInfo, sFoundId)},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMTableInfo, sClientId)},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMTableInfo, sProjId)},
    {"lLink", "lLink", FK_LONG, 4, offsetof(_SellMTableInfo, lLink)},
};

const FieldDesc kSellMProj[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMProjInfo, lId)},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMProjInfo, sProjId)},
    {"sProjName", "sProjName", FK_TEXT, 41, offsetof(_SellMProjInfo, sProjName)},
};

const FieldDesc kSellMClient[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMClientInfo, lId)},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMClientInfo, sProjId)},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMClientInfo, sClientId)},
    {"sClientName", "sClientName", FK_TEXT, 41, offsetof(_SellMClientInfo, sClientName)},
};

const FieldDesc kSellMFound[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMFoundInfo, lId)},
    {"sProjId", "sProjId", FK_TEXT, 10, offsetof(_SellMFoundInfo, sProjId)},
    {"sFoundId", "sFoundId", FK_TEXT, 13, offsetof(_SellMFoundInfo, sFoundId)},
    {"sClientId", "sClientId", FK_TEXT, 10, offsetof(_SellMFoundInfo, sClientId)},
    {"mPrice", "mPrice", FK_MONEY, 8, offsetof(_SellMFoundInfo, mPrice)},
    {"dArea", "dArea", FK_DOUBLE, 8, offsetof(_SellMFoundInfo, dArea)},
    {"dDiff", "dDiff", FK_DOUBLE, 8, offsetof(_SellMFoundInfo, dDiff)},
    {"lStatus", "lStatus", FK_LONG, 4, offsetof(_SellMFoundInfo, lStatus)},
    {"lLink", "lLink", FK_LONG, 4, offsetof(_SellMFoundInfo, lLink)},
    {"lMode", "lMode", FK_LONG, 4, offsetof(_SellMFoundInfo, lMode)},
};

const FieldDesc kSellMPay[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMPayInfo, lId)},
    {"sPayId", "sPayId", FK_TEXT, 10, offsetof(_SellMPayInfo, sPayId)},
    {"sPayName", "sPayName", FK_TEXT, 41, offsetof(_SellMPayInfo, sPayName)},
};

const FieldDesc kSellMSet[] = {
    {"lId", "lId", FK_LONG, 4, offsetof(_SellMSetInfo, lId)},
    {"sName", "sName", FK_TEXT, 21, offsetof(_SellMSetInfo, sName)},
    {"sLength", "sLength", FK_TEXT, 2, offsetof(_SellMSetInfo, sLength)},
};

}  // namespace

extern const TableDesc g_tables[MQCW_TABLE_COUNT];
const TableDesc g_tables[MQCW_TABLE_COUNT] = {
    {"_________", k_________, 1, sizeof(__________Info), "lId", ""},
    {"__SysLog", k__SysLog, 8, sizeof(___SysLogInfo), "lId", ""},
    {"_Ages", k_Ages, 4, sizeof(__AgesInfo), "lId", ""},
    {"_BankCode", k_BankCode, 3, sizeof(__BankCodeInfo), "lId", ""},
    {"_BankEndCode", k_BankEndCode, 3, sizeof(__BankEndCodeInfo), "lId", ""},
    {"_CertifCtrls", k_CertifCtrls, 4, sizeof(__CertifCtrlsInfo), "lId", ""},
    {"_CertifMain", k_CertifMain, 10, sizeof(__CertifMainInfo), "lId", ""},
    {"_CertifSub", k_CertifSub, 24, sizeof(__CertifSubInfo), "lId", ""},
    {"_Digest", k_Digest, 4, sizeof(__DigestInfo), "lId", ""},
    {"_Log", k_Log, 6, sizeof(__LogInfo), "lId", ""},
    {"_Note", k_Note, 7, sizeof(__NoteInfo), "lId", ""},
    {"_Sort", k_Sort, 3, sizeof(__SortInfo), "lId", ""},
    {"_SubjectCtrls", k_SubjectCtrls, 4, sizeof(__SubjectCtrlsInfo), "lId", ""},
    {"_UserAcc", k_UserAcc, 3, sizeof(__UserAccInfo), "lId", ""},
    {"ABIdTable", kABIdTable, 3, sizeof(_ABIdTableInfo), "lId", ""},
    {"AccSum", kAccSum, 12, sizeof(_AccSumInfo), "lId", ""},
    {"AssAcc", kAssAcc, 17, sizeof(_AssAccInfo), "lId", ""},
    {"AutoMain", kAutoMain, 10, sizeof(_AutoMainInfo), "lId", ""},
    {"AutoSub", kAutoSub, 10, sizeof(_AutoSubInfo), "lId", ""},
    {"Cheque", kCheque, 10, sizeof(_ChequeInfo), "lId", ""},
    {"Code", kCode, 22, sizeof(_CodeInfo), "lId", ""},
    {"Cyrency", kCyrency, 7, sizeof(_CyrencyInfo), "lId", ""},
    {"Dept", kDept, 6, sizeof(_DeptInfo), "lId", ""},
    {"Enter", kEnter, 13, sizeof(_EnterInfo), "lId", ""},
    {"EnterClass", kEnterClass, 3, sizeof(_EnterClassInfo), "lId", ""},
    {"ExchgFix", kExchgFix, 6, sizeof(_ExchgFixInfo), "lId", ""},
    {"ExchgFlt", kExchgFlt, 6, sizeof(_ExchgFltInfo), "lId", ""},
    {"FreqMain", kFreqMain, 4, sizeof(_FreqMainInfo), "lId", ""},
    {"FreqSub", kFreqSub, 6, sizeof(_FreqSubInfo), "lId", ""},
    {"MultiMain", kMultiMain, 8, sizeof(_MultiMainInfo), "lId", ""},
    {"MultiSub", kMultiSub, 8, sizeof(_MultiSubInfo), "lId", ""},
    {"Person", kPerson, 6, sizeof(_PersonInfo), "lId", ""},
    {"Plan", kPlan, 9, sizeof(_PlanInfo), "lId", ""},
    {"Postcond", kPostcond, 5, sizeof(_PostcondInfo), "lId", ""},
    {"ProjClass", kProjClass, 4, sizeof(_ProjClassInfo), "lId", ""},
    {"ProjCodes", kProjCodes, 3, sizeof(_ProjCodesInfo), "lId", ""},
    {"ProjItems", kProjItems, 9, sizeof(_ProjItemsInfo), "lId", ""},
    {"RecpBank", kRecpBank, 11, sizeof(_RecpBankInfo), "lId", ""},
    {"RecpEnter", kRecpEnter, 15, sizeof(_RecpEnterInfo), "lId", ""},
    {"RegMain", kRegMain, 12, sizeof(_RegMainInfo), "lId", "lTieId"},
    {"RegSub", kRegSub, 23, sizeof(_RegSubInfo), "lTieId, nRow", "lId"},
    {"Settle", kSettle, 4, sizeof(_SettleInfo), "lId", ""},
    {"Sign", kSign, 6, sizeof(_SignInfo), "lId", ""},
    {"UnregMain", kUnregMain, 12, sizeof(_UnregMainInfo), "lId", "lTieId"},
    {"UnregSub", kUnregSub, 23, sizeof(_UnregSubInfo), "lTieId, nRow", "lId"},
    {"UserAuth", kUserAuth, 3, sizeof(_UserAuthInfo), "lId", ""},
    {"UserCode", kUserCode, 3, sizeof(_UserCodeInfo), "lId", ""},
    {"Users", kUsers, 5, sizeof(_UsersInfo), "lId", ""},
    {"zAccountM", kzAccountM, 33, sizeof(_zAccountMInfo), "lId", ""},
    {"zAuth", kzAuth, 3, sizeof(_zAuthInfo), "lId", ""},
    {"zCodeClass", kzCodeClass, 8, sizeof(_zCodeClassInfo), "lId", ""},
    {"zControls", kzControls, 6, sizeof(_zControlsInfo), "lId", ""},
    {"zFunction", kzFunction, 4, sizeof(_zFunctionInfo), "lId", ""},
    {"zMsg", kzMsg, 3, sizeof(_zMsgInfo), "lId", ""},
    {"zPeroid", kzPeroid, 11, sizeof(_zPeroidInfo), "lId", ""},
    {"zPerSub", kzPerSub, 22, sizeof(_zPerSubInfo), "lId", ""},
    {"zTrade", kzTrade, 3, sizeof(_zTradeInfo), "lId", ""},
    {"zVersion", kzVersion, 4, sizeof(_zVersionInfo), "lId", ""},
    {"ZWPrintMain", kZWPrintMain, 6, sizeof(_ZWPrintMainInfo), "lId", ""},
    {"ZWPrintSub", kZWPrintSub, 5, sizeof(_ZWPrintSubInfo), "lId", ""},
    {"RecpCheck", kRecpCheck, 11, sizeof(_RecpCheckInfo), "lId", ""},
    {"Embassy", kEmbassy, 3, sizeof(_EmbassyInfo), "lId", ""},
    {"Country", kCountry, 4, sizeof(_CountryInfo), "lId", ""},
    {"Continent", kContinent, 3, sizeof(_ContinentInfo), "lId", ""},
    {"IoCashGrade", kIoCashGrade, 2, sizeof(_IoCashGradeInfo), "lId", ""},
    {"IoCashClass", kIoCashClass, 5, sizeof(_IoCashClassInfo), "lId", ""},
    {"IoCashItem", kIoCashItem, 6, sizeof(_IoCashItemInfo), "lId", ""},
    {"IoCashTable", kIoCashTable, 9, sizeof(_IoCashTableInfo), "lId", ""},
    {"SellMCode", kSellMCode, 4, sizeof(_SellMCodeInfo), "lId", ""},
    {"SellMTable", kSellMTable, 11, sizeof(_SellMTableInfo), "lId", ""},
    {"SellMProj", kSellMProj, 3, sizeof(_SellMProjInfo), "lId", ""},
    {"SellMClient", kSellMClient, 4, sizeof(_SellMClientInfo), "lId", ""},
    {"SellMFound", kSellMFound, 10, sizeof(_SellMFoundInfo), "lId", ""},
    {"SellMPay", kSellMPay, 3, sizeof(_SellMPayInfo), "lId", ""},
    {"SellMSet", kSellMSet, 3, sizeof(_SellMSetInfo), "lId", ""},
};

}  // namespace mqcw
