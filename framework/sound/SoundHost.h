#pragma once
// What the sound and music managers and the global volume setters ask of the running
// application: whether it is the active application (sounds loaded while it is not are put
// back to sleep) and where it keeps its own copy of the global volumes. The application
// installs itself when it starts; without a host the application counts as active.
namespace Ruba {

class SoundHost {
public:
    virtual ~SoundHost() = default;
    virtual bool IsActive() const = 0;
    virtual void StoreMusicVolume(int volume) = 0;
    virtual void StoreSfxVolume(int volume) = 0;

    // The host is borrowed; null removes it.
    static void Install(SoundHost* host);
    static SoundHost* Installed();
    // The installed host's answer, true without a host.
    static bool IsApplicationActive();
};

} // namespace Ruba
