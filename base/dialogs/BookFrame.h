// The book window frame of the accounting modules: one result window driven
// by a row per book (caption, template, tool bar and menu description, sheet
// or none, right, whether closing hides, formats) with the bodies every book
// shares: the close, Enter and Escape of the result window's close row (the
// close box and 退出 hide or destroy as the row says), the shared query,
// help and search commands, the tool-bar switches, the background and the
// sheet set on its frame. It lives in the base module so that every module's
// ledger window (the books, the voucher module's summary, the ones to come)
// is a row of it. A book's class passes its row and fills the hooks; the
// condition dialogs share CBookQueryDialog.
#pragma once

#include <memory>
#include <map>
#include <vector>

#include "BookKinds.h"
#include "CString.h"
#include "MqCwRights.h"
#include "MxDialog.h"
#include "UsefulCombox.h"
#include "MxExport.h"
#include "Process.h"
#include "SheetConventions.h"
#include "VCF1.h"

class CNeedBitmap;
class COleDateTime;
struct CBookPrintRow;

// One book format of a book: the format of the books' table it is (its
// name and the kinds each side shows besides money), the print template and
// layout, and how its print reads them.
struct CBookFormat
{
    mx::books::EBookFormat eFormat;
    const char* pszTemplate;
    int nLayout;          // the print layout (paper, orientation, titles)
    bool bLayoutTitles;   // column titles and widths from the layout, else the template's
    bool bForeignTitles;  // the template's quantity titles read 外币
    int nDirectionCol;    // 0-based report column of 借/贷
    LONG nFirstSelected;  // first sheet column a click selects

    const mx::books::CBookFormatKind& Kind() const { return mx::books::BookFormat(eFormat); }
    const char* Name() const { return Kind().pszName; }
    // Offered for an account: its kinds are the account's (a leaf with a
    // unit of measure, a leaf with a currency).
    bool OfferedFor(bool bLeaf, bool bUnit, bool bCurrency) const
    {
        return (!Kind().bQuantity || (bLeaf && bUnit)) && (!Kind().bForeign || (bLeaf && bCurrency));
    }
};

struct MX_API CBookRow
{
    const char* pszCaption;
    UINT nTemplate;
    ERight nRight;                 // the right a creator checks before opening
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
    // The optional rest of a row (the first books leave them at their
    // defaults): the account list's Code filter, the hidden marker column,
    // the pointer distances from the sheet's corner below which the heading
    // drag is off, and a print row per format and order (by date, then by
    // account, format after format).
    const char* pszAccountFilter = nullptr;
    LONG nMarkerCol = 0;
    LONG nMouseTop = mx::sheet::kBookHeadings.nTop;
    LONG nMouseLeft = mx::sheet::kBookHeadings.nLeft;
    const CBookPrintRow* pPrintRows = nullptr;
    int nPrintRows = 0;

    // The format of that name; the first when there is none.
    const CBookFormat& Format(const char* pszName) const;
    // The position of the format of that name; 0 when there is none.
    int FormatIndex(const char* pszName) const;
    // The print row of a format and order; null when the row has none.
    // The print rows are the books' (defined with them in BookSheetPrint.cpp).
    const CBookPrintRow* PrintRow(const char* pszFormat, bool bByAccount) const;
};

class MX_API CBookWindow : public CMxResultDialog, public CProcess
{
public:
    // nBackground: the background picture painted under the head (191 or
    // 192), none when 0.
    CBookWindow(const CBookRow& row, CWnd* pParent, UINT nBackground = 0);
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

    // A head text over the cells r1..r2, c1..c2, centred, merged when it
    // spans more than one cell; and the merge undone with the cells emptied.
    void CreateText(const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2);
    void CancelMerge(LONG r1, LONG c1, LONG r2, LONG c2);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Called at the end of OnInitDialog, the tool bar and sheet in place.
    virtual void OnBookInit() {}

