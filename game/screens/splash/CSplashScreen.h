#pragma once
// The board a new player starts on: the splash pictures ("splashes/splash_1", "splash_2", ...,
// at most ten) one after another, each faded in from black over a second, shown for three and
// faded out over one; after the last one the board asks for the opening cut scene. A click
// anywhere ends the current splash. Keys do nothing here.
//
// The timing starts only once the board switch's own fade has finished and stops while the
// window is in the background. The fade phase and the show timer are float seconds moved by
// the update step, so a run takes the same number of updates on any machine, with or without
// drawing.
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class RubaImage;

class CSplashScreen : public CBaseBoard {
public:
    // Seconds a splash is fully shown; a fade's phase runs from 0 to 1 over one second.
    static constexpr float kShowTime = 3.0f;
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
    float GetShowTimer() const { return mShowTimer; }
    float GetPhase() const { return mPhase; }
    float GetDarkness() const { return mDarkness; }
    bool IsNextRequested() const { return mNextRequested; }

private:
    int mCurrentSplash = 0;
    std::vector<RubaImage*> mImages; // the catalogue's
    float mShowTimer = 0.0f;         // seconds the current splash has been fully shown
    bool mNextRequested = false;
    float mPhase = 0.0f; // progress of the current fade, 0..1
    float mDarkness = 0.0f;
};

} // namespace Ruba
