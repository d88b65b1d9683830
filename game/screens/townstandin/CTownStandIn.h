#pragma once
// The town until the town board exists: its scene (the board file's "background" and its own
// objects) and the town's navigation buttons, so that every front-end screen can be reached
// and left again: play (the level map), options, profiles, exit and, when the game setting
// "show_more_games" is on, more games (the credits). Button images, ids and places are the
// town HUD's. It reads and clears the two return-to-town flags as the town does.
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;

class CTownStandIn : public CBaseBoard {
public:
    enum ButtonId { kProfiles = 1, kPlay = 2, kOptions = 5, kExit = 6, kMoreGames = 11 };
    static constexpr const char* kSelectLevelFile = "data/select_level/select_level.xml";
    static constexpr const char* kCreditsFile = "data/credits/credits.xml";
    static constexpr int kOptionsText = 9;
    static constexpr int kExitText = 6;

    explicit CTownStandIn(const std::string& file);
    ~CTownStandIn() override;

    int GetBoardKind() override;
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void AddToDrawSignature(CDigestHasher& hasher) override;
    void OnButtonPress(int id) override;
    void OnButtonEnter(int id) override;

    CMyButton* GetButton(int id) const;
    // The return-to-town flags as the board found them.
    bool CameWithSkipLoading() const { return mSkipLoading; }
    bool CameWithReturnFlag() const { return mReturnFlag; }

private:
    void MakeButtons();

    std::vector<std::unique_ptr<CMyButton>> mButtons;
    bool mSkipLoading = false;
    bool mReturnFlag = false;
};

} // namespace Ruba
