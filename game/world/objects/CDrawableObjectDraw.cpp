// The drawing of a scene object in its board's layers.
#include <cmath>
#include <cstdint>

#include "engine/graphic/ZGraphic.h"
#include "engine/video/ZVideo.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/math/DoubleRect.h"
#include "framework/math/Transform.h"
#include "framework/particles/MP_Emitter.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace Ruba {

namespace {

// Draws a scene object in its layer and tells whether its picture can have changed since an
// earlier draw. DrawFrame first turns away objects that are removed, delayed, hidden or in another
// layer, then works out transform, screen position and filtering, and hands over to one way of
// drawing: video, mesh, particles, scrolling texture or plain image. The camera's scale and shift
// are shared globals, applied only as far as the object follows them. AddDrawnState hashes the
// same values the plain image is drawn from, so a new influence on that picture has to be added
// there too. Alphas are multiplied as floats and limited to 0..255 at the end.
int AlphaOf(float value) {
    return TruncateToInt(ClampToRange(value, 0.0f, 255.0f));
}

float CameraScaleX(bool follows) {
    return follows ? gSceneScaleX : 1.0f;
}
float CameraScaleY(bool follows) {
    return follows ? gSceneScaleY : 1.0f;
}

} // namespace

IntRect CDrawableObject::CellRect(const CImageEntry& entry, int cellIndex) {
    // Column or row counts of zero or less are treated as 1, which avoids a division by zero. The
    // cell number is held within the grid. Cells run row by row: in a picture of 400 by 200 with 4
    // columns and 2 rows, cell 5 is column 1, row 1, so it starts 100 right and 100 down and
    // measures 100 by 100.
    const int columns = entry.columns > 0 ? entry.columns : 1;
    const int rows = entry.rows > 0 ? entry.rows : 1;
    if (columns == 1 && rows == 1)
        return entry.frameRect;
    const int last = FrameGridCells(rows, columns) - 1;
    const int index = cellIndex < 0 ? 0 : (cellIndex > last ? last : cellIndex);
    const int width = entry.frameRect.width / columns;
    const int height = entry.frameRect.height / rows;
    return IntRect(entry.frameRect.x + index % columns * width, entry.frameRect.y + index / columns * height,
                   width, height);
}

// The draw position on the screen: scaled and shifted with the camera as the object follows it.
CVector2 CDrawableObject::ScreenPosition(const CVector2& drawPosition) const {
    // Scaled first, then shifted, so the shift is in screen pixels: x 300 at scale 2 with a shift
    // of -100 lands at 500. Scale and shift are followed independently of each other.
    return CVector2(
        drawPosition.x * CameraScaleX(followsSceneScale) + (followsSceneShift ? gSceneShiftX : 0.0f),
        drawPosition.y * CameraScaleY(followsSceneScale) + (followsSceneShift ? gSceneShiftY : 0.0f));
}

