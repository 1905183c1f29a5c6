// The general ledgers' shared window steps: the templates registered when it is made, the subject
// chosen again before a refill and the jump's check of the chosen row.
#include "AuxSumupWindow.h"

#include "BookFrame.h"

namespace mx::assistant {

CAuxSumupWindow::CAuxSumupWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query, void (*registerTemplates)(),
                                 CWnd* pParent)
    : CAuxConditionWindow(row, query, pParent)
{
    registerTemplates();
}

CAuxSumupWindow::~CAuxSumupWindow() = default;

void CAuxSumupWindow::ReselectSubjectAndRelayout()
{
    if (m_bReselect) {
        FillSubjects();
        SelectText(m_comboSubject, m_strSubject);
        m_bReselect = FALSE;
    }
    SubjectLayouts();
    Relayout();
}

bool CAuxSumupWindow::JumpRowChosen(LONG nTotalColumn)
{
    if (m_grid.GetRowCount() <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    if (m_grid.GetCellText(m_grid.GetCurrentRow(), nTotalColumn) == "合计") {
        BookMessage(this, "请先选择一条记录");
        return false;
    }
    return true;
}

CString CAuxSumupWindow::SubjectLabel(UINT nID, const CString& strPeriod) const
{
    switch (nID) {
    case 1007:
        return strPeriod;
    case 1008:
        return m_strCurrency;
    case 1011:
        return m_strUnit;
    default:
        return CString();
    }
}

}  // namespace mx::assistant
