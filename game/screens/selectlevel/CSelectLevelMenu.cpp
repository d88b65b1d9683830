/*
 * Runs the level map as a board: the constructor prepares the star pictures and the arrow, the
 * first attachment marks the icons, and updates then drive the hover scale, the hints and the
 * arrow. An icon's position in mIcons is the shared key: mIconStars and mIconFinished are filled
 * in step with it, position i stands for level i, and mHintStrengths uses i + 1. The icons are set
 * hidden and DrawOverlay draws them itself, after the stars. An icon click and the back button
 * both end in RequestBoard, and a request already pending blocks another.
 */
#include "game/screens/selectlevel/CSelectLevelMenu.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/math/Matrix3x3.h"
#include "framework/math/Transform.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextFormat.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/HintBubble.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

constexpr int kSelectLevelPointerCursor = 4;
// Hover scaling steps per update, toward the hover scale and back to 1.
constexpr float kScaleUpStep = 0.01f;
constexpr float kScaleDownStep = 0.02f;
constexpr float kArrowFadeSpeed = 2.0f;
// A flag this close to the top gets the arrow from below, turned to point up.
constexpr float kArrowFlipY = 120.0f;
constexpr float kArrowBelow = 90.0f;
constexpr float kArrowAbove = 80.0f;
// Stars sit on a circle of this radius above the icon, 45 degrees apart.
constexpr float kStarRadius = 35.0f;
constexpr float kStarAngle = 45.0f;
constexpr float kHintRise = 55.0f;
constexpr int kTitleY = 25;
// A sanity limit on the icons looked for.
constexpr int kMaxIcons = 1000;

ImageFont* FontOf(int slot) {
    return CFontSource::Get().GetGameFont(slot);
}

} // namespace

CSelectLevelMenu::CSelectLevelMenu(const std::string& file) : CBaseBoard(file, true) {
    mStar = CImageSource::Get().GetShownPicture("images/select_level/star");
    mEmptyStar = CImageSource::Get().GetShownPicture("images/select_level/star_02");
    LoadBackground();

    auto arrow = std::make_unique<CDrawableObject>("images/dialogs/arrow_tutorial", this);
    arrow->AttachAnimation("data/animations/tutorial_arrow.anm", true, true);
    arrow->SetHidden(true);
    // The pointer is taken before release empties the unique_ptr; from AddDrawable on the board
    // holds the arrow and mArrow only refers to it.
    mArrow = arrow.get();
    AddDrawable(arrow.release());
    // Update starts the arrow's fade only while its alpha is exactly 0, so it has to begin there.
    mArrow->SetAlpha(0.0f);

    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // A player without a result for level 1 gets the arrow at the first active update instead of
    // after the 12 seconds of kArrowDelay.
    if (profile == nullptr || !profile->HasLevelResult(1))
        mArrowTimer = 0.0f;

    Sounds().LoadListed();
    Music().AdoptCurrent();
    ShiftObjectsForScreenWidth(objects_);
}

CSelectLevelMenu::~CSelectLevelMenu() = default;

int CSelectLevelMenu::GetBoardKind() {
    return kBoardSelectLevel;
}

std::string CSelectLevelMenu::LevelFile(int level) {
    return "data/levels/level_" + std::to_string(level) + ".xml";
}

void CSelectLevelMenu::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // The button is made at the first attachment and kept through a detachment; later attachments
    // only add it to the manager again.
    if (!mBackButton) {
        mBackButton = MakeBackButton(this, "images/select_level");
        const int width = CScreenInfo::Get().GetWidth();
        const int height = CScreenInfo::Get().GetHeight();
        // Sits in the bottom right corner, 20 from the right edge and 2 from the bottom: on a
        // screen 1024 wide, a button 100 wide starts at x = 904.
        mBackButton->Resize(width - mBackButton->GetWidth() - 20, height - mBackButton->GetHeight() - 2,
                            mBackButton->GetWidth(), mBackButton->GetHeight());
    }
    if (manager != nullptr)
        manager->AddWidget(mBackButton.get());
    LoadLevels();
}

