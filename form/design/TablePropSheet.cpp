// The form property sheet's pages (variables with the background picture,
// the form's event code, print settings and states), the transfer of the
// form's values to and from them, and the control's own property page.
#include "TablePropSheet.h"

#include <algorithm>
#include <cmath>

#include "CommonDialogs.h"
#include "CustomColors.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxMessageBox.h"
#include "SpecSheet.h"
#include "TableCtrl.h"

#ifndef OFN_LONGNAMES
#define OFN_LONGNAMES 0x00200000
#endif

const char kTablePropPageClsid[] = "{39C285B1-1C65-11D2-B817-00805F46C5B2}";

void CTablePropValues::ScaleToFraction(float fScale, int* pnNum, int* pnDen)
{
    if (fScale > 1.0f) {
        *pnNum = 1000;
        *pnDen = static_cast<int>(1000.0f / fScale);
    } else {
        *pnNum = static_cast<int>(fScale * 1000.0f);
        *pnDen = 1000;
    }
}

namespace {

CString Trimmed(const CString& s)
{
    CString t = s;
    t.Trim(' ');
    return t;
}

}  // namespace

// ---------------------------------------------------------------- variables

CTablePropVariable::CTablePropVariable() : CPropertyPage(IDD_TABLE_VARIABLE)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_TABLE_VARIABLE);
}

BOOL CTablePropVariable::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const auto& [name, value] : m_variables)
        m_list.AddString(name);
    return TRUE;
}

void CTablePropVariable::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VAR_LIST, m_list);
    DDX_Text(pDX, IDC_VAR_NAME, m_sName);
    DDV_MaxChars(pDX, m_sName, 64);
    DDX_Text(pDX, IDC_VAR_VALUE, m_sValue);
    DDX_Text(pDX, IDC_VAR_FILE, m_sBackFile);
    DDX_Check(pDX, IDC_VAR_TILE, m_bTile);
    DDX_Check(pDX, IDC_VAR_FILL, m_bFill);
}

void CTablePropVariable::ShowEntryAtCaret()
{
    int caret = m_list.GetCurSel();
    if (caret < 0 && m_list.GetSelCount() > 0)
        m_list.GetSelItems(1, &caret);
    if (caret < 0 || caret >= m_list.GetCount())
        return;
    CString name;
    m_list.GetText(caret, name);
    SetDlgItemText(IDC_VAR_NAME, name);
    auto it = m_variables.find(name);
    SetDlgItemText(IDC_VAR_VALUE, it == m_variables.end() ? CString() : it->second);
}

BOOL CTablePropVariable::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    CWnd* pAdd = GetDlgItem(IDC_VAR_ADD);
    CWnd* pDelete = GetDlgItem(IDC_VAR_DELETE);
    if (nID == IDC_VAR_NAME && nCode == EN_CHANGE && pAdd) {
        CString v;
        GetDlgItemText(IDC_VAR_NAME, v);
        pAdd->EnableWindow(!Trimmed(v).IsEmpty());
    } else if (nID == IDC_VAR_LIST && (nCode == LBN_SETFOCUS || nCode == LBN_SELCHANGE) && pDelete) {
        const BOOL bAny = m_list.GetSelCount() > 0;
        pDelete->EnableWindow(bAny);
        if (bAny)
            ShowEntryAtCaret();
        else if (nCode == LBN_SELCHANGE) {
            SetDlgItemText(IDC_VAR_NAME, "");
            SetDlgItemText(IDC_VAR_VALUE, "");
        }
    } else if (nID == IDC_VAR_ADD && nCode == BN_CLICKED) {
        OnAdd();
        return TRUE;
    } else if (nID == IDC_VAR_DELETE && nCode == BN_CLICKED) {
        OnDelete();
        return TRUE;
    } else if (nID == IDC_VAR_BROWSE && nCode == BN_CLICKED) {
        CString path;
        if (ChoosePictureFile(this, path))
            SetDlgItemText(IDC_VAR_FILE, path);
        return TRUE;
    } else if (nID == IDC_VAR_TILE && nCode == BN_CLICKED) {
        UpdateData(TRUE);
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CTablePropVariable::OnAdd()
{
    CString name, value;
    GetDlgItemText(IDC_VAR_NAME, name);
    GetDlgItemText(IDC_VAR_VALUE, value);
    if (name.GetLength() > 64) {
        AfxMessageBox("输入的内容不能超过 64 个字节。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (name.IsEmpty())
        return;
    // An existing name only takes the new value.
    if (m_list.FindStringExact(-1, name) < 0)
        m_list.AddString(name);
    m_variables[name] = value;
    SetDlgItemText(IDC_VAR_NAME, "");
    SetDlgItemText(IDC_VAR_VALUE, "");
    if (CWnd* pAdd = GetDlgItem(IDC_VAR_ADD))
        pAdd->EnableWindow(FALSE);
    if (CWnd* pName = GetDlgItem(IDC_VAR_NAME))
        pName->SetFocus();
}

void CTablePropVariable::OnDelete()
{
    int items[255];
    const int n = m_list.GetSelItems(255, items);
    for (int i = n - 1; i >= 0; --i) {
        CString name;
        m_list.GetText(items[i], name);
        m_variables.erase(name);
        m_list.DeleteString(static_cast<UINT>(items[i]));
    }
    SetDlgItemText(IDC_VAR_NAME, "");
    SetDlgItemText(IDC_VAR_VALUE, "");
    if (CWnd* pDelete = GetDlgItem(IDC_VAR_DELETE))
        pDelete->EnableWindow(FALSE);
    if (CWnd* pName = GetDlgItem(IDC_VAR_NAME))
        pName->SetFocus();
}

// ---------------------------------------------------------------- code

CTablePropCode::CTablePropCode() : CPropertyPage(IDD_TABLE_CODE)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_TABLE_CODE);
}

BOOL CTablePropCode::OnInitDialog()
{
    m_events.clear();
    CTableCtrl::GetEventNames(m_events, 0x8000);
    auto* pEvents = static_cast<CComboBox*>(GetDlgItem(IDC_TCODE_EVENT));
    CPropertyPage::OnInitDialog();
    if (pEvents) {
        pEvents->ResetContent();
        for (const CString& e : m_events)
            pEvents->AddString(e);
    }
    m_nEvent = m_nShown = m_events.empty() ? -1 : 0;
    if (pEvents)
        pEvents->SetCurSel(m_nEvent);
    auto it = m_nShown >= 0 ? m_mapCode.find(m_events[0]) : m_mapCode.end();
    SetDlgItemText(IDC_TCODE_TEXT, it == m_mapCode.end() ? CString() : it->second);
    return TRUE;
}

void CTablePropCode::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TCODE_EXECUTE, m_bExecute);
}

