// The payroll tables: those with records (typed access), then those the
// payroll makes at run time. Written by scripts/gen-findb-tables.py from
// MqGzTables.def.
#pragma once

// X(T, R, P) for every table T with a record: its record struct R and the
// prefix P of its typed operations (P_GetInfo, P_AddNew, P_Edit, P_Delete).
#define MQGZ_RECORD_TABLES(X) \
    X(GzAccount, _GzAccountInfo, GzAccount) \
    X(GzUsaulItem, _GzUsaulItemInfo, GzUsaulItem) \
    X(GzSetItem, _GzSetItemInfo, GzSetItem) \
    X(GzBankName, _GzBankNameInfo, GzBankName) \
    X(GzBankSet, _GzGzBankSetInfo, GzBankSet) \
    X(GzFormula, _GzFormulaInfo, GzFormula) \
    X(GzFq, _GzFqInfo, GzFq) \
    X(GzItemOrder, _GzItemOrderInfo, GzItemOrder) \
    X(GzMoneyType, _GzMoneyTypeInfo, GzMoneytype) \
    X(GzMonthStatus, _GzMonthStatusInfo, GzMonthStatus) \
    X(GzPersonType, _GzPersonTypeInfo, GzPersonType) \
    X(GzSds, _GzSdsInfo, GzSds) \
    X(GzSdsItem, _GzSdsItemInfo, GzSdsItem) \
    X(GzSdsSlb, _GzSdsSlbInfo, GzSdsSlb) \
    X(GzPerson, _GzPerson, GzPerson) \
    X(GzPsnAssProp, _GzPsnAssProp, GzPsnAssProp) \
    X(GzDept, _GzDept, GzDept) \
    X(GzFiltername, _GzFilternameInfo, GzFiltername) \
    X(GzFilterExplist, _GzFilterExplistInfo, GzFilterExplist) \
    X(GzFtDept, _GzFtDeptInfo, GzFtDept) \
    X(GzFtKm, _GzFtKmInfo, GzFtKm) \
    X(GzFtSum, _GzFtSumInfo, GzFtSum) \
    X(GzzAuth, _GzzAuthInfo, GzzAuth) \
    X(GzUsers, _GzUsersInfo, GzUsers) \
    X(GzUserAuth, _GzUserAuthInfo, GzUserAuth) \
    X(GzLogin, _GzLoginInfo, GzLogin)

enum MqGzTableNo : int {
    MQGZ_TBL_GzAccount = 0,
    MQGZ_TBL_GzUsaulItem = 1,
    MQGZ_TBL_GzSetItem = 2,
    MQGZ_TBL_GzBankName = 3,
    MQGZ_TBL_GzBankSet = 4,
    MQGZ_TBL_GzFormula = 5,
    MQGZ_TBL_GzFq = 6,
    MQGZ_TBL_GzItemOrder = 7,
    MQGZ_TBL_GzMoneyType = 8,
    MQGZ_TBL_GzMonthStatus = 9,
    MQGZ_TBL_GzPersonType = 10,
    MQGZ_TBL_GzSds = 11,
    MQGZ_TBL_GzSdsItem = 12,
    MQGZ_TBL_GzSdsSlb = 13,
    MQGZ_TBL_GzPerson = 14,
    MQGZ_TBL_GzPsnAssProp = 15,
    MQGZ_TBL_GzDept = 16,
    MQGZ_TBL_GzFiltername = 17,
    MQGZ_TBL_GzFilterExplist = 18,
    MQGZ_TBL_GzFtDept = 19,
    MQGZ_TBL_GzFtKm = 20,
    MQGZ_TBL_GzFtSum = 21,
    MQGZ_TBL_GzzAuth = 22,
    MQGZ_TBL_GzUsers = 23,
    MQGZ_TBL_GzUserAuth = 24,
    MQGZ_TBL_GzLogin = 25,
    MQGZ_TBL_GzData = 26,
    MQGZ_TBL_GzPsnAssMsg = 27,
    MQGZ_TBL_GzFTTemp = 28,
    MQGZ_RECORD_TABLE_COUNT = 26,
    MQGZ_TABLE_COUNT = 29
};
