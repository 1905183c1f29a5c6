// Common dialogs over Qt's file, colour, font, print and page set-up
// dialogs; texts and file names cross to Qt in UTF-8 and come back in the
// system code page.
#include <QtCore/QFileInfo>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFileIconProvider>
#include <QtWidgets/QFontDialog>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "GdiInt.h"
#include "MxCodePage.h"
#include "MxPath.h"
#include "UiApp.h"
#include "UiInt.h"
#include "UiPrint.h"

using namespace mx::ui;

namespace {

// Empty unless a test has set it; each DoModal here tests it first and, when it is set, calls it
// in place of showing Qt's dialog.
std::function<INT_PTR(CCommonDialog*)>& Answer()
{
    static auto* a = new std::function<INT_PTR(CCommonDialog*)>;  // outlives static destructors
    return *a;
}

// Qt's own dialogs follow the placement rule too: over the owner's top-level
// window (the window in front of it when a modal one disabled it), else the
// active window, and transient for it, so that none opens behind.
QWidget* OwnerWidget(CWnd* p)
{
    const HWND root = p && p->m_hWnd ? FrontOfOwner(GetAncestor(p->m_hWnd, GA_ROOT)) : nullptr;
    HWND over = mx::ui::PlacementOwner(root);
    // A disabled parent would disable the dialog with it.
    if (over && !IsWindowEnabled(over))
        over = FrontOfOwner(over);
    // A window that is still disabled after the second FrontOfOwner gives no parent at all, so the
    // dialog opens without one rather than disabled.
    return over && IsWindowEnabled(over) ? WidgetOf(over) : nullptr;
}

// The file-name boxes of Qt's print dialog complete names from the disk in
// a pop-up that opens at every "/" and takes the keys typed next: a name is
// typed as in any other box.
void DropFileNameCompleters(QWidget* pDialog)
{
    for (QLineEdit* e : pDialog->findChildren<QLineEdit*>())
        if (e->completer())
            e->setCompleter(nullptr);
}

// "名称|*.a;*.b|所有文件|*.*||" to Qt's "名称 (*.a *.b);;所有文件 (*)".
QString QtFilter(const CString& f)
{
    QStringList parts = ToQ(f.str()).split(QLatin1Char('|'));
    QStringList out;
    // Names sit at even places and patterns at odd ones. "A|*.a|B|*.b||" splits into A, *.a, B,
    // *.b and two empty parts: the steps at 0 and 2 add a filter, and the empty name at 4 ends the
    // loop. A last name with no pattern after it is dropped by the i + 1 test.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString pat = parts[i + 1];
        // Qt parts patterns by spaces. Read as a plain wildcard "*.*" asks for a dot in the name,
        // so it becomes "*", which takes names without one too.
        pat.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1String("*.*"), QLatin1String("*"));
        out << parts[i] + QStringLiteral(" (") + pat + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace

// Setting an empty function brings the real dialogs back.
void mx::ui::test::SetCommonDialogAnswer(std::function<INT_PTR(CCommonDialog*)> a) { Answer() = std::move(a); }

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFolderDialog, CCommonDialog)

// ---- File ----

CFileDialog::CFileDialog(BOOL bOpen, LPCSTR ext, LPCSTR name, DWORD flags, LPCSTR filter, CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(bOpen), m_strFilter(filter), m_strDefExt(ext), m_strFileName(name)
{
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = flags;
    // The structure points into this object, so the buffer lives as long as the dialog does, and a
    // caller reading lpstrFile after IDOK finds the name DoModal copied there.
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    // As the framework does: the default extension is seen in the structure.
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    // At most size - 1 bytes are copied into a zeroed buffer, so the last byte stays zero and the
    // name is terminated however long it was.
    if (name)
        std::strncpy(m_szFile, mx::CutBytes(name, sizeof m_szFile - 1).c_str(), sizeof m_szFile - 1);
}

namespace {

// The extension of filter n's first pattern ("Text Files|*.txt;*.log|..."
// with n 1 gives "txt"); empty when it names none outright ("*.*", "*").
CString FilterExtension(const CString& filter, DWORD n)
{
    std::vector<std::string> parts;
    std::string all = filter.GetString(), part;
    for (char c : all) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else
            part += c;
    }
    parts.push_back(part);
    // n counts filters from 1, and each takes two parts: n 1 gives part 1, n 2 gives part 3. An n
    // of 0, or one past the end, names no filter and gives an empty result, on which DoModal falls
    // back to the default extension.
    const size_t at = n >= 1 ? (n - 1) * 2 + 1 : 0;
    if (at == 0 || at >= parts.size())
        return CString();
    // With no ';' find gives npos and the whole pattern is taken.
    std::string first = parts[at].substr(0, parts[at].find(';'));
    // rfind from position 0 is a "starts with" test.
    if (first.rfind("*.", 0) != 0)
        return CString();
    first = first.substr(2);
    // "*.*" has become "*" by now and is refused with any other wildcard, while "*.tar.gz" gives
    // "tar.gz".
    if (first.empty() || first.find_first_of("*?") != std::string::npos)
        return CString();
    return CString(first.c_str());
}

}  // namespace

