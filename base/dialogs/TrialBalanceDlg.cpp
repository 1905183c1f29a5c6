// The trial-balance dialog: its template, the check run once at start-up for
// period 12 (postings move later openings, so period 12's closing holds the
// whole year) and the verdict drawn blue.
#include "Controls.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "MxbaseGlobals.h"
#include "MxResourceScope.h"
#include "TrialBalance.h"
#include "UiResource.h"

namespace {

enum {
    IDC_CREDIT = 1001,
    IDC_DEBIT = 1002,
    IDC_DEBIT_SUM = 1003,
    IDC_CREDIT_SUM = 1004,
    IDC_RESULT = 8033,
    IDC_PRINT = 10200,
};

// The hidden side and amount fields: 资产, 负债, 成本, 权益, 损益, the debit
// total and the credit total.
const int kSideIds[7] = {8102, 8104, 8105, 8106, 8107, 8108, 8109};
const int kAmountIds[7] = {8103, 8110, 8111, 8112, 8113, 8114, 8115};

const struct Templates
{
    Templates()
    {
        DLGTEMPLATEDATA t;
        t.nID = CBalanceTableDlg::IDD;
        t.cx = 284;
        t.cy = 147;
        t.lpszCaption = "试算平衡表";
        t.dwStyle |= DS_CENTER;
        t.items = {
            DlgGroupBox("", IDC_STATIC, 7, 4, 270, 118),
            DlgControl("", IDC_STATIC, "Static", SS_ETCHEDHORZ | WS_VISIBLE, 12, 84, 260, 1),
            DlgLText("", IDC_DEBIT, 17, 18, 118, 39),
            DlgLText("", IDC_CREDIT, 149, 18, 118, 50),
            DlgLText("", IDC_DEBIT_SUM, 17, 91, 118, 15),
            DlgLText("", IDC_CREDIT_SUM, 149, 91, 118, 15),
            DlgLText("", IDC_RESULT, 12, 131, 154, 10, SS_OWNERDRAW),
            DlgPushButton("打印", IDC_PRINT, 174, 128, 45, 14),
            DlgDefPushButton("确定", IDOK, 225, 128, 45, 14),
        };
        // Hidden labels and fields: the side and amount of each slot and
        // total, kept for callers that read them, never shown.
        const char* const labels[] = {"资产", "负债", "成本", "权益", "损益", "合计  = ", "合计  = "};
        for (int i = 0; i < 7; ++i) {
            DLGITEMDATA l = DlgLText(labels[i], IDC_STATIC, 20, static_cast<short>(20 + 10 * i), 30, 8);
            DLGITEMDATA s = DlgLText("平", kSideIds[i], 52, static_cast<short>(20 + 10 * i), 10, 8);
            DLGITEMDATA a = DlgLText("", kAmountIds[i], 64, static_cast<short>(20 + 10 * i), 60, 8);
            for (DLGITEMDATA* d : {&l, &s, &a}) {
                d->dwStyle &= ~WS_VISIBLE;
                t.items.push_back(*d);
            }
        }
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    }
} s_templates;

}  // namespace

BEGIN_MESSAGE_MAP(CBalanceTableDlg, CMxQueryDialog)
ON_BN_CLICKED(IDC_PRINT, OnPrint)
ON_WM_DRAWITEM()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CBalanceTableDlg::CBalanceTableDlg(CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_bCheck(0), m_strResult("试算结果平衡"), m_dValue{}, m_dDebitSum(0),
      m_dCreditSum(0)
{
    for (CString& s : m_strSide)
        s = "平";
}

INT_PTR CBalanceTableDlg::DoModal()
{
    const mx::CResourceScope scope(MX_THIS_MODULE());
    return CMxQueryDialog::DoModal();
}

void CBalanceTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DEBIT, m_strDebit);
    DDX_Text(pDX, IDC_CREDIT, m_strCredit);
    DDX_Text(pDX, IDC_DEBIT_SUM, m_strDebitSum);
    DDX_Text(pDX, IDC_CREDIT_SUM, m_strCreditSum);
    DDX_Text(pDX, IDC_RESULT, m_strResult);
    for (int i = 0; i < 7; ++i) {
        DDX_Text(pDX, kSideIds[i], m_strSide[i]);
        DDX_Text(pDX, kAmountIds[i], m_strAmount[i]);
    }
}

