// The SQL texts of the voucher writes: a record of the finance tables as an
// INSERT or an UPDATE by its id, built from the table's column descriptions
// (numbers in the C locale, money as exact 4-place decimals, dates through
// the date literal, texts through the quoting helper).
#pragma once

#include <map>
#include <string>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "OleDateTime.h"

namespace mx::certific {

// "-12.3400": the exact text of an amount.
MX_API CString MoneySql(CURRENCY cy);
// 'YYYY-MM-DD HH:MM:SS' with its quotes.
MX_API CString DateSql(DATE dt);
// INSERT INTO <table> (every column) VALUES (the record's values).
MX_API CString InsertSql(int nTable, const void* pRecord);
// UPDATE <table> SET every column but lId WHERE lId = the record's lId.
MX_API CString UpdateSql(int nTable, const void* pRecord);
// INSERT INTO <table> (every column) SELECT the same columns FROM lpszFrom
// WHERE where, with the columns named in replaced taken from those
// expressions: rows moved whole between the posted and unposted tables.
MX_API CString MoveSql(int nTable, const char* lpszFrom, const CString& where,
                       const std::map<std::string, CString>& replaced = {});

}  // namespace mx::certific
