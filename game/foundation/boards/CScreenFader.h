#pragma once
// The one full-screen black overlay of the game. Its alpha rises to fade the screen out
// before a board switch and falls to fade the next board in; the weather also draws it at a
// low alpha to darken a scene. It is made on first use, lives through every board and goes
// at shutdown.
//
// A fade in from black takes 128 updates (2 alpha per update), a fade out from clear 32 (8
// per update). The fader is stepped once per game update by the application while its window
// has the focus, and a fade ends (the fader is idle) in the update that reaches its end, so
// board switches wait for the same number of updates whether or not frames are drawn.
#include <memory>

class CDigestHasher;

namespace Ruba {
class Graphics;
class RubaImage;
} // namespace Ruba

class CScreenFader {
public:
    enum State { kIdle = 0, kFadingIn = 1, kFadingOut = 2 };

    static constexpr float kFadeInStep = 2.0f;
    static constexpr float kFadeOutStep = 8.0f;

    // Made on first use.
    static CScreenFader* GetInstance();
    // Deletes the instance and its image (shutdown).
    static void DestroyInstance();
    static bool HasInstance();

    CScreenFader();
    ~CScreenFader();
    CScreenFader(const CScreenFader&) = delete;
    CScreenFader& operator=(const CScreenFader&) = delete;

    // From full black to clear.
    void BeginFadeIn();
    // From the current alpha to full black.
    void BeginFadeOut();
    // 0..255; the state stays.
    void SetAlpha(float alpha);
    // One fade step.
    void Update();
    // Draws the overlay over the whole window at the fader's alpha (nothing when clear).
    void Draw(Ruba::Graphics& graphics);
    // Draws the overlay at the given alpha (held to 0..255; nothing at 0) without changing
    // the fader.
    void DrawWithAlpha(Ruba::Graphics& graphics, float alpha);
    void ReleaseImage();
    void AddToDigest(CDigestHasher& hasher) const;

    float GetAlpha() const { return alpha_; }
    int GetState() const { return state_; }
    bool IsIdle() const { return state_ == kIdle; }

private:
    Ruba::RubaImage* Image();

    std::unique_ptr<Ruba::RubaImage> image_;
    float alpha_ = 255.0f;
    int state_ = kIdle;
};
