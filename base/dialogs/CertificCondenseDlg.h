// CCertificCondenseDlg ("常用摘要"): the account set's frequent voucher-line
// summaries on the spreadsheet control, added, changed and deleted in place
// and stored row by row when the cursor leaves a row; in pick mode a
// double-click returns a row's summary text.
#pragma once

#include "ControlHost.h"
#include "MxMessageBox.h"
#include "MxDialog.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CCertificCondenseDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 873 };
    explicit CCertificCondenseDlg(CWnd* pParent = nullptr);
    ~CCertificCondenseDlg() override;

    // Fills the grid from _Digest; 0 when the database is not available.
    int FillVcfTable();
    // The account typed into the cell: its lId (the cell then holds its code)
    // or 0 after "非法的科目!" with the cell emptied.
    ULONG IsValidateSubject(LONG nRow, LONG nCol);
    // The "..." button of column 3: the account picker for the active row.
    void OnObjClickVcf1ctrlInfoitem();

    int m_bPickMode = 0;
    int m_bInsertAtStart = 1;
    CString m_strDigest;
    int m_nRow = 1, m_nCol = 1;
    int m_nRowCount = 1;
    int m_nClickRow = 1;
    int m_bNewRow = 0;
    int m_bModified = 0;
    int m_bCellEdited = 0;
    char m_szPending[64] = {};
    CString m_strSnapshot[3];
    int m_bSnapshotArmed = 1;
    int m_nSnapshotRow = 0;
    CString m_strPickedCode;
    LONG m_nButtonObj = 0;
    CVCF1 m_vcf;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnMenuInsert();
    void OnMenuDelete();
    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnMenuExit();
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnStartEditVcf1ctrlInfoitem(BSTR* pText, SHORT* pCancel);
    void OnEndEditVcf1ctrlInfoitem(BSTR* pText, SHORT* pCancel);
    void OnSelChangeVcf1ctrlInfoitem();
    void OnObjClick(LONG nObjId);
    DECLARE_EVENTSINK_MAP()

private:
    // Saves, asks or drops the row last edited now that the cursor is at
    // (nRow, nCol); false when the cursor went back into the row.
    bool LeaveRow(LONG nRow, LONG nCol);
    bool LeaveNewRow(LONG nRow);
    bool LeaveChangedRow();
    void DropNewRow();
    void RestoreSnapshot();
    void EditAt(LONG nRow, LONG nCol);
    void EnableAddDelete(BOOL bEnable);
    void EnableCommand(UINT nCommand, BOOL bEnable);
    int Say(const char* text, UINT type = MB_OK | MB_ICONINFORMATION, const char* caption = nullptr);
    CString Cell(LONG nRow, LONG nCol);
    CString Heading(LONG nCol);
    // Another grid row than nRow holds the number (compared in upper case).
    bool NumberInGrid(const CString& upper, LONG nRow);
    void Print(int bPreview);
    // The "..." button over the right end of column 3 of the row, or out of
    // sight when the cursor is elsewhere.
    void PlaceButton(LONG nRow, LONG nCol);
    bool m_bLeaving = false;
};
