// A general ledger (总帐) of the module: a condition window over its frame
// row and condition dialog row that registers its file's templates when it
// is made, with the steps the general ledgers share: the subject chosen
// again before a refill, the jump's check of the chosen row and the labels
// of the period, currency and quantity.
#pragma once

#include "AuxConditionWindow.h"

namespace mx::assistant {

class MX_API CAuxSumupWindow : public CAuxConditionWindow
{
public:
    CAuxSumupWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query, void (*registerTemplates)(), CWnd* pParent);
    ~CAuxSumupWindow() override;

protected:
    // After a jump or new conditions the subject list is filled again and
    // the subject selected by its text; then the subject's layouts and the
    // grid in the chosen layout.
    void ReselectSubjectAndRelayout();
    // 联查明细 needs a row that is not the total: without rows "没有记录，不能
    // 查明细!", on the row whose cell of nTotalColumn reads 合计 "请先选择一条
    // 记录".
    bool JumpRowChosen(LONG nTotalColumn);
    // The labels of a general ledger: 1007 the period text given, 1008 the
    // subject's currency, 1011 its quantity unit; every other one empty.
    CString SubjectLabel(UINT nID, const CString& strPeriod) const;
};

}  // namespace mx::assistant
