#pragma once
// The speech and tutorial box of the level and the town map: a speaker figure beside a text
// box that shows the pages of a dialog file one after another, with pointing arrows, a yes/no
// question or a full-screen letter, and on tutorial pages a say over which map objects the
// player may touch.
//
// The owner board keeps at most one dialog, calls Update every fixed update (0.01 s) and
// deletes the dialog once Update reports its end, calls Draw and, where the arrow belongs in
// its depth order, DrawPageArrow, and passes clicks, hovers, button presses and the game
// events of the tutorials on. Everything it needs of the board goes through CGameDialogOwner;
// a level's dialog also points at the level's objects and enables its goals through
// CLevelDialogOwner, which only a level owner gives.
// Enabling goals may complete the level, and the owner may then want another dialog: an
// owner opens it only once the dialog's call has returned (CGameDialogSlot does so), and
// Finish and AnswerNo touch nothing of the dialog after enabling them.
//
// Dialog files are outside input: a missing or damaged file gives a dialog without pages,
// numbers are read with the C library's rules and held to their ranges, and paths the file
// names must stay inside the data folder.
#include <memory>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/screens/gamedialog/CGameDialogPage.h"

class CGameDialogOwner;
class CLevelDialogOwner;
class CInteractionObj;
class CXmlNode;

namespace Ruba {
class CBaseBoard;
class CMyButton;
class Graphics;
} // namespace Ruba

class CGameDialog {
public:
    // Opacity change per second of every fade of the dialog.
    static constexpr float kFadeSpeed = 2.0f;
    // The prompt under the text of click-skippable pages.
    static constexpr int kPromptTextId = 126;
    // The default box position, laid out for the 1280-wide screen.
    static constexpr float kDefaultX = 300.0f;
    static constexpr float kDefaultY = 400.0f;
    // A level dialog waits for its speaker to fade out before it ends, but never longer than
    // this many seconds (the speaker's fade takes half a second).
    static constexpr float kLongestSpeakerWait = 1.0f;

    // Reads the dialog file and starts its first page. The owner and its skip button are
    // borrowed and must outlive the dialog (a board deletes its dialog before itself); the
    // skip button may be null. A level owner is also asked the level's questions.
    CGameDialog(const std::string& file, CGameDialogOwner& owner, Ruba::CMyButton* skipButton,
                bool townDialog);
    CGameDialog(const std::string& file, CLevelDialogOwner& owner, Ruba::CMyButton* skipButton,
                bool townDialog);
    // The same from a tree already read (null: no pages); file names the dialog.
    CGameDialog(const CXmlNode* root, const std::string& file, CGameDialogOwner& owner,
                Ruba::CMyButton* skipButton, bool townDialog);
    CGameDialog(const CXmlNode* root, const std::string& file, CLevelDialogOwner& owner,
                Ruba::CMyButton* skipButton, bool townDialog);
    // Runs the end and start actions that have not run while the owner is still on the screen,
    // and gives the owner's buttons back hidden.
    ~CGameDialog();
    CGameDialog(const CGameDialog&) = delete;
    CGameDialog& operator=(const CGameDialog&) = delete;

    // --- What the owner calls every update and draw.
    // One fixed update; true once the dialog has ended and may be deleted.
    bool Update();
    void Draw(Ruba::Graphics& graphics);
    void DrawPageArrow(Ruba::Graphics& graphics);

    // --- Buttons.
    // Ends the dialog at once (the skip button; skipped), or a "no" answer (not skipped).
    void Finish(bool skipped);
    // The owner's yes and no buttons (borrowed, either may be null).
    void SetYesNoButtons(Ruba::CMyButton* yes, Ruba::CMyButton* no);
    // Any button of the owner was pressed.
    void OnButtonPressed();
    void AnswerYes();
    void AnswerNo();

    // --- Map input and game events.
    // A click (or a hover-selection) on a map object, or on nothing: true when the dialog
    // takes the input and the owner must not act on it.
    bool HandleMapInput(CInteractionObj* object, bool click);
    // Whether the current page lets the player hover or select the object.
    bool IsObjectAllowed(CInteractionObj* object);
    void OnObjectClicked(CInteractionObj* object);
    void OnHeroActsOnWolf();
    void OnWorkerAdded(CInteractionObj* building);
    // The current page, when it waits for a worker added to the building's kind, ends that
    // many seconds from now (sooner or later than it would have).
    void ProlongAddWorkerPage(const CInteractionObj* building, float seconds);
    void OnWorkerHired();
    void OnTownBuildingFinished(const std::string& name);
    // Whether persons' idle timers may run.
    bool AllowsPersonsUpdate() const;