void CSelectLevelMenu::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    // The menu owns the button, so the manager must give up its pointer here before the menu can
    // be destroyed.
    if (mBackButton && manager != nullptr)
        manager->RemoveWidget(mBackButton.get());
}

void CSelectLevelMenu::MakeFlag(CDrawableObject* icon) {
    mFlagIcon = icon;
    icon->ChangeImage("flag", 0.0f, false, false);
    icon->explicitName = "flag";
    icon->Hover().LoadImage();
}

void CSelectLevelMenu::LoadLevels() {
    // A second pass would append the icons again and count their stars twice.
    if (mLevelsLoaded)
        return;
    mLevelsLoaded = true;
    // No active profile (it was deleted, or none was ever made): the map shows as for a fresh
    // profile instead of failing.
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    const int next = profile != nullptr ? profile->GetNextLevelId() : 1;
    for (int k = 1; k <= kMaxIcons; ++k) {
        // The search ends at the first number not found, so the icons must be numbered from 1
        // without a gap: with 1, 2 and 4, icon 4 is left unmarked.
        CDrawableObject* icon = FindDrawableByProperties("level_id " + std::to_string(k));
        if (icon == nullptr)
            break;
        icon->SetCollidable(true);
        icon->collideByRect = true;
        icon->Hover().LoadImage();
        mHintStrengths[k] = 0.0f;

        const int level = k - 1;
        int result = 0;
        const bool finished = profile != nullptr && profile->HasLevelResult(level, &result);
        if (finished) {
            // Only finished levels count toward the possible stars: results of 3 and 2 give 5 of
            // 6.
            mStarsPossible += 3;
            mStarsWon += result;
        } else if (next < level) {
            icon->ChangeImage("level_unavailable_icon", 0.0f, false, false);
            icon->SetCollidable(false);
            // Reached without a flag when the next level itself already has a result. If next is 3
            // and level 3 is finished, icon 4 takes the finished branch, and icon 5, the first
            // unavailable one, hands the flag back to icon 4.
            if (mFlagIcon == nullptr && !mIcons.empty())
                MakeFlag(mIcons.back());
        } else if (k == next + 1 && mFlagIcon == nullptr) {
            MakeFlag(icon);
        }
        icon->explicitName = icon->GetName();
        icon->SetHidden(true);
        // The icons are hidden only because DrawOverlay draws them; clearing this lets them still
        // be found under the pointer.
        icon->noHitWhenHidden = false;
        mIcons.push_back(icon);
        // An unfinished level stores 0 rather than nothing, which keeps the three lists the same
        // length.
        mIconStars.push_back(finished ? result : 0);
        mIconFinished.push_back(finished);
    }
}

// Gives the level number of an icon, or -1 for null and for a board object that is not an icon,
// such as the arrow.
int CSelectLevelMenu::IconIndex(const CDrawableObject* object) const {
    if (object == nullptr)
        return -1;
    const auto found = std::find(mIcons.begin(), mIcons.end(), object);
    return found == mIcons.end() ? -1 : static_cast<int>(found - mIcons.begin());
}

float CSelectLevelMenu::GetHintStrength(int icon) const {
    // Uses find because operator[] would insert an entry for an unknown icon, and that entry would
    // then enter the digest and the draw signature.
    const auto found = mHintStrengths.find(icon);
    return found == mHintStrengths.end() ? 0.0f : found->second;
}

