#pragma once
// The objects that fade with the level result over the board under it (a level's medals): the
// result dialog gives its fade in its update (the owner's update turns it into their alpha, so
// that a run without frames reaches the same state), draws them over itself, and sets them back
// when it closes. The draw changes nothing. This default has none and does nothing.
namespace Ruba {
class Graphics;
}

class CFadingObjects {
public:
    virtual ~CFadingObjects() = default;

    virtual void SetFadingObjectsFade(float /*fade*/) {}
    virtual void DrawFadingObjects(Ruba::Graphics& /*graphics*/) {}
    virtual void ResetFadingObjects() {}
};
