/*
 * Scrolls the credit lines over the painted scene and handles the clicks on its objects and on the
 * back button. The constructor gathers the lines, Update alone advances mScroll, and VisibleLines
 * derives the rows from mScroll afresh at each Draw, so no row keeps a position of its own. The
 * back button is made at the first attachment and belongs to the board, while the widget manager
 * gets a plain pointer that detaching takes back.
 */
#include "game/screens/credits/CCredistBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/credits/LinkFiles.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"
#include "platform/system/UrlOpener.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;
constexpr int kLetterSpacing = 6;
constexpr int kTitleBaseline = 81;
constexpr int kTitleCentreWide = 860;
constexpr int kTitleCentre = 725;
constexpr int kLineCentreWide = 295;
constexpr int kLineCentre = 225;
constexpr int kBackXWide = 802;
constexpr int kBackX = 674;
constexpr int kBackY = 714;
// Every row on screen has entered from the bottom once 795 pixels have scrolled: from there on,
// the rows above the first round are all out of sight.
constexpr double kSettledScroll = 795.0;

// The result may be null; Draw then leaves out the text that needed the font.
ImageFont* FontOf(int slot) {
    return CFontSource::Get().GetGameFont(slot);
}

} // namespace

CCredistBoard::CCredistBoard(const std::string& file) : CBaseBoard(file, true) {
    if (gShowMoreGames)
        SetPickAddedByRect(true);
    LoadBackground();
    // The objects must be loaded before they can be shifted for the screen width.
    ShiftObjectsForScreenWidth(objects_);
    Sounds().LoadListed();
    Music().AdoptCurrent();
    if (gShowMoreGames)
        for (CDrawableObject* object : objects_)
            object->Hover().LoadImage();
    // The first gap ends the list: with 1100 to 1104 present and 1105 missing, five lines are kept
    // even if 1106 exists.
    for (int id = kFirstLine; id <= kLastLine && CTextSource::Get().HasGameText(id); ++id)
        mLines.push_back(CTextSource::Get().GetGameText(id));
}

CCredistBoard::~CCredistBoard() = default;

int CCredistBoard::GetBoardKind() {
    return kBoardCredits;
}

bool CCredistBoard::IsWide() const {
    return CScreenInfo::Get().IsWideScreen();
}

void CCredistBoard::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // The button is kept when the board is detached, so attaching again reuses it instead of
    // making a second one.
    if (!mBackButton) {
        mBackButton = MakeBackButton(this, "images/credits");
        mBackButton->Resize(IsWide() ? kBackXWide : kBackX, kBackY, mBackButton->GetWidth(),
                            mBackButton->GetHeight());
    }
    if (manager != nullptr)
        manager->AddWidget(mBackButton.get());
}

void CCredistBoard::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (mBackButton && manager != nullptr)
        manager->RemoveWidget(mBackButton.get());
}

void CCredistBoard::Update() {
    if (RubaAppBase* application = GetApplication())
        application->SetCursorMode(kPointerCursor);
    CBaseBoard::Update();
    // The scroll holds still while the board is dying or the screen is inactive, though the cursor
    // and the base board have been updated by then.
    if (dying_ || (!CScreenInfo::Get().IsActive()))
        return;
    UpdateDialogDim();
    const float step = kScrollSpeed * gUpdateStep;
    if (mScroll + step == mScroll) {
        // The float is too large for a step to move it (2^23 pixels, about fifty hours on the
        // board): the lines would stand still. Past 795 pixels every row on screen has entered
        // from the bottom, and whole rounds of the lines (one line's spacing without lines)
        // further back draw the same picture; fmod of the doubles is exact.
        const int count = static_cast<int>(mLines.size());
        // With 12 lines a round is 240 pixels. From 8388608, the remainder of 8387813 by 240 is
        // 53, so the scroll becomes 848. The two differ by exactly 34949 rounds, which puts the
        // same lines at the same heights.
        const double round = static_cast<double>(kLineSpacing * (count > 0 ? count : 1));
        mScroll = static_cast<float>(kSettledScroll +
                                     std::fmod(static_cast<double>(mScroll) - kSettledScroll, round));
    }
    mScroll += step;
}

