// The book window frame of the module: one result window driven by a row
// per book (caption, template, tool bar and menu description, sheet width,
// right, whether closing hides) with the bodies every book shares: OK takes
// the data only, Cancel writes it back only (Enter and Escape never close a
// book), the close box and 退出 hide or destroy as the row says, the shared
// query, help and search commands, the tool-bar switches and the sheet set
// on its frame. A book's class passes its row and fills the hooks; the
// condition dialogs share CBookQueryDialog.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

// One book format of a book: the kinds each side shows besides money, the
// print template and layout, and how its print reads them.
struct CBookFormat
{
    const char* pszName;
    bool bQuantity;
    bool bForeign;
    const char* pszTemplate;
    int nLayout;          // the print layout (paper, orientation, titles)
    bool bLayoutTitles;   // column titles and widths from the layout, else the template's
    bool bForeignTitles;  // the template's quantity titles read 外币
    int nDirectionCol;    // 0-based report column of 借/贷
    LONG nFirstSelected;  // first sheet column a click selects
    // Offered for an account: its kinds are the account's (a leaf with a
    // unit of measure, a leaf with a currency).
    bool OfferedFor(bool bLeaf, bool bUnit, bool bCurrency) const
    {
        return (!bQuantity || (bLeaf && bUnit)) && (!bForeign || (bLeaf && bCurrency));
    }
};

struct CBookRow
{
    const char* pszCaption;
    UINT nTemplate;
    UINT nRight;                   // the right a creator checks before opening
    const CToolBarInfo* pToolBar;  // the tool bar, in order (0 commands: separators)
    int nToolBar;
    const CMenuBarInfo* pMenuBar;  // the menu-bar description
    int nMenuBar;
    UINT nSheetId;     // the sheet control of the template
    UINT nSheetFrame;  // the group box the sheet fills
    LONG nSheetCols;
    bool bHideOnClose;            // 退出 and the close box hide instead of destroying
    const CBookFormat* pFormats;  // the book formats, the first the default
    int nFormats;

    // The format of that name; the first when there is none.
    const CBookFormat& Format(const char* pszName) const;
};

class MX_API CBookWindow : public CMxResultDialog, public CProcess
{
public:
    CBookWindow(const CBookRow& row, CWnd* pParent);
    ~CBookWindow() override;

    const CBookRow& Row() const { return m_row; }
    // Enables or disables a tool-bar command.
    void EnableCommand(UINT nID, BOOL bEnable);
    BOOL IsCommandEnabled(UINT nID);

    // The empty line-drawing body the books share under its four names.
    void DrawTopLine(int, int, int, int) { DrawNoLine(); }
    void DrawBottomLine(int, int, int, int) { DrawNoLine(); }
    void DrawLeftLine(int, int, int, int) { DrawNoLine(); }
    void DrawRightLine(int, int, int, int) { DrawNoLine(); }

    CVCF1 m_vcf;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnOK() override;
    void OnCancel() override;

    // Called at the end of OnInitDialog, the tool bar and sheet in place.
    virtual void OnBookInit() {}

    void OnMenuQuery();
    void OnMenuHelp();
    void OnMenuSearch();
    void OnMenuExit();
    // The sheet on its frame group box, shrunk by 3, 8, 4 and 3 pixels.
    void PlaceSheet();
    // The screen settings every book makes once its sheet is set up, and
    // those it makes after each load.
    void SheetSettingsAfterSetup();
    void SheetSettingsAfterLoad();
    // The heading-drag switch, off while the pointer is near the headings.
    void HeadingDragFollowsPointer(LONG x, LONG y);
    DECLARE_MESSAGE_MAP()

private:
    static void DrawNoLine() {}
    const CBookRow& m_row;
};

// The condition dialogs of the books: Cancel writes the members back to the
// controls and ends with IDCANCEL.
class MX_API CBookQueryDialog : public CMxQueryDialog
{
public:
    CBookQueryDialog(UINT nTemplate, CWnd* pParent) : CMxQueryDialog(nTemplate, pParent) {}

protected:
    void OnCancel() override;
};

// The books' message box: information icon, the given caption.
MX_API int BookMessage(CWnd* pOwner, const char* pszText, const char* pszCaption = "翎澈财务软件");