// The order of the checks matters: a nested description and a removed object are settled before
// the delay, layer and hidden tests. The result tells the board whether to go on with what hangs
// on this object, so some branches answer true without having drawn anything.
bool CDrawableObject::DrawFrame(Graphics& graphics, int layer, CSceneBoard* board, float alphaFactor) {
    if (isNestedDescription)
        return true;
    if (removed_) {
        // The live particles of a removed emitter finish on screen.
        if (emitter_.Get() && layer == renderQueue_) {
            // The emitter is placed again on each draw, so its last particles still follow the
            // camera.
            emitter_.Place(ScreenPosition(GetDrawPosition(true)));
            emitter_.Get()->Render(alphaFactor * alpha_ / 255.0f);
        }
        return false;
    }
    if (startDelay_.IsRunning() || layer != renderQueue_ || hidden_)
        return false;
    // Nothing is drawn here, yet the answer is true, so the board still draws an emitter spawned
    // with this object as its key.
    if (deferredActionEmitter)
        return true;
    // Done before the draw mode is set, so the object's own mode is in force for its picture
    // whatever the board does with the graphics in this call.
    if (needPredrawPersons_)
        if (CSceneBoard* current = CurrentBoard())
            current->SignalObjectGroup(graphics, board);
    graphics.SetDrawMode(blendMode_);
    if (video_)
        return DrawVideo(graphics);

    const CVector2 scale = GetScale();
    const float angle = GetAngle();
    Transform transform;
    // Uses the same camera factors as ScreenPosition, so the size and the place of a picture zoom
    // together.
    transform.Scale(scale.x * CameraScaleX(followsSceneScale), scale.y * CameraScaleY(followsSceneScale));
    if (angle != 0.0f)
        transform.RotateDegrees(angle);
    CVector2 at = ScreenPosition(GetDrawPosition(true));

    // Still, unscaled objects are drawn pixel-exact; anything that moves by fractions keeps
    // them and is filtered.
    const bool cameraMoved = followsSceneScale && (gSceneScaleX != 1.0f || gSceneScaleY != 1.0f ||
                                                   gSceneShiftX != 0.0f || gSceneShiftY != 0.0f);
    const bool animated = animation_ && (animationSmooth_ || smoothPlacement_) && !animation_->IsStill();
    // Absolute values, because a picture mirrored with scale -1 still maps pixel to pixel and can
    // stay sharp. An object with an animation is left out here; the line above decides for it.
    const bool transformed = !animation_ && (smoothPlacement_ || angle != 0.0f ||
                                             std::fabs(scale.x) != 1.0f || std::fabs(scale.y) != 1.0f);
    const bool smooth = cameraMoved || animated || transformed;
    // Without filtering a fractional position would make the picture uneven, so it is cut to whole
    // pixels: 100.7 becomes 100.
    if (!smooth)
        at = CVector2(static_cast<float>(TruncateToInt(at.x)), static_cast<float>(TruncateToInt(at.y)));
    graphics.SetLinearFilter(smooth);

    // The order is a priority: a mesh wins over an emitter, an emitter over a scroll offset, and
    // the plain image is what remains.
    if (animation_ && animation_->HasMesh()) {
        DrawMesh(graphics, alphaFactor);
    } else if (MP_Emitter* emitter = emitter_.Get()) {
        emitter_.Place(at);
        // The emitter takes a single factor, so the horizontal camera scale stands for both axes.
        if (emitter_.FollowsSceneScale())
            emitter->SetScale(gSceneScaleX);
        const float animationAlpha = animation_ ? animation_->GetAlpha() : 1.0f;
        // Rendering wants a share of 1, while alpha_ runs to 255: a board factor of 0.5 with alpha
        // 51 and no animation gives 0.1.
        emitter->Render(alphaFactor * alpha_ * animationAlpha / 255.0f);
        graphics.SetLinearFilter(true);
    } else if (scrollOffset_.x != 0.0f || scrollOffset_.y != 0.0f) {
        DrawScrolling(graphics, at, alphaFactor);
    } else {
        DrawImage(graphics, transform, at, alphaFactor);
    }
    return true;
}