    // --- Placement.
    // Town: moves the box, mirroring it where it would leave the screen or cover the panel (a
    // screen rectangle; an empty one is covered by nothing).
    void MoveTo(float x, float y, const IntRect& panel);
    // The box's top-left on the screen.
    void GetBackPosition(float& x, float& y) const;
    bool OverlapsPanel(const IntRect& panel) const;

    // --- Plain reads.
    const std::string& GetFile() const { return mFile; }
    bool IsTownDialog() const { return mTownDialog; }
    bool StartsGameOnEnd() const { return mStartGameOnEnd; }
    bool IsFinished() const { return mFinished; }
    // Finished, or every page shown: the dialog takes no more input on the map.
    bool IsClosing() const;
    bool IsMirrored() const { return mMirrored; }
    int GetPageCount() const { return static_cast<int>(mPages.size()); }
    int GetCurrentPageIndex() const { return mCurrentPage; }
    // The current page, or null once every page is shown.
    CGameDialogPage* GetCurrentPage();
    const CGameDialogPage* GetCurrentPage() const;
    CGameDialogPage& GetPage(int index) { return mPages.at(static_cast<size_t>(index)); }
    float GetDialogAlpha() const { return mDialogAlpha; }
    float GetLetterAlpha() const { return mLetterAlpha; }
    float GetPromptAlpha() const { return mPromptAlpha; }
    float GetYesNoAlpha() const { return mYesNoAlpha; }
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    const std::vector<int>& GetEndTaskIds() const { return mEndTaskIds; }
    const std::vector<int>& GetStartTaskIds() const { return mStartTaskIds; }
    Ruba::CBaseBoard* GetSpeakerScene() const { return mSpeaker.get(); }

private:
    // owner and level are the same object, level null for an owner that is no level.
    CGameDialog(const CXmlNode* root, const std::string& file, CGameDialogOwner& owner,
                CLevelDialogOwner* level, Ruba::CMyButton* skipButton, bool townDialog);
    // The current page when it waits for a worker added to a building of that kind.
    CGameDialogPage* AddWorkerPageOf(const CInteractionObj* building);
    void ReadFile(const CXmlNode* root);
    void LoadSpeaker(const std::string& path);
    void PlaceSkipButton();
    void AimParticularFile();
    void StartPage();
    void ApplyStartActions();
    void ApplyEndTasks();
    void ActivateTasks(std::vector<int>& ids);
    void StopSpeakerTalking();
    bool UpdateClosing();
    void UpdatePageTiming(CGameDialogPage& page);
    // The page shows the skip button, which ends the dialog whenever the player likes: a level's
    // text page with the owner's button.
    bool HasSkipButton(const CGameDialogPage& page) const;
    void UpdateButtons();
    void EndCurrentPage();
    void DrawText(Ruba::Graphics& graphics, CGameDialogPage& page);
    void DrawPrompt(Ruba::Graphics& graphics);
    static void HideButton(Ruba::CMyButton* button);

    bool mStartGameOnEnd = false;
    std::vector<CGameDialogPage> mPages;
    int mCurrentPage = 0;
    std::string mFile;
    bool mTownDialog = false;
    bool mFinished = false;
    float mDialogAlpha = 0.0f;
    CImageEntry mBackImage;
    float mX = kDefaultX;
    float mY = kDefaultY;
    Ruba::CMyButton* mSkipButton = nullptr; // borrowed
    CGameDialogOwner* mOwner = nullptr;     // borrowed
    CLevelDialogOwner* mLevel = nullptr;    // borrowed; null when the owner is no level
    Ruba::CMyButton* mYesButton = nullptr;  // borrowed
    Ruba::CMyButton* mNoButton = nullptr;   // borrowed
    float mYesNoAlpha = 0.0f;
    bool mBoatRevived = false;
    bool mMirrored = false;
    // Each list is emptied once its goals are enabled, so they are enabled once.
    std::vector<int> mEndTaskIds;
    std::vector<int> mStartTaskIds;
    CImageEntry mLetterImage;
    bool mLetterImageLoaded = false;
    float mLetterAlpha = 0.0f;
    std::u16string mPrompt;
    float mPromptAlpha = 0.0f;
    std::unique_ptr<Ruba::CBaseBoard> mSpeaker;
    bool mSpeakerHidden = false;
    float mSpeakerWait = 0.0f; // seconds waited for the speaker's fade
};
