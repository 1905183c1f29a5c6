// CUserFileDialog: the grid's open and save file dialog with a preview pane
// beside the chooser, showing the selected file as a fitted picture or the
// start of its text, or its icon when the preview is off or cannot load it.
#pragma once

#include "CommonDialogs.h"
#include "FilePreviewWnd.h"
#include "MxExport.h"

class MX_API CUserFileDialog : public CFileDialog
{
public:
    enum : UINT {
        IDD = 185,
        IDC_STC32 = 1119,
        IDC_PREVIEW_GROUP = 1067,
        IDC_ICON = 1071,
        IDC_USE_PREVIEW = 285,
        IDC_PREVIEW_WND = 133,
    };

    explicit CUserFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                             DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                             CWnd* pParentWnd = nullptr);
    ~CUserFileDialog() override;

    CFilePreviewWnd& PreviewWnd() { return m_wndPreview; }

protected:
    void OnInitDone() override;
    void OnFileNameChange() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the preview of the current selection, or its icon.
    void UpdatePreview();

    CFilePreviewWnd m_wndPreview;
    HICON m_hIcon = nullptr;
};
