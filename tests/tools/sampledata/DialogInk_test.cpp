// Where the words of the level dialogs fall on their box: every page of every level dialog drawn
// by the game's own dialog on the software device, as it stands on the 1280-wide screen and on
// the 1024-wide one, with the sample box picture and dialog font. The page's ink is what the
// words darken on the box drawn bare; the parchment is the light run of the bare box.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "SampleDataTestSupport.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/WarningBoxHost.h"
#include "framework/graphics/Graphics.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/TypewriterText.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/animation/CAnimationCache.h"
#include "support/FakeGameDialogOwner.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

namespace {

using namespace sampledatatest;

constexpr int kScreenWidth = 1280, kScreenHeight = 768;

// A frame of the screen read back once, its pixels as the sum of their three channels.
class Frame {
public:
    Frame(ZD3D9TestHost& host, int width, int height)
        : width_(width), sums_(static_cast<size_t>(width) * height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t p = host.pixel(x, y);
                sums_[static_cast<size_t>(y) * width + x] =
                    static_cast<int>(((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu));
            }
    }
    int Sum(int x, int y) const { return sums_[static_cast<size_t>(y) * width_ + x]; }
    // The parchment's tone: light in all three channels together.
    bool Light(int x, int y) const { return Sum(x, y) > 3 * 150; }

private:
    int width_;
    std::vector<int> sums_;
};

struct Span {
    int first = -1, last = -1;
    bool Empty() const { return first < 0; }
    double Middle() const { return (first + last) / 2.0; }
    void Add(int v) {
        first = first < 0 ? v : std::min(first, v);
        last = std::max(last, v);
    }
};

class SampleDialogInk : public ::testing::Test {
protected:
    SampleDialogInk() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        // The speaker's scene reads keyframe files, which leave binary copies beside them: the
        // dialogs run over a copy of the data.
        std::filesystem::copy(Reference(), copy_.path(), std::filesystem::copy_options::recursive);
        folder_ = std::make_unique<InFolder>(copy_.path());
        host_ = std::make_unique<ZD3D9TestHost>(kScreenWidth, kScreenHeight);
        catalogue_.LoadDefaultImage();
        services_.catalogue = &catalogue_;
        services_.activeProfile = &profile_;
        LoadGameSettings("data/game_settings.xml");
        CGameTexts texts;
        texts.Load("data/gametexts.txt");
        for (int id = 0; id < 10000; ++id)
            if (texts.HasText(id))
                services_.texts[id] = texts.GetText(id);
        font_ = std::make_unique<Ruba::ImageFont>(&boxes_, "fonts/dialog_font.txt");
        services_.fonts[CFontSource::kDialogFont] = font_.get();
        ClearTypewriterCache();
    }
    ~SampleDialogInk() override {
        ClearTypewriterCache();
        gFrameSequenceCache.clear();
        DestroyAnimationCache();
        ResetGameSettings();
        font_.reset();
        catalogue_.Clear();
        host_.reset();
        folder_.reset();
        gRendererType = savedRenderer_;
    }

    // The dialog drawn as its owner draws it, on a cleared screen, and read back.
    Frame Draw(CGameDialog& dialog) {
        host_->clear(0xFF000000u);
        {
            Ruba::Graphics graphics;
            dialog.Draw(graphics);
        }
        return Frame(*host_, services_.width, kScreenHeight);
    }

    int savedRenderer_;
    testsupport::TempFolder copy_;
    std::unique_ptr<InFolder> folder_;
    std::unique_ptr<ZD3D9TestHost> host_;
    Ruba::WarningBoxHost boxes_;
    CImageCatalogue catalogue_;
    testsupport::FakeGameServices services_;
    CUserProfile profile_{u"tester", nullptr};
    std::unique_ptr<Ruba::ImageFont> font_;
};

