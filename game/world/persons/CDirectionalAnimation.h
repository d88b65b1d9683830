#pragma once
// The frames of one action (a walk, an interaction) in each drawn direction; the left
// directions are the right ones mirrored. An interaction with one direction has its down frames
// in up and right too.
#include <string>

#include "game/foundation/geometry/CDirection.h"
#include "game/world/animation/CFrameAnimation.h"

struct CDirectionalAnimation {
    CFrameAnimation up;
    CFrameAnimation down;
    CFrameAnimation right;
    CFrameAnimation rightUp;
    CFrameAnimation rightDown;

    // A walk's frames, each direction from its folder under folder: walk_up/walk_up_...,
    // walk_right_up/walk_right_up_... and so on.
    void LoadWalk(const std::string& folder) {
        const auto load = [&](CFrameAnimation& frames, const char* direction) {
            const std::string name = std::string("walk_") + direction;
            frames.Load(folder + name + "/" + name + "_");
        };
        load(up, "up");
        load(rightUp, "right_up");
        load(rightDown, "right_down");
        load(right, "right");
        load(down, "down");
    }

    // The frames that face a direction; mirrored is set for a left direction, drawn as its right
    // one turned over, and left alone otherwise. Null for no direction.
    const CFrameAnimation* Facing(CDirection facing, bool& mirrored) const {
        switch (facing) {
        case kDirUp:
            return &up;
        case kDirDown:
            return &down;
        case kDirRight:
            return &right;
        case kDirRightUp:
            return &rightUp;
        case kDirRightDown:
            return &rightDown;
        case kDirLeft:
            mirrored = true;
            return &right;
        case kDirLeftUp:
            mirrored = true;
            return &rightUp;
        case kDirLeftDown:
            mirrored = true;
            return &rightDown;
        case kDirNone:
            break;
        }
        return nullptr;
    }
    CFrameAnimation* Facing(CDirection facing, bool& mirrored) {
        return const_cast<CFrameAnimation*>(
            static_cast<const CDirectionalAnimation&>(*this).Facing(facing, mirrored));
    }
};
