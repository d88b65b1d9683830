// The pictures and image fonts: every picture decodes through the engine, the ones the game
// places by their size have the sizes it expects, every cursor's working point is the
// picture's centre (the game draws cursors centred on the mouse), and the eight image fonts
// load through the framework without a single error box, hold every character of the game
// texts and stand on the baseline they are drawn at.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include "SampleDataTestSupport.h"
#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/WarningBoxHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/ui/CJustifiedLine.h"
#include "game/foundation/ui/TypewriterText.h"
#include "game/foundation/xml/CXmlNode.h"
#include "platform/system/MessageBox.h"

namespace {

using namespace sampledatatest;

struct Picture {
    bool ok = false;
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<uint32_t> pixels;
    uint8_t AlphaAt(int x, int y) const {
        return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * width + x] >> 24);
    }
};

Picture Decode(const std::string& file) {
    Picture out;
    ZImage image;
    const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
    out.ok = !bytes.empty() && image.decode(ZImage::detectFormat(file.c_str()), bytes.data(), bytes.size());
    if (out.ok) {
        out.width = image.getWidth();
        out.height = image.getHeight();
        out.alpha = image.hasAlpha();
        out.pixels.assign(image.getPixels(), image.getPixels() + static_cast<size_t>(out.width) * out.height);
    }
    return out;
}

Picture DecodeName(const std::string& name) {
    const std::string file = ImageFile(name);
    EXPECT_FALSE(file.empty()) << name << " is missing";
    return file.empty() ? Picture{} : Decode(file);
}

TEST(SampleDataPictures, EveryPictureDecodes) {
    std::vector<std::string> files = FilesWithExtension(".png");
    const std::vector<std::string> jpegs = FilesWithExtension(".jpg");
    files.insert(files.end(), jpegs.begin(), jpegs.end());
    ASSERT_GE(files.size(), 60u);
    for (const std::string& file : files) {
        const Picture p = Decode(file);
        EXPECT_TRUE(p.ok) << file;
        EXPECT_GT(p.width, 0) << file;
    }
}

TEST(SampleDataPictures, PicturesTheGamePlacesHaveTheirSizes) {
    struct Case {
        std::string name;
        int width, height;
        bool alpha;
    };
    const std::vector<Case> cases = {
        {"splashes/splash_1", 1280, 768, false},
        {"splashes/splash_2", 1280, 768, false},
        {"splashes/splash_3", 1280, 768, false},
        {"images/cut_scenes/text_back", 1024, 118, true},
        {"images/cut_scenes/text_back_1280", 1280, 118, true},
        {"images/load_screen/load_screen", 1280, 768, false},
        {"images/load_screen/load_screen_for_tip", 1280, 768, false},
        {"images/no_image", 64, 64, true},
    };
    for (const Case& c : cases) {
        const Picture p = DecodeName(c.name);
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        EXPECT_EQ(p.alpha, c.alpha) << c.name;
    }
    // The skip button's three looks are one size; the plate behind it is drawn 4 pixels
    // left and 3 up of the button and frames it evenly.
    const Picture normal = DecodeName("images/dialogs/button_skip");
    for (const char* look : {"images/dialogs/button_skip_over", "images/dialogs/button_skip_down"}) {
        const Picture p = DecodeName(look);
        EXPECT_EQ(p.width, normal.width) << look;
        EXPECT_EQ(p.height, normal.height) << look;
    }
    const Picture back = DecodeName("images/cut_scenes/back_skip_all");
    EXPECT_EQ(back.width, normal.width + 8);
    EXPECT_EQ(back.height, normal.height + 6);
}

TEST(SampleDataPictures, CursorsAreCentredOnTheirWorkingPoint) {
    const char* const kinds[] = {"fish",    "hammer",      "hammer_2",       "money",
                                 "pointer", "pointer_2",   "research_point", "revolver",
                                 "shovel",  "shovel_snow", "machete",        "ax"};
    for (const char* kind : kinds)
        for (const std::string suffix : {"", "_down"}) {
            const std::string name = std::string("images/cursors/") + kind + suffix;
            SCOPED_TRACE(name);
            const Picture p = DecodeName(name);
            ASSERT_TRUE(p.ok);
            EXPECT_TRUE(p.alpha);
            // Something is drawn within two pixels of the centre, and the corners are clear.
            int nearCentre = 0;
            for (int y = p.height / 2 - 2; y <= p.height / 2 + 2; ++y)
                for (int x = p.width / 2 - 2; x <= p.width / 2 + 2; ++x)
                    nearCentre = std::max<int>(nearCentre, p.AlphaAt(x, y));
            EXPECT_GT(nearCentre, 128);
            EXPECT_EQ(p.AlphaAt(0, 0), 0);
            EXPECT_EQ(p.AlphaAt(p.width - 1, 0), 0);
        }
}

