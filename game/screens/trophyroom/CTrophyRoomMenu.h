#pragma once
// The trophy room: a display board whose content is all scene (the objects of its board file
// and of the layout named by "background"), with one back button, centred at the bottom, to
// the town. Clicks on the room do nothing.
//
// A scene object whose property text is "trophy_level N" is the trophy of level N (0 the first
// level): it stands in the room only once the active player has won that level, with the
// level's name under it. Other objects are the room itself and always show.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;

class CTrophyRoomMenu : public CBaseBoard {
public:
    static constexpr const char* kTownFile = "data/town/town.xml";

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

    CMyButton* GetBackButton() const { return mBackButton.get(); }
    // The trophies shown, each with its level, in level order.
    const std::vector<std::pair<CDrawableObject*, int>>& GetShownTrophies() const { return mShown; }

private:
    // Hides the trophies of the levels the active player has not won.
    void ShowEarnedTrophies();

    std::unique_ptr<CMyButton> mBackButton;
    std::vector<std::pair<CDrawableObject*, int>> mShown; // objects owned by the board
};

} // namespace Ruba
