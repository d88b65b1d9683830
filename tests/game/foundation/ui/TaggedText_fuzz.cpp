// Any text (game texts and profile names reach these) laid out as colour-tagged lines, wrapped
// into a rectangle and as typewriter text: never a crash, a hang or a read past the end.
#include "RecordingFont.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/ui/ColorTaggedText.h"
#include "game/foundation/ui/TypewriterText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes choose the width and the character limit, the rest is UTF-16 text.
    const int width = data[0] * 4 - 100;
    const int limit = static_cast<int>(data[1]) - 20;
    std::u16string text;
    for (size_t i = 2; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    uitest::RecordingFont font;
    font.advance = 1 + data[0] % 13;
    Ruba::Graphics graphics;
    graphics.mClipRect = IntRect(0, 0, 1024, 768);
    for (int justification : {kJustifyLeft, kJustifyCentre, kJustifyRight})
        DrawColorTaggedLine(font, graphics, text, 10, 20, width, justification, true, limit, limit * 3);
    DrawColorTaggedLineClipped(font, graphics, text, 0, 0, width, kJustifyLeft, true, 0, -1, std::nullopt,
                               limit);
    int widest = 0;
    int lastLine = limit;
    DrawColorTaggedText(font, graphics, IntRect(0, 0, width, 768), text, -1, kJustifyLeft, &widest, limit,
                        &lastLine);
    SplitTextToLines(text, font, width);
    DrawCachedWrappedText(&graphics, text, 0, 0, 15, width, font, static_cast<float>(limit) / 100.0f);
    ClearTypewriterCache();
    return 0;
}
