// The text, date and period helpers of the base-data lookups: cutting a code
// or a name out of the texts that pick lists and combo boxes show, reading a
// period's month, the days of a month and the system's date texts. The
// base-data cache class takes them as its own static members by deriving
// from CGetDataText.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "OleDateTime.h"

class MX_API CGetDataText
{
public:
    // The part before the first blank ("1001 现金" gives "1001"); the whole
    // text when there is none. 1.
    static int GetCode_Separator(CString text, CString& out);
    // The part between the last "(" and the last ")" ("销售收入(5101)" gives
    // "5101"); empty without ")"; the text before the last ")" without "(". 1.
    static int GetCode_Include(CString text, CString& out);
    // The part before the first "("; the whole text when there is none. 1.
    static int GetName_Exclude(CString text, CString& out);
    // The part after the first "|" ("1001|现金" gives "现金"); the whole text
    // when there is none. 1.
    static int GetName_Reference(CString text, CString& out);
    // Keeps the part before the first blank; empty when there is none.
    static void GetItemClass(CString& text);
    // The month of a period text "%Y.%m" ("2003.05" gives 5); 0 unless the
    // text has seven bytes.
    static int GetMonth(CString period);
    // Days of the month (Gregorian leap years); days is left alone for a
    // month outside 1..12.
    static void GetYMonthDay(int year, int month, int& days);
    // Reads "y.m.d h:m:s" or "y-m-d h:m:s" (later parts optional, a year
    // below 100 taken as 1930..2029), else the general date parser; 1 when
    // the text names a real date and out is set, else 0.
    static int StringToTime(CString text, COleDateTime& out);
};
