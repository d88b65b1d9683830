#pragma once
// The weather of a board: emitters named after the weather ("weather_<name>_1", _2, ...) that
// come in one after another for a random while and go out again for a random while, a looped
// sound while it lasts, a darkening of the screen, and after-weather objects that play once
// when it ends. Its objects lie on the board's own list (the board owns them); the weather
// keeps the order they came in.
#include <cstddef>
#include <string>
#include <vector>

class CDigestHasher;
class CXmlNode;

namespace Ruba {

class CBaseBoard;
class CDrawableObject;
class Graphics;

class CBoardWeather {
public:
    explicit CBoardWeather(CBaseBoard& board) : board_(board) {}

    // Reads a "weather" element: times, start probability, darkening, the weather's name and
    // its after-weather file; adds the objects to the board.
    void LoadSettings(const CXmlNode& element);
    // One fixed update: starts or ends the weather when its time has run out.
    void Update();
    // The darkening over the screen and the weather's objects on top.
    void DrawDarknessAndOverlays(Graphics& graphics);
    // The board took the object out.
    void Forget(const CDrawableObject* object);
    void AddToDigest(CDigestHasher& hasher) const;

    const std::vector<CDrawableObject*>& GetObjects() const { return objects_; }
    bool IsActive() const { return active_; }
    // Seconds left of the running period, active or quiet.
    float GetActiveRemaining() const { return activeRemaining_; }
    float GetQuietRemaining() const { return disabledRemaining_; }
    float GetDarkness() const { return darkness_; }
    float GetStartProbability() const { return startProbability_; }
    // The weather waits that long before it next starts.
    void SetQuietSeconds(float seconds) { disabledRemaining_ = seconds; }
    const std::string& GetSound() const { return sound_; }

private:
    void LoadWeather(const std::string& name);
    void LoadAfterWeatherObjects(const std::string& file);

    CBaseBoard& board_;
    std::vector<CDrawableObject*> objects_; // the board owns them
    size_t emitterCount_ = 0;
    bool active_ = false;
    float activeRemaining_ = 0.0f;
    float enabledTime_ = 50.0f;
    float disabledRemaining_ = 0.0f;
    float disabledTime_ = 50.0f;
    float darkness_ = 0.0f;
    float startProbability_ = 0.0f;
    bool needDarkColor_ = true;
    std::string sound_;
};

} // namespace Ruba
