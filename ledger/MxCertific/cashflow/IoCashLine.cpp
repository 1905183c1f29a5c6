// Opening the cash-flow table for the line of the entry form's selected
// cell: the model's parts of that line are copied in, and on "保存" the
// line's parts in the model are replaced by the table's, stamped with the
// line number, the line's account and the voucher's period, number and type.
#include <cstring>

#include "MxGeometry.h"  // RECT, before the model

#include "CertificMakeoddHandle.h"
#include "IoCashTableDlg.h"
#include "MxFormCtl.h"
#include "MxMoney.h"

namespace {

// The line a table is opened for.
struct CLineKey
{
    LONG nRow = 0;  // page index * 5 + row
    LONG lPeroid = 0;
    LONG lRegId = 0;
    const char* lpszSign = "";
    const _UnregSubInfo* pLine = nullptr;  // null when the row holds no line
};

bool IsPartOf(const CCashFlowRecord& rec, const CLineKey& key)
{
    if (rec.nRow != key.nRow || rec.lPeroid != key.lPeroid || rec.lRegId != key.lRegId)
        return false;
    char sign[sizeof rec.sSign];
    mx::cashsell::CopyField(sign, sizeof sign, key.lpszSign);
    if (std::strcmp(rec.sSign, sign) != 0)
        return false;
    return !key.pLine || rec.lCodeId == key.pLine->lCodeId;
}

void Prompt(CCertificMakeoddHandle* pHandle, CWnd* pParent, const char* lpszText)
{
    auto* host = dynamic_cast<CCertificPromptHost*>(pHandle->m_pHost);
    if (!host)
        host = dynamic_cast<CCertificPromptHost*>(pParent);
    if (host)
        host->SetPrompt1Text(lpszText, 255);
}

}  // namespace

int RunLineIoCashTable(CWnd* pParent, CCertificMakeoddHandle* pHandle, BOOL bAuto)
{
    CMakeCertific* model = pHandle ? pHandle->m_pMakeCertific : nullptr;
    CMxForm* form = model ? model->GetCurrentTable() : nullptr;
    if (!form)
        return IDCANCEL;
    const CString cell = form->GetSelectedCells();
    const char last = cell.IsEmpty() ? '\0' : cell[cell.GetLength() - 1];
    if (last < '1' || last > '5')
        return IDCANCEL;
    const int r = last - '0';
    CString codeCell;
    codeCell.Format("C%d", r);
    const CString codeText = form->GetCellContent(codeCell);
    if (!pHandle->IsVaildCode(codeText)) {
        Prompt(pHandle, pParent, "请输入合法的科目编号、科目名称或科目助记码!");
        return IDCANCEL;
    }

    CCertificInfo* certific = model->GetCurrentCertific();
    CCertificSubPageInfo* page = model->GetCurrentSubPage();
    const int pageIndex = certific && page ? certific->Find(page) : -1;
    if (pageIndex < 0)
        return IDCANCEL;
    const CCertificSubItemInfo* item = page->GetAt(r - 1);
    CLineKey key;
    key.nRow = pageIndex * kCertificPageLines + r;
    key.lPeroid = certific->m_mainInfo.byPeroid;
    key.lRegId = certific->m_mainInfo.lRegId;
    key.lpszSign = certific->m_mainInfo.sSign;
    key.pLine = item ? &item->m_subInfo : nullptr;

    CIoCashTableDlg dlg(pParent);
    for (int i = 0; i < model->m_arrCashFlow.GetSize(); ++i) {
        const CCashFlowRecord& rec = model->m_arrCashFlow[i];
        if (!IsPartOf(rec, key))
            continue;
        // A check that finds one part carrying the whole line has nothing to show.
        if (bAuto && key.pLine && rec.mMoney.int64 == key.pLine->mMoney.int64)
            return IDCANCEL;
        dlg.m_arrIoCash.Add(rec);
    }
    dlg.m_strCodeText = codeText;
    if (key.pLine)
        dlg.m_strAmount.Format("%.2f", mx::CMoney::Of(key.pLine->mMoney).ToDouble());
    if (dlg.DoModal() != IDOK)
        return IDCANCEL;

    model->m_bCashFlowChanged = TRUE;
    for (int i = model->m_arrCashFlow.GetSize() - 1; i >= 0; --i)
        if (model->m_arrCashFlow[i].nRow == key.nRow)
            model->m_arrCashFlow.RemoveAt(i);
    for (int i = 0; i < dlg.m_arrIoCash.GetSize(); ++i) {
        CCashFlowRecord rec = dlg.m_arrIoCash[i];
        rec.nRow = key.nRow;
        if (key.pLine)
            rec.lCodeId = key.pLine->lCodeId;
        rec.lPeroid = key.lPeroid;
        rec.lRegId = key.lRegId;
        mx::cashsell::CopyField(rec.sSign, sizeof rec.sSign, key.lpszSign);
        model->m_arrCashFlow.Add(rec);
    }
    dlg.m_arrIoCash.RemoveAll();
    return IDOK;
}
