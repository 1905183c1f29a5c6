// The tip of the day.
#include "TipDlg.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "DC.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "MxResource.h"
#include "ReportApp.h"
#include "ReportResource.h"
#include "UiResource.h"

namespace {

CString Text(UINT nID)
{
    CString s;
    mx::FindString(nID, s);
    return s;
}

// The file's modification time as "Tue Dec 15 01:12:10 2026".
CString ModifiedText(const CString& path)
{
    struct stat st
    {};
    // A failed stat gives an empty text, which equals the default of a stamp not yet stored.
    if (::stat(mx::OsPath(path.GetString()).c_str(), &st) != 0)
        return CString();
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    char buf[64] = {};
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &local);
    CString s(buf);
    s.TrimRight();
    return s;
}

// A tip must start in the first column: blank lines, indented lines and lines starting with ";"
// are passed over.
bool Skipped(const char* line) { return *line == '\t' || *line == '\n' || *line == '\r' || *line == ' ' || *line == ';' || !*line; }

}  // namespace

BEGIN_MESSAGE_MAP(CTipOfDayDlg, CDialog)
ON_BN_CLICKED(1002, OnNextTip)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CString CTipOfDayDlg::TipsPath() { return mx::JoinPath(mx::ProgramFolder().GetString(), "tips.txt"); }

// Opens the file and reads the first tip before any window exists; the first data exchange then
// shows m_strTip. The stream stays open for OnNextTip until the destructor.
CTipOfDayDlg::CTipOfDayDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent)
{
    m_white.CreateSolidBrush(RGB(255, 255, 255));
    // Stored the other way round: 0 or a missing key means show at start, 1 means do not.
    m_bStartup = ReportIniInt("Tip", "StartUp", 0) == 0;
    long pos = ReportIniInt("Tip", "FilePos", 0);
    const CString path = TipsPath();
    m_pStream = std::fopen(mx::OsPath(path.GetString()).c_str(), "r");
    if (!m_pStream) {
        m_strTip = Text(IDS_TIP_NOFILE);
        return;
    }
    // A newer file starts again at its first tip.
    const CString stamp = ModifiedText(path);
    // Compared as text for equality, so a file with an older time also starts over.
    if (stamp != ReportIniString("Tip", "TimeStamp", "")) {
        WriteReportIniString("Tip", "TimeStamp", stamp);
        pos = 0;
    }
    if (std::fseek(m_pStream, pos, SEEK_SET) != 0)
        AfxMessageBox(Text(IDS_TIP_READERROR));
    else
        GetNextTipString(m_strTip);
}

CTipOfDayDlg::~CTipOfDayDlg()
{
    if (m_pStream) {
        // The position behind the last tip read, so the next showing goes on with the tip after
        // it.
        WriteReportIniInt("Tip", "FilePos", static_cast<int>(std::ftell(m_pStream)));
        std::fclose(m_pStream);
    }
}

void CTipOfDayDlg::GetNextTipString(CString& strNext)
{
    if (!m_pStream)
        return;
    char line[1000];
    // One pass at most: a file without a tip leaves the text empty.
    bool wrapped = false;
    // With the position at the end, the first fgets fails, the file is rewound and its first tip
    // is returned. A second failure ends the loop; without the wrapped flag a file of skipped
    // lines would loop forever.
    for (;;) {
        if (!std::fgets(line, sizeof line, m_pStream)) {
            if (wrapped)
                break;
            wrapped = true;
            if (std::fseek(m_pStream, 0, SEEK_SET) != 0) {
                AfxMessageBox(Text(IDS_TIP_READERROR));
                break;
            }
            continue;
        }
        if (Skipped(line))
            continue;
        CString tip(line);
        tip.TrimRight("\r\n");
        strNext = tip;
        return;
    }
    strNext.Empty();
}

void CTipOfDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1001, m_bStartup);
    DDX_Text(pDX, 1004, m_strTip);
}

BOOL CTipOfDayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a file the text is the IDS_TIP_NOFILE message and there is no next tip to ask for.
    if (!m_pStream)
        GetDlgItem(1002)->EnableWindow(FALSE);
    return TRUE;
}

void CTipOfDayDlg::OnNextTip()
{
    // Fetches the check box first; otherwise UpdateData(FALSE) below would set it back to the old
    // m_bStartup.
    UpdateData(TRUE);
    GetNextTipString(m_strTip);
    UpdateData(FALSE);
}

void CTipOfDayDlg::OnOK()
{
    // The base call moves the check box into m_bStartup, so it comes before the write. Cancelling
    // leaves the setting as it was.
    CDialog::OnOK();
    WriteReportIniInt("Tip", "StartUp", m_bStartup ? 0 : 1);
}

void CTipOfDayDlg::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CWnd* frame = GetDlgItem(1000);
    if (dc && frame) {
        CRect r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        dc->FillSolidRect(r, RGB(255, 255, 255));
        CBitmap bmp;
        int bw = 0, bh = 0;
        if (bmp.LoadBitmap(IDB_TIP)) {
            BITMAP bm{};
            bmp.GetBitmap(&bm);
            bw = bm.bmWidth, bh = bm.bmHeight;
            CDC mem;
            mem.CreateCompatibleDC(dc);
            CBitmap* old = mem.SelectObject(&bmp);
            dc->BitBlt(r.left, r.top, bw, bh, &mem, 0, 0, SRCCOPY);
            // The old bitmap goes back in before mem and bmp are destroyed, as a selected bitmap
            // cannot be deleted.
            mem.SelectObject(old);
        }
        dc->SetBkMode(TRANSPARENT);
        // The heading starts 4 pixels right of the picture and is centred on its height; without a
        // picture it uses the height of the whole frame.
        CRect t(r.left + bw + 4, r.top, r.right, r.top + (bh ? bh : r.Height()));
        dc->DrawText("你知道吗...", t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(&ps);
}

HBRUSH CTipOfDayDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && pWnd->GetDlgCtrlID() == 1004) {
        pDC->SetBkColor(RGB(255, 255, 255));
        // m_white keeps ownership of the brush, which must live as long as the control is painted.
        return static_cast<HBRUSH>(m_white.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
