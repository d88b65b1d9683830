#pragma once
// What the widget tree itself asks of the drawing context while it walks the tree: saving and
// restoring the drawing state around each widget, moving the origin to the widget and
// narrowing the clip to it. Everything else a widget draws goes through `Graphics`, which
// the tree only passes through.

namespace Ruba {

class Graphics;

class TreeGraphics {
public:
    virtual ~TreeGraphics() = default;

    // Saves the whole drawing state (translation and clip included) on the context's stack.
    virtual void PushState() = 0;
    // Restores the last saved state; without a saved state nothing changes.
    virtual void PopState() = 0;
    // Adds (dx, dy) to the translation; the clip rectangle does not move.
    virtual void Translate(int dx, int dy) = 0;
    // Intersects the clip with the rectangle, given in translated coordinates.
    virtual void ClipRect(int x, int y, int width, int height) = 0;
};

// The tree-walk face of a drawing context. The drawing context derives from TreeGraphics and
// defines this next to itself (normally `return graphics;`).
TreeGraphics& GetTreeGraphics(Graphics& graphics);

} // namespace Ruba
