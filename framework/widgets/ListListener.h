#pragma once
// What a list box tells its owner. Every call carries the list's id. Empty unless overridden.

namespace Ruba {

class ListListener {
public:
    virtual ~ListListener() = default;

    // A mouse button went down while a line was under the pointer.
    virtual void OnListClick(int id, int line, int clickCount);
    // The list left the widget manager.
    virtual void OnListDetached(int id);
    // The line under the pointer changed (-1 for none).
    virtual void OnListHilite(int id, int oldLine, int newLine);
};

} // namespace Ruba
