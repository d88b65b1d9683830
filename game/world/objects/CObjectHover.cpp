/*
 * Loads the hover image from the folder of the object's own image and steps its alpha up or down
 * within 0 to 255.
 */
#include "game/world/objects/CObjectHover.h"

#include "framework/util/PathUtils.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"

void CObjectHover::LoadImage() {
    // The path is read only here, so a changed object image needs another call.
    image_ = CImageSource::Get().GetImage(ExtractFolderPath(imagePath_, true) + baseName_ + "_over", false,
                                          false, false);
}

void CObjectHover::Update(bool hovered, bool fading) {
    if (!hovered || fading)
        alpha_ -= step_;
    else
        alpha_ += step_;
    alpha_ = ClampToRange(alpha_, 0.0f, 255.0f);
}
