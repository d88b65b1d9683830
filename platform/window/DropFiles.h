#pragma once
// Files dropped on a window that accepts them: the window receives kWmDropFiles with a drop
// handle in wParam, reads the files and the drop point through it, then finishes it.
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace Platform {

struct DropTag;
using DropHandle = DropTag*;

void dragAcceptFiles(WindowHandle window, bool accept);
bool acceptsDroppedFiles(WindowHandle window);
// The dropped paths in the order given; empty for an unknown or finished drop.
std::vector<std::u16string> dragQueryFiles(DropHandle drop);
// The drop point in the window's client pixels; true when it lies in the client area.
bool dragQueryPoint(DropHandle drop, Point& point);
void dragFinish(DropHandle drop);

} // namespace Platform
