#pragma once
// The eight drawing directions and "none". Only up, down, right, right_up and right_down have
// frames of their own; the left ones are drawn mirrored.
enum CDirection : int {
    kDirUp = 0,
    kDirDown = 1,
    kDirLeft = 2,
    kDirRight = 3,
    kDirRightUp = 4,
    kDirRightDown = 5,
    kDirLeftUp = 6,
    kDirLeftDown = 7,
    kDirNone = 8,
};