BOOL CTablePropCode::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TCODE_EVENT && HIWORD(wParam) == CBN_SELCHANGE) {
        auto* pEvents = static_cast<CComboBox*>(GetDlgItem(IDC_TCODE_EVENT));
        const int sel = pEvents ? pEvents->GetCurSel() : -1;
        // The box's text, as typed, stays with the event shown until now.
        CString text;
        GetDlgItemText(IDC_TCODE_TEXT, text);
        if (m_nShown >= 0 && m_nShown < static_cast<int>(m_events.size()))
            m_mapCode[m_events[m_nShown]] = text;
        m_nEvent = m_nShown = sel;
        auto it = sel >= 0 && sel < static_cast<int>(m_events.size()) ? m_mapCode.find(m_events[sel]) : m_mapCode.end();
        SetDlgItemText(IDC_TCODE_TEXT, it == m_mapCode.end() ? CString() : it->second);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTablePropCode::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    GetDlgItemText(IDC_TCODE_TEXT, m_sCode);
    if (m_nShown >= 0 && m_nShown < static_cast<int>(m_events.size()))
        m_mapCode[m_events[m_nShown]] = Trimmed(m_sCode);
    return TRUE;
}

// ---------------------------------------------------------------- print

BEGIN_MESSAGE_MAP(CTablePropPrint, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTablePropPrint::CTablePropPrint() : CPropertyPage(IDD_TABLE_PRINT)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_TABLE_PRINT);
}

void CTablePropPrint::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TPRN_OFFX, m_nOffsetX);
    DDX_Text(pDX, IDC_TPRN_OFFY, m_nOffsetY);
    DDX_Text(pDX, IDC_TPRN_XNUM, m_nRatioXNum);
    DDX_Text(pDX, IDC_TPRN_XDEN, m_nRatioXDen);
    // A denominator of 0 would make the scale infinite: refused here.
    DDV_MinMaxInt(pDX, m_nRatioXDen, 1, 0x7FFFFFFF);
    DDX_Text(pDX, IDC_TPRN_YNUM, m_nRatioYNum);
    DDX_Text(pDX, IDC_TPRN_YDEN, m_nRatioYDen);
    DDV_MinMaxInt(pDX, m_nRatioYDen, 1, 0x7FFFFFFF);
    DDX_Check(pDX, IDC_TPRN_READONLY, m_bReadOnly);
    DDX_Check(pDX, IDC_TPRN_RUN, m_bRuntime);
    DDX_Check(pDX, IDC_TPRN_NOFOCUS, m_bNoFocus);
}

BOOL CTablePropPrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TPRN_BACK && HIWORD(wParam) == BN_CLICKED) {
        COLORREF cr = m_crBack;
        if (mxform::ChooseSharedColor(this, cr)) {
            m_bBackChanged = m_bBackChanged || cr != m_crBack;
            m_crBack = cr;
            if (CWnd* p = GetDlgItem(IDC_TPRN_SWATCH))
                p->Invalidate();
        }
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

HBRUSH CTablePropPrint::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_TPRN_SWATCH) {
        m_brSwatch.DeleteObject();
        m_brSwatch.CreateSolidBrush(m_crBack);
        if (pDC) {
            CRect rc;
            pWnd->GetClientRect(&rc);
            pDC->FillRect(&rc, &m_brSwatch);
            pDC->SetBkColor(m_crBack);
        }
        return static_cast<HBRUSH>(m_brSwatch.GetSafeHandle());
    }
    return hBrush;
}

