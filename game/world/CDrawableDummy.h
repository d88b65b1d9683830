#pragma once
// Everything a board draws in depth order: the boards gather these objects into one list,
// sort it by each object's depth key (the y of its foot point, lower first) and draw them in
// that order, so nearer objects cover farther ones.
namespace Ruba {
class Graphics;
}

class CDrawableDummy {
public:
    CDrawableDummy() = default;
    virtual ~CDrawableDummy() = default;

    virtual void Draw(Ruba::Graphics& graphics) = 0;
    virtual float GetSortY() = 0;
};
