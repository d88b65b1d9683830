#pragma once
// The loading screen of the boards that preload many pictures and animations: a background,
// a progress bar and, on the level board, a tip. Preloading runs inside the board's updates,
// ten resources per update, so the screen keeps being drawn; its fade-in and the time since
// loading are float seconds moved by the update step. Once
// everything is loaded the board hears of it (OnLoaded) and, when it lets the screen go and a
// tip was read, the scene fades in.
#include <cstdint>
#include <set>
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/tuning/CLoadScreenTip.h"

class CDigestHasher;

namespace Ruba {

class CBaseBoard;
class Graphics;

class CBoardLoading {
public:
    explicit CBoardLoading(CBaseBoard& board) : board_(board) {}

    // The resources to preload: image names, and names containing ".anm" for animations.
    void SetPreloadList(const std::set<std::string>* list);
    const std::set<std::string>* GetPreloadList() const { return preloadList_; }
    // Turns the loading screen on: loading, not preloaded, the preload list's size but at least
    // leastTotal (with one, an empty list shows an empty bar rather than a full one). The bar
    // fades in from nothing, and nothing loads before it is fully shown: a second after the
    // board is shown.
    void Begin(int leastTotal = 0);
    // One loading step; mayFadeIn lets the board leave the loading screen.
    void Update(bool mayFadeIn);
    void Draw(Graphics& graphics);
    void AddToDigest(CDigestHasher& hasher) const;

    bool IsActive() const { return loading_; }
    bool IsPreloaded() const { return preloaded_; }
    int GetPreloadedCount() const { return preloadedCount_; }
    bool IsLoadedWaitingForFade() const { return loadedWaitingForFade_; }
    // The fade-in of the bar and the tip, 0..1.
    float GetAlpha() const { return loadingAlpha_; }
    void SetTip(const CLoadScreenTip* tip) { tip_ = tip; }
    void AcknowledgeTip() { tipAcknowledged_ = true; }
    // Seconds the loaded board has waited for the click.
    float GetTimeSinceLoaded() const { return timeSinceLoaded_; }

private:
    CBaseBoard& board_;
    const CLoadScreenTip* tip_ = nullptr;
    bool tipAcknowledged_ = false;
    float timeSinceLoaded_ = 0.0f;
    bool loading_ = false;
    bool preloaded_ = true;
    int preloadTotal_ = 1;
    int preloadedCount_ = 0;
    const std::set<std::string>* preloadList_ = nullptr;
    std::set<std::string>::const_iterator preloadCursor_;
    // The clock at the first preloading step, milliseconds; for the trace only.
    uint32_t loadStartTime_ = 0;
    bool loadedWaitingForFade_ = false;
    float loadingAlpha_ = 1.0f;
    CImageEntry loadScreenImages_[4];
    bool loadScreenImagesFetched_ = false;
};

} // namespace Ruba