void CSelectLevelMenu::Update() {
    if (RubaAppBase* application = GetApplication())
        application->SetCursorMode(kSelectLevelPointerCursor);
    CBaseBoard::Update();
    if (dying_ || (!CScreenInfo::Get().IsActive()))
        return;
    constexpr float dt = gUpdateStep;

    // hovered_ may be another of the board's objects; only icons grow and make the sound.
    CDrawableObject* hovered = IconIndex(hovered_) >= 0 ? hovered_ : nullptr;
    for (CDrawableObject* icon : mIcons) {
        if (icon == hovered)
            icon->ScaleTo(kHoverScale, kHoverScale, kScaleUpStep, 0.0f);
        else
            icon->ScaleTo(1.0f, 1.0f, kScaleDownStep, 0.0f);
    }
    if (hovered != nullptr && hovered != mLastHovered)
        PlayButtonEnterSound();
    // Stored even when it is null, so leaving an icon and coming back to it plays the sound again.
    mLastHovered = hovered;

    for (auto& [k, strength] : mHintStrengths) {
        const size_t index = static_cast<size_t>(k - 1);
        // Tests the icon's bounds rather than hovered_, so an unavailable icon, whose collision is
        // off, gets its hint too.
        const bool inside = index < mIcons.size() &&
                            RectContainsPoint(mIcons[index]->GetBounds(0.0f, 0.0f), gMouseX, gMouseY);
        strength = StepHintBubble(strength, inside, dt);
    }

    mArrowTimer -= dt;
    // The timer is not set again after it runs out; it is the alpha leaving 0 that keeps the fade
    // from being started anew.
    if (mArrowTimer <= 0.0f && mArrow->GetAlpha() == 0.0f && mFlagIcon != nullptr) {
        mArrow->Fade().StartIn(kArrowFadeSpeed, 0.0f, true);
        const CVector2 flag = mFlagIcon->GetPosition();
        // A flag at y = 100 gets the arrow at 190, turned upward; one at y = 300 gets it at 220
        // with its angle left alone.
        if (flag.y < kArrowFlipY) {
            mArrow->SetPosition(flag.x, flag.y + kArrowBelow);
            mArrow->SetAngle(180.0f);
        } else {
            mArrow->SetPosition(flag.x, flag.y - kArrowAbove);
        }
    }
    UpdateDialogDim();
}

void CSelectLevelMenu::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    DrawFade(graphics);
}

std::u16string CSelectLevelMenu::GetTitle() const {
    const std::u16string format = CTextSource::Get().GetGameText(kTitleText);
    return FormatTextNumbers(format, {mStarsWon, mStarsPossible});
}

void CSelectLevelMenu::DrawOverlay(Graphics& graphics) {
    graphics.mTranslateX = 0.0f;
    graphics.mTranslateY = 0.0f;
    // A dying board leaves out the stars, icons, hints and title and draws only the base overlay.
    if (dying_) {
        CBaseBoard::DrawOverlay(graphics);
        return;
    }

    graphics.SetLinearFilter(false);
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    if (mIconStars.size() == mIcons.size()) {
        for (size_t i = 0; i < mIcons.size(); ++i) {
            if (!mIconFinished[i])
                continue;
            const CVector2 at = mIcons[i]->GetPosition();
            for (int j = 0; j < 3; ++j) {
                Transform turn;
                // The middle star stays 35 straight above the icon's position; the outer two are
                // turned 45 degrees to either side, which puts them about 24.7 across and 24.7 up.
                turn.RotateDegrees(j == 0 ? kStarAngle : (j == 2 ? -kStarAngle : 0.0f));
                const Point2 offset = turn.GetMatrix().TransformPoint(Point2{0.0f, -kStarRadius});
                // A result of 2 fills the stars j = 0 and 1 and leaves j = 2 empty.
                RubaImage* image = j < mIconStars[i] ? mStar : mEmptyStar;
                if (image == nullptr)
                    continue;
                Transform identity;
                // The casts to int drop the fraction, so a star lands on whole pixels.
                graphics.DrawImageTransformed(image, identity,
                                              static_cast<float>(static_cast<int>(at.x - 2.0f + offset.x)),
                                              static_cast<float>(static_cast<int>(at.y + offset.y)));
            }
        }
    }

    // The order sets what covers what: icons lie over the stars, the arrow over the icons, then
    // come the hints, the title and the base overlay.
    for (CDrawableObject* icon : mIcons)
        icon->DrawOnBoard(graphics, this, true);
    mArrow->DrawOnBoard(graphics, this, true);

    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(true);
    ImageFont* hintFont = FontOf(CFontSource::kHintFont);
    for (const auto& [k, strength] : mHintStrengths) {
        const size_t index = static_cast<size_t>(k - 1);
        if (strength <= 0.0f || index >= mIcons.size())
            continue;
        const CVector2 at = mIcons[index]->GetPosition();
        // The hint shows the icon number K, not the level number: the icon of level 0 reads 1.
        DrawHintBubble(graphics, hintFont, FormatTextNumbers(CTextSource::Get().GetGameText(kHintText), {k}),
                       strength, at.x, at.y - kHintRise);
    }

    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255, 255));
    if (ImageFont* titleFont = FontOf(CFontSource::kMainMenuFont)) {
        const std::u16string title = GetTitle();
        titleFont->DrawStringAt(graphics, (mWidth - titleFont->StringWidth(title)) / 2, kTitleY, title,
                                -10.0f);
    }
    CBaseBoard::DrawOverlay(graphics);
}

