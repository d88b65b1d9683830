#pragma once
// Golden frames as text: a palette line ("palette: .=203040 W=FFFFFF ...", colours 0xRRGGBB)
// and one row of palette characters per pixel row. A frame read back from the device is
// compared pixel for pixel (tolerance 0); on a mismatch the test prints the frame it got, with
// a palette of its own, ready to be reviewed and pasted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace widgettest {

inline const char* kPaletteCharacters =
    ".#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-*=%@&$";

inline bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance)
            return false;
    }
    return true;
}

// The frame as text with a palette made from its colours in order of first appearance.
inline std::string FrameText(const std::vector<uint32_t>& pixels, int width, int height) {
    std::map<uint32_t, char> palette;
    std::string legend = "palette:";
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFFu;
            auto it = palette.find(colour);
            if (it == palette.end()) {
                const size_t index = palette.size();
                const char c = index < std::char_traits<char>::length(kPaletteCharacters)
                                   ? kPaletteCharacters[index]
                                   : '?';
                it = palette.emplace(colour, c).first;
                char entry[16];
                std::snprintf(entry, sizeof entry, " %c=%06X", c, colour);
                legend += entry;
            }
            rows += it->second;
        }
        rows += '\n';
    }
    return legend + "\n" + rows;
}

// Compares the frame with a golden text; true when every pixel has the golden's colour, each
// channel within the tolerance (0 where nothing is filtered).
inline bool MatchesGolden(const std::string& golden, const std::vector<uint32_t>& pixels, int width,
                          int height, std::string& why, int tolerance = 0) {
    std::istringstream in(golden);
    std::string line;
    while (std::getline(in, line) && line.rfind("palette:", 0) != 0) {
    }
    if (line.rfind("palette:", 0) != 0) {
        why = "the golden has no palette line";
        return false;
    }
    std::map<char, uint32_t> palette;
    std::istringstream entries(line.substr(8));
    std::string entry;
    while (entries >> entry) {
        if (entry.size() != 8 || entry[1] != '=') {
            why = "bad palette entry " + entry;
            return false;
        }
        palette[entry[0]] = static_cast<uint32_t>(std::stoul(entry.substr(2), nullptr, 16));
    }
    std::vector<std::string> rows;
    while (std::getline(in, line)) {
        if (!line.empty())
            rows.push_back(line);
    }
    if (static_cast<int>(rows.size()) != height) {
        why = "the golden has " + std::to_string(rows.size()) + " rows, the frame " + std::to_string(height);
        return false;
    }
    int wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        if (static_cast<int>(rows[static_cast<size_t>(y)].size()) != width) {
            why = "row " + std::to_string(y) + " of the golden is not " + std::to_string(width) + " wide";
            return false;
        }
        for (int x = 0; x < width; ++x) {
            const uint32_t got = pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFFu;
            const auto expected = palette.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            if (expected != palette.end() && Near(expected->second, got, tolerance))
                continue;
            if (wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): %06X", x, y, got);
                first = text;
            }
        }
    }
    if (wrong == 0)
        return true;
    why = std::to_string(wrong) + " pixels differ, " + first;
    return false;
}

#define EXPECT_GOLDEN_NEAR(golden, pixels, width, height, tolerance)                                         \
    do {                                                                                                     \
        const std::vector<uint32_t> frame_ = (pixels);                                                       \
        std::string why_;                                                                                    \
        if (!widgettest::MatchesGolden(golden, frame_, width, height, why_, tolerance))                      \
            ADD_FAILURE() << why_ << "\nThe frame drawn:\n" << widgettest::FrameText(frame_, width, height); \
    } while (false)
#define EXPECT_GOLDEN(golden, pixels, width, height) EXPECT_GOLDEN_NEAR(golden, pixels, width, height, 0)

} // namespace widgettest
