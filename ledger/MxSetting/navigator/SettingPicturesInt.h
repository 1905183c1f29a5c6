// The navigator's own pictures: the desktop background and one command image
// (two 64 x 64 frames, normal and lit) per command, drawn by code.
#pragma once

#include "MxWinTypes.h"

namespace mx::setting {

constexpr UINT kNavBackground = 11700;
constexpr int kNavImageSize = 64;
// The kinds of command picture.
enum class NavPicture { Chart,
                        Divide,
                        Exchange,
                        Opening,
                        Categories,
                        Settle,
                        Exit };
// The bitmap id of a picture.
UINT NavPictureId(NavPicture picture);
void RegisterNavigatorPictures();

}  // namespace mx::setting
