#pragma once
// Lets one process find the window of a class in another of the user's processes, which is
// what the single-instance check of the game needs. A process with a window of a class
// listens on a socket named after the class (an abstract local socket, so nothing is left on
// disk when the process ends); another process asks it to bring its window forward.
#include <functional>
#include <string>

namespace Platform {

class InstanceBeacon {
public:
    explicit InstanceBeacon(const std::u16string& className);
    ~InstanceBeacon();
    InstanceBeacon(const InstanceBeacon&) = delete;
    InstanceBeacon& operator=(const InstanceBeacon&) = delete;

    // False when another process already listens for the class.
    bool listening() const { return listener_ >= 0; }

    // Serves waiting requests without blocking; calls onActivate once per request.
    void poll(const std::function<void()>& onActivate);

    // True when a process listens for the class; with activate, asks it to bring its window
    // forward.
    static bool contact(const std::u16string& className, bool activate);

private:
    int listener_ = -1;
};

} // namespace Platform
