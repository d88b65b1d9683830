// The OpenGL window's view, clip and 3D states, the end of each frame (pointer, bars, fade,
// swap, pacing) and the picture read back from the back buffer.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZMatrix.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZLight.h"
#include "engine/window/ZTouchTranslation.h"
#include "engine/window/ZWindowGL.h"
#include "engine/window/ZWindowMessages.h"
#include "platform/gl/Gl.h"
#include "platform/system/FileSystem.h"
#include "platform/window/Accelerator.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

using namespace Platform::GL;

// The viewport only maps coordinates and does not stop glClear or oversized shapes, so with
// correction on the scissor keeps drawing off the bars around the picture. mClipActive is not
// changed here; a caller that had a clip must set it again.
void ZWindowGL::restorePictureViewport() {
    glViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    if (mCorrectionOn) {
        glScissor(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Sets projection and model view for 2D drawing, with rotation and zoom about the middle of the
// area. An active clip is removed first, because glClear obeys the scissor and would otherwise
// clear only the clipped part.
void ZWindowGL::setWorldView(float x, float y, float angleDegrees, float zoom, bool clear) {
    if (mClipActive)
        setClipRect(false, 0, 0, 0, 0);
    const float viewWidth = static_cast<float>(mViewWidth);
    const float viewHeight = static_cast<float>(mViewHeight);
    // The two projections differ in the direction of y: downwards for a render target, upwards for
    // the screen. Depths from -100 to 100 stay visible.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (mTargetMode)
        glOrtho(0, viewWidth, viewHeight, 0, -100, 100);
    else
        glOrtho(0, viewWidth, 0, viewHeight, -100, 100);
    if (clear) {
        glClearColor(mClearColor[0], mClearColor[1], mClearColor[2], mClearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (mTargetMode) {
        // Drawing into a render target, y downwards.
        const float halfWidth = static_cast<float>(mGameWidth / 2);
        const float halfHeight = static_cast<float>(mGameHeight / 2);
        // A vertex meets these calls from the last to the first. Without movement, turn or zoom
        // the game height cancels out and only viewHeight is added: with a view 256 high and a
        // game 600 high, y -256 becomes 344, then 0, the top of the target. The pivot is the
        // middle of the game size, not of the target.
        glTranslatef(0, viewHeight - static_cast<float>(mGameHeight), 0);
        glTranslatef(x, y, 0);
        glTranslatef(halfWidth, halfHeight, 0);
        glRotatef(angleDegrees, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfWidth, -halfHeight, 0);
        glTranslatef(0, static_cast<float>(mGameHeight), 0);
    } else {
        const float halfWidth = static_cast<float>(mViewWidth / 2);
        const float halfHeight = static_cast<float>(mViewHeight / 2);
        // Read from the last call up: the middle moves to the origin, is scaled and turned, then
        // moves back with x and y added. In a view 800 wide at zoom 2, x 400 stays at 400 and x
        // 500 becomes (500 - 400) * 2 + 400 = 600.
        glTranslatef(x + halfWidth, y + halfHeight, 0);
        glRotatef(angleDegrees, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfWidth, -halfHeight, 0);
    }
}

// Applies the caller's matrix about the point (0, targetHeight) instead of GL's origin: vertices
// are lowered by h, multiplied, then raised again. A scale of 2 therefore leaves the corner at
// height h in place. In target mode the view height is added last, the same shift that
// setWorldView produces.
void ZWindowGL::setWorldMatrix(const ZMatrix& matrix) {
    const float h = ZGLDrawingState::shared().targetHeight;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (mTargetMode)
        glTranslatef(0, static_cast<float>(mViewHeight), 0);
    glTranslatef(0, h, 0);
    // Rows multiplied from the left read as OpenGL's columns: the layout carries over.
    glMultMatrixf(matrix.m);
    glTranslatef(0, -h, 0);
}

// Takes corners in view units with y counted down from the top, cut to the view and truncated to
// whole units. x1 must not exceed x2, nor y1 exceed y2, since glScissor rejects a negative size
// and keeps the old rectangle. Disabling without an active clip does nothing.
void ZWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
    if (enable) {
        const float viewWidth = static_cast<float>(mViewWidth);
        const float viewHeight = static_cast<float>(mViewHeight);
        const int left = static_cast<int>(std::min(std::max(x1, 0.0f), viewWidth));
        const int top = static_cast<int>(std::min(std::max(y1, 0.0f), viewHeight));
        const int right = static_cast<int>(std::min(std::max(x2, 0.0f), viewWidth));
        const int bottom = static_cast<int>(std::min(std::max(y2, 0.0f), viewHeight));
        if (mTargetMode) {
            glScissor(left, top, right - left, bottom - top);
        } else if (mViewWidth > 0 && mViewHeight > 0) {
            // Edges are scaled, not sizes, so neighbouring clips share the same pixel edge. The
            // scissor counts y from the bottom, hence the flip: for a 600-high view shown 768 high
            // at offset 0, y 100 to 200 gives t = 768 - 128 = 640 and b = 768 - 256 = 512, a strip
            // 128 high.
            const int l = left * mActualWidth / mViewWidth + mOffsetX;
            const int r = right * mActualWidth / mViewWidth + mOffsetX;
            const int b = mOffsetY + mActualHeight - bottom * mActualHeight / mViewHeight;
            const int t = mOffsetY + mActualHeight - top * mActualHeight / mViewHeight;
            glScissor(l, b, r - l, t - b);
        }
        glEnable(GL_SCISSOR_TEST);
        mClipActive = true;
    } else if (mClipActive) {
        // With correction on the scissor goes back to the picture instead of off, so later drawing
        // still cannot reach the bars.
        if (mCorrectionOn)
            glScissor(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
        else
            glDisable(GL_SCISSOR_TEST);
        mClipActive = false;
    }
}

void ZWindowGL::set3DStates(bool clearDepth, bool depthWrite, int cullMode) {
    glEnable(GL_DEPTH_TEST);
    // The mask comes before the depth clear below because glClear writes depth only while the mask
    // is open, and end3D leaves it closed. A clear thus takes effect only together with
    // depthWrite.
    glDepthMask(depthWrite ? 1 : 0);
    // Mode 0 draws both sides of a face. Mode 2 counts counter-clockwise faces as front, and any
    // other value clockwise ones.
    if (cullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 2 ? GL_CCW : GL_CW);
    }
    glClearDepth(1.0);
    if (clearDepth)
        glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// GL holds a single projection matrix, so kinds 0 and 1 are kept as two factors and a change to
// either rebuilds the product. Kind 1 reaches the vertex first, then kind 0. Kind 2 replaces the
// model view, other kinds are ignored, and the result is 0 in each case.
int32_t ZWindowGL::setTransform(int kind, const ZMatrix& matrix) {
    if (kind == 0 || kind == 1) {
        std::copy(std::begin(matrix.m), std::end(matrix.m), mProjectionParts[kind]);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(mProjectionParts[0]);
        glMultMatrixf(mProjectionParts[1]);
        glMatrixMode(GL_MODELVIEW);
    } else if (kind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix.m);
    }
    return 0;
}

// This is the scene-wide ambient term, which GL multiplies by the material's ambient colour;
// setLight sets that colour to white, so the light then arrives unchanged.
void ZWindowGL::setAmbientLight(float r, float g, float b, float a) {
    const float ambient[4] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void ZWindowGL::setLight(unsigned index, const ZLight* light) {
    // GL guarantees eight lights, numbered 0 to 7; higher indices are ignored.
    if (index > 7)
        return;
    const GLenum id = GL_LIGHT0 + index;
    // A null light switches off just this one; GL_LIGHTING itself stays on until end3D.
    if (!light) {
        glDisable(id);
        return;
    }
    // GL transforms a light's position by the model view current at the time of the call. The
    // identity stores it as given, whatever object matrix was loaded, and the pop brings that
    // matrix back.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    glLightfv(id, GL_AMBIENT, none);
    glLightfv(id, GL_DIFFUSE, light->diffuse);
    glLightfv(id, GL_SPECULAR, white);
    // The fourth component selects the kind of light: 0 makes the first three a direction, for
    // which GL ignores attenuation, and 1 makes them a point.
    const float position[4] = {
        light->type == 1 ? light->direction[0] : light->position[0],
        light->type == 1 ? light->direction[1] : light->position[1],
        light->type == 1 ? light->direction[2] : light->position[2],
        light->type == 1 ? 0.0f : 1.0f,
    };
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, light->attenuation[0]);
    glLightf(id, GL_LINEAR_ATTENUATION, light->attenuation[1]);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->attenuation[2]);
    glPopMatrix();
    // The material returns to white with each light set, so setMaterialColor has to be called
    // after setLight to have an effect.
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(id);
    glEnable(GL_LIGHTING);
}

void ZWindowGL::setMaterialColor(float r, float g, float b, float a) {
    const float diffuse[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

// Turns off the 3D states so that 2D drawing is neither lit, depth-tested nor culled. The single
// lights keep their own enable flags and shine again when setLight next enables lighting. Matrices
// are left alone, so 2D drawing needs setWorldView afterwards.
void ZWindowGL::end3D() {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(0);
    const float none[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}

// ---------------------------------------------------------------------------------------------
// Frames

void ZWindowGL::paintCorrectionBars() {
    // These two strips are in game units and start half a unit inside the picture, blackening its
    // edges at gameWidth and gameHeight. They rely on the plain view that flipBackBuffer sets just
    // before.
    const float gameWidth = static_cast<float>(mGameWidth);
    const float gameHeight = static_cast<float>(mGameHeight);
    ZGraphicGL::fillRectBlended(gameWidth - 0.5f, -1.0f, gameWidth + 2.0f, gameHeight + 1.0f, 0, 0, 0, 1);
    ZGraphicGL::fillRectBlended(-1.0f, gameHeight - 0.5f, gameWidth + 1.0f, gameHeight + 2.0f, 0, 0, 0, 1);
    if (mOffsetX <= 0 && mOffsetY <= 0)
        return;
    ZGLDrawingState& s = ZGLDrawingState::shared();
    // The bars lie outside the picture, so viewport, scissor and projection are opened to the
    // whole display mode, and one unit becomes one screen pixel.
    glViewport(0, 0, mModeWidth, mModeHeight);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, mModeWidth, 0, mModeHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    s.targetHeight = static_cast<float>(mModeHeight);
    const float ox = static_cast<float>(mOffsetX), oy = static_cast<float>(mOffsetY);
    const float aw = static_cast<float>(mActualWidth), ah = static_cast<float>(mActualHeight);
    // Bars go above and below when there is no side offset, otherwise left and right. For a 1440
    // by 1080 picture in a 1920 by 1080 mode, ox is 240 and the bars span -1 to 240 and 1680 to
    // 1921, one pixel past the screen on each side.
    if (mOffsetX < 1) {
        ZGraphicGL::fillRectBlended(-1, -1, aw + 1, oy, 0, 0, 0, 1);
        ZGraphicGL::fillRectBlended(-1, oy + ah, aw + 1, 2 * oy + ah + 1, 0, 0, 0, 1);
    } else {
        ZGraphicGL::fillRectBlended(-1, -1, ox, ah + 1, 0, 0, 0, 1);
        ZGraphicGL::fillRectBlended(ox + aw, -1, 2 * ox + aw + 1, ah + 1, 0, 0, 0, 1);
    }
    glViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    glScissor(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    glEnable(GL_SCISSOR_TEST);
    setWorldView(0, 0, 0, 1, false);
    // targetHeight is shared state that setWorldMatrix also reads, so it must return to the game
    // height before further drawing.
    s.targetHeight = static_cast<float>(mGameHeight);
}

// A message used up as an accelerator key goes no further, so the window procedure does not also
// see it as a key press.
void ZWindowGL::dispatchWithAccelerators(const Platform::Message& message) {
    if (mAccelerators && mWindow && mAccelerators->translate(mWindow, message))
        return;
    Platform::translateMessage(message);
    Platform::dispatchMessage(message);
}

void ZWindowGL::processEvents() {
    Platform::Message message;
    // mWindow is tested again before each message, so the loop ends if a handler clears it.
    while (mWindow && Platform::peekMessage(message, mWindow, Platform::kPmRemove))
        dispatchWithAccelerators(message);
}

// Ends a frame; the order of the steps matters. Overlays must be drawn before the swap, and
// messages are handled after it, so a handler runs with the finished frame already handed over.
void ZWindowGL::flipBackBuffer(bool waitWhileInactive) {
    if (!mContext)
        return;
    // 1. Full screen: the pointer stays on the picture at its scale, or on the game size at scale 1.
    if (mFullScreen) {
        // The position is read before the scale can change and is put back afterwards, so the
        // pointer keeps its place in game coordinates.
        const int pointerX = ZInput::getMouseX();
        const int pointerY = ZInput::getMouseY();
        Platform::clipCursor(nullptr);
        bool changed = false;
        if (pointerFollowsPicture()) {
            const Platform::Rect clip{mOffsetX, mOffsetY, mOffsetX + mActualWidth - 1,
                                      mOffsetY + mActualHeight - 1};
            Platform::clipCursor(&clip);
            // The scale turns screen pixels into game units: a game 800 wide shown 1024 wide gives
            // 800 / 1024 = 0.78125.
            changed = ZInput::setMouseScale(mOffsetX, mOffsetY, static_cast<float>(mGameWidth) / mActualWidth,
                                            static_cast<float>(mGameHeight) / mActualHeight);
        } else {
            const Platform::Rect clip{0, 0, mGameWidth - 1, mGameHeight - 1};
            Platform::clipCursor(&clip);
            changed = ZInput::setMouseScale(0, 0, 1.0f, 1.0f);
        }
        if (changed)
            ZInput::setMousePosition(pointerX, pointerY);
    }

    // 2. to 5. Close the picture: clip removed, own pointer, bars, fade.
    if (mClipActive)
        setClipRect(false, 0, 0, 0, 0);
    // Drawn before the bars and the fade, so both cover the pointer as well.
    if (mDrawOwnPointer && !mSystemPointerShown && hasFocus())
        ZInput::drawPointer();
    // Bars and fade are given in game coordinates, so any scroll, turn or zoom left by the game
    // must be dropped first.
    setWorldView(0, 0, 0, 1, false);
    if (mCorrectionOn)
        paintCorrectionBars();
    // The fade is a black rectangle whose opacity is the missing part of the level: level 0.25
    // draws black at 0.75. At 1 or above nothing is drawn.
    if (mFadeLevel < 1.0f)
        ZGraphicGL::fillRectBlended(-1.0f, -1.0f, static_cast<float>(mGameWidth) + 1.0f,
                                    static_cast<float>(mGameHeight) + 1.0f, 0, 0, 0, 1.0f - mFadeLevel);

    // 6. Show it.
    swapBuffers(mDeviceContext);
    ZGraphicGL::resetGLDrawingState();
    processEvents();

    // 7. Stand still while the window is in the background.
    if (waitWhileInactive) {
        // The flag skips a single wait and is used up here.
        if (mSkipNextWait) {
            mSkipNextWait = false;
        } else {
            ZWindowMessages::waitForFront(mWindow, mQuitRequested, [this](const Platform::Message& message) {
                dispatchWithAccelerators(message);
                // Restarting the timing with each message keeps the time spent in the background
                // from counting as one very long frame.
                resetFrameTiming();
            });
        }
    }

    // 8. to 10. Touch release timer, frame limiter, frame-time average.
    const int now = ZSystem::getMilliseconds();
    // Must run before endFrame, while lastFrameTime still refers to the previous frame; the
    // difference is the time passed since then.
    if (mTouchMode && mEventCallback)
        ZTouchTranslation::shared().updatePointerTimer(now - mFrameTimer.lastFrameTime(), mEventCallback);
    mFrameTimer.endFrame(now);

    // 11.
    if (mReturnToFullScreen) {
        // The switch waits until the frame is complete. The flag stays set while toggleFullScreen
        // runs and is cleared whatever it returns, so a failed switch is not tried again.
        toggleFullScreen(true);
        mReturnToFullScreen = false;
    }
}

// Reads the picture area without the bars. On failure the caller's pixels are left untouched.
bool ZWindowGL::readPicture(std::unique_ptr<uint32_t[]>& pixels) {
    if (!mContext || mActualWidth <= 0 || mActualHeight <= 0)
        return false;
    const size_t width = static_cast<size_t>(mActualWidth);
    const size_t height = static_cast<size_t>(mActualHeight);
    std::vector<uint8_t> rgb(width * height * 3);
    glReadBuffer(GL_BACK);
    // Rows of three-byte pixels are packed tightly, whatever their length.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(mOffsetX, mOffsetY, mActualWidth, mActualHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    pixels = std::make_unique<uint32_t[]>(width * height);
    for (size_t y = 0; y < height; ++y) {
        // GL delivers the bottom row first, so output row 0 takes the last one: with height 3, y 0
        // reads row 2. Red ends up in the lowest byte, so red 1, green 2, blue 3 becomes
        // 0xFF030201.
        const uint8_t* row = &rgb[(height - 1 - y) * width * 3];
        uint32_t* out = &pixels[y * width];
        for (size_t x = 0; x < width; ++x)
            out[x] =
                0xFF000000u | uint32_t{row[x * 3 + 2]} << 16 | uint32_t{row[x * 3 + 1]} << 8 | row[x * 3];
    }
    return true;
}

// Saves the picture at the requested size, where a width or height of 0 means the game's own.
// Encoding finishes before the file is opened, so a failure up to then leaves an existing file as
// it was.
bool ZWindowGL::saveBackBuffer(const char* path, int imageFormat, int width, int height) {
    if (!path)
        return false;
    if (width == 0)
        width = mGameWidth;
    if (height == 0)
        height = mGameHeight;
    std::unique_ptr<uint32_t[]> pixels;
    if (!readPicture(pixels))
        return false;
    ZImage image;
    // The pixels are read at the actual size, so the image must take that size first and only then
    // be resized.
    image.setPixels(mActualWidth, mActualHeight, false, std::move(pixels));
    image.resize(width, height);
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    if (!image.encode(imageFormat, bytes, size, 94) || size <= 0) {
        DebugTrace("OpenGL: failed to encode image in format %d for saveBackBuffer", imageFormat);
        return false;
    }
    // A file that cannot be opened or written fully is a failure, not a saved picture.
    std::FILE* file = std::fopen(Platform::resolvePath(path).c_str(), "wb");
    if (!file)
        return false;
    const bool written =
        std::fwrite(bytes.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    // fclose writes out what is still buffered, so a full disk may show only here. It runs even
    // after a short write, so the file is not left open.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
