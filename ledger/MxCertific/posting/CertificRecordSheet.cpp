// The posting wizard's sheet: its three pages, the progress control at its
// bottom left, the step pictures every page shows, the release of page 1's
// shared lock when the wizard goes, and the navigator's runner.
#include "CertificRecordSheet.h"

#include "CertificRecordInt.h"
#include "CertificWindows.h"
#include "DC.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "WizardStepPictures.h"

namespace mx::record {

void RegisterPictures()
{
    if (!mx::FirstCall([] {}))
        return;
    HINSTANCE h = MX_THIS_MODULE();
    // The three steps as every wizard draws them: current, done, to come.
    RegisterWizardStepPictures(h, 3);
    // The legend of page 1: a cyan square, the shading of later periods.
    mx::ui::AddBitmapPainter(h, kLegendPicture, 14, 10, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
        dc.FillSolidRect(1, 1, cx - 2, cy - 2, RGB(0, 255, 255));
    });
    // Page 3's picture: a ledger book with a tick.
    mx::ui::AddBitmapPainter(h, 132, 40, 40, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
        dc.FillSolidRect(6, 4, cx - 12, cy - 8, RGB(170, 40, 40));
        dc.FillSolidRect(10, 8, cx - 20, cy - 16, RGB(250, 246, 232));
        CPen pen(PS_SOLID, 3, RGB(30, 130, 60));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(14, 20), dc.LineTo(19, 26), dc.LineTo(28, 13);
        dc.SelectObject(old);
    });
}

std::vector<DLGITEMDATA> StepItems()
{
    static const char* const labels[3] = {"选择本次记帐范围", "记帐报告", "记    帐"};
    std::vector<DLGITEMDATA> items = {DlgGroupBox("", kStepGroup, 4, 4, 82, 196)};
    for (int i = 0; i < 3; ++i) {
        const short y = static_cast<short>(16 + i * 60);
        items.push_back(DlgControl("", kStepPicture + static_cast<UINT>(i), "STATIC", SS_BITMAP | WS_VISIBLE, 33, y, 20, 20));
        DLGITEMDATA label = DlgCText(labels[i], kStepLabel + static_cast<UINT>(i), 8, static_cast<short>(y + 24), 72, 10);
        items.push_back(label);
    }
    return items;
}

void ShowStepPictures(CCertificRecordSheet* sheet, CWnd* page, UINT pic1, UINT pic2, UINT pic3)
{
    if (!sheet)
        return;
    const UINT pics[3] = {pic1, pic2, pic3};
    for (int i = 0; i < 3; ++i)
        if (CWnd* w = page->GetDlgItem(kStepPicture + static_cast<UINT>(i)))
            w->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(sheet->Picture(pics[i])));
}

bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

}  // namespace mx::record

// ---- the sheet ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCertificRecordSheet, CMxPropertySheet)

BEGIN_MESSAGE_MAP(CCertificRecordSheet, CMxPropertySheet)
ON_WM_CREATE()
END_MESSAGE_MAP()

CCertificRecordSheet::CCertificRecordSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this), m_page3(this)
{
    mx::record::RegisterPictures();
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    SetWizardMode();
}

HBITMAP CCertificRecordSheet::Picture(UINT nId)
{
    HBITMAP& h = m_pictures[nId];
    if (!h)
        h = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), nId);
    return h;
}

CCertificRecordSheet::~CCertificRecordSheet()
{
    for (const auto& [id, h] : m_pictures)
        if (h)
            ::DeleteObject(h);
    if (m_sharedLock.Held() && mx::record::SelectYear())
        m_sharedLock.Release();
}

int CCertificRecordSheet::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMxPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Hidden until the report or the run steps it: bottom left of the client
    // area, beside the buttons (the caption strip moves both down together).
    CRect client;
    GetClientRect(&client);
    const CRect rc(30, client.bottom - 44, 250, client.bottom - 30);
    m_progress.Create(WS_CHILD | PBS_SMOOTH, rc, this, IDC_PROGRESS);
    return 0;
}


// ---- the navigator's runner ----------------------------------------------------------

namespace {

int RunRecordWizard(const CCertificWindowCall&)
{
    CCertificRecordSheet sheet("Wizard", nullptr, 0);
    return static_cast<int>(sheet.DoModal());
}

const CCertificWindowRegistrar s_record(CertificWindow::Record, &RunRecordWizard);

}  // namespace
