// The weather of a board: its settings, its objects, its turns and its darkening.
#include "game/world/board/CBoardWeather.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/particles/MP_Emitter.h"
#include "framework/util/FileUtils.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// Weather emitters come in and go out this many seconds apart.
constexpr float kWeatherStagger = 2.5f;
// The darkness of the weather, its rise and fall per second.
constexpr float kMaxDarkness = 0.15f;
// At this rate the full darkness of 0.15 is reached after three seconds of weather.
constexpr float kDarknessRise = 0.05f;
// The fall is twice as fast, so full darkness is gone after one and a half seconds.
constexpr float kDarknessFall = 0.1f;

// A spread of 0 gives 0.9 of the mean and one of 0.2 gives 1.1, so a mean of 60 seconds becomes 54
// or 66. Each call takes a number from the recorded generator, so the order of calls matters.
float RandomPeriod(float mean) {
    const float spread = CRandomSource::Get().RecordedRandomFloat(0.2f);
    return (0.9f + spread) * mean;
}

} // namespace

void CBoardWeather::LoadSettings(const CXmlNode& element) {
    if (const CXmlAttribute* value = element.FindAttribute("enabled_time"))
        enabledTime_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("disabled_time"))
        disabledTime_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("work_on_start_level_prob"))
        startProbability_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("need_dark_color"))
        needDarkColor_ = std::atoi(value->value.c_str()) != 0;
    // The emitters must be loaded before the after-weather objects, whatever the order of the
    // attributes: Update takes the first emitterCount_ entries of objects_ for emitters.
    if (const CXmlAttribute* value = element.FindAttribute("name"))
        LoadWeather(value->value);
    if (const CXmlAttribute* value = element.FindAttribute("after_weather_effect"))
        LoadAfterWeatherObjects(value->value);
    // The periods are drawn after the attributes have been read, because they depend on them. The
    // board starts without weather, and the first spell comes when disabledRemaining_ has run out.
    disabledRemaining_ = RandomPeriod(disabledTime_);
    activeRemaining_ = RandomPeriod(enabledTime_);
    active_ = false;
}

void CBoardWeather::LoadWeather(const std::string& name) {
    sound_ = "sounds/weather/" + name;
    // The path is kept without its extension. An empty one marks weather without sound, which
    // Update tests before it starts or stops anything.
    if (!FileExists(sound_ + ".ogg"))
        sound_.clear();
    const float centreX = static_cast<float>(CScreenInfo::Get().GetWidth()) * 0.5f;
    // Numbering starts at 1 and stops at the first name the pool cannot give: with 1, 2 and 4
    // present, only two emitters are loaded.
    for (int i = 1;; ++i) {
        const std::string emitterName = "weather_" + name + "_" + std::to_string(i);
        // Only asked whether the pool knows the name: the object takes its own emitter.
        MP_Emitter* probe = CEmitterSource::Get().AcquireEmitter(emitterName);
        if (probe == nullptr)
            break;
        // The probe has to go back each time, or every name tried would keep one emitter out of
        // the pool.
        CEmitterSource::Get().ReleaseEmitter(probe);
        auto object = std::make_unique<CDrawableObject>(emitterName + ".emt", nullptr);
        object->SetHidden(true);
        object->SetPosition(centreX, -50.0f);
        object->Emitter().SetFadeWhenRemoved(false);
        object->Emitter().SetStopsAtOnce(false);
        object->SetLifeTime(0.0f);
        if (MP_Emitter* emitter = object->Emitter().Get())
            emitter->SetState(0);
        // The object is handed to the board as a raw pointer, and objects_ keeps a second pointer
        // that owns nothing. Forget must therefore be called before the object is destroyed.
        CDrawableObject* added = object.release();
        board_.AddDrawable(added);
        objects_.push_back(added);
        emitterCount_ = objects_.size();
    }
}

