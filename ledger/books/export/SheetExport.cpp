// Export of a book window's sheet to a file the user names: an xlsx
// workbook, tab-separated text in the system code page, or a web page, each
// holding what the window shows (no hidden columns, codes as texts, figures
// as numbers). The name is taken as typed (no extension
// added); an xlsx workbook is not written under the ".xls" extension, which
// other programs would open as the old binary format and refuse.
#include "BooksShared.h"
#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "OleDispatchDriver.h"
#include "VCF1.h"

namespace {

constexpr char kCaption[] = "翎澈财务软件";
constexpr char kFilter[] = "Excel 工作簿 (*.xlsx)|*.xlsx|文本文件 (*.txt)|*.txt|Web 页 (*.htm;*.html)|*.htm; *.html||";

// The control's file type by the filter the user chose (1-based); 0 for
// any other, which the control refuses.
SHORT FileTypeOfFilter(DWORD nFilterIndex)
{
    static const SHORT kTypes[] = {kFileExcel, kFileText, kFileHtml};
    return nFilterIndex >= 1 && nFilterIndex <= 3 ? kTypes[nFilterIndex - 1] : SHORT(0);
}

// The control's own words for a failed write, or a plain reason.
CString DescribeFailure(CException* e)
{
    char text[512] = {};
    if (!e->GetErrorMessage(text, sizeof text) || !text[0])
        return CString("无法写入文件");
    return CString(text);
}

}  // namespace

BOOL ExportVcfToFile(CVCF1& sheet, CWnd* pOwner)
{
    CFileDialog dlg(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, kFilter, nullptr);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const CString strPath = dlg.GetPathName();
    const SHORT nType = FileTypeOfFilter(dlg.m_ofn.nFilterIndex);
    HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (nType == kFileExcel && dlg.GetFileExt().CompareNoCase("xls") == 0) {
        ::MessageBox(hOwner, "Excel 工作簿以 .xlsx 为扩展名, 请改用 .xlsx 或不带扩展名的文件名!", kCaption,
                     MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }

    // The headings are shown while the file is written, and off afterwards
    // whatever they were: a caller that shows them switches them on again.
    BOOL bWritten = TRUE;
    CString strError;
    sheet.SetShowHeadings(TRUE);
    sheet.ScreenCall(kSheetDispScreenCall177);
    try {
        sheet.WriteShown(strPath, nType);
    } catch (COleDispatchException* e) {
        bWritten = FALSE;
        strError = DescribeFailure(e);
        e->Delete();
    } catch (COleException* e) {
        bWritten = FALSE;
        strError = DescribeFailure(e);
        e->Delete();
    }
    sheet.SetShowHeadings(FALSE);
    sheet.ScreenCall(kSheetDispScreenCall238);
    if (!bWritten) {
        CString text;
        text.Format("文件 %s 写入失败: %s", strPath.GetString(), strError.GetString());
        ::MessageBox(hOwner, text, kCaption, MB_OK | MB_ICONINFORMATION);
    }
    return bWritten;
}
