// The current skin: its folder and the four sections of its skin.ini, read
// through the profile functions (bytes of the system code page, so a font
// face may be Chinese) and cached until another skin is loaded.
#include "Skin.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "MxCodePage.h"
#include "MxFile.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "UiMessageBoxLook.h"
#include "UiResource.h"

namespace {

// Answers named pictures, numbers, colours and fonts from the current skin's skin.ini, falling
// back to the caller's defaults. What is kept between calls is this state, the folder and whether
// one was looked for; each value is asked of the profile functions again. The getters reach the
// file through Value and CurrentIni, which tries the payroll skin once if Load has not run. One
// mutex guards the state and is not recursive, so no function here may call another that locks
// while holding it.
struct SkinState
{
    bool bTried = false;
    CString sFolder;  // "" when no skin is current
};

SkinState& S()
{
    static SkinState s;
    return s;
}

std::mutex& M()
{
    static std::mutex m;
    return m;
}

CString IniOf(const CString& folder)
{
    return mx::JoinPath(folder.str(), "skin.ini");
}

bool FileExists(const CString& path)
{
    const DWORD attr = GetFileAttributes(path);
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// The current skin's file, loading the payroll skin on first use.
CString CurrentIni()
{
    std::lock_guard<std::mutex> lock(M());
    if (!S().bTried) {
        // Set before the outcome is known, so a missing payroll skin is not looked for again on
        // every read; a later Load can still set one.
        S().bTried = true;
        const CString folder = CSkin::SkinFolder();
        S().sFolder = FileExists(IniOf(folder)) ? folder : CString();
    }
    return S().sFolder.IsEmpty() ? CString() : IniOf(S().sFolder);
}

// A value of the skin file, "" when the key is missing.
CString Value(LPCSTR lpszSection, LPCSTR lpszKey)
{
    const CString ini = CurrentIni();
    // A null key would make GetPrivateProfileString return the list of all keys in the section
    // instead of a value.
    if (ini.IsEmpty() || !lpszKey || !*lpszKey)
        return CString();
    char buf[512] = {};
    GetPrivateProfileString(lpszSection, lpszKey, "", buf, sizeof buf, ini);
    CString v(buf);
    v.Trim();
    return v;
}

// Splits "a,b,c" into at most n trimmed parts.
std::vector<CString> Split(const CString& text, size_t n)
{
    std::vector<CString> parts;
    int start = 0;
    // Text beyond the n-th part is dropped, and an empty text gives one empty part, so callers
    // check the count.
    while (parts.size() < n) {
        const int comma = text.Find(',', start);
        CString part = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
        part.Trim();
        parts.push_back(part);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return parts;
}

// A whole decimal integer (optional sign); false for anything else.
bool ParseInt(const CString& text, long* pValue)
{
    if (text.IsEmpty())
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Characters left after the number reject the text: "12" gives 12, "12px" fails.
    if (!end || *end)
        return false;
    *pValue = v;
    return true;
}

}  // namespace

CString CSkin::SkinFolder(LPCSTR lpszName)
{
    // The resources folder holds ui/ (pictures of the windows) beside skins/.
    const CString root = mx::FolderOf(mx::ui::ResourceFolder().str());
    return mx::JoinPath(mx::JoinPath(root.str(), "skins").str(), lpszName && *lpszName ? lpszName : "payroll");
}

BOOL CSkin::Load(LPCSTR lpszFolder)
{
    const CString folder = lpszFolder && *lpszFolder ? CString(lpszFolder) : SkinFolder();
    const bool ok = FileExists(IniOf(folder));
    std::lock_guard<std::mutex> lock(M());
    S().bTried = true;
    // A failed load also drops the skin that was current, so the getters then answer defaults.
    S().sFolder = ok ? folder : CString();
    return ok;
}

CString CSkin::GetFolder()
{
    // Called for its side effect, the first-use load. It takes and releases the mutex itself, so
    // it must come before the lock below.
    CurrentIni();
    std::lock_guard<std::mutex> lock(M());
    return S().sFolder;
}

BOOL CSkin::GetBmp(LPCSTR lpszKey, CBitmap* pBitmap)
{
    if (!pBitmap)
        return FALSE;
    const CString file = Value("Bitmap", lpszKey);
    // A picture lies beside skin.ini: a name that climbs out is no picture.
    const std::string& f = file.str();
    if (f.empty() || mx::FindText(f, "..") != std::string::npos || mx::FindChar(f, '/') != std::string::npos ||
        mx::FindChar(f, '\\') != std::string::npos)
        return FALSE;
    CBitmap loaded;
    if (!loaded.LoadFromFile(mx::JoinPath(GetFolder().str(), file.str())))
        return FALSE;
    // Reached once the new picture has loaded, so a failure leaves pBitmap with what it held.
    pBitmap->DeleteObject();
    pBitmap->Attach(loaded.Detach());
    return TRUE;
}

int CSkin::GetSize(LPCSTR lpszKey, int nDefault)
{
    long v = 0;
    return ParseInt(Value("Size", lpszKey), &v) ? static_cast<int>(v) : nDefault;
}

COLORREF CSkin::GetColor(LPCSTR lpszKey, COLORREF crDefault)
{
    // Asks for up to four parts so that a surplus one shows: "1,2,3,4" gives four and falls to the
    // default, where a limit of three would pass it as 1,2,3.
    const std::vector<CString> rgb = Split(Value("Color", lpszKey), 4);
    if (rgb.size() != 3)
        return crDefault;
    long c[3];
    for (int i = 0; i < 3; ++i)
        if (!ParseInt(rgb[i], &c[i]) || c[i] < 0 || c[i] > 255)
            return crDefault;
    return RGB(c[0], c[1], c[2]);
}

LOGFONT CSkin::GetFont(LPCSTR lpszKey, LPCSTR lpszFace, int nHeight, int nWeight, BYTE bFlag, BYTE bItalic,
                       BYTE bUnderline)
{
    CString face = lpszFace ? lpszFace : "";
    long height = nHeight, weight = nWeight;
    const std::vector<CString> parts = Split(Value("Font", lpszKey), 3);
    long v = 0;
    // Face, height and weight are taken together or not at all: "Arial,12" or a height of 0 keeps
    // all three of the caller's values.
    if (parts.size() == 3 && !parts[0].IsEmpty() && ParseInt(parts[1], &v) && v > 0) {
        long w = 0;
        if (ParseInt(parts[2], &w) && w >= 0 && w <= 1000) {
            face = parts[0];
            height = v;
            weight = w;
        }
    }
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfUnderline = bUnderline ? 1 : 0;
    lf.lfCharSet = bFlag ? GB2312_CHARSET : DEFAULT_CHARSET;
    // The limit leaves one byte of lfFaceName for the terminator, which the copy below includes.
    const std::string cut = face.str().substr(0, mx::CutLength(face.str(), LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, cut.c_str(), cut.size() + 1);
    return lf;
}

namespace mx::skin {

CControlColors ControlColors()
{
    // Each colour falls back by itself, so a skin may name just some of the keys.
    CControlColors c;
    c.crDialog = CSkin::GetColor("DLG_BK_COLOR", RGB(214, 228, 246));
    c.crDialogText = CSkin::GetColor("DLG_TEXT_COLOR", RGB(0, 0, 0));
    c.crFrame = CSkin::GetColor("DLG_FRAME_COLOR", RGB(66, 110, 170));
    c.crButton = CSkin::GetColor("BUTTON_FACE_COLOR", RGB(186, 210, 240));
    c.crButtonHot = CSkin::GetColor("BUTTON_HOT_COLOR", RGB(255, 226, 150));
    c.crButtonText = CSkin::GetColor("BUTTON_TEXT_COLOR", RGB(0, 0, 128));
    c.crButtonLine = CSkin::GetColor("BUTTON_LINE_COLOR", RGB(66, 110, 170));
    c.crEdit = CSkin::GetColor("EDIT_BK_COLOR", RGB(255, 255, 255));
    c.crEditText = CSkin::GetColor("EDIT_TEXT_COLOR", RGB(0, 0, 0));
    return c;
}

}  // namespace mx::skin

void SkinMessageBoxes(BOOL bOn)
{
    if (!bOn) {
        mx::ui::SetMessageBoxLook(nullptr);
        return;
    }
    // The colours are read at this moment. Load does not come back here, so call this again after
    // changing the skin.
    const mx::skin::CControlColors c = mx::skin::ControlColors();
    mx::ui::CMessageBoxLook look;
    look.crBack = c.crDialog;
    look.crText = c.crDialogText;
    look.crButton = c.crButton;
    look.crButtonText = c.crButtonText;
    look.crFrame = c.crFrame;
    mx::ui::SetMessageBoxLook(&look);
}
