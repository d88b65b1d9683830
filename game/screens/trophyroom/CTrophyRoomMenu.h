#pragma once
// The trophy room: a display board whose content is all scene (the objects of its board file
// and of the layout named by "background", laid out for the 1280-wide screen and moved to the
// middle of a narrower one), with one back button, centred at the bottom, to the town. Clicks on
// the room do nothing.
#include <memory>
#include <string>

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

    CMyButton* GetBackButton() const { return mBackButton.get(); }

private:
    std::unique_ptr<CMyButton> mBackButton;
};

} // namespace Ruba
