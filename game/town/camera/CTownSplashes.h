#pragma once
// The splash pictures shown over the town while it loads behind them, when the game has just
// started: each fades in from black, stands a while (a press cuts it short) and fades out; the
// black cover then lifts off the town.
#include <cstddef>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class Graphics;
}

class CTownSplashes {
public:
    // Reads the splash pictures when they are to be shown; otherwise there are none, and no
    // cover.
    void Load(bool show);

    // One fixed update while the screen is active; loadedWaitingForFade: the town has loaded
    // and waits for the last splash to go.
    void Update(bool loadedWaitingForFade);
    // A splash is fading in or out.
    bool IsFading() const;
    bool AreOver() const { return images_.empty() || index_ >= images_.size(); }
    bool IsShowing() const { return index_ < images_.size(); }
    // The splash shown, counted from 0; the number of splashes once they are over.
    size_t GetIndex() const { return index_; }
    // A press: the splash that stands still goes on to its fade.
    void CutShort();
    // The splash pictures, in the order they show.
    const std::vector<CImageEntry>& GetImages() const { return images_; }

    // The splash shown and the screen fader over it.
    void Draw(Ruba::Graphics& graphics);
    // The black cover over the screen, while there is any.
    void DrawCover(Ruba::Graphics& graphics);

private:
    std::vector<CImageEntry> images_;
    size_t index_ = 0;
    float cover_ = 1.0f;
    float time_ = 0.0f;
};
