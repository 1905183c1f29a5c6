// The skin of the payroll windows: named pictures, sizes, colours and fonts
// read from one skin folder ("skin.ini" and the PNG files it names), so that
// the look changes with the folder and never with the code. Every getter
// answers the caller's default for a key the skin lacks.
#pragma once

#include "CString.h"
#include "DC.h"
#include "MxWinGdi.h"

// The skin file: sections [Bitmap] (key=file name of a PNG beside it),
// [Size] (key=integer), [Color] (key=red,green,blue) and [Font]
// (key=face,height,weight). Keys match without ASCII case.
class MX_API CSkin
{
public:
    // The folder of a named skin under the resources folder
    // (resources/skins/<name>); the payroll skin is "payroll".
    static CString SkinFolder(LPCSTR lpszName = "payroll");
    // Makes the skin in lpszFolder current (NULL: the payroll skin); FALSE,
    // with no skin current, when the folder has no skin.ini. Until the first
    // call the payroll skin is loaded on first use.
    static BOOL Load(LPCSTR lpszFolder = nullptr);
    // The folder of the current skin ("" when none could be loaded).
    static CString GetFolder();

    // Loads a named picture into pBitmap (replacing what it held); FALSE when
    // the skin has no such picture or its file cannot be read.
    static BOOL GetBmp(LPCSTR lpszKey, CBitmap* pBitmap);
    // A named number, nDefault when the skin has none.
    static int GetSize(LPCSTR lpszKey, int nDefault = -1);
    // A named colour, crDefault when the skin has none.
    static COLORREF GetColor(LPCSTR lpszKey, COLORREF crDefault);
    // A font: the skin's face, height and weight for the key, else the given
    // ones. bFlag nonzero asks for the Chinese character set (GB2312_CHARSET)
    // in place of DEFAULT_CHARSET; bItalic and bUnderline as in LOGFONT.
    static LOGFONT GetFont(LPCSTR lpszKey, LPCSTR lpszFace, int nHeight, int nWeight, BYTE bFlag, BYTE bItalic = 0,
                           BYTE bUnderline = 0);
};

// The colour keys of the skinned controls, with their defaults.
namespace mx::skin {

struct CControlColors
{
    COLORREF crDialog;      // "DLG_BK_COLOR": dialog background
    COLORREF crDialogText;  // "DLG_TEXT_COLOR": texts on it
    COLORREF crFrame;       // "DLG_FRAME_COLOR": the frame drawn inside the border
    COLORREF crButton;      // "BUTTON_FACE_COLOR"
    COLORREF crButtonHot;   // "BUTTON_HOT_COLOR": the face under the mouse
    COLORREF crButtonText;  // "BUTTON_TEXT_COLOR"
    COLORREF crButtonLine;  // "BUTTON_LINE_COLOR": the button's outline
    COLORREF crEdit;        // "EDIT_BK_COLOR": edits, combo boxes, trees
    COLORREF crEditText;    // "EDIT_TEXT_COLOR"
};

// The colours of the current skin (read on each call).
MX_API CControlColors ControlColors();

}  // namespace mx::skin

// Shows every message box of the process in the current skin's control
// colours (bOn FALSE: the platform's own look again).
MX_API void SkinMessageBoxes(BOOL bOn = TRUE);
