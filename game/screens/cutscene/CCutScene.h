#pragma once
// A cut scene: a short story told over a background scene (the objects of a board layout
// file) in captions typed out at the bottom of the screen, each with an optional sound and
// cross-faded into the next; at the end the board asks for the next board of its file
// ("next_level"). A click completes the typing of the current caption, a second one ends it;
// the skip button leaves at once (the opening story always for level 0).
//
// File: the root's "background" (layout file) and "next_level", and under "dialog_settings"
// one element per caption with "text" (game text id), "sound_path" and "show_time". A caption
// types for max(0.025 s a character, 3.5 s) and shows for at least max(1.25 x that, 7.5 s), or
// "show_time"; it also waits for its sound to end. A scene without captions stays until the
// skip button is pressed.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/cutscene/CCutSceneCaption.h"
#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;
class RubaImage;

class CCutScene : public CBaseBoard {
public:
    static constexpr int kSkipButtonId = 9;
    static constexpr int kSkipLabelText = 123;
    // Where the opening story's skip leads, whatever its files say.
    static constexpr const char* kFirstLevelFile = "data/levels/level_0.xml";
    static constexpr float kSecondsPerCharacter = 0.025f;
    static constexpr float kMinTypingTime = 3.5f;
    static constexpr float kMinShowTime = 7.5f;
    static constexpr float kShowTimePerTyping = 1.25f;
    // Caption cross-fade, alpha per second.
    static constexpr float kCaptionFadeSpeed = 2.0f;

    explicit CCutScene(const std::string& file);
    ~CCutScene() override;

    // Reads the board's own file: background, next board, captions.
    virtual void LoadXml();

    int GetBoardKind() override;
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics) override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnMouseUp(int x, int y, int buttonCode) override;
    void OnKeyDown(int key) override;
    void OnButtonPress(int id) override;
    void OnButtonEnter(int id) override;
    void AddToDigest(CDigestHasher& hasher) override;

    // The skip button's action.
    void Skip();

    const std::vector<CCutSceneCaption>& GetCaptions() const { return mCaptions; }
    int GetCurrentCaption() const { return mCurrentCaption; }
    bool IsOpeningStory() const { return mOpeningStory; }
    CMyButton* GetSkipButton() const { return mSkipButton.get(); }
    // The board the scene leads to at its end.
    const std::string& GetNextBoard() const { return backPath_; }

private:
    bool IsRequestPending() const { return !requestedPath_.empty() || !delayedRequestPath_.empty(); }
    // Asks for the next board (nothing while a request is pending).
    void RequestNextBoard();

    std::unique_ptr<CMyButton> mSkipButton;
    std::vector<CCutSceneCaption> mCaptions;
    int mCurrentCaption = 0;
    bool mOpeningStory = false;
    RubaImage* mTextPanel = nullptr; // the catalogue's
    RubaImage* mSkipBack = nullptr;  // the catalogue's
    // The scene's end asked for its next board once; a board that cannot be opened (the player
    // has been told) is not asked for again and again.
    bool mEndRequested = false;
};

} // namespace Ruba