BOOL CBalanceTableDlg::Compute(BYTE byPeriod)
{
    std::vector<CTrialClass> classes;
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName) || !ReadTrialClasses(classes) ||
        !SumTrialClasses(classes, byPeriod))
        return FALSE;
    m_classes = classes;
    return TRUE;
}

int CBalanceTableDlg::CheckBalance(double values[5], BYTE byPeriod, CString* pNames)
{
    if (!Compute(byPeriod))
        return 0;
    int front = 0, back = 4;
    for (int i = 0; i < 5; ++i) {
        values[i] = 0;
        if (pNames)
            pNames[i].Empty();
    }
    // Slots 0 and 1 hold debit balances, 2 to 4 credit balances: a third
    // debit-side class (损益 in the shipped charts) lands in a credit slot,
    // where its debit balance counts negated.
    for (size_t i = 0; i < m_classes.size() && i < 5; ++i) {
        const int slot = m_classes[i].bDebitSide ? front++ : back--;
        const bool debitSlot = slot < 2;
        values[slot] = debitSlot == (m_classes[i].bDebitSide != FALSE) ? m_classes[i].dBalance : -m_classes[i].dBalance;
        if (pNames)
            pNames[slot] = m_classes[i].strName;
    }
    return 1;
}

// The check runs once, for period 12; when it cannot run the dialog keeps
// its constructed texts.
BOOL CBalanceTableDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    if (!m_bCheck || !CheckBalance(m_dValue, 12))
        return TRUE;
    m_dDebitSum = m_dCreditSum = 0;
    m_strDebit.Empty();
    m_strCredit.Empty();
    // The hidden fields by slot: the first two debit-side classes and the
    // first three credit-side ones.
    int debit = 0, credit = 0;
    const int debitSlots[] = {0, 2}, creditSlots[] = {1, 3, 4};
    for (const CTrialClass& c : m_classes) {
        (c.bDebitSide ? m_dDebitSum : m_dCreditSum) += c.dBalance;
        (c.bDebitSide ? m_strDebit : m_strCredit) += TrialClassLine(c);
        int slot = -1;
        if (c.bDebitSide && debit < 2)
            slot = debitSlots[debit++];
        else if (!c.bDebitSide && credit < 3)
            slot = creditSlots[credit++];
        if (slot >= 0) {
            double amount = 0;
            m_strSide[slot] = TrialSide(c.bDebitSide, c.dBalance, &amount);
            m_strAmount[slot].Format("%.2f", amount);
        }
    }
    const double totals[2] = {m_dDebitSum, m_dCreditSum};
    for (int s = 0; s < 2; ++s) {
        double amount = 0;
        m_strSide[5 + s] = TrialSide(s == 0, totals[s], &amount);
        m_strAmount[5 + s].Format("%.2f", amount);
    }
    m_strDebitSum = TrialTotalLine(TRUE, m_dDebitSum);
    m_strCreditSum = TrialTotalLine(FALSE, m_dCreditSum);
    m_strResult = TrialVerdict(m_dDebitSum, m_dCreditSum);
    UpdateData(FALSE);
    return TRUE;
}

// The verdict is drawn here, centred and blue: the skin sets the colours of
// every other static.
void CBalanceTableDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (nIDCtl != IDC_RESULT || !lpDIS) {
        CMxQueryDialog::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CString text;
    ::GetWindowText(lpDIS->hwndItem, text.GetBuffer(64), 64);
    text.ReleaseBuffer();
    CRect rc(lpDIS->rcItem);
    CFont* old = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 255));
    pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(old);
}

// The dialog has no help page.
BOOL CBalanceTableDlg::OnHelpInfo(HELPINFO*) { return TRUE; }