class SampleDataFonts : public ::testing::Test {
protected:
    SampleDataFonts() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        Platform::setMessageBoxAutoAnswer(true);
        Platform::clearRecordedMessageBoxes();
    }
    ~SampleDataFonts() override {
        Ruba::Graphics::EndRenderTargetImage();
        Platform::clearRecordedMessageBoxes();
        Platform::setMessageBoxAutoAnswer(false);
        gRendererType = savedRenderer_;
    }

    static const std::vector<std::string>& Descriptors() {
        static const std::vector<std::string> names = {"fonts/simplefont.txt",   "fonts/hint_font.txt",
                                                       "fonts/digits_font.txt",  "fonts/hudfont.txt",
                                                       "fonts/mainmenufont.txt", "fonts/dialog_font.txt",
                                                       "fonts/letterFont.txt",   "fonts/hud_headerFont.txt"};
        return names;
    }

    int savedRenderer_;
    ZD3D9TestHost host{200, 80};
    Ruba::WarningBoxHost boxes;
};

TEST_F(SampleDataFonts, EveryDescriptorLoadsWithoutAnErrorBox) {
    for (const std::string& descriptor : Descriptors()) {
        SCOPED_TRACE(descriptor);
        Ruba::ImageFont font(&boxes, Ref(descriptor));
        ASSERT_TRUE(font.GetFontData()->IsLoaded());
        EXPECT_GT(font.GetAscent(), 8);
        EXPECT_GT(font.GetHeight(), font.GetAscent());
        EXPECT_GT(font.StringWidth(u"Ravenmoor"), 40);
        for (const auto& box : Platform::recordedMessageBoxes())
            ADD_FAILURE() << box.text;
        Platform::clearRecordedMessageBoxes();
    }
}

TEST_F(SampleDataFonts, FontsHoldEveryCharacterOfTheGameTexts) {
    const std::string source = ReadText(Ref("data/gametexts.txt"));
    std::u16string all;
    for (size_t i = 2; i + 1 < source.size(); i += 2)
        all +=
            static_cast<char16_t>(static_cast<uint8_t>(source[i]) | static_cast<uint8_t>(source[i + 1]) << 8);
    for (const std::string& descriptor : Descriptors()) {
        Ruba::ImageFont font(&boxes, Ref(descriptor));
        std::u16string missing;
        for (char16_t c : all)
            if (c >= 32 && font.CharWidth(c) <= 0 && missing.find(c) == std::u16string::npos)
                missing += c;
        EXPECT_TRUE(missing.empty()) << descriptor << " lacks " << missing.size()
                                     << " characters, the first U+" << std::hex
                                     << static_cast<int>(missing.empty() ? 0 : missing[0]);
    }
}

TEST_F(SampleDataFonts, CaptionFontStandsOnTheBaselineItIsDrawnAt) {
    // "Hg" at baseline 50: the H reaches up about a cap height, the g hangs below.
    Ruba::ImageFont font(&boxes, Ref("fonts/simplefont.txt"));
    host.clear(0xFF000000u);
    {
        Ruba::Graphics g;
        g.SetColor(Color(255, 255, 255));
        font.DrawStringAt(g, 20, 50, u"Hg", -10.0f);
    }
    int top = -1, bottom = -1, left = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if ((host.pixel(x, y) & 0x00FFFFFFu) > 0x00808080u) { // bright: the letters, not their shadow
                if (top < 0)
                    top = y;
                bottom = y;
                left = left < 0 ? x : std::min(left, x);
            }
    ASSERT_GE(top, 0) << "nothing was drawn";
    EXPECT_GE(top, 50 - font.GetAscent());
    EXPECT_LE(top, 50 - 9);
    EXPECT_GE(bottom, 50 + 2);
    EXPECT_LE(bottom, 50 + font.GetHeight() - font.GetAscent() + 1);
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 23);
}

