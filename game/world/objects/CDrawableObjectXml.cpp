// Reading a scene object from its "Object" element.
#include "framework/particles/MP_Emitter.h"
#include "framework/util/Debug.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// Fills a scene object from the attributes of its XML element. Find gives a pointer to an
// attribute's text, or null when it is absent, and an absent attribute mostly leaves the object's
// present value alone. The order of reading matters: image and animation come first, because the
// emitter, the frame size and the mesh that the position code uses come from them. Placing the
// animation and setting up the frame sequence close the load.
const std::string* Find(const CXmlNode& element, const char* name) {
    const CXmlAttribute* attribute = element.FindAttribute(name);
    return attribute ? &attribute->value : nullptr;
}

// Two numbers; a missing one reads 0 like an empty number.
CVector2 ReadPair(const std::string& text) {
    std::vector<float> numbers;
    SplitToFloats(text, numbers);
    numbers.resize(2, 0.0f);
    return CVector2(numbers[0], numbers[1]);
}

} // namespace

void CDrawableObject::LoadFromXml(const CXmlNode& element) {
    const std::string* looped = Find(element, "animation_looped");
    if (looped)
        playback_.SetFramesLooped(AtoI(*looped) != 0);
    if (const std::string* image = Find(element, "image")) {
        LoadSource(*image, true);
        // Present only if the object has an emitter after loading its source. Without
        // animation_looped the emitter keeps the loop mode it has.
        if (MP_Emitter* emitter = emitter_.Get()) {
            emitter->Restart();
            if (looped)
                emitter->SetLoopMode(*looped == "0" ? 2 : 1);
        }
    }
    if (const std::string* value = Find(element, "id"))
        id = AtoI(*value);
    if (const std::string* value = Find(element, "linked_to_id"))
        SplitToInts(*value, linkedIds);

    const std::string* file = Find(element, "animation");
    if (file && !file->empty() && !IsInsideDataFolder(*file)) {
        // Loading writes a binary copy beside the file: a scene may not aim that elsewhere.
        DebugTrace("Game: animation \"%s\" lies outside the data folder and is refused, WARNING",
                   file->c_str());
        // A null file skips the block below, so the object still loads, just without this
        // animation.
        file = nullptr;
    }
    if (file && !file->empty()) {
        animation_ = std::make_unique<CAnimation>(*file, this);
        // Loops unless the attribute is exactly "0", so also when it is absent.
        animation_->SetLooped(!(looped && *looped == "0"));
        animation_->SetFollowsSceneScale(followsSceneScale);
        animationSmooth_ = !animation_->IsStill();
        if (const std::string* loopFrame = Find(element, "loop_frame"))
            animation_->SetLoopFrame(AtoI(*loopFrame));
        // Worked out here as well as in Update, so the drawn alpha is right before the first
        // update: 0.5 of 255 gives 127.
        drawAlpha_ = TruncateToInt(ClampToRange(animation_->GetAlpha() * alpha_, 0.0f, 255.0f));
    }
    // Added once per update, not per second: 0.01 shifts the texture by a whole width in about 100
    // updates.
    if (const std::string* value = Find(element, "scroll_x_speed"))
        scrollSpeed_.x = AtoF(*value);
    if (const std::string* value = Find(element, "scroll_y_speed"))
        scrollSpeed_.y = AtoF(*value);
    if (const std::string* value = Find(element, "command_2"))
        propertyText = *value;
    if (const std::string* value = Find(element, "blend_mode")) {
        if (*value == "normal")
            blendMode_ = 0;
        else if (*value == "additive")
            blendMode_ = 1;
    }
    if (const std::string* value = Find(element, "color")) {
        // Red, green, blue and alpha; a shorter list sets the channels it has and keeps the
        // others.
        std::vector<int> channels;
        SplitToInts(*value, channels);
        SetColor(channels.size() > 0 ? channels[0] : red_, channels.size() > 1 ? channels[1] : green_,
                 channels.size() > 2 ? channels[2] : blue_);
        if (channels.size() > 3)
            SetAlpha(static_cast<float>(channels[3]));
    }
    if (const std::string* value = Find(element, "colladable"))
        collidable_ = AtoI(*value) != 0;
    if (const std::string* value = Find(element, "collide_by_rect"))
        collideByRect = AtoI(*value) != 0;
    if (const std::string* value = Find(element, "center_pos")) {
        centre_ = ReadPair(*value);
        if (animation_)
            animation_->SetMeshOrigin(centre_.x, centre_.y);
        if (emitter_.Get())
            emitter_.Get()->SetPosition(ParticlePosition{centre_.x, centre_.y, 0.0f});
    } else if (const std::string* pos = Find(element, "pos")) {
        // pos names the top left corner and counts only when center_pos is absent. The halves are
        // whole numbers: a left edge of 100 and a width of 65 put the centre at 132.
        const CVector2 topLeft = ReadPair(*pos);
        centre_ = CVector2(topLeft.x + static_cast<float>(GetFrameWidth() / 2),
                           topLeft.y + static_cast<float>(GetFrameHeight() / 2));
    }
    // Both are set, or Update would start turning the object from the loaded angle towards the old
    // target.
    if (const std::string* value = Find(element, "angle"))
        angle_ = targetAngle_ = AtoF(*value);
    if (const std::string* value = Find(element, "render_queue"))
        renderQueue_ = AtoI(*value);
    // Needs both numbers: a single 2 reads as 2 across and 0 down.
    if (const std::string* value = Find(element, "scale"))
        scale_ = ReadPair(*value);

    // Comes after position, angle and scale have been read, so the animation is placed with the
    // loaded values.
    PlaceAnimation();
    SetupFrameSequence();
}

} // namespace Ruba
