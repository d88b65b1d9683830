#pragma once
// The board a new player starts on: the splash pictures ("splashes/splash_1", "splash_2", ...,
// at most ten) one after another, each faded in from black over a second, shown for three and
// faded out over one; after the last one the board asks for the opening cut scene. A click
// anywhere ends the current splash. Keys do nothing here.
//
// The timing starts only once the board switch's own fade has finished and stops while the
// window is in the background. Every timer counts whole updates, so a run takes the same
// number of updates on any machine, with or without drawing.
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class RubaImage;

class CSplashScreen : public CBaseBoard {
public:
    // Updates of one fade (one second) and of the time a splash is fully shown (three).
    static constexpr int kFadeUpdates = 100;
    static constexpr int kShowUpdates = 300;
    // Numbered splash pictures looked up, from 1.
    static constexpr int kMaxSplashes = 10;
    static constexpr const char* kCutSceneFile = "data/cut_scenes/start_cut_scene/start_cut_scene_1.xml";

    explicit CSplashScreen(const std::string& file);
    ~CSplashScreen() override;

    int GetBoardKind() override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnKeyDown(int key) override;
    void AddToDigest(CDigestHasher& hasher) override;
    void AddToDrawSignature(CDigestHasher& hasher) override;

    size_t GetSplashCount() const { return mImages.size(); }
    int GetCurrentSplash() const { return mCurrentSplash; }
    int GetShowUpdates() const { return mShowUpdates; }
    int GetPhaseUpdates() const { return mPhaseUpdates; }
    float GetDarkness() const { return mDarkness; }
    bool IsNextRequested() const { return mNextRequested; }

private:
    int mCurrentSplash = 0;
    std::vector<RubaImage*> mImages; // the catalogue's
    int mShowUpdates = 0;
    bool mNextRequested = false;
    int mPhaseUpdates = 0;
    float mDarkness = 0.0f;
};

} // namespace Ruba
