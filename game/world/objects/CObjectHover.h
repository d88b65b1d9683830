#pragma once
// The hover look of a scene object: the "_over" variant of its image, drawn on top with an
// alpha that rises while the board's pick finds the object and falls otherwise (and while the
// object fades), by a step per update. The object updates it once per update and draws with it.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CObjectHover {
public:
    // The object's image path and base name, which the object keeps current as its image
    // changes.
    CObjectHover(const std::string& imagePath, const std::string& baseName)
        : imagePath_(imagePath), baseName_(baseName) {}

    // The "_over" variant of the object's image; none when there is no such image.
    void LoadImage();
    const CImageEntry& GetImage() const { return image_; }
    // 0..255.
    float GetAlpha() const { return alpha_; }
    // Alpha per update it rises and falls by (10 by default).
    void SetStep(float step) { step_ = step; }

    // One fixed update; fading tells whether the object fades in or out.
    void Update(bool hovered, bool fading);

private:
    const std::string& imagePath_;
    const std::string& baseName_;
    CImageEntry image_;
    float alpha_ = 0.0f;
    float step_ = 10.0f;
};
