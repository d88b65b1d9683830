#pragma once
// Puts one scene object into a board's depth-sorted list, so that an object whose name holds
// "_sort" sorts with the persons and buildings instead of drawing in its layer. The object is
// drawn with its own alpha, hidden or not, and sorted by the y of its position.
#include "game/world/CDrawableDummy.h"

namespace Ruba {
class CDrawableObject;
}

class CSortedObject : public CDrawableDummy {
public:
    // Not owned.
    explicit CSortedObject(Ruba::CDrawableObject* object);
    ~CSortedObject() override;

    void Draw(Ruba::Graphics& graphics) override;
    float GetSortY() override;

    Ruba::CDrawableObject* GetObject() const { return object_; }

private:
    Ruba::CDrawableObject* object_;
};
