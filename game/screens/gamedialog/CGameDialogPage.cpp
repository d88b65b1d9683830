/*
 * Turns one page element of a dialog file into the page's settings and derives its timing from the
 * text it looks up. Read takes the attributes that are present and leaves the defaults otherwise;
 * the text's length goes through SetTimingForText, which sets how long the page stays and how long
 * typing takes. As the dialog runs, GetRevealShare turns typing progress into the share of text to
 * draw. The marker has to be read before the arrow, because it decides whether the arrow follows
 * the camera.
 */
#include "game/screens/gamedialog/CGameDialogPage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// Arrow positions and angles from files are held to these, so that the pixel positions and
// turns made from them stay in range.
constexpr float kPageFarthestPosition = 10000.0f;
constexpr float kLargestAngle = 3600.0f;

const CXmlAttribute* Find(const CXmlNode& element, const char* name) {
    return element.FindAttribute(name);
}

// An integer attribute read as a flag (non-zero is on); absent keeps the default.
bool ReadFlag(const CXmlNode& element, const char* name, bool fallback) {
    const CXmlAttribute* attribute = Find(element, name);
    // A value that is present but not a number reads as 0, so it switches the flag off instead of
    // keeping the default.
    return attribute == nullptr ? fallback : AtoI(attribute->value) != 0;
}

} // namespace

// These are defined here because the unique_ptr member needs the complete Ruba::CDrawableObject to
// delete it, and the header only declares that type.
CGameDialogPage::CGameDialogPage() = default;
CGameDialogPage::~CGameDialogPage() = default;
CGameDialogPage::CGameDialogPage(CGameDialogPage&&) noexcept = default;
CGameDialogPage& CGameDialogPage::operator=(CGameDialogPage&&) noexcept = default;

void CGameDialogPage::SetTimingForText(size_t characters) {
    // Texts are short; the cap only keeps the arithmetic of a huge one in range.
    const float length = static_cast<float>(std::min<size_t>(characters, 1000000));
    // 100 characters stay 15 s and type out in 2.5 s; 20 would give 3 s, so the 7 s floor applies,
    // with 0.5 s of typing.
    duration = std::max(kSecondsPerCharacter * length, kShortestDuration);
    revealTime = kRevealPerCharacter * length;
}

float CGameDialogPage::GetRevealShare() const {
    // An empty text has a reveal time of 0 and counts as fully shown, which also avoids dividing
    // by zero.
    if (revealTime <= 0.0f)
        return 1.0f;
    // Progress keeps growing after the typing is done, hence the cap.
    return std::min(revealProgress / revealTime, 1.0f);
}

void CGameDialogPage::Read(const CXmlNode& element, bool narrowScreen) {
    if (const CXmlAttribute* id = Find(element, "text")) {
        text = CTextSource::Get().GetGameText(AtoI(id->value));
        SetTimingForText(text.size());
    }
    skipByTime = ReadFlag(element, "skip_by_time", skipByTime);
    skipByClick = ReadFlag(element, "skip_by_click", skipByClick);
    personsUpdate = ReadFlag(element, "need_persons_update", personsUpdate);
    modal = ReadFlag(element, "modal", modal);
    letter = ReadFlag(element, "letter_phrase", letter);
    yesNoQuestion = ReadFlag(element, "need_yesno_buttons", yesNoQuestion);
    if (const CXmlAttribute* marker = Find(element, "special_marker"))
        specialMarker = marker->value;

    const CXmlAttribute* image = Find(element, "arrow_image");
    // Without an image there is no arrow, and its position, angle and animation are ignored.
    if (image == nullptr)
        return;
    arrow = std::make_unique<Ruba::CDrawableObject>(image->value, nullptr);
    arrow->SetAlpha(0.0f);
    if (specialMarker == "dont_scale_arrow") {
        // Fixed on the screen, whatever the camera does.
        arrow->followsSceneScale = false;
        arrow->followsSceneShift = false;
    }
    if (const CXmlAttribute* position = Find(element, "arrow_pos")) {
        std::vector<float> values;
        SplitToFloats(position->value, values);
        // Only an exact pair moves the arrow. On the narrow screen an x of 500 becomes 372.
        if (values.size() == 2)
            arrow->SetPosition(std::clamp(values[0], -kPageFarthestPosition, kPageFarthestPosition) -
                                   (narrowScreen ? 128.0f : 0.0f),
                               std::clamp(values[1], -kPageFarthestPosition, kPageFarthestPosition));
    }
    if (const CXmlAttribute* angle = Find(element, "arrow_angle"))
        arrow->SetAngle(std::clamp(AtoF(angle->value), -kLargestAngle, kLargestAngle));
    std::string animation = kDefaultArrowAnimation;
    // A path that leads outside the data folder is dropped and the default animation stays.
    if (const CXmlAttribute* file = Find(element, "anim_file"))
        if (IsInsideDataFolder(file->value))
            animation = file->value;
    arrow->AttachAnimation(animation, true, false);
}