TEST_F(SampleDataFonts, TextsFitWhereTheScreensPutThem) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));

    // The new-player dialog: its explanation, in the title font, stays on one line of the box
    // (30, ..., width - 60) whichever of its two texts shows, so it stays above the name plate;
    // its title, which asks for the figure, is as narrow.
    const int dialog = DecodeName("images/select_persons/back_02").width;
    Ruba::ImageFont title(&boxes, Ref("fonts/mainmenufont.txt"));
    for (int id : {151, 152, 161}) {
        ASSERT_TRUE(texts.HasText(id)) << id;
        EXPECT_LE(title.StringWidth(texts.GetText(id)), dialog - 60) << id;
    }
    // Its name plate, drawn at 305, stands clear of that line (which ends at 293 + 28 / 2) and
    // around the 25-high name entry at 325, with the entry font's line inside it.
    const Picture plate = DecodeName("images/select_persons/edit_back");
    ASSERT_TRUE(plate.ok);
    int first = -1, last = -1;
    for (int y = 0; y < plate.height; ++y)
        if (plate.AlphaAt(plate.width / 2, y) > 128) {
            first = first < 0 ? y : first;
            last = y;
        }
    ASSERT_GE(first, 0);
    EXPECT_GE(305 + first, 293 + 28 / 2 + 4);
    Ruba::ImageFont entry(&boxes, Ref("fonts/simplefont.txt"));
    const int lineTop = 325 + (25 - entry.GetHeight()) / 2;
    EXPECT_LE(305 + first, std::min(325, lineTop));
    EXPECT_GE(305 + last, std::max(325 + 25, lineTop + entry.GetHeight()));

    // The credit lines stay inside the band the credits scene paints for them (x 65 to 525 of
    // the 1280-wide scene, moved 128 left on the 1024-wide screen), centred on x 295 on the
    // wide screen and on x 225 on the other.
    Ruba::ImageFont lines(&boxes, Ref("fonts/dialog_font.txt"));
    int credits = 0;
    for (int id = 1100; id < 1200 && texts.HasText(id); ++id, ++credits) {
        const int width = lines.StringWidth(texts.GetText(id));
        EXPECT_GE(295 - width / 2, 65 + 8) << id;
        EXPECT_LE(295 + width / 2, 525 - 8) << id;
        EXPECT_GE(225 - width / 2, 65 - 128 + 8) << id;
        EXPECT_LE(225 + width / 2, 525 - 128 - 8) << id;
    }
    EXPECT_GT(credits, 5);
}

// The dialogs' pages spread every line but the last to the width of their box: the sample
// texts are worded so that no such line is spread with holes, its words at most three blanks'
// width apart, in the levels' text box (570 pixels of the dialog font) and on the town's sign
// (280 pixels).
TEST_F(SampleDataFonts, DialogLinesSpreadWithoutHoles) {
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    Ruba::ImageFont font(&boxes, Ref("fonts/dialog_font.txt"));
    const float blank = static_cast<float>(font.StringWidth(u" "));
    ASSERT_GT(blank, 0.0f);
    int pages = 0;
    for (const std::string& name : DialogFileNames()) {
        const std::unique_ptr<CXmlNode> root = LoadTree("data/game_dialogs/" + name);
        ASSERT_NE(root, nullptr);
        const int width = name.rfind("town_dialogs/", 0) == 0 ? 280 : 570;
        for (int i = 0; i < root->GetChildCount(); ++i) {
            const CXmlNode& page = *root->GetChild(i);
            if (Attr(page, "letter_phrase") == "1" || Attr(page, "text").empty())
                continue;
            const int id = std::atoi(Attr(page, "text").c_str());
            ++pages;
            const std::vector<std::u16string> lines = SplitTextToLines(texts.GetText(id), font, width);
            for (size_t line = 0; line + 1 < lines.size(); ++line) {
                const CJustifiedLine laid(lines[line], font, width);
                if (laid.endsWithBreak)
                    continue;
                EXPECT_LE(laid.gap, 2.0f * blank)
                    << name << ", text " << id << ": line " << line + 1 << " (\"" << ToNarrow(lines[line])
                    << "\") has gaps of " << laid.gap + blank << " pixels";
            }
        }
    }
    EXPECT_GT(pages, 40);
}

// The town draws the line naming the player (text 155 and the name, in the title font) with
// its baseline 62 below the players button's top, lower by the label's offset (3 pointed at, 2
// pressed), wherever the button slides: every look of the button ends above the highest the
// line's letters, outline and shadow reach (an accented capital), so the line never covers it.
TEST_F(SampleDataFonts, TheLineNamingThePlayerHangsClearOfThePlayersButton) {
    Ruba::ImageFont font(&boxes, Ref("fonts/mainmenufont.txt"));
    host.clear(0xFF000000u);
    {
        Ruba::Graphics g;
        g.SetColor(Color(255, 255, 255));
        font.DrawStringAt(g, 10, 60, u"\u00C0\u00C9\u00CEbdfhkl", -10.0f);
    }
    int top = -1;
    for (int y = 0; y < 80 && top < 0; ++y)
        for (int x = 0; x < 200; ++x)
            if ((host.pixel(x, y) & 0x00FFFFFFu) != 0) {
                top = y;
                break;
            }
    ASSERT_GT(top, 0) << "the letters reach the top of the test area";
    const int inkAbove = 60 - top;
    struct Look {
        const char* name;
        int labelOffset;
    } looks[] = {{"images/town_hud/button_profiles", 0},
                 {"images/town_hud/button_profiles_over", 3},
                 {"images/town_hud/button_profiles_down", 2}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        const Picture button = DecodeName(look.name);
        ASSERT_TRUE(button.ok);
        int last = -1;
        for (int y = 0; y < button.height; ++y)
            for (int x = 0; x < button.width; ++x)
                if (button.AlphaAt(x, y) > 16)
                    last = y;
        EXPECT_LT(last, 62 + look.labelOffset - inkAbove)
            << "the letters reach " << inkAbove << " above the baseline";
        // Hanging 29 above the screen, a strip of the button stays in view to point at.
        EXPECT_GE(last, 29 + 2);
    }
}

