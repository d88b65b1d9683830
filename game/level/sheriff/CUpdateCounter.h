#pragma once
// The count of the game's fixed updates that the widget manager keeps, one more per update
// whatever the board is doing: it runs on while a board loads or a dialog holds it. The level
// board answers it from the widget manager it is attached to.
class CUpdateCounter {
public:
    virtual ~CUpdateCounter() = default;

    // The updates counted so far (0 while the board is attached to no manager).
    virtual int GetUpdateCount() const = 0;
};
