#pragma once
// An image resource: the cached image once loaded, and how it is to be prepared: alpha from
// another picture or a grid of cells, cel grid and animation, filtering and wrapping, and the
// pixel operations applied when the picture is first loaded.
#include <string>

#include "framework/image/ImageAnimation.h"
#include "framework/image/SharedImageHandle.h"
#include "framework/math/Color.h"
#include "framework/resources/BaseRes.h"

namespace Ruba {

class ImageRes : public BaseRes {
public:
    ImageRes() : BaseRes(kImage) {}

    void ReleaseResource() override { image.Release(); }
    bool IsLoaded() const override { return image.Get() != nullptr; }

    SharedImageHandle image;
    std::u16string alphaImagePath;
    std::u16string alphaGridPath;
    std::u16string variant;
    bool useAlpha = true;
    bool purge = true;
    bool blend = true;
    int wrapMode = 0; // 0 none, 1 repeat, 2 mirror
    int rows = 1;
    int columns = 1;
    int frameTotal = 1;
    ImageAnimation animation;
    Color colorize{-1, -1, -1, -1}; // red -1: none
    int rotation = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    int hue = 0;
    std::u16string scaleXText;
    std::u16string scaleYText;
};

} // namespace Ruba