namespace {

// Hashes the address, not the pixels, so the result can be compared only within one run of the
// program. The value is widened to 64 bits before the shift, because shifting a 32-bit number by
// 32 is undefined; on a 32-bit platform the upper half is simply 0.
void AddPointer(CDigestHasher& hasher, const void* pointer) {
    const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
    hasher.AddU32(static_cast<uint32_t>(bits));
    hasher.AddU32(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

void AddVector(CDigestHasher& hasher, const CVector2& vector) {
    hasher.AddFloat(vector.x);
    hasher.AddFloat(vector.y);
}

} // namespace

// Values may already have been added when the answer turns out false, so the hash means something
// only if the result is true.
bool CDrawableObject::AddDrawnState(CDigestHasher& hasher) const {
    if (video_ || isNestedDescription || deferredActionEmitter || needPredrawPersons_)
        return false;
    // A removed object shows only the last particles of its emitter.
    hasher.AddBool(removed_);
    // With no emitter left a removed object shows nothing, and the flag just hashed describes it
    // completely.
    if (removed_)
        return emitter_.Get() == nullptr;
    // Wholly transparent, whatever moves in it shows nothing (an arrow waiting to fade in).
    const bool transparent = alpha_ == 0.0f && drawAlpha_ == 0 && highlight_.GetAlpha() == 0.0f &&
                             !(hover_.GetAlpha() > 0.0f) && !overlay_;
    // The flag itself goes into the hash, so that becoming visible or invisible counts as a change
    // even though the rest is skipped.
    hasher.AddBool(transparent);
    if (transparent)
        return true;
    if (emitter_.Get() || animation_ || scrollOffset_.x != 0.0f || scrollOffset_.y != 0.0f)
        return false;
    hasher.AddBool(hidden_);
    hasher.AddBool(startDelay_.IsRunning());
    const CImageEntry& entry = CurrentEntry();
    // Both addresses are needed: image_ is a member whose address stays the same when ChangeImage
    // gives it another picture, and then only the image pointer differs.
    AddPointer(hasher, &entry);
    AddPointer(hasher, entry.image);
    // Cut to a whole number as in DrawImage, so progress within one cell does not count as a
    // change.
    hasher.AddInt(TruncateToInt(playback_.GetCell()));
    hasher.AddInt(renderQueue_);
    hasher.AddInt(blendMode_);
    hasher.AddInt(red_);
    hasher.AddInt(green_);
    hasher.AddInt(blue_);
    hasher.AddFloat(alpha_);
    hasher.AddInt(drawAlpha_);
    hasher.AddFloat(highlight_.GetAlpha());
    hasher.AddFloat(hover_.GetAlpha());
    AddPointer(hasher, hover_.GetImage().image);
    AddPointer(hasher, highlight_.GetImage().image);
    hasher.AddBool(overlay_.has_value());
    if (overlay_) {
        AddPointer(hasher, overlay_->image.image);
        hasher.AddFloat(overlay_->alpha);
    }
    // Hashed after the camera has been applied, so a scroll or zoom of the scene counts as a
    // change for the objects that follow it.
    AddVector(hasher, ScreenPosition(GetDrawPosition(true)));
    AddVector(hasher, GetScale());
    hasher.AddFloat(GetAngle());
    hasher.AddBool(smoothPlacement_);
    return true;
}

// A video frame, stretched to the object's scale about its centre and turned by its angle;
// the board offset, the camera, the colour and the alpha do not apply.
bool CDrawableObject::DrawVideo(Graphics& graphics) {
    // The video shows its next due frame once more than 0.04 s of updates have passed.
    if (videoTimer_ > 0.04f) {
        // The timer starts at 10, so the first draw shows a frame without waiting.
        videoTimer_ = 0.0f;
        video_->showDueFrame();
        // Only a looped video starts again; otherwise a finished one is not rewound.
        if (video_->isFinished() && playback_.AreFramesLooped())
            video_->rewind();
    }
    graphics.SetLinearFilter(false);
    // Replaces the object's blend mode, which DrawFrame has already set.
    graphics.SetDrawMode(0);
    ZGraphic* surface = video_->surface();
    if (!video_->hasFrame() || !surface)
        return true;
    graphics.PrepareDraw();
    const CVector2 scale = GetScale();
    const float width = video_->getFrameWidth();
    const float height = video_->getFrameHeight();
    // Half the scaled size is taken off the centre: a width of 200 at scale 1.5 around 400 runs
    // from 250 to 550.
    const float left = centre_.x - width * scale.x / 2.0f;
    const float top = centre_.y - height * scale.y / 2.0f;
    surface->stretchAlphaRect(0.0f, 0.0f, width, height, left, top, left + width * scale.x,
                              top + height * scale.y, 1.0f, GetAngle(), false, false, 0.0f, 0.0f);
    return true;
}

// A mesh animation draws the image as its textured triangles, then the hover image and the
// additive highlight through the same mesh.
void CDrawableObject::DrawMesh(Graphics& graphics, float alphaFactor) {
    RubaImage* image = CurrentEntry().image;
    if (!image)
        return;
    image->SetWrapMode(1);
    const auto& vertices = animation_->GetVertices();
    const int triangles = animation_->GetTriangleCount();
    const float animationAlpha = animation_->GetAlpha();
    // The draw call takes no colour, so it has to be written into the mesh before each of the
    // passes below. The animation's alpha is a share and alpha_ runs to 255: 0.5 and 255 give 127
    // after cutting.
    animation_->SetMeshColor(Color(255, 255, 255, AlphaOf(alphaFactor * animationAlpha * alpha_)));
    graphics.DrawTexturedTriangles(image, vertices.data(), triangles);
    if (hover_.GetAlpha() > 0.0f && hover_.GetImage().image) {
        hover_.GetImage().image->SetWrapMode(1);
        // Hover alpha and object alpha both run to 255, so one of the two has to be divided out:
        // 102 on an object at 127.5 gives 51.
        animation_->SetMeshColor(
            Color(255, 255, 255, AlphaOf(alphaFactor * hover_.GetAlpha() * alpha_ / 255.0f)));
        graphics.DrawTexturedTriangles(hover_.GetImage().image, vertices.data(), triangles);
    }
    if (highlight_.GetAlpha() != 0.0f && !highlight_.GetImage().image) {
        graphics.SetDrawMode(1);
        animation_->SetMeshColor(
            Color(255, 255, 255, AlphaOf(alphaFactor * alpha_ * highlight_.GetAlpha() / 255.0f)));
        graphics.DrawTexturedTriangles(image, vertices.data(), triangles);
        // Back to the normal mode, so that what is drawn next is not added to the screen as light.
        graphics.SetDrawMode(0);
    }
}

// The current cell through the transform, then the fading previous image, the hover image and
// the highlight on top.
void CDrawableObject::DrawImage(Graphics& graphics, Transform& transform, const CVector2& at,
                                float alphaFactor) {
    const CImageEntry& entry = CurrentEntry();
    const int cell = TruncateToInt(playback_.GetCell());
    const float animationAlpha = animation_ ? animation_->GetAlpha() : 1.0f;
    // The new picture gains what the old one loses: with the overlay at 204 the new one is drawn
    // at a share of 0.2, with the overlay at 0 it is drawn in full. Without an overlay the share
    // is 1.
    const float overlayShare =
        overlay_ ? ClampToRange((255.0f - overlay_->alpha) / 255.0f, 0.0f, 1.0f) : 1.0f;
    // Makes the colour and alpha set below apply to the images; it is switched off again at the
    // end so that later draws are not tinted.
    graphics.SetColorizeImages(true);
    graphics.SetColor(
        Color(red_, green_, blue_,
              AlphaOf(alphaFactor * animationAlpha * static_cast<float>(drawAlpha_) * overlayShare)));
    graphics.DrawImageTransformedPart(entry.image, transform, CellRect(entry, cell), at.x, at.y);

    if (overlay_ && overlay_->image.image) {
        graphics.SetColor(Color(red_, green_, blue_, AlphaOf(alphaFactor * overlay_->alpha)));
        // Uses the cell number of the current picture; CellRect holds it within the old picture's
        // own grid, which may have fewer cells.
        graphics.DrawImageTransformedPart(overlay_->image.image, transform, CellRect(overlay_->image, cell),
                                          at.x, at.y);
    }
    if (hover_.GetAlpha() > 0.0f && hover_.GetImage().image) {
        graphics.SetColor(Color(red_, green_, blue_,
                                AlphaOf(hover_.GetAlpha() * alphaFactor * animationAlpha * alpha_ / 255.0f)));
        graphics.DrawImageTransformedPart(hover_.GetImage().image, transform,
                                          CellRect(hover_.GetImage(), cell), at.x, at.y);
    }
    if (highlight_.GetAlpha() != 0.0f) {
        graphics.SetDrawMode(1);
        // White instead of the object's tint, so a coloured object is brightened evenly.
        graphics.SetColor(
            Color(255, 255, 255,
                  AlphaOf(alphaFactor * highlight_.GetAlpha() * static_cast<float>(drawAlpha_) / 255.0f)));
        // A highlight picture of its own is drawn whole, not by cells. Without one the current
        // cell is added over itself, so the highlight keeps the shape of the picture.
        if (highlight_.GetImage().image)
            graphics.DrawImageTransformedPart(highlight_.GetImage().image, transform,
                                              highlight_.GetImage().frameRect, at.x, at.y);
        else
            graphics.DrawImageTransformedPart(entry.image, transform, CellRect(entry, cell), at.x, at.y);
        graphics.SetDrawMode(0);
    }
    graphics.SetColorizeImages(false);
}

// A scrolling texture: the cell drawn in four pieces so that it shows shifted by the scroll
// offset and wrapped around, unturned, its top-left at the draw position minus half its size.
void CDrawableObject::DrawScrolling(Graphics& graphics, const CVector2& at, float alphaFactor) {
    const CImageEntry& entry = CurrentEntry();
    if (!entry.image)
        return;
    const IntRect part = CellRect(entry, TruncateToInt(playback_.GetCell()));
    const double w = part.width;
    const double h = part.height;
    const double sx = CameraScaleX(followsSceneScale);
    const double sy = CameraScaleY(followsSceneScale);
    // The scroll offset is a share of the cell, not a number of pixels. The four pieces cover the
    // cell exactly for offsets from 0 to 1; outside that range some would reach beyond it.
    const double du = static_cast<double>(scrollOffset_.x) * w;
    const double dv = static_cast<double>(scrollOffset_.y) * h;
    // Only the camera's scale enters the size here; the object's own scale and angle play no part
    // in a scrolling texture.
    const double left = at.x - w * sx / 2.0;
    const double top = at.y - h * sy / 2.0;
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(red_, green_, blue_, AlphaOf(alphaFactor * static_cast<float>(drawAlpha_))));
    graphics.SetLinearFilter(true);
    // Source pieces (within the cell) and where each lands within the drawn rectangle.
    const struct {
        // With a cell 100 wide and an offset of 0.25, du is 25: source columns 25 to 100 land at 0
        // to 75, and columns 0 to 25 fill the gap at 75 to 100. The rows are split the same way by
        // dv.
        double sx, sy, sw, sh, dx, dy;
    } pieces[4] = {{du, dv, w - du, h - dv, 0.0, 0.0},
                   {0.0, dv, du, h - dv, w - du, 0.0},
                   {du, 0.0, w - du, dv, 0.0, h - dv},
                   {0.0, 0.0, du, dv, w - du, h - dv}};
    for (const auto& piece : pieces) {
        // Scrolling along one axis leaves two of the pieces empty, and these are left out.
        if (piece.sw <= 0.0 || piece.sh <= 0.0)
            continue;
        // The target is multiplied by the camera's scale while the source stays in image pixels.
        // Floating-point rectangles keep the seams between the pieces closed at fractional
        // offsets, where whole pixels would make them jump.
        graphics.DrawImageRectF(
            entry.image, DoubleRect(left + piece.dx * sx, top + piece.dy * sy, piece.sw * sx, piece.sh * sy),
            DoubleRect(part.x + piece.sx, part.y + piece.sy, piece.sw, piece.sh));
    }
    graphics.SetColorizeImages(false);
}

} // namespace Ruba
