#pragma once
// The frames of one interaction action in each drawn direction; the left directions are the
// right ones mirrored. An action with one direction has its down frames in up and right too.
#include "game/world/persons/CFrameAnimation.h"

struct CDirectionalAnimation {
    CFrameAnimation up;
    CFrameAnimation down;
    CFrameAnimation right;
    CFrameAnimation rightUp;
    CFrameAnimation rightDown;
};
