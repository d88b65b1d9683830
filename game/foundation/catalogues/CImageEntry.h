#pragma once
// What the image lookup returns and the atlas catalogue stores: where an image's pixels come
// from, the frame rectangle inside the image, its frame grid and animation, and the image
// itself.
#include <string>

#include "framework/image/ImageAnimation.h"
#include "framework/math/IntRect.h"

namespace Ruba {
class RubaImage;
}

struct CImageEntry {
    std::string name; // catalogue name, or the loaded image's file name
    std::string path; // the file the pixels come from (the atlas image of a sequence)
    int w = 0;        // carried unchanged from the atlas catalogue
    int h = 0;
    IntRect frameRect;
    int rows = 1;
    int columns = 1;
    int shiftX = 0;
    int shiftY = 0;
    bool wholeImage = true; // cleared for an entry read from an atlas description
    ImageAnimation animation;
    Ruba::RubaImage* image = nullptr; // not owned
};