// Three ways lead to a result, tried in this order: the test's answerer, the template dialog, Qt's
// ready-made dialogs. They leave the names in m_chosen, and the common end below completes the
// first one and copies it to m_szFile.
INT_PTR CFileDialog::DoModal()
{
    // Names from an earlier run would otherwise still be returned by GetPathName after a cancel.
    m_chosen.clear();
    INT_PTR r = IDCANCEL;
    if (Answer())
        r = Answer()(this);
    else if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && (m_ofn.lpTemplateName || m_lpDialogTemplate))
        r = RunWithTemplate();
    else {
        QString start = ToQ(m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "");
        // The directory and the proposed name make one start path: "/data" and "a.txt" give
        // "/data/a.txt". With no directory the name stands alone.
        if (m_szFile[0])
            start = start.isEmpty() ? ToQ(m_szFile) : start + QLatin1Char('/') + ToQ(m_szFile);
        QString title = ToQ(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "打开" : "另存为"));
        QFileDialog::Options opt;
        // Qt asks before overwriting unless told not to, the reverse of the flag, hence the
        // negation.
        if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            opt |= QFileDialog::DontConfirmOverwrite;
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT))
            for (const QString& f : QFileDialog::getOpenFileNames(OwnerWidget(m_pParentWnd), title, start, QtFilter(m_strFilter)))
                m_chosen.emplace_back(FromQ(f));
        else {
            // The filter starts at nFilterIndex (1-based) and the one chosen is
            // handed back there, as callers pick the file's format by it.
            const QStringList filters = QtFilter(m_strFilter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
            // Index 2 picks filters[1]. An index of 0 or beyond the list leaves the string empty,
            // and the choice of the first filter to Qt.
            QString selected = m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= static_cast<DWORD>(filters.size())
                                   ? filters[static_cast<int>(m_ofn.nFilterIndex) - 1]
                                   : QString();
            QString f = m_bOpenFileDialog ? QFileDialog::getOpenFileName(OwnerWidget(m_pParentWnd), title, start, QtFilter(m_strFilter), &selected, opt)
                                          : QFileDialog::getSaveFileName(OwnerWidget(m_pParentWnd), title, start, QtFilter(m_strFilter), &selected, opt);
            if (!f.isEmpty()) {
                m_chosen.emplace_back(FromQ(f));
                // Place i in the list goes back as i + 1. When the chosen text is not in the list,
                // indexOf gives -1 and nFilterIndex keeps the caller's value.
                if (const int i = static_cast<int>(filters.indexOf(selected)); i >= 0)
                    m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
            }
        }
        RepaintUncoveredArea(QRect(), nullptr);
        r = m_chosen.empty() ? IDCANCEL : IDOK;
    }
    // An answerer may return IDOK without filling m_chosen; m_szFile then stays as it is and
    // GetPathName falls back to it.
    if (r == IDOK && !m_chosen.empty()) {
        // A saved name without an extension gets the chosen filter's, as the
        // window system's dialog gives it (a text file is no ".db"), else
        // the default one.
        CString& p = m_chosen.front();
        // GetFileExt works on m_chosen.front() here, as m_bRunning is false again by now. A caller
        // that gave no default extension gets the name just as typed. With "*.txt" as the chosen
        // filter "report" becomes "report.txt".
        if (!m_bOpenFileDialog && !m_strDefExt.IsEmpty() && GetFileExt().IsEmpty()) {
            const CString ext = FilterExtension(m_strFilter, m_ofn.nFilterIndex);
            p += "." + (ext.IsEmpty() ? m_strDefExt : ext);
        }
        // strncpy fills the rest of its count with zeros, so nothing of a longer earlier name is
        // left behind.
        std::strncpy(m_szFile, mx::CutBytes(p.str(), sizeof m_szFile - 1).c_str(), sizeof m_szFile - 1);
    }
    return r;
}