// Adds what DrawOverlay shows beyond the scene. A new value that changes the picture belongs here
// as well, or the signature would stay the same when it changes. Nothing is added when the scene's
// part returns false.
void CSelectLevelMenu::AddToDrawSignature(CDigestHasher& hasher) {
    if (!AddSceneToDrawSignature(hasher))
        return;
    hasher.AddInt(mWidth);
    hasher.AddInt(mStarsWon);
    hasher.AddInt(mStarsPossible);
    for (size_t i = 0; i < mIconStars.size(); ++i) {
        hasher.AddInt(mIconStars[i]);
        hasher.AddBool(i < mIconFinished.size() && mIconFinished[i]);
    }
    for (const auto& [icon, strength] : mHintStrengths) {
        hasher.AddInt(icon);
        hasher.AddFloat(strength);
    }
}

void CSelectLevelMenu::OnMouseDown(int x, int y, int) {
    CDrawableObject* object = FindObjectAt(x, y);
    // A pending request refuses the click, so a second one during the half-second delay cannot
    // start another level.
    if (object == nullptr || !requestedPath_.empty() || mIcons.empty())
        return;
    const int level = IconIndex(object);
    if (level < 0)
        return;
    PlayButtonClickSound();
    // The position is the level number: the fifth icon has position 4 and asks for level_4.xml.
    RequestBoard(LevelFile(level), kClickDelay);
    // The name came from the board's files: it only names an image beside the icon's own.
    const std::string name = object->GetName();
    if (IsPlainFileName(name)) {
        // The pressed picture is set with delay 0 and the plain one with 0.3, less than the 0.5 of
        // kClickDelay, so the icon looks released again before the level starts.
        object->ChangeImage(name + "_down", 0.0f, false, false);
        object->ChangeImage(name, kPressedLook, false, false);
    }
}

void CSelectLevelMenu::OnButtonRelease(int id) {
    if (!requestedPath_.empty())
        return;
    PlayButtonClickSound();
    if (id != kBackButtonId)
        return;
    // Both globals are set before the request, so they are in place by the time the town board is
    // made.
    gReturnToTownFlag = true;
    gSkipTownLoading = true;
    RequestBoard(kTownFile, 0.0f);
}

void CSelectLevelMenu::OnButtonEnter(int) {
    PlayButtonEnterSound();
}

// The order of the values is part of the digest, so moving a line changes the result even for an
// equal state.
void CSelectLevelMenu::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    hasher.AddInt(static_cast<int>(mIcons.size()));
    for (size_t i = 0; i < mIcons.size(); ++i) {
        hasher.AddInt(mIconStars[i]);
        hasher.AddFloat(mIcons[i]->GetBaseScale().x);
    }
    for (const auto& [k, strength] : mHintStrengths)
        hasher.AddFloat(strength);
    // Pointers go in as icon positions, with -1 for none, because addresses differ from run to
    // run.
    hasher.AddInt(IconIndex(mFlagIcon));
    hasher.AddInt(IconIndex(mLastHovered));
    hasher.AddFloat(mArrowTimer);
    hasher.AddInt(mStarsWon);
    hasher.AddInt(mStarsPossible);
}

} // namespace Ruba