// The game sets a level dialog's words from 45 pixels into its box to 25 short of its right edge,
// its lines 18 apart from a first line set higher the more lines there are. Wherever that puts
// the ink of a page of one to four lines, it stands in the middle of the parchment (within 3
// pixels), clear of its edges, with margins of one width on either side of the words.
TEST_F(SampleDialogInk, LevelDialogWordsStandCentredOnTheParchment) {
    constexpr double kOffCentre = 3.0;
    constexpr int kClear = 3;
    const PictureSize box = SizeOfPicture("images/dialogs/back");
    ASSERT_GT(box.width, 100);
    // Beside the sample dialogs, one that stands where the level dialogs stand with a page of
    // each length from one line to four, of the level dialogs' own words: as many as the box
    // sets on that many lines.
    std::vector<std::u16string> words;
    std::vector<std::string> names;
    for (const std::string& name : DialogFileNames()) {
        if (name.find('/') != std::string::npos)
            continue;
        names.push_back(name);
        const std::unique_ptr<CXmlNode> root = LoadTree("data/game_dialogs/" + name);
        ASSERT_NE(root, nullptr) << name;
        for (int i = 0; i < root->GetChildCount(); ++i) {
            const std::u16string& text = services_.texts[std::atoi(Attr(*root->GetChild(i), "text").c_str())];
            for (size_t at = 0; at < text.size();) {
                const size_t blank = std::min(text.find(u' ', at), text.size());
                if (blank > at && text.find(u'\n', at) >= blank)
                    words.push_back(text.substr(at, blank - at));
                at = blank + 1;
            }
        }
    }
    std::string pages;
    for (int lines = 1; lines <= 4; ++lines) {
        std::u16string text, longer;
        for (const std::u16string& word : words) {
            longer += (longer.empty() ? u"" : u" ") + word;
            if (static_cast<int>(SplitTextToLines(longer, *font_, box.width - 70).size()) > lines)
                break;
            text = longer;
        }
        ASSERT_EQ(static_cast<int>(SplitTextToLines(text, *font_, box.width - 70).size()), lines);
        ASSERT_EQ(services_.texts.count(9000 + lines), 0u) << "a sample text's id";
        services_.texts[9000 + lines] = text;
        pages += "<page text='" + std::to_string(9000 + lines) + "' skip_by_time='0'/>";
    }
    std::ofstream("data/game_dialogs/ink_lines.xml")
        << "<dialog position='410 430' person_xml='data/game_dialogs/mayor_speaker.xml'>" << pages
        << "</dialog>";
    names.push_back("ink_lines.xml");
    std::set<int> lineCounts;
    for (const int width : {1280, 1024}) {
        services_.width = width;
        services_.wideScreen = width == 1280;
        // The narrowest margins left and right of the words on any page: those of the lines
        // spread to the whole width.
        int leftMargin = box.width, rightMargin = box.width;
        for (const std::string& name : names) {
            testsupport::FakeGameDialogOwner owner;
            CGameDialog dialog("data/game_dialogs/" + name, owner, nullptr, false);
            float boxX = 0.0f, boxY = 0.0f;
            dialog.GetBackPosition(boxX, boxY);
            const int x = static_cast<int>(boxX), y = static_cast<int>(boxY);
            ASSERT_TRUE(x >= 0 && y >= 0 && x + box.width <= width && y + box.height <= kScreenHeight);
            for (int index = 0; index < dialog.GetPageCount(); ++index) {
                SCOPED_TRACE(name + ", page " + std::to_string(index + 1) + " at " + std::to_string(width));
                // The page shown whole on the box faded in.
                CGameDialogPage* page = nullptr;
                for (int update = 0; update < 3000; ++update) {
                    page = dialog.GetCurrentPage();
                    if (page != nullptr && dialog.GetCurrentPageIndex() == index) {
                        page->CompleteText();
                        if (page->pageAlpha >= 1.0f && dialog.GetDialogAlpha() >= 1.0f)
                            break;
                    }
                    dialog.Update();
                }
                ASSERT_NE(page, nullptr);
                ASSERT_EQ(dialog.GetCurrentPageIndex(), index);
                if (!page->letter && !page->text.empty()) {
                    // The box bare, then with the page's words (the first draw lays them out).
                    page->pageAlpha = 0.0f;
                    const Frame bare = Draw(dialog);
                    page->pageAlpha = 1.0f;
                    Draw(dialog);
                    const Frame inked = Draw(dialog);
                    lineCounts.insert(page->lineCount);

                    Span ink;
                    Span inkRows;
                    for (int py = y; py < y + box.height; ++py)
                        for (int px = x; px < x + box.width; ++px)
                            if (bare.Sum(px, py) - inked.Sum(px, py) > 120) {
                                ink.Add(px);
                                inkRows.Add(py);
                            }
                    ASSERT_FALSE(inkRows.Empty()) << "no words drawn";
                    // The parchment down the box's middle and across the ink's middle.
                    const int across = static_cast<int>(inkRows.Middle());
                    const int down = x + box.width / 2;
                    Span sheetRows;
                    for (int py = across; py >= y && bare.Light(down, py); --py)
                        sheetRows.Add(py);
                    for (int py = across; py < y + box.height && bare.Light(down, py); ++py)
                        sheetRows.Add(py);
                    ASSERT_FALSE(sheetRows.Empty())
                        << "the words' middle, row " << across - y << " of the box, lies off the parchment";
                    Span sheet;
                    for (int px = down; px >= x && bare.Light(px, across); --px)
                        sheet.Add(px);
                    for (int px = down; px < x + box.width && bare.Light(px, across); ++px)
                        sheet.Add(px);
                    leftMargin = std::min(leftMargin, ink.first - sheet.first);
                    rightMargin = std::min(rightMargin, sheet.last - ink.last);

                    const std::string where = std::to_string(page->lineCount) + " lines: ink in rows " +
                                              std::to_string(inkRows.first - y) + " to " +
                                              std::to_string(inkRows.last - y) + " of the box, parchment " +
                                              std::to_string(sheetRows.first - y) + " to " +
                                              std::to_string(sheetRows.last - y);
                    EXPECT_NEAR(inkRows.Middle() - y, sheetRows.Middle() - y, kOffCentre) << where;
                    EXPECT_GE(inkRows.first - sheetRows.first, kClear) << where;
                    EXPECT_GE(sheetRows.last - inkRows.last, kClear) << where;
                    EXPECT_GE(ink.first - sheet.first, kClear) << where;
                    EXPECT_GE(sheet.last - ink.last, kClear) << where;
                }
                page->End();
            }
        }
        EXPECT_NEAR(leftMargin, rightMargin, kOffCentre) << "margins of " << leftMargin << " left and "
                                                         << rightMargin << " right of the words at " << width;
    }
    for (int lines = 1; lines <= 4; ++lines)
        EXPECT_TRUE(lineCounts.count(lines)) << "no page of " << lines << " lines was measured";
}

} // namespace