    void OnMenuQuery();
    void OnMenuHelp();
    void OnMenuSearch();
    // The sheet on its frame group box, shrunk by 3, 8, 4 and 3 pixels, and
    // the grid of a book that shows one, shrunk by 3, 8, 4 and 4.
    void PlaceSheet();
    // The grid a book shows in place of the sheet; none by default.
    virtual CWnd* FrameGrid() { return nullptr; }
    // The screen settings every book makes once its sheet is set up, and
    // those it makes after each load.
    void SheetSettingsAfterSetup();
    void SheetSettingsAfterLoad();
    // The heading-drag switch, off while the pointer is near the headings.
    void HeadingDragFollowsPointer(LONG x, LONG y);
    // A text painted transparently at the top-left (or top-right) corner of
    // a control, in the face, height and weight given; nothing when empty.
    // Returns the rectangle the text covers (empty when nothing was drawn).
    CRect PaintText(CDC& dc, UINT nID, const CString& text, const char* face, int height, int weight,
                    COLORREF colour, bool bRight = false);
    // The background picture at the client's top-left corner.
    void PaintBackground(CDC& dc);
    // The background picture at the client's left, its top 8 pixels above
    // that control's (the head's title); nothing without the control.
    void PaintBackgroundAbove(CDC& dc, UINT nAnchorID);
    // The background picture holder; null without a background.
    CNeedBitmap* Background() const { return m_pBackground.get(); }
    // The code of the account a "code  name" combo shows; empty when none.
    static CString ComboCode(CComboBox& combo);
    // The book format a format combo shows; the money format's name when none.
    static CString ComboFormat(CComboBox& combo);
    // Fills a format combo with the row's formats offered for the account
    // of that code and selects the first; unchanged when there is none.
    void FillFormatCombo(CComboBox& combo, const CString& code);
    DECLARE_MESSAGE_MAP()

private:
    static void DrawNoLine() {}
    const CBookRow& m_row;
    std::unique_ptr<CNeedBitmap> m_pBackground;
};

// The books' background pictures, 191 and 192 of the module: one painter
// each, whichever window registers them first.
MX_API void RegisterBookBackgrounds();

// A control whose value a condition dialog remembers between queries.
struct CBookRemembered
{
    enum EKind { Text,
                 Check,
                 Selection };
    UINT nID;
    EKind kind;
};

// The condition dialogs of the books: Cancel writes the members back to the
// controls and ends with IDCANCEL. A dialog names the controls it remembers
// (a table); their values are copied when a query is accepted and put back
// when the dialog opens again, so a cancelled query is forgotten.
class MX_API CBookQueryDialog : public CMxQueryDialog
{
public:
    CBookQueryDialog(UINT nTemplate, CWnd* pParent) : CMxQueryDialog(nTemplate, pParent) {}

    // Whether a query was ever accepted (the remembered values exist).
    bool HasRemembered() const { return !m_remembered.empty(); }

protected:
    void OnCancel() override;
    // The remembered controls, named once by the dialog (constructor).
    void RememberControls(std::vector<CBookRemembered> table) { m_rememberTable = std::move(table); }
    // Copies the controls' values (at an accepted OK).
    void CopyRemembered();
    // Puts the copied values back into the controls (at opening); nothing
    // before the first accepted query.
    void PutBackRemembered();
    // The month pair of the business year ("%Y.%m", item data the month),
    // the business period selected, the last period offered from the first.
    void FillMonthPair(CUsefulCombox& from, CUsefulCombox& to);

private:
    std::vector<CBookRemembered> m_rememberTable;
    std::map<UINT, CString> m_remembered;
};

// The one date parser of the books' date edits: "YYYY-MM-DD", "YYYY.MM.DD"
// or "YYYY/MM/DD" (one or two digits for month and day) naming a real day;
// false otherwise (the caller says "请输入合法的日期").
MX_API bool ParseBookDate(const char* pszText, COleDateTime& out);

namespace mx::books {
// Makes the account-set database (g_lpszMqZwDBName) current; false when
// there is none or it is not open.
MX_API bool SelectAccountSet();

// Shared command bodies of the book windows and condition dialogs.
// 50031: the window's condition dialog, then the reload when it was accepted.
MX_API void BooksMenuQuery(CProcess& process);
// 50009: the framework's standard help command (ID_HELP, 57670) to the window.
MX_API void BooksMenuHelp(CWnd& window);
// 50012: the application help's search (HELP_FINDER, no context).
MX_API void BooksMenuSearch();

// A head text over the cells r1..r2, c1..c2 of a sheet, centred, merged when
// it spans more than one cell; and the merge undone with the cells emptied.
MX_API void SheetCreateText(CVCF1& sheet, const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2);
MX_API void SheetCancelMerge(CVCF1& sheet, LONG r1, LONG c1, LONG r2, LONG c2);
}  // namespace mx::books

// The books' message box: information icon, the given caption.
MX_API int BookMessage(CWnd* pOwner, const char* pszText, const char* pszCaption = "翎澈财务软件");