// The answer depends on the stage: while a template dialog runs, the current selection (empty
// until there is one); afterwards the first chosen name; before a run or after a cancel, the name
// in m_szFile. The other name getters build on this one and follow it.
CString CFileDialog::GetPathName() const
{
    if (m_bRunning)
        return m_strCurrent;
    return m_chosen.empty() ? CString(m_szFile) : m_chosen.front();
}

// ---- Folder ----

CFolderDialog::CFolderDialog(LPCSTR lpszTitle, LPCSTR lpszFolder, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_strTitle(lpszTitle), m_strFolder(lpszFolder)
{
}

// m_strFolder is both the start folder and the result. Cancelling Qt's dialog leaves it untouched.
INT_PTR CFolderDialog::DoModal()
{
    INT_PTR r = IDCANCEL;
    if (Answer()) {
        r = Answer()(this);
    } else {
        // QString's std::string conversions are UTF-8, so OsPath and SysPath do the crossing from
        // and to the system path here, not ToQ and FromQ.
        const QString start = QString::fromStdString(mx::OsPath(m_strFolder.str()));
        const QString chosen = QFileDialog::getExistingDirectory(OwnerWidget(m_pParentWnd), ToQ(m_strTitle.GetString()),
                                                                 start, QFileDialog::ShowDirsOnly);
        if (!chosen.isEmpty()) {
            m_strFolder = mx::SysPath(chosen.toStdString());
            r = IDOK;
        }
    }
    // A chosen folder never ends in a separator (the root stays "/"); the
    // separators are normalised first, so no trail byte is taken for one.
    if (r == IDOK) {
        std::string path = mx::NormalizeSlashes(m_strFolder.str());
        // "/home/a//" ends as "/home/a"; the size test stops "/" from becoming empty.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        m_strFolder = path.c_str();
    }
    return r;
}

// ---- File dialog with a child template ----

namespace {

// findChild searches all levels, so the chooser is found whether it sits in the dialog itself or
// in the parent of stc32. Gives null when the window has no widget or holds no chooser.
QFileDialog* ChooserOf(HWND hDlg)
{
    QWidget* w = WidgetOf(hDlg);
    return w ? w->findChild<QFileDialog*>() : nullptr;
}

RECT ChildRect(HWND hDlg, HWND hChild)
{
    // The result is in the dialog's client coordinates, the ones SetWindowPos takes for a child,
    // so it can be shifted and passed straight back.
    RECT rc{};
    ::GetWindowRect(hChild, &rc);
    POINT tl{rc.left, rc.top}, br{rc.right, rc.bottom};
    ::ScreenToClient(hDlg, &tl);
    ::ScreenToClient(hDlg, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

}  // namespace

// CDialog::DoModal runs this object as the template's window; OnInitDialog puts the chooser in,
// and the chooser's signals fill m_chosen and end the dialog.
INT_PTR CFileDialog::RunWithTemplate()
{
    // A template already given in memory goes before the one named in m_ofn.
    if (!m_lpDialogTemplate)
        m_lpszTemplateName = m_ofn.lpTemplateName;
    m_strCurrent.Empty();
    // Set before the dialog starts, so that GetPathName already gives the live selection in
    // overrides called during set-up. It must be false again before DoModal completes the
    // extension.
    m_bRunning = true;
    INT_PTR r = CDialog::DoModal();
    m_bRunning = false;
    // The chooser belonged to the window that has now closed; OnOK must not find the old pointer.
    m_pChooser = nullptr;
    // The template can end with IDOK by a way that passes the chooser by, such as the base OnOK;
    // with no file taken that counts as a cancel.
    if (r == IDOK && m_chosen.empty())
        r = IDCANCEL;
    return r;
}

// Repeated reports of one path are dropped, so OnFileNameChange is called for real changes. The
// path is stored before the call because an override reads it through GetPathName.
void CFileDialog::NoteSelection(const CString& strPath)
{
    if (strPath == m_strCurrent)
        return;
    m_strCurrent = strPath;
    OnFileNameChange();
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND hStc = ::GetDlgItem(m_hWnd, 1119);
    QWidget* stc = hStc ? WidgetOf(hStc) : nullptr;
    // The chooser becomes a sibling of stc32, so the geometry of one can be given to the other
    // unchanged below.
    QWidget* host = stc ? stc->parentWidget() : WidgetOf(m_hWnd);
    // Without a host there is no chooser: m_pChooser stays null and OnOK takes the base class's
    // way.
    if (!host)
        return TRUE;

    auto* fd = new QFileDialog(host);
    // A QFileDialog is a window of its own by default; as a plain widget it is laid inside the
    // host.
    fd->setWindowFlags(Qt::Widget);
    // The platform's native dialog cannot be embedded as a child, so Qt's own widgets are needed.
    fd->setOption(QFileDialog::DontUseNativeDialog);
    fd->setSizeGripEnabled(false);
    fd->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    fd->setFileMode(!m_bOpenFileDialog                     ? QFileDialog::AnyFile
                    : (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                           : QFileDialog::ExistingFile);
    if (!(m_ofn.Flags & OFN_OVERWRITEPROMPT))
        fd->setOption(QFileDialog::DontConfirmOverwrite);
    const QString filter = QtFilter(m_strFilter);
    // Splitting an empty string gives a list of one empty filter, not an empty list.
    if (!filter.isEmpty())
        fd->setNameFilters(filter.split(QStringLiteral(";;")));
    // The directory goes first, since a bare name given to selectFile is looked up in the
    // directory shown.
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        fd->setDirectory(ToQ(m_ofn.lpstrInitialDir));
    if (m_szFile[0])
        fd->selectFile(ToQ(m_szFile));
    SetWindowText(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "打开" : "另存为"));

    // The template grows so that stc32 holds the chooser; what lies right of
    // or below it moves by the growth.
    RECT rcStc = hStc ? ChildRect(m_hWnd, hStc) : RECT{0, 0, 0, 0};
    // A chooser wanting 640 x 400 over an stc32 of 500 x 100 gives growth of 140 and 300; a larger
    // stc32 gives 0, never a shrink. Without stc32 the rectangle is empty at the origin, so the
    // growth is the chooser's whole size and the controls move clear of it.
    const QSize want = fd->sizeHint().expandedTo(QSize(480, 320));
    const int dx = std::max(0, want.width() - static_cast<int>(rcStc.right - rcStc.left));
    const int dy = std::max(0, want.height() - static_cast<int>(rcStc.bottom - rcStc.top));
    // rcStc keeps its old edges until the loop is done, as each control is judged by where it lay
    // in the template. SWP_NOZORDER leaves the sibling order alone, which GetWindow is walking.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hStc)
            continue;
        RECT rc = ChildRect(m_hWnd, h);
        const int mx = rc.left >= rcStc.right ? dx : 0;
        const int my = rc.top >= rcStc.bottom ? dy : 0;
        if (mx || my)
            ::SetWindowPos(h, nullptr, rc.left + mx, rc.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The outer size grows by the same amounts, so the frame and caption keep their share and the
    // client area gains exactly dx and dy.
    RECT rcWnd{};
    ::GetWindowRect(m_hWnd, &rcWnd);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rcWnd.right - rcWnd.left + dx, rcWnd.bottom - rcWnd.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    rcStc.right += dx;
    rcStc.bottom += dy;
    if (hStc) {
        ::SetWindowPos(hStc, nullptr, rcStc.left, rcStc.top, rcStc.right - rcStc.left, rcStc.bottom - rcStc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(hStc, SW_HIDE);
        // The hidden stc32 still holds its enlarged place, and the chooser takes it over.
        fd->setGeometry(WidgetOf(hStc)->geometry());
    } else
        fd->setGeometry(0, 0, want.width(), want.height());

    // Connected after the start directory and name are set, so that signals raised by those calls
    // do not reach the virtuals. With fd as context the connections end with the chooser.
    QObject::connect(fd, &QFileDialog::currentChanged, fd, [this](const QString& p) { NoteSelection(CString(FromQ(p))); });
    QObject::connect(fd, &QFileDialog::directoryEntered, fd, [this](const QString&) { OnFolderChange(); });
    // m_chosen is filled before EndDialog, since RunWithTemplate turns an IDOK without names into
    // a cancel.
    QObject::connect(fd, &QFileDialog::accepted, fd, [this, fd] {
        m_chosen.clear();
        for (const QString& f : fd->selectedFiles())
            m_chosen.emplace_back(FromQ(f));
        EndDialog(m_chosen.empty() ? IDCANCEL : IDOK);
    });
    QObject::connect(fd, &QFileDialog::rejected, fd, [this] { EndDialog(IDCANCEL); });
    fd->show();
    m_pChooser = fd;
    // Called last, when the chooser is shown and the controls have their final places, so an
    // override can rely on the layout.
    OnInitDone();
    return TRUE;
}

// Enter in the template's dialog goes to the chooser, which decides whether
// the typed name is a file to take.
void CFileDialog::OnOK()
{
    // accept is not public in QFileDialog, so it is called by name as a slot. If the chooser takes
    // the name, its accepted signal ends the dialog; if not, the dialog stays open.
    if (m_pChooser)
        QMetaObject::invokeMethod(static_cast<QFileDialog*>(m_pChooser), "accept");
    else
        CDialog::OnOK();
}

void mx::ui::test::FileDialogSelect(HWND hDlg, const char* lpszPath)
{
    if (QFileDialog* fd = ChooserOf(hDlg)) {
        const QString p = ToQ(lpszPath ? lpszPath : "");
        fd->selectFile(p);
        // Emitted here so that the notification does not depend on what selectFile itself reports;
        // a second report of the same path is dropped by NoteSelection.
        Q_EMIT fd->currentChanged(p);
    }
}

void mx::ui::test::FileDialogAccept(HWND hDlg)
{
    // Takes the same way as OnOK, so the chooser may still refuse the name. Without a chooser
    // nothing happens.
    if (QFileDialog* fd = ChooserOf(hDlg))
        QMetaObject::invokeMethod(fd, "accept");
}

HICON ShellFileIcon(LPCSTR lpszPath, int nSize)
{
    static QFileIconProvider* provider = new QFileIconProvider;  // outlives static destructors
    // Three steps down: the icon for this path, the generic file icon, then a drawn one when
    // neither yields an image.
    QIcon icon = provider->icon(QFileInfo(ToQ(lpszPath ? lpszPath : "")));
    if (icon.isNull())
        icon = provider->icon(QFileIconProvider::File);
    QImage img = icon.pixmap(nSize, nSize).toImage();
    if (img.isNull()) {
        // No icon theme (a bare machine): a plain sheet of paper.
        img = QImage(nSize, nSize, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        // For 32 pixels this is x 6, y 1, width 19, height 29. The one-pixel outline reaches row
        // 30, so the top and bottom rows stay clear.
        p.drawRect(nSize / 5, 1, nSize * 3 / 5, nSize - 3);
    }
    return reinterpret_cast<HICON>(CreateBitmapFromImage(img.convertToFormat(QImage::Format_ARGB32)));
}

// An icon from ShellFileIcon is a bitmap handle under another type, so it is freed as a GDI
// object.
BOOL DestroyIcon(HICON hIcon) { return hIcon ? DeleteObject(reinterpret_cast<HGDIOBJ>(hIcon)) : FALSE; }

CString CFileDialog::GetFileName() const
{
    CString p = GetPathName();
    size_t k = mx::ReverseFindChar(p.str(), '/');
    size_t b = mx::ReverseFindChar(p.str(), '\\');
    // The later of the two separators counts: "/a/b\c.txt" has '/' at 2 and '\' at 4, giving
    // "c.txt". With neither, the whole path is the name.
    if (k == std::string::npos || (b != std::string::npos && b > k))
        k = b;
    return k == std::string::npos ? p : CString(p.str().substr(k + 1));
}

// Looks in the file name alone, so the dot in "/v1.2/readme" is not taken for an extension. The
// last dot counts: "a.tar.gz" gives "gz", and GetFileTitle gives "a.tar".
CString CFileDialog::GetFileExt() const
{
    CString n = GetFileName();
    size_t k = mx::ReverseFindChar(n.str(), '.');
    return k == std::string::npos ? CString() : CString(n.str().substr(k + 1));
}

CString CFileDialog::GetFileTitle() const
{
    CString n = GetFileName();
    size_t k = mx::ReverseFindChar(n.str(), '.');
    return k == std::string::npos ? n : CString(n.str().substr(0, k));
}

CString CFileDialog::GetFolderPath() const
{
    CString p = GetPathName();
    CString n = GetFileName();
    // The extra 1 is the separator: "/a/b.txt" has 8 bytes and its name 5, so 2 remain, "/a". A
    // bare name has no separator to take off and gives an empty folder.
    return CString(p.str().substr(0, p.GetLength() - n.GetLength() - (p.GetLength() > n.GetLength() ? 1 : 0)));
}

// ---- Colour and font ----

CColorDialog::CColorDialog(COLORREF init, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = init;
    // The flag is set for a colour other than 0; DoModal starts from rgbResult whether it is set
    // or not.
    m_cc.Flags = flags | (init ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal()
{
    if (Answer())
        return Answer()(this);
    // The sixteen custom colours travel through Qt's own table and back.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, ToQColor(m_cc.lpCustColors[i]));
    QColor c = QColorDialog::getColor(ToQColor(m_cc.rgbResult), OwnerWidget(m_pParentWnd), ToQ("颜色"));
    RepaintUncoveredArea(QRect(), nullptr);
    // Read back before the cancel test, so the caller's table is updated either way. lpCustColors
    // must point at sixteen entries.
    if (m_cc.lpCustColors)
        for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
            m_cc.lpCustColors[i] = FromQColor(QColorDialog::customColor(i));
    // Qt reports a cancel as an invalid colour; rgbResult then keeps its old value.
    if (!c.isValid())
        return IDCANCEL;
    m_cc.rgbResult = FromQColor(c);
    return IDOK;
}

CFontDialog::CFontDialog(LPLOGFONT lf, DWORD flags, CDC*, CWnd* parent) : CCommonDialog(parent)
{
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.Flags = flags;
    // Points at this object's own copy, not the caller's lf, so the result is read from m_lf or
    // GetCurrentFont.
    m_cf.lpLogFont = &m_lf;
    if (lf)
        m_lf = *lf;
    else {
        // A negative height is the character height in pixels, without internal leading; at 96 dpi
        // 12 pixels come to 9 points.
        m_lf.lfHeight = -12;
        m_lf.lfWeight = FW_NORMAL;
        m_lf.lfCharSet = GB2312_CHARSET;
        std::strcpy(m_lf.lfFaceName, "宋体");
    }
    // 720 is 72 points to the inch times ten, as the size is in tenths: 12 * 720 / 96 = 90. The
    // sign of lfHeight plays no part in the size.
    m_cf.iPointSize = static_cast<INT>(std::lround(std::abs(m_lf.lfHeight) * 720.0 / ScreenDpi()));
}

INT_PTR CFontDialog::DoModal()
{
    if (!Answer()) {
        bool ok = false;
        QFont initial = FontFromLog(m_lf, 1.0);
        QFont f = QFontDialog::getFont(&ok, initial, OwnerWidget(m_pParentWnd), ToQ("字体"));
        RepaintUncoveredArea(QRect(), nullptr);
        if (!ok)
            return IDCANCEL;
        // Cut to LF_FACESIZE - 1 bytes, so that the copy below, terminator included, fits the
        // field.
        std::string face = mx::CutBytes(FromQ(f.family()), LF_FACESIZE - 1);
        std::memcpy(m_lf.lfFaceName, face.c_str(), face.size() + 1);
        // A font set in pixels has a point size of -1, so its size is worked out from the pixels.
        // 12 points at 96 dpi give a height of -16 and an iPointSize of 120.
        double pt = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / ScreenDpi();
        m_lf.lfHeight = -static_cast<LONG>(std::lround(pt * ScreenDpi() / 72.0));
        m_lf.lfWeight = f.weight();
        m_lf.lfItalic = f.italic();
        m_lf.lfUnderline = f.underline();
        m_lf.lfStrikeOut = f.strikeOut();
        m_cf.iPointSize = static_cast<INT>(std::lround(pt * 10));
        return IDOK;
    }
    INT_PTR r = Answer()(this);
    // An answerer sets the font in m_lf; the size is derived again so that GetSize agrees with it,
    // replacing any iPointSize the answerer wrote.
    m_cf.iPointSize = static_cast<INT>(std::lround(std::abs(m_lf.lfHeight) * 720.0 / ScreenDpi()));
    return r;
}

// ---- Print and page set-up ----

CPrintDialog::CPrintDialog(BOOL setupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = flags | (setupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
    m_pd.nMinPage = m_pd.nFromPage = 1;
    // The largest WORD, so the range is open in practice until the caller narrows it.
    m_pd.nMaxPage = m_pd.nToPage = 0xFFFF;
    DefaultDevMode(&m_devMode);
}

// Shows nothing and does not ask the answerer.
BOOL CPrintDialog::GetDefaults()
{
    DefaultDevMode(&m_devMode);
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    CDC dc;
    if (!dc.CreateDC(nullptr, m_devMode.dmDeviceName, m_strOutputFile.IsEmpty() ? nullptr : m_strOutputFile.GetString(),
                     &m_devMode))
        return nullptr;
    // Detach takes the handle from the local CDC, whose destructor would delete it. Each call
    // makes a new DC and replaces m_pd.hDC, so after PD_RETURNDC has made one, read it with
    // GetPrinterDC.
    m_pd.hDC = dc.Detach();
    return m_pd.hDC;
}

INT_PTR CPrintDialog::DoModal()
{
    INT_PTR r = IDCANCEL;
    if (Answer())
        r = Answer()(this);
    else {
        std::string name = m_devMode.dmDeviceName;
        // A name Qt does not know as an installed printer is treated as the virtual PDF printer
        // too, so the dialog opens even where no such printer exists.
        bool virtualPdf = mx::CompareNoCase(name, VirtualPrinterName()) == 0 || QPrinterInfo::printerInfo(ToQ(name)).isNull();
        QPrinter printer(virtualPdf ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(ToQ(name)), QPrinter::HighResolution);
        if (virtualPdf)
            printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(PageSizeOf(&m_devMode));
        if (m_devMode.dmFields & DM_ORIENTATION)
            printer.setPageOrientation(m_devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait);
        printer.setCopyCount(m_pd.nCopies);
        // "Print to File" offers the virtual printer's next file: the file
        // the dialog shows, offered or typed, is where the job goes.
        const QString offered = ToQ(NextVirtualPdfName(nullptr));
        printer.setOutputFileName(offered);
        // Setting a file name can switch QPrinter to PDF, as a ".pdf" ending does, so a real
        // printer is put back to native output after it, not before.
        if (!virtualPdf)
            printer.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dlg(&printer, OwnerWidget(m_pParentWnd));
        DropFileNameCompleters(&dlg);
        if (m_pd.Flags & PD_NOPAGENUMS)
            dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dlg.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
        const int answer = dlg.exec();
        RepaintUncoveredArea(dlg.frameGeometry(), &dlg);
        if (answer != QDialog::Accepted)
            return IDCANCEL;
        // Cleared once the dialog is accepted, so a file from an earlier run does not stay on a
        // job meant for a printer. A cancel returns above this and keeps the old settings.
        m_strOutputFile.Empty();
        m_pd.Flags &= ~PD_PRINTTOFILE;
        // The output format tells what was picked: native means the named printer, anything else
        // the virtual one with the file shown in the dialog.
        if (printer.outputFormat() == QPrinter::NativeFormat)
            std::strncpy(m_devMode.dmDeviceName, mx::CutBytes(FromQ(printer.printerName()), CCHDEVICENAME - 1).c_str(), CCHDEVICENAME - 1);
        else {
            std::strncpy(m_devMode.dmDeviceName, mx::CutBytes(VirtualPrinterName(), CCHDEVICENAME - 1).c_str(), CCHDEVICENAME - 1);
            if (!printer.outputFileName().isEmpty()) {
                m_strOutputFile = FromQ(printer.outputFileName()).c_str();
                m_pd.Flags |= PD_PRINTTOFILE;
            }
        }
        // dmFields tells a reader of the DEVMODE which members count, so the three set below are
        // marked here.
        m_devMode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
        m_devMode.dmCopies = static_cast<short>(printer.copyCount());
        m_devMode.dmPaperSize = PaperCodeOf(printer.pageLayout().pageSize());
        m_devMode.dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        // The count is kept twice: GetCopies reads this one, while the one in m_devMode goes to
        // the DC.
        m_pd.nCopies = static_cast<WORD>(printer.copyCount());
        if (printer.printRange() == QPrinter::PageRange) {
            // PrintRange and PrintAll go by this flag, and the two page numbers have meaning with
            // it.
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = static_cast<WORD>(printer.fromPage());
            m_pd.nToPage = static_cast<WORD>(printer.toPage());
        }
        r = IDOK;
    }
    // Comes last because CreatePrinterDC reads the device, the settings and the output file
    // decided above; it serves an answerer's IDOK as well.
    if (r == IDOK && (m_pd.Flags & PD_RETURNDC))
        CreatePrinterDC();
    return r;
}

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = flags;
    DefaultDevMode(&m_devMode);
    bool mm = flags & PSD_INHUNDREDTHSOFMILLIMETERS;
    // A4 in either unit: 210 x 297 mm, or 8.268 x 11.693 inches. The margins below are 20 mm, or
    // 0.787 inch. The values are bound to the unit flag, so changing the flag later means
    // converting them too.
    m_psd.ptPaperSize = mm ? POINT{21000, 29700} : POINT{8268, 11693};
    LONG m = mm ? 2000 : 787;
    m_psd.rtMargin = {m, m, m, m};
}

void CPageSetupDialog::GetMargins(LPRECT m, LPRECT mn) const
{
    // Either pointer may be null when the caller wants one of the two.
    if (m)
        *m = m_psd.rtMargin;
    if (mn)
        *mn = m_psd.rtMinMargin;
}

INT_PTR CPageSetupDialog::DoModal()
{
    if (Answer())
        return Answer()(this);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(PageSizeOf(&m_devMode));
    bool mm = m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS;
    // Divide by k for millimetres, multiply to come back: 2000 / 100 is 20 mm, and 787 / 39.37 is
    // about 19.99 mm.
    double k = mm ? 100.0 : 1000.0 / 25.4;  // units per millimetre
    printer.setPageMargins(QMarginsF(m_psd.rtMargin.left / k, m_psd.rtMargin.top / k, m_psd.rtMargin.right / k, m_psd.rtMargin.bottom / k),
                           QPageLayout::Millimeter);
    QPageSetupDialog dlg(&printer, OwnerWidget(m_pParentWnd));
    const int answer = dlg.exec();
    RepaintUncoveredArea(dlg.frameGeometry(), &dlg);
    if (answer != QDialog::Accepted)
        return IDCANCEL;
    QPageLayout l = printer.pageLayout();
    // fullRect follows the orientation, so landscape A4 gives 297 x 210 and ptPaperSize becomes
    // 29700 x 21000.
    QSizeF s = l.fullRect(QPageLayout::Millimeter).size();
    // Rounded, not cut: 210 mm * 39.37 is 8267.7 and must come back as 8268, the value the
    // constructor uses.
    m_psd.ptPaperSize = {static_cast<LONG>(std::lround(s.width() * k)), static_cast<LONG>(std::lround(s.height() * k))};
    QMarginsF mg = l.margins(QPageLayout::Millimeter);
    m_psd.rtMargin = {static_cast<LONG>(std::lround(mg.left() * k)), static_cast<LONG>(std::lround(mg.top() * k)),
                      static_cast<LONG>(std::lround(mg.right() * k)), static_cast<LONG>(std::lround(mg.bottom() * k))};
    m_devMode.dmPaperSize = PaperCodeOf(l.pageSize());
    m_devMode.dmOrientation = l.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return IDOK;
}
