// Guards against a book window that does not follow its row of the book
// frame: a thin class passing another row, a window made from another
// template or under another caption, a tool bar that lacks the row's
// commands or has them out of order, a right or a format outside their
// catalogues, or a close that hides a window the row says to destroy (or
// destroys one it says to hide).
#include <set>
#include <string>

#include "BookFrame.h"
#include "BookFixture.h"
#include "CertificGatherDlg.h"
#include "DailyDReportDlg.h"
#include "DetailDDetailDlg.h"
#include "IoCashDIoCashDlg.h"
#include "JournalDJournalDlg.h"
#include "LeftItemDlg.h"
#include "MqCwBookFormats.h"
#include "MqCwRights.h"
#include "MultiColDMultiColDlg.h"
#include "MxMessageBox.h"
#include "SheetView.h"
#include "SquenceDSquenceDlg.h"
#include "SumupDSumupDlg.h"
#include "UiTest.h"

namespace {

template <class TWindow>
CBookWindow* Make()
{
    return new TWindow(nullptr);
}

struct CRowCase
{
    const char* pszBook;
    const CBookRow& (*row)();
    CBookWindow* (*make)();
};

// Every book window of the frame, the voucher module's summary included.
const CRowCase kRows[] = {
    {"general ledger", &CSumupDSumupDlg::BookRow, &Make<CSumupDSumupDlg>},
    {"journal", &CJournalDJournalDlg::BookRow, &Make<CJournalDJournalDlg>},
    {"detail ledger", &CDetailDDetailDlg::BookRow, &Make<CDetailDDetailDlg>},
    {"chronological book", &CSquenceDSquenceDlg::BookRow, &Make<CSquenceDSquenceDlg>},
    {"daily report", &CDailyDReportDlg::BookRow, &Make<CDailyDReportDlg>},
    {"balance table", &CLeftItemDLeftItemDlg::BookRow, &Make<CLeftItemDLeftItemDlg>},
    {"cash-flow table", &CIoCashDIoCashDlg::BookRow, &Make<CIoCashDIoCashDlg>},
    {"multi-column ledger", &CMultiColDMultiColDlg::BookRow, &Make<CMultiColDMultiColDlg>},
    {"voucher summary", &CCertificGatherDlg::BookRow, &Make<CCertificGatherDlg>},
};

class BookRowTest : public bookstest::CBookSetTest
{
protected:
    void Fill() override
    {
        SheetRegisterControlWindows();
        Voucher("2003-01-10 记 1001 借 100 / 6001 贷 100 posted");
    }
};

// The catalogues a row names: its right is a right of the rights table, its
// formats are formats of the one format table, each once.
void ExpectRowInCatalogues(const CBookRow& row)
{
    EXPECT_STRNE("", mqcw::RightName(mqcw::RightNumber(row.nRight)));
    std::set<mqcw::EBookFormat> seen;
    for (int i = 0; i < row.nFormats; ++i) {
        const char* name = row.pFormats[i].Name();
        const mqcw::CBookFormatKind* f = mqcw::FindBookFormat(name);
        ASSERT_NE(nullptr, f) << name;
        EXPECT_EQ(f->eFormat, row.pFormats[i].eFormat);
        EXPECT_TRUE(seen.insert(f->eFormat).second) << name << " twice";
        EXPECT_EQ(&row.pFormats[i], &row.Format(name));
    }
}

// The window made from the row: its template and caption, its tool bar with
// the row's commands in the row's order.
void ExpectWindowOfRow(CBookWindow& w, const CBookRow& row)
{
    EXPECT_EQ(&row, &w.Row());
    EXPECT_EQ(row.nTemplate, w.m_nIDTemplate);
    CString caption;
    w.GetWindowText(caption);
    EXPECT_STREQ(row.pszCaption, caption.GetString());
    ASSERT_TRUE(w.m_pToolBar && w.m_pToolBar->GetSafeHwnd());
    int last = -1;
    for (int i = 0; i < row.nToolBar; ++i) {
        const UINT id = row.pToolBar[i].nCommandID;
        if (!id)
            continue;
        const int at = w.m_pToolBar->CommandToIndex(id);
        EXPECT_GT(at, last) << "command " << id;
        last = at;
    }
}

TEST_P(BookRowTest, EveryBookWindowFollowsItsRow)
{
    // Windows that find nothing of theirs in this small set say so; the
    // boxes are answered and the window stays.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (const CRowCase& c : kRows) {
        SCOPED_TRACE(c.pszBook);
        const CBookRow& row = c.row();
        ExpectRowInCatalogues(row);
        CBookWindow* w = c.make();
        ASSERT_TRUE(w->CreateTheDialog(row.nTemplate, nullptr));
        w->ShowWindow(SW_SHOW);
        mx::ui::PumpMessages();
        const HWND h = w->m_hWnd;
        ExpectWindowOfRow(*w, row);
        // The close box hides or destroys as the row says.
        w->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        mx::ui::PumpMessages();
        EXPECT_EQ(row.bHideOnClose, ::IsWindow(h) != FALSE);
        if (::IsWindow(h)) {
            EXPECT_FALSE(::IsWindowVisible(h));
            ::DestroyWindow(h);  // the object goes with its window
        }
    }
}

BOOKTEST_ENGINES(BookRowTest);

}  // namespace