void CBoardWeather::LoadAfterWeatherObjects(const std::string& file) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->GetChild(i);
        if (child == nullptr || child->name != "Object")
            continue;
        auto object = std::make_unique<CDrawableObject>(std::string(), nullptr);
        object->LoadFromXml(*child);
        object->SetHidden(true);
        object->SetLifeTime(0.0f);
        CDrawableObject* added = object.release();
        board_.AddDrawable(added);
        objects_.push_back(added);
    }
    board_.ShiftObjectsForScreenWidth(objects_);
}

// Without objects nothing runs, not even the darkening. Otherwise each update belongs to one
// phase, and the one that ends a phase draws the length of the next.
void CBoardWeather::Update() {
    if (objects_.empty())
        return;
    const size_t count = objects_.size();
    if (active_) {
        if (needDarkColor_)
            darkness_ = std::min(darkness_ + kDarknessRise * gUpdateStep, kMaxDarkness);
        activeRemaining_ -= gUpdateStep;
        if (activeRemaining_ > 0.0f)
            return;
        // The weather ends: the emitters go out one after another, the first last, and the
        // after-weather objects play once about when the last one has gone.
        active_ = false;
        disabledRemaining_ = RandomPeriod(disabledTime_);
        size_t last = 0;
        for (size_t i = 0; i < count; ++i) {
            CDrawableObject* object = objects_[i];
            if (i < emitterCount_) {
                // With three emitters and one after-weather object the count is 4, so the emitters
                // get 10, 7.5 and 5 seconds to live.
                object->SetLifeTime(static_cast<float>(count - i) * kWeatherStagger);
                last = i;
                continue;
            }
            object->Revive();
            object->SetAlpha(255.0f);
            // In the same example last is 2, which gives a delay of 7 seconds. The emitters stand
            // first in the list, so last is final before it is used here.
            object->SetStartDelay(static_cast<float>(last) * kWeatherStagger + 2.0f);
            object->RemoveAfterAnimation();
            if (CAnimation* animation = object->GetAnimation()) {
                animation->SetLooped(false);
                animation->SetFrame(0.0f);
            }
        }
        if (!sound_.empty())
            board_.Sounds().Stop(sound_, true, static_cast<float>(count) * kWeatherStagger, 0.3f);
        return;
    }
    // The darkness falls only while there is no weather, and is held at exactly zero, which lets
    // the drawing skip it.
    darkness_ = std::max(darkness_ - kDarknessFall * gUpdateStep, 0.0f);
    disabledRemaining_ -= gUpdateStep;
    if (disabledRemaining_ > 0.0f)
        return;
    active_ = true;
    activeRemaining_ = RandomPeriod(enabledTime_);
    // The emitters come in after 2.3, 4.8, 7.3 seconds and so on. The test against count keeps the
    // index in range when Forget has shortened the list.
    for (size_t i = 0; i < emitterCount_ && i < count; ++i) {
        CDrawableObject* object = objects_[i];
        if (MP_Emitter* emitter = object->Emitter().Get())
            emitter->Restart();
        object->Revive();
        object->SetAlpha(255.0f);
        object->SetStartDelay(static_cast<float>(i) * kWeatherStagger + 2.3f);
    }
    if (!sound_.empty())
        board_.Sounds().Add(sound_, true, kWeatherStagger, 0.1f);
}

// The darkness is drawn first, so it dims what is already on the screen but not the weather drawn
// after it. Its highest alpha is 0.15 * 255, about 38.
void CBoardWeather::DrawDarknessAndOverlays(Graphics& graphics) {
    if (darkness_ != 0.0f)
        CScreenFader::GetInstance()->DrawWithAlpha(graphics, darkness_ * 255.0f);
    for (CDrawableObject* object : objects_)
        object->DrawOnBoard(graphics, &board_, false);
}

// An object that is not in the list changes nothing, so this may be called for any object of the
// board.
void CBoardWeather::Forget(const CDrawableObject* object) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

// The two countdowns carry the random periods, so runs that drew different lengths get different
// input here.
void CBoardWeather::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddBool(active_);
    hasher.AddFloat(activeRemaining_);
    hasher.AddFloat(disabledRemaining_);
    hasher.AddFloat(darkness_);
}

} // namespace Ruba
