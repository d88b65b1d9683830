#pragma once
// Where the resource items lying on the level are, as the level's route measures point at the
// first of them. The level's stock answers it.
class CVector2;

class CLyingItems {
public:
    virtual ~CLyingItems() = default;

    // The position of the first spawned item's scene object; false when no item lies on the
    // level.
    virtual bool GetFirstItemPosition(CVector2& position) const = 0;
};
