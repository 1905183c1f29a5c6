// What the entry window's files share among themselves: its colours, the
// command table look-up, the tool-bar pictures and the voucher text export.
#pragma once

#include <string>

#include "CString.h"
#include "MxExport.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

class CCertificInfo;
class CCertificMakeoddDlg;
struct CToolBarInfo;

// One entry mode: its tool bar (the narrow one for screens under 800
// pixels), the vouchers it shows, how the add-voucher step fills the window
// and whether the exit asks to save.
struct CCertificEntryMode
{
    const CToolBarInfo* pBar;
    int nBar;
    const CToolBarInfo* pNarrowBar;  // null: the same bar on every screen
    int nNarrowBar;
    const char* pszCondition;
    void (*fill)(CCertificMakeoddDlg& dlg);
    bool bAskOnExit;
};

// One command: its id, whether the line is checked first (ChangeStatus and
// ValidAssistant), and its handler (null: the command does nothing yet).
struct CCertificCommand
{
    UINT nID;
    bool bChecked;
    void (CCertificMakeoddDlg::*pfn)();
};


namespace mx::certific {

constexpr COLORREF kBackColour = 0xC0FFFF;       // light yellow: the background brush, digit lines off
constexpr COLORREF kDigitLineColour = 0x808080;  // digit lines on
constexpr COLORREF kPromptRed = 255;
inline constexpr char kCaption[] = "翎澈财务软件";

const CCertificCommand* FindCertificCommand(UINT nID);

// The pictures of the entry window's buttons that the base module lacks.
void RegisterToolPictures();

// The operator, department, person and unit names the export writes for an
// id; empty when the id is unknown.
struct CExportNames
{
    virtual ~CExportNames() = default;
    virtual CString User(LONG lUserId) const = 0;
    virtual CString Dept(LONG lId) const = 0;
    virtual CString Person(LONG lId) const = 0;
    virtual CString Enter(LONG lId) const = 0;
    virtual CString Code(LONG lCodeId) const = 0;
};

// The names from the base-data cache of the logged-on session.
MX_API const CExportNames& CacheExportNames();

// The export text of a voucher: the header line and one line per voucher
// line, page by page, CR LF after each; texts quoted with their double
// quotes doubled, so commas and line breaks inside stay in their field.
MX_API std::string BuildCertificExportText(const CCertificInfo& certific, const CExportNames& names);

}  // namespace mx::certific
