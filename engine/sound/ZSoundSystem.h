#pragma once
// The process-wide state of the sound layer: the device and its primary buffer, the global
// volumes, the suspended flag, the sound lock, the two lists of sound objects and the
// stream-refill thread. Started by the first sound object; ended by ZSound::shutdown or at
// process exit.
#include "engine/sound/ZSoundList.h"
#include "engine/system/ZLock.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class ZThread;
namespace Platform {
class SoundDevice;
class SoundBuffer;
} // namespace Platform

class ZSoundSystem {
public:
    static ZSoundSystem& get();
    ~ZSoundSystem();
    ZSoundSystem(const ZSoundSystem&) = delete;
    ZSoundSystem& operator=(const ZSoundSystem&) = delete;

    // Device start-up, tables, lock and refill thread; nothing when already initialised.
    void start();
    // Stops the thread, unloads every listed sound and closes the device.
    void stop();

    std::unique_ptr<Platform::SoundDevice> device;
    Platform::SoundBuffer* primary = nullptr;
    int streamVolume = 100;
    int sampleVolume = 100;
    bool initialized = false;
    bool suspended = false;
    ZLock lock;
    ZSoundList playing;
    ZSoundList idle;

private:
    ZSoundSystem();
    static void refillThreadMain(void* user, int parameter);

    std::unique_ptr<ZThread> thread_;
    std::mutex quitMutex_;
    std::condition_variable quitSignal_;
    bool quit_ = false;
};