TEST_F(SampleDataFonts, TheDialogBoxesWhitePromptStandsWholeOnDarkWood) {
    // The dialogs draw their prompt (game text 126) in white, centred on the box, standing on the
    // row 145 below the box's top (135 on the town's sign): wherever its letters fall, and a
    // pixel round them, every look of the box is opaque and dark. Where the letters fall is what
    // the dialog font draws of the prompt.
    CGameTexts texts;
    texts.Load(Ref("data/gametexts.txt"));
    ASSERT_TRUE(texts.HasText(126));
    Ruba::ImageFont font(&boxes, Ref("fonts/dialog_font.txt"));
    const std::u16string prompt = texts.GetText(126);
    const int width = font.StringWidth(prompt);
    ASSERT_LE(width, 200 - 20);
    host.clear(0xFF000000u);
    {
        Ruba::Graphics g;
        g.SetColor(Color(255, 255, 255));
        font.DrawStringAt(g, 10, 50, prompt);
    }
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if ((host.pixel(x, y) & 0x00FFFFFFu) != 0) {
                top = top < 0 ? y : top;
                bottom = y;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(top, 0) << "nothing was drawn";
    const std::pair<const char*, int> looks[] = {{"images/dialogs/back", 145},
                                                 {"images/dialogs/back_town", 135},
                                                 {"images/dialogs/back_town_mirrored", 135}};
    for (const auto& [look, baseline] : looks) {
        SCOPED_TRACE(look);
        const Picture box = DecodeName(look);
        ASSERT_TRUE(box.ok);
        const int x0 = (box.width - width) / 2 + left - 10 - 1, x1 = (box.width - width) / 2 + right - 10 + 1;
        const int y0 = baseline + top - 50 - 1, y1 = baseline + bottom - 50 + 1;
        ASSERT_GE(x0, 0);
        ASSERT_GE(y0, 0);
        ASSERT_LT(x1, box.width);
        ASSERT_LT(y1, box.height) << "the prompt's letters reach past the picture";
        int light = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const uint32_t pixel = box.pixels[static_cast<size_t>(y) * box.width + x];
                const uint32_t brightest =
                    std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
                if ((pixel >> 24) < 220 || brightest > 110)
                    ++light;
            }
        EXPECT_EQ(light, 0) << "pixels under the prompt (rows " << y0 << " to " << y1
                            << ") that white letters would not stand out on";
    }
}

TEST(SampleDataPictures, TheDialogBoxesRailsAreOneFrame) {
    // A page without a prompt shows the box bare: its parchment stands between a top and a
    // bottom rail of one depth, so neither reads as an empty band, on the town's sign and on the
    // levels' text box alike. Read down the box's middle (away from the sign's tail in either
    // look): the opaque rows above the light parchment and below it.
    for (const char* look :
         {"images/dialogs/back_town", "images/dialogs/back_town_mirrored", "images/dialogs/back"}) {
        SCOPED_TRACE(look);
        const Picture bubble = DecodeName(look);
        ASSERT_TRUE(bubble.ok);
        const int x = bubble.width / 2;
        int frameTop = -1, sheetTop = -1, sheetBottom = -1, frameBottom = -1;
        for (int y = 0; y < bubble.height; ++y) {
            const uint32_t pixel = bubble.pixels[static_cast<size_t>(y) * bubble.width + x];
            if ((pixel >> 24) < 128)
                continue;
            frameTop = frameTop < 0 ? y : frameTop;
            frameBottom = y;
            if (std::min({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu}) > 150) {
                sheetTop = sheetTop < 0 ? y : sheetTop;
                sheetBottom = y;
            }
        }
        ASSERT_GE(frameTop, 0);
        ASSERT_GT(sheetTop, frameTop);
        ASSERT_GT(frameBottom, sheetBottom);
        const int top = sheetTop - frameTop;
        const int bottom = frameBottom - sheetBottom;
        EXPECT_NEAR(top, bottom, 2) << "rails of " << top << " and " << bottom << " pixels";
        EXPECT_GE(top, 12) << "a rail deep enough to carry the prompt and its studs";
    }
}

} // namespace
