// The shared custom-colours table and its file: 16 COLORREF values as 64
// little-endian bytes, read before each colour dialog and written after OK.
#include "CustomColors.h"

#include <cstring>

#include "CommonDialogs.h"
#include "MxFile.h"

namespace mxform {

namespace {
constexpr size_t kColors = 16;
constexpr size_t kFileBytes = kColors * 4;
}  // namespace

// One table for the whole process. It is handed out as a writable pointer because the colour
// dialog stores the user's custom colours straight into it.
COLORREF* CustomColors()
{
    static COLORREF table[kColors] = {
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
        RGB(255, 255, 255),
    };
    return table;
}

CString CustomColorsFile()
{
    char folder[MAX_PATH] = {};
    GetTempPath(sizeof folder, folder);
    CString path(folder);
    // Adds a separator only if the folder lacks one; an empty folder gives the bare file name.
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')
        path += "/";
    return path + "Colors.dat";
}

// The table is written only after every check has passed, so a missing, unreadable or wrongly
// sized file leaves the colours as they were.
void ReadCustomColors()
{
    CFile file;
    if (!file.Open(CustomColorsFile(), CFile::modeRead | CFile::typeBinary))
        return;
    // The spare byte lets the read itself reveal a longer file: 65 bytes read is not 64.
    unsigned char bytes[kFileBytes + 1];
    UINT got = 0;
    try {
        if (file.GetLength() != kFileBytes)
            return;
        got = file.Read(bytes, sizeof bytes);
    } catch (CFileException* e) {
        e->Delete();
        return;
    }
    if (got != kFileBytes)
        return;
    COLORREF* table = CustomColors();
    // Lowest byte first: FF 80 00 00 becomes 0x000080FF, which is RGB(255, 128, 0).
    for (size_t i = 0; i < kColors; ++i)
        table[i] = static_cast<COLORREF>(bytes[i * 4]) | static_cast<COLORREF>(bytes[i * 4 + 1]) << 8 |
                   static_cast<COLORREF>(bytes[i * 4 + 2]) << 16 | static_cast<COLORREF>(bytes[i * 4 + 3]) << 24;
}

void WriteCustomColors()
{
    std::string bytes(kFileBytes, '\0');
    const COLORREF* table = CustomColors();
    for (size_t i = 0; i < kColors; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<char>((table[i] >> (8 * b)) & 0xFF);
    mx::WriteFile(CustomColorsFile(), bytes);
}

BOOL ChooseSharedColor(CWnd* pParent, COLORREF& rColor)
{
    // Picks up colours saved since the last dialog, before the dialog gets the table. After
    // Cancel, rColor and the file stay untouched.
    ReadCustomColors();
    CColorDialog dlg(rColor, CC_FULLOPEN, pParent);
    dlg.m_cc.lpCustColors = CustomColors();
    if (dlg.DoModal() != IDOK)
        return FALSE;
    rColor = dlg.GetColor();
    WriteCustomColors();
    return TRUE;
}

}  // namespace mxform
