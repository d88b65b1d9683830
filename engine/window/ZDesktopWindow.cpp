/*
 * Answers questions about the desktop and its game window through the platform layer. The calls
 * that need a window test the handle first: with a null one the focus is reported as absent, and
 * minimizing or restoring does nothing.
 */
#include "engine/window/ZDesktopWindow.h"

#include "platform/window/Display.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

int ZDesktopWindow::getDesktopWidth() {
    return Platform::getSystemMetrics(Platform::kSmCxScreen);
}

int ZDesktopWindow::getDesktopHeight() {
    return Platform::getSystemMetrics(Platform::kSmCyScreen);
}

bool ZDesktopWindow::canFitWindow(int width, int height) {
    Platform::Rect outer{0, 0, width, height};
    // The frame pushes left and top below zero, so the outer size is a difference of edges.
    Platform::adjustWindowRect(outer, kWindowedStyle);
    return outer.right - outer.left <= getDesktopWidth() && outer.bottom - outer.top <= getDesktopHeight();
}

void ZDesktopWindow::terminate() {
    setQuitRequested(true);
    Platform::postQuitMessage(0);
}

bool ZDesktopWindow::hasFocus() {
    return mWindow != nullptr && Platform::getForegroundWindow() == mWindow;
}

void ZDesktopWindow::minimize() {
    if (mWindow != nullptr)
        Platform::showWindow(mWindow, Platform::kSwMinimize);
}

void ZDesktopWindow::restore() {
    if (mWindow != nullptr)
        Platform::showWindow(mWindow, Platform::kSwShowNormal);
}