// Walks the endless row numbers j from the first that may be in sight to the first that has not
// yet entered at the bottom. At scroll 1000 the walk starts at j = 10, whose y of -20 is too high,
// keeps j = 11 at 0 to j = 49 at 760, and stops at j = 50, which stands at 780. At scroll 0 the
// first row already stands at 780, so the result is empty.
std::vector<CCredistBoard::LinePlacement> CCredistBoard::VisibleLines() const {
    std::vector<LinePlacement> rows;
    const int count = static_cast<int>(mLines.size());
    // Without this return the remainder by count below would divide by zero.
    if (count == 0)
        return rows;
    // The rows start at j = 0, but every row up to (scroll - 796) / 20 stands above -15 (its
    // y is at most -16): they are passed over without being worked out one by one.
    const double firstNear = std::floor((static_cast<double>(mScroll) - (kLineStartY - kLineTopLimit + 1)) /
                                        static_cast<double>(kLineSpacing));
    // The cap is applied before the cast, so that the value fits an int and 20 j does too. At 2^23
    // pixels the first row is 419390, well under the cap.
    const int first = firstNear > 0.0 ? static_cast<int>(std::min(firstNear, 1.0e6)) : 0;
    for (int j = first;; ++j) {
        const int y = static_cast<int>(static_cast<float>(kLineSpacing * j + kLineStartY) - mScroll);
        if (y < kLineTopLimit)
            continue;
        if (y >= kLineStartY)
            break;
        rows.push_back(LinePlacement{j % count, y});
    }
    return rows;
}

int CCredistBoard::TitleStartX(int titleWidth, int characters) const {
    // The spacing goes between the letters and not after the last. A title 200 pixels wide with 7
    // letters takes 200 + 42 - 6 = 236, so it starts at 742 on a wide screen and at 607 otherwise.
    const int spaced = titleWidth + kLetterSpacing * characters - kLetterSpacing;
    return (IsWide() ? kTitleCentreWide : kTitleCentre) - spaced / 2;
}

int CCredistBoard::LineCentreX() const {
    return IsWide() ? kLineCentreWide : kLineCentre;
}

void CCredistBoard::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    // A dying board still draws its scene, but no title or lines.
    if (dying_)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255, 255));
    if (ImageFont* font = FontOf(CFontSource::kMainMenuFont)) {
        const std::u16string title = CTextSource::Get().GetGameText(kTitleText);
        int x = TitleStartX(font->StringWidth(title), static_cast<int>(title.size()));
        // The title is drawn letter by letter to get the extra spacing; the step of width plus
        // kLetterSpacing must agree with TitleStartX, or the title drifts off its centre.
        for (const char16_t character : title) {
            const std::u16string letter(1, character);
            font->DrawStringAt(graphics, x, kTitleBaseline, letter, -10.0f);
            x += font->StringWidth(letter) + kLetterSpacing;
        }
    }
    if (ImageFont* font = FontOf(CFontSource::kDialogFont)) {
        const int centre = LineCentreX();
        for (const LinePlacement& row : VisibleLines()) {
            const std::u16string& line = mLines[static_cast<size_t>(row.line)];
            font->DrawStringAt(graphics, centre - font->StringWidth(line) / 2, row.baseline, line, -10.0f);
        }
    }
}

void CCredistBoard::OnMouseDown(int x, int y, int) {
    if (!gShowMoreGames)
        return;
    CDrawableObject* object = FindObjectAt(x, y);
    if (object == nullptr)
        return;
    // The object's name selects the link file, which is read anew at each click. An empty address
    // means there is nothing to open, and the click has no effect.
    const std::string address = ReadLinkFileAddress(object->GetName());
    if (!address.empty())
        Platform::openUrl(address);
}

void CCredistBoard::OnButtonRelease(int id) {
    // Once a board has been requested, further releases are ignored, so a second click neither
    // repeats the sound nor asks again.
    if (!requestedPath_.empty() || id != kBackButtonId)
        return;
    gSkipTownLoading = true;
    PlayButtonClickSound();
    RequestBoard(kTownFile, 0.0f);
}

void CCredistBoard::OnButtonEnter(int) {
    PlayButtonEnterSound();
}

// The number of lines goes in, but not their texts.
void CCredistBoard::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    hasher.AddFloat(mScroll);
    hasher.AddInt(static_cast<int>(mLines.size()));
}

} // namespace Ruba
