// The books navigator: its row for CNavigatorDlg (template 1170 of this
// module, the command table: command, rights, message mode, the book it
// runs); the books themselves are found through the book-window registry,
// so a book not built yet does nothing.
#include "MqCwDebtNoteDlg.h"

#include <iterator>

#include "BookWindows.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

namespace {

using Dlg = CMqCwDebtNoteDlg;
using Cmd = CNavigatorCommand;

constexpr char kCaption[] = "翎澈财务软件";
constexpr char kNoBrowseRight[] = "你没有[%s]的浏览权限\n   请与财务主管联系!";

// The book of a row; modeless books open under the navigator (g_pDlgWnd),
// modal ones with no parent.
int RunBook(CNavigatorDlg&, const Cmd& c)
{
    CBookWindowCall call;
    call.pParent = c.bModeless ? g_pDlgWnd : nullptr;
    return RunBookWindow(static_cast<BookWindow>(c.nWindow), call);
}

// Rights checked silently are refused with the navigator's own message
// naming the book.
void SayNoBrowseRight(CNavigatorDlg& dlg, const Cmd& c)
{
    CString text;
    text.Format(kNoBrowseRight, c.pszName);
    ::MessageBox(dlg.m_hWnd, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// A book under one right (the base module's message): book, place, picture.
constexpr Cmd Book(UINT nCommand, ERight nRight, BookWindow window, bool bModeless, int x, int y, int cx, int cy,
                   UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnRun = &RunBook;
    c.nWindow = static_cast<int>(window);
    c.bModeless = bModeless;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

// The multi-column ledger: both its rights, silently, with its own message.
constexpr Cmd MultiColumn()
{
    Cmd c = Book(Dlg::ID_MULTICOL, ERight::MultiColumnDefinition, BookWindow::MultiCol, false, 84, 203, 140, 31, 1334);
    c.nRight2 = ERight::MultiColumnQuery;
    c.pfnRefused = &SayNoBrowseRight;
    c.pszName = "多栏帐";
    return c;
}

constexpr Cmd Exit()
{
    Cmd c;
    c.nCommand = Dlg::ID_EXIT;
    c.pfnRun = &CNavigatorDlg::Exit;
    c.x = 482, c.y = 288, c.cx = 80, c.cy = 36;
    c.nBitmap = 1308;
    return c;
}

// The commands in image order.
constexpr Cmd kCommands[] = {
    Book(Dlg::ID_OVERALL, ERight::GeneralLedgerQuery, BookWindow::OverAll, true, 84, 82, 140, 30, 1330),
    Book(Dlg::ID_LEFTITEM, ERight::GeneralLedgerQuery, BookWindow::LeftItem, true, 84, 112, 140, 30, 1331),
    Book(Dlg::ID_DETAIL, ERight::DetailLedgerQuery, BookWindow::Detail, true, 84, 142, 140, 31, 1332),
    Book(Dlg::ID_SQUENCE, ERight::ChronologicalQuery, BookWindow::Squence, true, 84, 173, 140, 30, 1333),
    MultiColumn(),
    // The cash-flow table shows the balance table's figures: its right.
    Book(Dlg::ID_IOCASH, ERight::GeneralLedgerQuery, BookWindow::IoCash, true, 84, 234, 140, 32, 242),
    Book(Dlg::ID_DAILY, ERight::JournalQuery, BookWindow::Daily, true, 262, 195, 139, 40, 1335),
    Book(Dlg::ID_REPORTS, ERight::DailyReport, BookWindow::Reports, true, 262, 235, 139, 32, 1336),
    Book(Dlg::ID_PRINTS, ERight::DailyReport, BookWindow::Prints, false, 262, 267, 139, 35, 1337),
    Exit(),
};

// Template 1170 of this module: other modules have a navigator on 1170 too,
// so the dialog is built on this one directly, not looked up by id.
constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 250,
                             .pszCaption = "帐簿管理",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands))};

}  // namespace

CMqCwDebtNoteDlg::CMqCwDebtNoteDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwDebtNoteDlg::~CMqCwDebtNoteDlg() = default;

void CMqCwDebtNoteDlg::InitDebtNoteWnd() { InitImages(); }

void CMqCwDebtNoteDlg::OnMxDebtNoteOverAll() { RunCommand(ID_OVERALL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteLeftItem() { RunCommand(ID_LEFTITEM); }
void CMqCwDebtNoteDlg::OnMxDebtNoteDetail() { RunCommand(ID_DETAIL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteSquence() { RunCommand(ID_SQUENCE); }
void CMqCwDebtNoteDlg::OnMxDebtNoteMultiCol() { RunCommand(ID_MULTICOL); }
void CMqCwDebtNoteDlg::OnMxDebtNoteIoCash() { RunCommand(ID_IOCASH); }
void CMqCwDebtNoteDlg::OnMxDebtNoteDaily() { RunCommand(ID_DAILY); }
void CMqCwDebtNoteDlg::OnMxDebtNoteReports() { RunCommand(ID_REPORTS); }
void CMqCwDebtNoteDlg::OnMxDebtNotePrints() { RunCommand(ID_PRINTS); }
void CMqCwDebtNoteDlg::OnMxDebtNoteExit() { RunCommand(ID_EXIT); }

MX_EXTERN_C INT_PTR MxRunDebtNoteNavigator()
{
    CMqCwDebtNoteDlg dlg(nullptr);
    return dlg.DoModal();
}
