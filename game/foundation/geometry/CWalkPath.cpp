/*
 * Turns a list of corners into closely spaced points and finds a point by its fraction of the
 * route. AddPoint gathers the corners and RemoveNearDuplicates may thin them. Resample then fills
 * mPoints and mTotalLength from them. GetPointAt and DrawDebug read mPoints and not the corners,
 * so they have nothing to work on before Resample.
 */
#include "game/foundation/geometry/CWalkPath.h"

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"

namespace {

float SquaredDistance(const CWalkPath::Point& a, const CWalkPath::Point& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Routes are a few thousand pixels long; a segment is never split into more points than this.
constexpr int kMaxSegmentPoints = 1 << 20;

} // namespace

void CWalkPath::AddPoint(float x, float y, bool firstFlag, bool secondFlag) {
    mCorners.push_back(
        Point{x, y, static_cast<uint8_t>(firstFlag ? 1 : 0), static_cast<uint8_t>(secondFlag ? 1 : 0)});
}

void CWalkPath::MergeNearPoints() {
    for (;;) {
        size_t found = mCorners.size();
        for (size_t i = 0; i + 1 < mCorners.size(); ++i) {
            if (mCorners[i].firstFlag == mCorners[i + 1].firstFlag &&
                static_cast<double>(SquaredDistance(mCorners[i], mCorners[i + 1])) < 0.1) {
                found = i;
                break;
            }
        }
        if (found == mCorners.size())
            return;
        mCorners.erase(mCorners.begin() + static_cast<std::ptrdiff_t>(found));
        if (mCorners.size() <= 2)
            return;
    }
}

void CWalkPath::RemoveNearDuplicates() {
    if (mCorners.size() < 3)
        return;
    size_t i = 0;
    // The index stays put after a removal, so the corner that moved into the place is compared
    // with its next neighbour too.
    while (i + 1 < mCorners.size()) {
        if (SquaredDistance(mCorners[i], mCorners[i + 1]) < 1.0f)
            mCorners.erase(mCorners.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CWalkPath::Resample() {
    if (mCorners.empty())
        return;
    MergeNearPoints();
    // Room for every point at once: about one per pixel of the route.
    double route = 0.0;
    for (size_t d = 0; d + 1 < mCorners.size(); ++d)
        route += std::sqrt(static_cast<double>(SquaredDistance(mCorners[d], mCorners[d + 1])));
    if (route < static_cast<double>(kMaxSegmentPoints))
        mPoints.reserve(mPoints.size() + static_cast<size_t>(route) + 10 * mCorners.size() + 1);
    bool passable = true; // once false, false for the rest of the route
    bool ladder = false;  // decided per segment
    bool appended = false;
    for (size_t d = 0; d + 1 < mCorners.size(); ++d) {
        const Point& a = mCorners[d];
        const Point& b = mCorners[d + 1];
        const float vx = b.x - a.x;
        const float vy = b.y - a.y;
        const float sum = vx * vx + vy * vy;
        float length = std::sqrt(sum);
        const CVector2 n = CVector2(vx, vy).Normalized();
        mTotalLength += length;
        // A corner with firstFlag 0 marks its own segment and every later one; the last corner
        // starts no segment, so its flag has no effect here.
        if (a.firstFlag == 0)
            passable = false;
        ladder = a.secondFlag != 0 && b.secondFlag != 0;
        // Coinciding corners can survive the merge when their firstFlag differs. Counting the
        // segment as ten long adds nine copies of the corner, while mTotalLength has already taken
        // the true 0.
        if (length == 0.0f)
            length = 10.0f;
        // step = length / trunc(length): about one pixel; 0 / 0 for a segment shorter than one
        // pixel, which adds no points anyway.
        const int whole = TruncateToInt(length);
        const float step = whole > 0 ? length / static_cast<float>(whole) : 0.0f;
        // For a length of 5.5, whole is 5, step is 1.1 and count is 4, giving points at 0, 1.1,
        // 2.2 and 3.3. The end corner is left to the next segment or to the closing point below; a
        // segment shorter than 2 adds nothing.
        int count = TruncateToInt(length - 1.0f);
        if (count > kMaxSegmentPoints)
            count = kMaxSegmentPoints;
        for (int j = 0; j < count; ++j) {
            const float fj = static_cast<float>(j);
            const float ox = (n.x * step) * fj;
            const float oy = (step * n.y) * fj;
            mPoints.push_back(Point{a.x + ox, a.y + oy, static_cast<uint8_t>(passable ? 1 : 0),
                                    static_cast<uint8_t>(ladder ? 1 : 0)});
            appended = true;
        }
    }
    // The closing point takes the flags of the last segment, not those of the goal corner. If
    // every segment was too short to add points, the corners themselves become the points.
    if (appended) {
        const Point& last = mCorners.back();
        mPoints.push_back(Point{last.x, last.y, static_cast<uint8_t>(passable ? 1 : 0),
                                static_cast<uint8_t>(ladder ? 1 : 0)});
    } else {
        mPoints.insert(mPoints.end(), mCorners.begin(), mCorners.end());
    }
}

CVector2 CWalkPath::GetPointAt(float fraction, bool* firstFlag, bool* secondFlag) const {
    // An empty path returns before the flags are written, so the caller's variables keep their
    // values.
    if (mPoints.empty())
        return CVector2();
    size_t index = 0;
    if (fraction > 1.0f) {
        index = mPoints.size() - 1;
    } else if (fraction < 0.0f || !(fraction == fraction)) {
        index = 0;
    } else {
        // Rounds down to a point: with 101 points, a fraction of 0.5 gives index 50 and 1 gives
        // index 100.
        index = static_cast<size_t>(fraction * static_cast<float>(mPoints.size() - 1));
        if (index >= mPoints.size())
            index = mPoints.size() - 1;
    }
    const Point& point = mPoints[index];
    if (firstFlag)
        *firstFlag = point.firstFlag != 0;
    if (secondFlag)
        *secondFlag = point.secondFlag != 0;
    return CVector2(point.x, point.y);
}

void CWalkPath::DrawDebug(Ruba::Graphics& graphics) const {
    graphics.SetDrawMode(0);
    if (mPoints.size() < 2)
        return;
    for (size_t i = 1; i < mPoints.size(); ++i) {
        const Point& a = mPoints[i - 1];
        const Point& b = mPoints[i];
        // The vector points back from b to a, but opposite directions share a colour, so the line
        // looks the same either way. Coinciding points count as left.
        const CDirection direction =
            GetDirectionFromVector(CVector2(a.x - b.x, a.y - b.y).Normalized(), false);
        graphics.SetColor(GetDirectionDebugColor(direction));
        const int ax = TruncateToInt(a.x * gSceneScaleX + gSceneShiftX);
        const int ay = TruncateToInt(a.y * gSceneScaleY + gSceneShiftY);
        const int bx = TruncateToInt(b.x * gSceneScaleX + gSceneShiftX);
        const int by = TruncateToInt(b.y * gSceneScaleY + gSceneShiftY);
        graphics.DrawLine(ax, ay, bx, by);
        graphics.DrawLine(ax, ay - 1, bx, by - 1);
        graphics.DrawLine(ax, ay + 1, bx, by + 1);
    }
}
