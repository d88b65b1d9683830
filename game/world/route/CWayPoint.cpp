/*
 * Builds a way point from its path object and keeps its links. The constructor passes the object's
 * text through ReadProperties to ReadPropertyWords, which splits it and lets each keyword set one
 * public field; what the text does not name keeps its default. AddNeighbour notes a link in one
 * direction, so a two-way link takes a call on each of the two nodes.
 */
#include "game/world/route/CWayPoint.h"

#include <algorithm>
#include <cstddef>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// The words of talk_direction, in the order of their CDirection values.
constexpr const char* kDirectionWords[] = {"up",       "down",       "left",    "right",
                                           "right_up", "right_down", "left_up", "left_down"};

} // namespace

CWayPoint::CWayPoint(float atX, float atY, int number, Ruba::CDrawableObject* pathObject)
    : x(atX), y(atY), id(number) {
    ReadProperties(pathObject);
}

void CWayPoint::ReadProperties(Ruba::CDrawableObject* pathObject) {
    if (!pathObject || pathObject->propertyText.empty())
        return;
    // Moving the text out leaves the object's string in an unspecified state; the clear below
    // makes it surely empty, so a second call with the same object returns early and changes
    // nothing.
    const std::string text = std::move(pathObject->propertyText);
    pathObject->propertyText.clear();
    ReadPropertyWords(text);
}

void CWayPoint::ReadPropertyWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    // Each keyword takes at most the one word after it, so one pass in order reads them all.
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "talk_direction") {
            if (i + 1 < words.size()) {
                // Stepping i uses the value up, so it is not read again as a keyword: in
                // "talk_direction minimal_noise" the second word matches no direction and
                // minimalNoise stays as it was.
                const std::string& value = words[++i];
                // The index of the match is the direction's value: "left" stands at 2 and becomes
                // the CDirection of value 2. An unknown word matches nothing and facing keeps what
                // it had.
                for (int d = 0; d < 8; ++d)
                    if (value == kDirectionWords[d])
                        facing = static_cast<CDirection>(d);
            }
        } else if (word == "minimal_noise") {
            minimalNoise = true;
        } else if (word == "walk_anim") {
            if (i + 1 < words.size()) {
                const std::string& value = words[++i];
                // The name becomes part of the walkers' frame folders.
                if (IsPlainFileName(value))
                    walkAnimation = value;
            }
        }
    }
}

void CWayPoint::AddNeighbour(CWayPoint* node) {
    if (node && std::find(neighbours_.begin(), neighbours_.end(), node) == neighbours_.end())
        neighbours_.push_back(node);
}

void CWayPoint::DrawDebug(Ruba::Graphics& graphics) const {
    graphics.SetDrawMode(0);
    graphics.SetColor(blocked ? Color(255, 0, 0) : Color(0, 255, 0));
    const int sx = TruncateToInt(x * gSceneScaleX + gSceneShiftX);
    const int sy = TruncateToInt(y * gSceneScaleY + gSceneShiftY);
    graphics.FillRect(sx - 5, sy - 5, 10, 10);
    for (const CWayPoint* neighbour : neighbours_) {
        // The four-way direction of the link; a zero-length link reads as horizontal.
        const CDirection direction =
            GetDirectionFromVector(CVector2(neighbour->x - x, neighbour->y - y).Normalized(), false);
        const bool horizontal = direction == kDirLeft || direction == kDirRight;
        graphics.SetColor(horizontal ? Color(255, 0, 0) : Color(0, 255, 0));
        graphics.DrawLine(sx, sy, TruncateToInt(neighbour->x * gSceneScaleX + gSceneShiftX),
                          TruncateToInt(neighbour->y * gSceneScaleY + gSceneShiftY));
    }
}
