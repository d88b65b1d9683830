// The board base's scene services: board sounds, delayed sounds, spawned particle emitters and
// the weather.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// A spawned emitter is looked at this often to see whether it has stopped.
constexpr int kEmitterCheckUpdates = 100;
// Weather emitters come in and go out this many seconds apart.
constexpr float kWeatherStagger = 2.5f;
// The darkness of the weather, its rise and fall per second.
constexpr float kMaxDarkness = 0.15f;
constexpr float kDarknessRise = 0.05f;
constexpr float kDarknessFall = 0.1f;
// The emitter library's loop modes.
// A sounds file gives a board at most this many sounds; the rest of its elements are left out.
constexpr int kMaxBoardSoundsPerFile = 256;
constexpr int kLoopForever = 1;
constexpr int kLoopOnce = 0;

float RandomPeriod(float mean) {
    const float spread = CRandomSource::Get().RecordedRandomFloat(0.2f);
    return (0.9f + spread) * mean;
}

} // namespace

// --- Board sounds.

void CBaseBoard::LoadListedSounds() {
    if (!soundsFile_.empty())
        LoadBoardSounds(soundsFile_);
}

void CBaseBoard::LoadBoardSounds(const std::string& file) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return;
    float level = 1.0f;
    if (const CXmlAttribute* volume = root->FindAttribute("volume")) {
        const float percent = static_cast<float>(std::atof(volume->value.c_str()));
        // "nan" reads as a number to atof; such a volume counts as absent.
        if (std::isnan(percent))
            DebugTrace("Game: %s: volume \"%s\" is not a number, WARNING", file.c_str(),
                       volume->value.c_str());
        else
            level = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    }
    if (root->GetChildCount() > kMaxBoardSoundsPerFile)
        DebugTrace("Game: %s lists %d sounds; the first %d are used, WARNING", file.c_str(),
                   root->GetChildCount(), kMaxBoardSoundsPerFile);
    for (int i = 0; i < std::min(root->GetChildCount(), kMaxBoardSoundsPerFile); ++i) {
        const CXmlNode* child = root->GetChild(i);
        if (child == nullptr)
            continue;
        auto sound = std::make_unique<CBoardSound>();
        sound->SetFadeLevel(level);
        sound->ReadXml(*child);
        boardSounds_.push_back(std::move(sound));
    }
}

CBoardSound* CBaseBoard::AddBoardSound(const std::string& file, bool withFadeIn, float delay,
                                       float fadeSpeed) {
    auto sound = std::make_unique<CBoardSound>();
    sound->SetPath(file);
    sound->SetLooped(true);
    sound->SetFollowsBoardVolume(false);
    if (withFadeIn) {
        sound->Start(fadeSpeed);
        sound->SetStartDelay(delay);
    } else {
        sound->PlayNow();
    }
    boardSounds_.push_back(std::move(sound));
    return boardSounds_.back().get();
}

void CBaseBoard::StopBoardSound(const std::string& file, bool withFade, float delay, float fadeSpeed) {
    for (const auto& sound : boardSounds_) {
        if (!IsSamePath(sound->GetPath(), file))
            continue;
        if (!withFade) {
            sound->StopNow();
            continue;
        }
        sound->Stop(fadeSpeed);
        sound->SetStartDelay(delay);
        sound->SetRemoveWhenSilent(true);
    }
}

void CBaseBoard::ScheduleSound(const std::string& name, float delay, int maxInstances) {
    delayedSounds_.push_back(DelayedSound{name, CUpdateCountdown(delay), maxInstances});
}

void CBaseBoard::UpdateDelayedSounds() {
    for (size_t i = 0; i < delayedSounds_.size();) {
        DelayedSound& sound = delayedSounds_[i];
        sound.delay.Tick();
        if (sound.delay.IsRunning()) {
            ++i;
            continue;
        }
        const DelayedSound due = sound;
        delayedSounds_.erase(delayedSounds_.begin() + static_cast<std::ptrdiff_t>(i));
        CSoundPlayer::Get().PlaySoundByName(due.name, false, 100, due.maxInstances);
    }
}

// --- Spawned emitters.

void CSortedSpawnedEmitterInfo::DrawEmitter(Graphics&) {
    if (emitter != nullptr)
        emitter->Render(1.0f);
}

MP_Emitter* CBaseBoard::SpawnEmitter(float x, float y, const std::string& name, bool looped,
                                     CDrawableObject* layerKey, bool sorted) {
    MP_Emitter* emitter = CEmitterSource::Get().AcquireEmitter(name);
    if (emitter == nullptr)
        return nullptr;
    const float atX = x + offset_.x;
    const float atY = y + offset_.y;
    ParticlePosition position;
    position.x = atX;
    position.y = atY;
    emitter->Move(position, false);
    emitter->SetState(1);
    emitter->SetLoopMode(looped ? kLoopForever : kLoopOnce);
    if (sorted)
        sortedEmitters_.push_back(std::make_unique<CSortedSpawnedEmitterInfo>(emitter, atX, atY));
    else
        emitters_.push_back(SpawnedEmitter{emitter, 0, layerKey, atX, atY});
    return emitter;
}

