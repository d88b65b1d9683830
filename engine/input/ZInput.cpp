/*
 * Translates between engine key ids and virtual keys, and between client pixels and game pixels,
 * on top of the platform's keyboard and cursor calls. State lives in file-level variables: the
 * window and its handle, the offset and scale, the reverse key table and the pointer picture.
 * initialize fills them and puts the conversion back to identity, so setMouseScale must follow it.
 * A pointer read goes from screen to client to game pixels, and setMousePosition walks the same
 * path backwards. The picture goes from text rows to pixels to an in-memory PNG, which initialize
 * loads for drawPointer.
 */
#include "engine/input/ZInput.h"

#include <png.h>

#include <memory>

#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "platform/window/Keyboard.h"
#include "platform/window/Pointer.h"

namespace ZInput {
namespace {

// Engine key id to virtual key.
constexpr int kKeyTable[kKeyCount] = {
    37,  38,  40,  39,                                              // arrows: left, up, down, right
    32,                                                             // space
    16,  16,                                                        // shift, shift
    13,                                                             // return
    17,  17,                                                        // control, control
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,     // F1..F12
    8,   9,   27,                                                   // backspace, tab, escape
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77, // A..M
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90, // N..Z
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,                // 0..9
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105,               // numeric pad 0..9
    106, 107, 109, 110, 111,                                        // pad * + - . /
    12,                                                             // clear
    18,                                                             // alt
    91,  92,                                                        // left and right system keys
    144, 145,                                                       // num lock, scroll lock
    186, 187, 188, 189, 190, 191, 192,                              // ; = , - . / `
    219, 220, 221, 222,                                             // [ \ ] '
    35,  36,                                                        // end, home
    46,  45,                                                        // delete, insert
    44,                                                             // print screen
    33,  34,                                                        // page up, page down
    -1,                                                             // no key
};

// Every virtual key reads as no key until a window builds the table.
struct ReverseTable {
    // Zero-filled slots would read as id 0, the left arrow, so each slot has to be set to kNoKey
    // explicitly.
    int keys[256];
    ReverseTable() {
        for (int& entry : keys)
            entry = kNoKey;
    }
};
ReverseTable gReverseTable;
int (&gReverse)[256] = gReverseTable.keys;
// Neither the window nor the handle is deleted here; a null window is what the pointer functions
// test to see that there is nothing to convert against.
ZWindow* gWindow = nullptr;
Platform::WindowHandle gHandle = nullptr;
int gOffsetX = 0;
int gOffsetY = 0;
float gScaleX = 1.0f;
float gScaleY = 1.0f;
std::unique_ptr<ZGraphic> gPointerPicture;

void buildReverseTable() {
    for (int& entry : gReverse) {
        entry = kNoKey;
    }
    for (int id = 0; id < kKeyCount; ++id) {
        // The last entry is -1 and would index before the start of the array.
        if (kKeyTable[id] >= 0) {
            gReverse[kKeyTable[id]] = id; // a later id wins: shift reads as 6, control as 9
        }
    }
}

bool pointerInClient(Platform::Point& point) {
    // The null test comes first, so the cursor is not queried without a window; callers must not
    // use point after a false result.
    if (gWindow == nullptr || !Platform::getCursorPos(point)) {
        return false;
    }
    return Platform::screenToClient(gHandle, point);
}

} // namespace

void initialize(ZWindow* window, Platform::WindowHandle handle) {
    buildReverseTable();
    gScaleX = 1.0f;
    gScaleY = 1.0f;
    gOffsetX = 0;
    gOffsetY = 0;
    gWindow = window;
    gHandle = handle;
    // The pointer picture, made for the renderer the window was created with.
    gPointerPicture.reset(ZSystem::createGraphic());
    if (gPointerPicture) {
        gPointerPicture->setTextureQuality(true);
        const std::vector<uint8_t>& png = defaultPointerPng();
        gPointerPicture->loadPictureFromMemory("pointer.png", png.data(), static_cast<int>(png.size()), true,
                                               true, false, 0, nullptr);
    }
}

void releasePointerPicture() {
    gPointerPicture.reset();
}

ZGraphic* getPointerPicture() {
    return gPointerPicture.get();
}

void drawPointer() {
    if (!gPointerPicture)
        return;
    if (gWindow)
        gWindow->setWorldView(0, 0, 0, 1, false);
    int16_t x = 0;
    int16_t y = 0;
    getPointerDrawPosition(x, y);
    gPointerPicture->blitAlphaRect(0, 0, gPointerPicture->getWidth(), gPointerPicture->getHeight(), x, y,
                                   false, false);
}

void releaseWindow() {
    gWindow = nullptr;
    gHandle = nullptr;
}

ZWindow* getInputWindow() {
    return gWindow;
}

bool isKeyDown(int key) {
    // Compared as unsigned, so a negative id never reaches the table.
    if (static_cast<unsigned>(key) > static_cast<unsigned>(kNoKey)) {
        return false;
    }
    // kNoKey passes the range test above, and its table entry of -1 is caught below before it
    // reaches the platform call.
    const int virtualKey = kKeyTable[key];
    if (virtualKey < 0) {
        return false;
    }
    // The top bit of the 16-bit state means held right now; the low bits are masked off as they do
    // not tell that.
    return (Platform::getAsyncKeyState(virtualKey) & 0x8000) != 0;
}

int getVirtualKey(int key) {
    if (static_cast<unsigned>(key) > static_cast<unsigned>(kNoKey)) {
        return -1;
    }
    return kKeyTable[key];
}

int getKeyFromVirtualKey(int virtualKey) {
    if (static_cast<unsigned>(virtualKey) > 255u) {
        return kNoKey;
    }
    return gReverse[virtualKey];
}

bool setMouseScale(int offsetX, int offsetY, float scaleX, float scaleY) {
    // Compared before the assignments below overwrite the old values; the floats are compared
    // exactly, so the smallest difference counts as a change.
    const bool changed = offsetX != gOffsetX || offsetY != gOffsetY || scaleX != gScaleX || scaleY != gScaleY;
    gOffsetX = offsetX;
    gOffsetY = offsetY;
    gScaleX = scaleX;
    gScaleY = scaleY;
    return changed;
}

// Half a pixel is added so that the centre of the client pixel is converted. With offset 100 and
// scale 0.5, client 107 gives (107.5 - 100) * 0.5 = 3.75, cut to 3. The cast cuts towards zero, so
// with scale 1 client 99 gives -0.5 and also becomes 0, like client 100.
int clientToGameX(int clientX) {
    return static_cast<int>((static_cast<float>(clientX) + 0.5f - static_cast<float>(gOffsetX)) * gScaleX);
}

int clientToGameY(int clientY) {
    return static_cast<int>((static_cast<float>(clientY) + 0.5f - static_cast<float>(gOffsetY)) * gScaleY);
}

// Returns the client pixel where the game pixel begins, without the half pixel of clientToGameX,
// and needs a non-zero scale. With offset 100 and scale 0.5, game 3 gives 3 / 0.5 + 100 = 106, and
// clientToGameX(106) gives 3.25, so 3 again.
int gameToClientX(int gameX) {
    return static_cast<int>(static_cast<float>(gameX) / gScaleX + static_cast<float>(gOffsetX));
}

int gameToClientY(int gameY) {
    return static_cast<int>(static_cast<float>(gameY) / gScaleY + static_cast<float>(gOffsetY));
}

// Reads the cursor anew on every call, so x and y fetched one after the other can belong to
// different moments. The 0 returned on failure cannot be told from a pointer really at 0.
int getMouseX() {
    Platform::Point point;
    return pointerInClient(point) ? clientToGameX(point.x) : 0;
}

int getMouseY() {
    Platform::Point point;
    return pointerInClient(point) ? clientToGameY(point.y) : 0;
}

void setMousePosition(int x, int y) {
    if (gWindow == nullptr) {
        return;
    }
    Platform::Point point{gameToClientX(x), gameToClientY(y)};
    if (Platform::clientToScreen(gHandle, point)) {
        Platform::setCursorPos(point.x, point.y);
    }
}

void showPointer() {
    gSystemCursorHidden = false;
    // Visibility is a counter, so a single call may not be enough: from -3 the calls return -2, -1
    // and 0, and the loop ends there.
    while (Platform::showCursor(true) < 0) {
    }
}

void hidePointer() {
    gSystemCursorHidden = true;
    while (Platform::showCursor(false) >= 0) {
    }
}

const std::vector<uint32_t>& defaultPointerPixels() {
    // '.' clear, 'o' outline, 'w' white.
    static const char* const kRows[kPointerHeight] = {
        "................", ".o..............", ".oo.............", ".owo............", ".owwo...........",
        ".owwwo..........", ".owwwwo.........", ".owwwwwo........", ".owwwwwwo.......", ".owwwwwwwo......",
        ".owwwwwwwwo.....", ".owwwwwwwwwo....", ".owwwwwwoooo....", ".owwwowwo.......", ".owwo.owwo......",
        ".owo..owwo......", ".oo....owwo.....", ".o.....owwo.....", "........owwo....", "........owwo....",
        ".........oo.....", "................", "................",
    };
    static const std::vector<uint32_t> pixels = [] {
        std::vector<uint32_t> out;
        out.reserve(kPointerWidth * kPointerHeight);
        for (const char* row : kRows) {
            for (int x = 0; x < kPointerWidth; ++x) {
                switch (row[x]) {
                case 'o':
                    out.push_back(0xFF202020u);
                    break;
                case 'w':
                    out.push_back(0xFFFFFFFFu);
                    break;
                default:
                    out.push_back(0x00000000u);
                    break;
                }
            }
        }
        return out;
    }();
    return pixels;
}

const std::vector<uint8_t>& defaultPointerPng() {
    static const std::vector<uint8_t> file = [] {
        // The pixels are red, green, blue, alpha in memory order, which is PNG's RGBA.
        const std::vector<uint32_t>& pixels = defaultPointerPixels();
        std::vector<uint8_t> rgba;
        rgba.reserve(pixels.size() * 4);
        for (uint32_t p : pixels) {
            // Shifting fixes the byte order whatever the machine's own: 0xFF202020 becomes 20 20
            // 20 FF, with alpha last.
            rgba.push_back(static_cast<uint8_t>(p));
            rgba.push_back(static_cast<uint8_t>(p >> 8));
            rgba.push_back(static_cast<uint8_t>(p >> 16));
            rgba.push_back(static_cast<uint8_t>(p >> 24));
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kPointerWidth;
        image.height = kPointerHeight;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        std::vector<uint8_t> out;
        // The first call has no buffer and just works out the size, the second writes into a
        // buffer of that size. A failure in either leaves the result empty, and the static keeps
        // that empty file for later calls.
        if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) && size > 0) {
            out.resize(size);
            if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
                out.clear();
            } else {
                out.resize(size);
            }
        }
        png_image_free(&image);
        return out;
    }();
    return file;
}

void getPointerDrawPosition(int16_t& x, int16_t& y) {
    // Without a window both reads give 0, so the picture goes to (-1, -1).
    x = static_cast<int16_t>(getMouseX() - 1);
    y = static_cast<int16_t>(getMouseY() - 1);
}

} // namespace ZInput