// ---------------------------------------------------------------- the sheet

IMPLEMENT_DYNAMIC(CTablePropSheet, CPropertySheet)

CTablePropSheet::CTablePropSheet(CWnd* pParentWnd)
    : CPropertySheet((mxform::EnsureDesignResources(), IDS_TABLE_SHEET), pParentWnd, 0)
{
    AddPage(&m_pageVariable);
    AddPage(&m_pageCode);
    AddPage(&m_pagePrint);
}

void CTablePropSheet::FillFrom(const CTablePropValues& v)
{
    m_pageVariable.m_variables = v.m_variables;
    m_pageVariable.m_sBackFile.Empty();
    m_pageVariable.m_bTile = v.m_bTile;
    m_pageVariable.m_bFill = v.m_bFill;
    std::vector<CString> events;
    CTableCtrl::GetEventNames(events, 0x8000);
    m_pageCode.m_mapCode.clear();
    for (const CString& e : events) {
        auto it = v.m_code.find(e);
        m_pageCode.m_mapCode[e] = it == v.m_code.end() ? CString() : it->second;
    }
    m_pageCode.m_bExecute = v.m_bExecScript;
    CTablePropPrint& p = m_pagePrint;
    p.m_crBack = v.m_crBack;
    p.m_bBackChanged = FALSE;
    p.m_nOffsetX = v.m_nOffsetX;
    p.m_nOffsetY = v.m_nOffsetY;
    CTablePropValues::ScaleToFraction(v.m_fScaleX, &p.m_nRatioXNum, &p.m_nRatioXDen);
    CTablePropValues::ScaleToFraction(v.m_fScaleY, &p.m_nRatioYNum, &p.m_nRatioYDen);
    p.m_bReadOnly = v.m_bReadOnly;
    p.m_bRuntime = v.m_bRuntime;
    p.m_bNoFocus = v.m_bNoFocus;
}

void CTablePropSheet::ApplyTo(CTablePropValues& v) const
{
    v.m_variables = m_pageVariable.m_variables;
    v.m_sBackFile = m_pageVariable.m_sBackFile;
    v.m_bTile = m_pageVariable.m_bTile;
    v.m_bFill = m_pageVariable.m_bFill;
    for (const auto& [event, code] : m_pageCode.m_mapCode)
        v.m_code[event] = code;
    v.m_bExecScript = m_pageCode.m_bExecute;
    const CTablePropPrint& p = m_pagePrint;
    v.m_crBack = p.m_crBack;
    v.m_nOffsetX = p.m_nOffsetX;
    v.m_nOffsetY = p.m_nOffsetY;
    // The page refused denominators of 0.
    if (p.m_nRatioXDen > 0)
        v.m_fScaleX = static_cast<float>(p.m_nRatioXNum) / static_cast<float>(p.m_nRatioXDen);
    if (p.m_nRatioYDen > 0)
        v.m_fScaleY = static_cast<float>(p.m_nRatioYNum) / static_cast<float>(p.m_nRatioYDen);
    v.m_bReadOnly = p.m_bReadOnly;
    v.m_bRuntime = p.m_bRuntime;
    v.m_bNoFocus = p.m_bNoFocus;
}

// ---------------------------------------------------------------- the control's page

CTablePropPage::CTablePropPage() : COlePropertyPage(IDD_TABLE_PAGE, 200)
{
    mxform::EnsureDesignResources();
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_TABLE_PAGE);
}

bool CTablePropPage::Register()
{
    mxform::EnsureDesignResources();
    return mx::ui::RegisterPropertyPageClass(kTablePropPageClsid, "TABLE.TablePropPage.1", mxform::DesignString(2),
                                             &CTablePropPage::Create);
}

void CTablePropPage::Unregister() { mx::ui::UnregisterPropertyPageClass(kTablePropPageClsid); }

void CTablePropPage::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    DDP_Check(pDX, IDC_TPRN_RUN, m_bRuntime, "RuntimeState");
    DDX_Check(pDX, IDC_TPRN_RUN, m_bRuntime);
    DDP_Check(pDX, IDC_TPRN_READONLY, m_bReadOnly, "ReadOnly");
    DDX_Check(pDX, IDC_TPRN_READONLY, m_bReadOnly);
    DDP_Check(pDX, IDC_TPRN_NOFOCUS, m_bNoFocus, "DeleteFocus");
    DDX_Check(pDX, IDC_TPRN_NOFOCUS, m_bNoFocus);
    DDP_Text(pDX, IDC_TPAGE_FILE, m_sFile, "File");
    DDX_Text(pDX, IDC_TPAGE_FILE, m_sFile);
}

BOOL CTablePropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TPAGE_LOAD && HIWORD(wParam) == BN_CLICKED) {
        CFileDialog dlg(TRUE, "tbl", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "MxForm File(*.tbl)|*.tbl||", this);
        if (dlg.DoModal() == IDOK) {
            SetDlgItemText(IDC_TPAGE_FILE, dlg.GetPathName());
            SetControlStatus(IDC_TPAGE_FILE, TRUE);
        }
        return TRUE;
    }
    return COlePropertyPage::OnCommand(wParam, lParam);
}
