/*
 * Holds the out-of-line virtual destructor of the abstract window interface.
 */
#include "engine/window/ZWindow.h"

ZWindow::~ZWindow() = default;
