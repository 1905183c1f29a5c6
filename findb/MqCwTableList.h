// The tables of the finance data model in the order in which the layer
// releases their buffers. Written by scripts/gen-findb-tables.py from
// MqCwTables.def.
#pragma once

// X(T) for every table T.
#define MQCW_TABLES(X) \
    X(_________) \
    X(__SysLog) \
    X(_Ages) \
    X(_BankCode) \
    X(_BankEndCode) \
    X(_CertifCtrls) \
    X(_CertifMain) \
    X(_CertifSub) \
    X(_Digest) \
    X(_Log) \
    X(_Note) \
    X(_Sort) \
    X(_SubjectCtrls) \
    X(_UserAcc) \
    X(ABIdTable) \
    X(AccSum) \
    X(AssAcc) \
    X(AutoMain) \
    X(AutoSub) \
    X(Cheque) \
    X(Code) \
    X(Cyrency) \
    X(Dept) \
    X(Enter) \
    X(EnterClass) \
    X(ExchgFix) \
    X(ExchgFlt) \
    X(FreqMain) \
    X(FreqSub) \
    X(MultiMain) \
    X(MultiSub) \
    X(Person) \
    X(Plan) \
    X(Postcond) \
    X(ProjClass) \
    X(ProjCodes) \
    X(ProjItems) \
    X(RecpBank) \
    X(RecpEnter) \
    X(RegMain) \
    X(RegSub) \
    X(Settle) \
    X(Sign) \
    X(UnregMain) \
    X(UnregSub) \
    X(UserAuth) \
    X(UserCode) \
    X(Users) \
    X(zAccountM) \
    X(zAuth) \
    X(zCodeClass) \
    X(zControls) \
    X(zFunction) \
    X(zMsg) \
    X(zPeroid) \
    X(zPerSub) \
    X(zTrade) \
    X(zVersion) \
    X(ZWPrintMain) \
    X(ZWPrintSub) \
    X(RecpCheck) \
    X(Embassy) \
    X(Country) \
    X(Continent) \
    X(IoCashGrade) \
    X(IoCashClass) \
    X(IoCashItem) \
    X(IoCashTable) \
    X(SellMCode) \
    X(SellMTable) \
    X(SellMProj) \
    X(SellMClient) \
    X(SellMFound) \
    X(SellMPay) \
    X(SellMSet) \
    X(AS_AccInfo)

