#pragma once
// The level selection map: a painted map (the scene named by the board file's "background")
// whose level icons are scene objects with the property text "level_id K" (K = 1, 2, ...; icon
// K stands for level K - 1). When it is attached it marks every icon from the active profile:
// finished levels show up to three stars and can be replayed, the next level to play carries
// a flag, later levels show the unavailable icon and take no clicks. A hint bubble shows over
// the icon under the pointer, a tutorial arrow points at the flag, and the title counts the
// stars won of the stars possible. A click on an icon starts its level half a second later;
// the back button returns to the town.
//
// Without an active profile the map shows as for a fresh profile.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;
class RubaImage;

class CSelectLevelMenu : public CBaseBoard {
public:
    static constexpr float kArrowDelay = 12.0f;
    static constexpr float kHoverScale = 1.15f;
    static constexpr float kClickDelay = 0.5f;
    static constexpr float kPressedLook = 0.3f;
    static constexpr int kTitleText = 156;
    static constexpr int kHintText = 162;

    explicit CSelectLevelMenu(const std::string& file);
    ~CSelectLevelMenu() override;

    int GetBoardKind() override;
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics) override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnButtonRelease(int id) override;
    void OnButtonEnter(int id) override;
    void AddToDigest(CDigestHasher& hasher) override;
    void AddToDrawSignature(CDigestHasher& hasher) override;

    // Marks the icons from the active profile (done once, on the first attach).
    void LoadLevels();

    // The level file an icon starts.
    static std::string LevelFile(int level);

    const std::vector<CDrawableObject*>& GetIcons() const { return mIcons; }
    const std::vector<int>& GetIconStars() const { return mIconStars; }
    CDrawableObject* GetFlagIcon() const { return mFlagIcon; }
    CDrawableObject* GetArrow() const { return mArrow; }
    float GetArrowTimer() const { return mArrowTimer; }
    int GetStarsWon() const { return mStarsWon; }
    int GetStarsPossible() const { return mStarsPossible; }
    // The hint strength of icon K (1-based); 0 when there is no such icon.
    float GetHintStrength(int icon) const;
    CMyButton* GetBackButton() const { return mBackButton.get(); }
    // The title as drawn: game text 156 with the stars won and possible.
    std::u16string GetTitle() const;

private:
    void MakeFlag(CDrawableObject* icon);
    int IconIndex(const CDrawableObject* object) const;

    RubaImage* mStar = nullptr;      // the catalogue's
    RubaImage* mEmptyStar = nullptr; // the catalogue's
    std::unique_ptr<CMyButton> mBackButton;
    std::vector<CDrawableObject*> mIcons; // the board's objects
    std::vector<int> mIconStars;
    std::vector<bool> mIconFinished;
    std::map<int, float> mHintStrengths;
    CDrawableObject* mLastHovered = nullptr;
    CDrawableObject* mFlagIcon = nullptr;
    CDrawableObject* mArrow = nullptr; // the board's object
    int mStarsPossible = 0;
    int mStarsWon = 0;
    // Seconds until the arrow may show: it falls by the update step every update, and the arrow
    // shows once it is at or below 0.
    float mArrowTimer = kArrowDelay;
    bool mLevelsLoaded = false;
};

} // namespace Ruba