void CBaseBoard::UpdateSpawnedEmitters() {
    for (size_t i = 0; i < emitters_.size();) {
        SpawnedEmitter& spawned = emitters_[i];
        spawned.emitter->SetScale(gSceneScaleX);
        ParticlePosition position;
        position.x = spawned.x;
        position.y = spawned.y;
        spawned.emitter->SetPosition(position);
        if (++spawned.checkUpdates > kEmitterCheckUpdates) {
            if (spawned.emitter->GetState() == 0) {
                CEmitterSource::Get().ReleaseEmitter(spawned.emitter);
                emitters_.erase(emitters_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            spawned.checkUpdates = 0;
        }
        ++i;
    }
    for (size_t i = 0; i < sortedEmitters_.size();) {
        if (sortedEmitters_[i]->emitter->GetState() == 0) {
            CEmitterSource::Get().ReleaseEmitter(sortedEmitters_[i]->emitter);
            sortedEmitters_.erase(sortedEmitters_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void CBaseBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject* object) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey == object) {
            spawned.emitter->Render(1.0f);
            return;
        }
    }
}

void CBaseBoard::DrawUnlayeredEmitters(Graphics& graphics) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey != nullptr)
            continue;
        graphics.SetLinearFilter(true);
        spawned.emitter->Render(1.0f);
    }
}

// --- Weather.

void CBaseBoard::LoadWeatherSettings(const CXmlNode& element) {
    if (const CXmlAttribute* value = element.FindAttribute("enabled_time"))
        enabledTime_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("disabled_time"))
        disabledTime_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("work_on_start_level_prob"))
        startProbability_ = static_cast<float>(std::atof(value->value.c_str()));
    if (const CXmlAttribute* value = element.FindAttribute("need_dark_color"))
        needDarkColor_ = std::atoi(value->value.c_str()) != 0;
    if (const CXmlAttribute* value = element.FindAttribute("name"))
        LoadWeather(value->value);
    if (const CXmlAttribute* value = element.FindAttribute("after_weather_effect"))
        LoadAfterWeatherObjects(value->value);
    disabledRemaining_.Set(RandomPeriod(disabledTime_));
    activeRemaining_.Set(RandomPeriod(enabledTime_));
    weatherActive_ = false;
}

void CBaseBoard::LoadWeather(const std::string& name) {
    weatherName_ = name;
    weatherSound_ = "sounds/weather/" + name;
    if (!FileExists(weatherSound_ + ".ogg"))
        weatherSound_.clear();
    const float centreX = static_cast<float>(CScreenInfo::Get().GetWidth()) * 0.5f;
    for (int i = 1;; ++i) {
        const std::string emitterName = "weather_" + name + "_" + std::to_string(i);
        // Only asked whether the pool knows the name: the object takes its own emitter.
        MP_Emitter* probe = CEmitterSource::Get().AcquireEmitter(emitterName);
        if (probe == nullptr)
            break;
        CEmitterSource::Get().ReleaseEmitter(probe);
        auto object = std::make_unique<CDrawableObject>(emitterName + ".emt", nullptr);
        object->SetHidden(true);
        object->SetPosition(centreX, -50.0f);
        object->SetFadeWhenRemoved(false);
        object->SetEmitterStopsAtOnce(false);
        object->SetLifeTime(0.0f);
        if (MP_Emitter* emitter = object->GetEmitter())
            emitter->SetState(0);
        CDrawableObject* added = object.release();
        AddDrawable(added);
        weatherObjects_.push_back(added);
        weatherEmitterCount_ = weatherObjects_.size();
    }
}

void CBaseBoard::LoadAfterWeatherObjects(const std::string& file) {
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
        AddDrawable(added);
        weatherObjects_.push_back(added);
    }
    ShiftObjectsForScreenWidth(weatherObjects_);
}

void CBaseBoard::UpdateWeather() {
    if (weatherObjects_.empty())
        return;
    const size_t count = weatherObjects_.size();
    if (weatherActive_) {
        if (needDarkColor_)
            darkness_ = std::min(darkness_ + kDarknessRise * gUpdateStep, kMaxDarkness);
        activeRemaining_.Tick();
        if (activeRemaining_.IsRunning())
            return;
        // The weather ends: the emitters go out one after another, the first last, and the
        // after-weather objects play once about when the last one has gone.
        weatherActive_ = false;
        disabledRemaining_.Set(RandomPeriod(disabledTime_));
        size_t last = 0;
        for (size_t i = 0; i < count; ++i) {
            CDrawableObject* object = weatherObjects_[i];
            if (i < weatherEmitterCount_) {
                object->SetLifeTime(static_cast<float>(count - i) * kWeatherStagger);
                last = i;
                continue;
            }
            object->Revive();
            object->SetAlpha(255.0f);
            object->SetStartDelay(static_cast<float>(last) * kWeatherStagger + 2.0f);
            object->RemoveAfterAnimation();
            if (CAnimation* animation = object->GetAnimation()) {
                animation->SetLooped(false);
                animation->SetFrame(0.0f);
            }
        }
        if (!weatherSound_.empty())
            StopBoardSound(weatherSound_, true, static_cast<float>(count) * kWeatherStagger, 0.3f);
        return;
    }
    darkness_ = std::max(darkness_ - kDarknessFall * gUpdateStep, 0.0f);
    disabledRemaining_.Tick();
    if (disabledRemaining_.IsRunning())
        return;
    weatherActive_ = true;
    activeRemaining_.Set(RandomPeriod(enabledTime_));
    for (size_t i = 0; i < weatherEmitterCount_ && i < count; ++i) {
        CDrawableObject* object = weatherObjects_[i];
        if (MP_Emitter* emitter = object->GetEmitter())
            emitter->Restart();
        object->Revive();
        object->SetAlpha(255.0f);
        object->SetStartDelay(static_cast<float>(i) * kWeatherStagger + 2.3f);
    }
    if (!weatherSound_.empty())
        AddBoardSound(weatherSound_, true, kWeatherStagger, 0.1f);
}

void CBaseBoard::DrawDarknessAndOverlays(Graphics& graphics) {
    if (darkness_ != 0.0f)
        CScreenFader::GetInstance()->DrawWithAlpha(graphics, darkness_ * 255.0f);
    for (CDrawableObject* object : weatherObjects_)
        object->DrawOnBoard(graphics, this, false);
}

} // namespace Ruba