// A number selects both the descriptor, through Table(table), and the result buffers, through
// m_buffers[table], while g_tables lists its rows in the same order. The values run without a gap
// from 0 in the order of MQCW_TABLES, so a table put in the middle shifts the later numbers, and
// list, enum and g_tables have to change together.
enum MqCwTableNo : int {
    MQCW_TBL__________ = 0,
    // The prefix MQCW_TBL_ is joined to the table name as it stands, so leading underscores pile
    // up: __SysLog gives MQCW_TBL___SysLog and _Ages gives MQCW_TBL__Ages.
    MQCW_TBL___SysLog = 1,
    MQCW_TBL__Ages = 2,
    MQCW_TBL__BankCode = 3,
    MQCW_TBL__BankEndCode = 4,
    MQCW_TBL__CertifCtrls = 5,
    MQCW_TBL__CertifMain = 6,
    MQCW_TBL__CertifSub = 7,
    MQCW_TBL__Digest = 8,
    MQCW_TBL__Log = 9,
    MQCW_TBL__Note = 10,
    MQCW_TBL__Sort = 11,
    MQCW_TBL__SubjectCtrls = 12,
    MQCW_TBL__UserAcc = 13,
    // The counter table is also an ordinary table with its own number and record. AddNew and
    // GetLastId reach it by its literal name rather than through this value.
    MQCW_TBL_ABIdTable = 14,
    MQCW_TBL_AccSum = 15,
    MQCW_TBL_AssAcc = 16,
    MQCW_TBL_AutoMain = 17,
    MQCW_TBL_AutoSub = 18,
    MQCW_TBL_Cheque = 19,
    MQCW_TBL_Code = 20,
    MQCW_TBL_Cyrency = 21,
    MQCW_TBL_Dept = 22,
    MQCW_TBL_Enter = 23,
    MQCW_TBL_EnterClass = 24,
    MQCW_TBL_ExchgFix = 25,
    MQCW_TBL_ExchgFlt = 26,
    MQCW_TBL_FreqMain = 27,
    MQCW_TBL_FreqSub = 28,
    MQCW_TBL_MultiMain = 29,
    MQCW_TBL_MultiSub = 30,
    MQCW_TBL_Person = 31,
    MQCW_TBL_Plan = 32,
    MQCW_TBL_Postcond = 33,
    MQCW_TBL_ProjClass = 34,
    MQCW_TBL_ProjCodes = 35,
    MQCW_TBL_ProjItems = 36,
    MQCW_TBL_RecpBank = 37,
    MQCW_TBL_RecpEnter = 38,
    MQCW_TBL_RegMain = 39,
    MQCW_TBL_RegSub = 40,
    MQCW_TBL_Settle = 41,
    MQCW_TBL_Sign = 42,
    MQCW_TBL_UnregMain = 43,
    MQCW_TBL_UnregSub = 44,
    MQCW_TBL_UserAuth = 45,
    MQCW_TBL_UserCode = 46,
    MQCW_TBL_Users = 47,
    MQCW_TBL_zAccountM = 48,
    MQCW_TBL_zAuth = 49,
    MQCW_TBL_zCodeClass = 50,
    MQCW_TBL_zControls = 51,
    MQCW_TBL_zFunction = 52,
    MQCW_TBL_zMsg = 53,
    MQCW_TBL_zPeroid = 54,
    MQCW_TBL_zPerSub = 55,
    MQCW_TBL_zTrade = 56,
    MQCW_TBL_zVersion = 57,
    MQCW_TBL_ZWPrintMain = 58,
    MQCW_TBL_ZWPrintSub = 59,
    MQCW_TBL_RecpCheck = 60,
    MQCW_TBL_Embassy = 61,
    MQCW_TBL_Country = 62,
    MQCW_TBL_Continent = 63,
    MQCW_TBL_IoCashGrade = 64,
    MQCW_TBL_IoCashClass = 65,
    MQCW_TBL_IoCashItem = 66,
    MQCW_TBL_IoCashTable = 67,
    MQCW_TBL_SellMCode = 68,
    MQCW_TBL_SellMTable = 69,
    MQCW_TBL_SellMProj = 70,
    MQCW_TBL_SellMClient = 71,
    MQCW_TBL_SellMFound = 72,
    MQCW_TBL_SellMPay = 73,
    MQCW_TBL_SellMSet = 74,
    MQCW_TBL_AS_AccInfo = 75,
    // One more than the last number, 75. It sizes g_tables and the buffer array of CTableStore and
    // ends the loop of ReleaseAll, so it has to grow with each table added.
    MQCW_TABLE_COUNT = 76
};

// The tables described without records (mqcw::DescTable).
enum MqCwDescTableNo : int {
    // This numbering starts again at 0 and is separate from MqCwTableNo. Passed to a CTableStore
    // method, 0 would select _________ and not AS_Conclude, and the compiler would accept it
    // because those methods take a plain int.
    MQCW_DESC_AS_Conclude = 0,
    MQCW_DESC_AS_AssetTypes = 1,
    MQCW_DESC_AS_Origins = 2,
    MQCW_DESC_AS_Departments = 3,
    MQCW_DESC_AS_Depreciations = 4,
    MQCW_DESC_AS_Status = 5,
    MQCW_DESC_AS_Cards = 6,
    MQCW_DESC_AS_DeprTransactions = 7,
    MQCW_DESC_AS_Vouchers = 8,
    MQCW_DESC_AS_Total = 9,
    MQCW_DESC_AS_CertificMain = 10,
    MQCW_DESC_AS_CertificSub = 11,
    MQCW_DESC_AS_CardCertificRelation = 12,
    MQCW_DESC_AS_DeprList = 13,
    // Sizes g_descTables. CTableStore keeps no buffers for these tables, so its arrays do not
    // depend on this value.
    MQCW_DESC_TABLE_COUNT = 14
};
