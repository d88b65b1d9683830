/*
 * Opens the audio device, starts its primary buffer and runs the thread that keeps streams filled
 * until everything is torn down. The thread calls ZSound::refillPass about every 20 ms, and that
 * pass takes the sound lock itself. The quit flag has a mutex of its own, so asking the thread to
 * end does not involve the sound lock. After stop, start can bring everything up again.
 */
#include "engine/sound/ZSoundSystem.h"

#include "engine/sound/ZSound.h"
#include "engine/sound/ZSoundTables.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZThread.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#include <chrono>
#include <vector>

ZSoundSystem::ZSoundSystem() = default;

ZSoundSystem::~ZSoundSystem() {
    stop();
}

ZSoundSystem& ZSoundSystem::get() {
    // Built on first use and destroyed at process exit, where the destructor calls stop.
    static ZSoundSystem system;
    return system;
}

void ZSoundSystem::start() {
    if (initialized)
        return;
    int32_t hr = Platform::SoundDevice::create(device);
    if (hr != Platform::kSoundOk) {
        DebugTrace("Sound: DirectSoundCreate returned 0x%X, ERROR", static_cast<unsigned>(hr));
    } else {
        ZSoundTables::volume(0); // builds both tables
        DebugTrace("Sound: DirectSound initialized");
        hr = device->setCooperativeLevel(nullptr, Platform::kCoopPriority);
        if (hr != Platform::kSoundOk) {
            DebugTrace("Sound: SetCooperativeLevel returned 0x%X, ERROR", static_cast<unsigned>(hr));
        } else {
            Platform::BufferDesc desc;
            desc.flags = Platform::kBufferPrimary;
            hr = device->createSoundBuffer(desc, &primary);
            if (hr != Platform::kSoundOk) {
                DebugTrace("Sound: CreateSoundBuffer (primary) returned 0x%X, ERROR",
                           static_cast<unsigned>(hr));
            } else {
                Platform::WaveFormat format;
                format.channels = 2;
                format.samplesPerSec = 44100;
                // 44100 frames of 4 bytes each, for two channels of 16 bits.
                format.avgBytesPerSec = 176400;
                format.blockAlign = 4;
                format.bitsPerSample = 16;
                format.extraSize = 18;
                hr = primary->setFormat(&format);
                if (hr != Platform::kSoundOk) {
                    DebugTrace("Sound: SetFormat (primary) returned 0x%X, ERROR", static_cast<unsigned>(hr));
                } else if ((hr = primary->play(0, 0, Platform::kPlayLooping)) != Platform::kSoundOk) {
                    DebugTrace("Sound: play (primary) returned 0x%X, ERROR", static_cast<unsigned>(hr));
                } else {
                    DebugTrace("Sound: primary buffer started");
                }
            }
        }
    }
    {
        // An earlier stop leaves the flag true, and a new thread would then leave its loop at the
        // first wait.
        std::lock_guard<std::mutex> guard(quitMutex_);
        quit_ = false;
    }
    thread_ = std::make_unique<ZThread>();
    thread_->start(&ZSoundSystem::refillThreadMain, this, 0);
    thread_->setPriority(1);
    // Set even when a device step failed, so later calls do not try the device again until stop
    // has run.
    initialized = true;
}

void ZSoundSystem::refillThreadMain(void* user, int) {
    auto* self = static_cast<ZSoundSystem*>(user);
    std::unique_lock<std::mutex> guard(self->quitMutex_);
    for (;;) {
        // Real time, not the test clock: the refill cadence follows the audio device.
        if (self->quitSignal_.wait_for(guard, std::chrono::milliseconds(20), [self] { return self->quit_; }))
            break;
        // Released during the pass so that stop can set the flag without waiting for a refill.
        guard.unlock();
        ZSound::refillPass();
        guard.lock();
    }
}

void ZSoundSystem::stop() {
    if (!initialized)
        return;
    {
        std::lock_guard<std::mutex> guard(quitMutex_);
        quit_ = true;
    }
    quitSignal_.notify_all();
    // Must come before the sound lock is taken: the thread may be waiting for that lock inside
    // refillPass, and joining it while holding the lock would never finish.
    if (thread_)
        thread_->wait();
    thread_.reset();

    ZLockGuard guard(lock);
    // Sounds that outlive the device must not keep buffers of it.
    std::vector<ZSound*> sounds;
    for (ZSoundBase* p = playing.head; p; p = p->listNext)
        sounds.push_back(static_cast<ZSound*>(p));
    for (ZSoundBase* p = idle.head; p; p = p->listNext)
        sounds.push_back(static_cast<ZSound*>(p));
    // Cleared before the unloading because stopStream does nothing while it is set.
    suspended = false;
    for (ZSound* sound : sounds)
        sound->unload();
    primary = nullptr;
    device.reset();
    streamVolume = 100;
    sampleVolume = 100;
    initialized = false;
}
