// Helpers the entry handler's files share: cell names and texts of the shown
// voucher form, amounts read from and written to money cells, the account a
// row's detail-account text names, currency look-ups and the conversion
// between a foreign amount and the home amount by the currency's mode.
#pragma once

#include "CString.h"
#include "CertificFields.h"
#include "MqCwRecords.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"
#include "BillDate.h"
#include "OleCurrency.h"

class CMxForm;

namespace mx::certific {

// Prompt-line colours: refusals red, missing parts blue.
constexpr COLORREF kPromptRed = 255;
constexpr COLORREF kPromptBlue = 0xFF0000;

// "%c%d": the cell of a column letter in a line row.
CString CellName(char cColumn, int nRow);
CString CellText(CMxForm* pForm, const char* lpszCell);
// True when the cell holds an amount; the amount in cy (4 places).
bool CellMoney(CMxForm* pForm, const char* lpszCell, CURRENCY& cy);
// The amount of a cell, 0 when it is empty or holds no amount.
CURRENCY CellMoneyOrZero(CMxForm* pForm, const char* lpszCell);
// The number of a cell (a rate), 0 when it holds none.
double CellNumber(CMxForm* pForm, const char* lpszCell);
// The text a money cell is given: plain decimals, at least two places.
CString MoneyText(CURRENCY cy);

// The code a detail-account text names: the part inside its last
// parentheses, the whole text when it has none.
CString CodeOfAccountText(const CString& strText);
// The account of a code (a copy of its row); false when there is none.
bool FindAccountByCode(const char* lpszCode, _CodeInfo& out);
// The account a row's detail-account text names: by the code inside its
// parentheses or the whole text as a code, else by name among the leaf
// accounts, else the first account with that help code.
bool ResolveAccountText(const CString& strText, _CodeInfo& out);
// The currency of a currency number (a copy of its row).
bool FindCurrency(BYTE byExchId, _CyrencyInfo& out);

// A double amount as currency, rounded half away from zero to 2 places.
CURRENCY RoundToCents(double v);
// The home amount of a foreign amount at a rate, by the currency's mode
// ("原币 * 汇率 = 本位币" multiplies, else divides), rounded to 2 places;
// false when a dividing currency has a rate below 0.0001.
bool HomeAmount(CURRENCY cyForeign, double dRate, bool bMultiply, CURRENCY& cyHome);
// The currency multiplies foreign amounts by the rate.
inline bool Multiplies(const _CyrencyInfo& c) { return c.bCal != 0; }


}  // namespace mx::certific

class CCertificMakeoddHandle;
class CCertificSubPageInfo;
class CCertificSubItemInfo;

namespace mx::certific {

// The form the handler works on: the model's shown form, else the normal one.
CMxForm* ShownForm(const CCertificMakeoddHandle& h);
// The line columns of the shown layout ("ACDE" or "ACDEFH").
const char* ShownColumns(const CCertificMakeoddHandle& h);
// The model's current page, and the line of a row (1 to 5) on it.
CCertificSubPageInfo* CurrentPage(const CCertificMakeoddHandle& h);
CCertificSubItemInfo* LineOfRow(const CCertificMakeoddHandle& h, int nRow);
// The account a row's detail-account cell names: the row's line's own
// account while the cell still shows it (a name shown alone may belong to
// several accounts), else as ResolveAccountText finds it.
bool RowAccount(const CCertificMakeoddHandle& h, int nRow, _CodeInfo& out);

}  // namespace mx::certific
