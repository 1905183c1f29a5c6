// The progress dialog of a print run (template 103): a bar that paints its
// done part itself, the percentage text, and a Cancel button that asks the
// run to stop.
#pragma once

#include "Dialog.h"

class MX_API CPrintProgressBar : public CWnd
{
public:
    COLORREF m_crBar = RGB(255, 0, 0);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

class MX_API CPrintProgressDlg : public CDialog
{
public:
    // Modeless, centred over the owner (the work area when the owner is
    // hidden, minimised or missing); the bar takes the caption colour.
    BOOL CreateProgress(CWnd* pOwner, LPCSTR lpszText);
    void DestroyProgress();
    BOOL Cancelled() const { return m_bCancelled; }

    // The range, position and step, one set for the module, mirrored to the bar.
    static void SetRange(int nLower, int nUpper);
    static void SetPos(int nPos);
    static void SetStep(int nStep);
    static void StepIt();
    static int GetPos();
    static int GetUpper();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    // Cancel asks the run to stop; the run ends the dialog.
    void OnCancel() override { m_bCancelled = TRUE; }

private:
    void Mirror();
    CPrintProgressBar m_bar;
    BOOL m_bCancelled = FALSE;
    static CPrintProgressDlg* s_pShown;
};
