#pragma once
// The trophy room: a display board whose content is all scene (the objects of its board file
// and of the layout named by "background"), with one back button, centred at the bottom, to
// the town. Clicks on the room do nothing.
//
// A scene object whose property text is "trophy_level N" is the trophy of level N (0 the first
// level): it stands in the room only once the active player has won that level, with the
// level's name under it. Its look follows the stars won there: the board file's root attribute
// "trophy_looks" lists, blank-separated, the picture names (in the trophy's own folder) for one
// star, two stars, three stars; a result beyond the list takes its last look, and without the
// list the trophy keeps its own picture. Pointing at a trophy fades in a bubble over it that
// tells the level and the stars won. Other objects are the room itself and always show.
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;

class CTrophyRoomMenu : public CBaseBoard {
public:
    explicit CTrophyRoomMenu(const std::string& file);
    ~CTrophyRoomMenu() override;

    int GetBoardKind() override;
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnButtonRelease(int id) override;
    void OnButtonEnter(int id) override;
    // Escape leads back to the town, as the back button does.
    void OnKeyDown(int key) override;
    void DrawOverlay(Graphics& graphics) override;
    void AddToDigest(CDigestHasher& hasher) override;

    // A trophy in the room: its object (the board's), its level and the stars won there, and
    // the strength of its bubble (-0.5..1; shown above 0).
    struct Trophy {
        CDrawableObject* object = nullptr;
        int level = 0;
        int stars = 0;
        float hint = 0.0f;
    };

    CMyButton* GetBackButton() const { return mBackButton.get(); }
    // The trophies shown, in level order.
    const std::vector<Trophy>& GetShownTrophies() const { return mShown; }

private:
    // Hides the trophies of the levels the active player has not won and gives the others the
    // look of their result.
    void ShowEarnedTrophies(const std::vector<std::string>& looks);
    void DrawHints(Graphics& graphics);

    std::unique_ptr<CMyButton> mBackButton;
    std::vector<Trophy> mShown;
};

} // namespace Ruba
