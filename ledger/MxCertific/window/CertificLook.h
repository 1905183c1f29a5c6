// The look the voucher module's windows share with the entry window: its
// colours, the caption of its messages and the tool-bar pictures it adds.
#pragma once

#include "MxWinGdi.h"

namespace mx::certific {

constexpr COLORREF kBackColour = 0xC0FFFF;       // light yellow: the background brush, digit lines off
constexpr COLORREF kDigitLineColour = 0x808080;  // digit lines on
constexpr COLORREF kPromptRed = 255;
inline constexpr char kCaption[] = "翎澈财务软件";

// The pictures of the entry window's buttons that the base module lacks.
void RegisterToolPictures();

}  // namespace mx::certific
