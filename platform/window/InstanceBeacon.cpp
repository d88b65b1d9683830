#include "platform/window/InstanceBeacon.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

constexpr char kActivate = 'A';
constexpr char kProbe = 'P';

// The desktop session a window belongs to: the display it shows on, or the scope a test run
// sets, so that two sessions (or two test runs at once) never see each other's windows.
std::string sessionScope() {
    for (const char* variable : {"RAVEN_DESKTOP_SCOPE", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && value[0])
            return value;
    }
    return std::string();
}

// The abstract socket address of a class for this user and session: a readable prefix of the
// class name and a hash of the session and all of the name, so that long names stay within
// the address size.
socklen_t addressOf(const std::u16string& className, sockaddr_un& address) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : sessionScope())
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string readable;
    for (char16_t c : className) {
        char16_t folded = c;
        if (folded >= u'A' && folded <= u'Z') {
            folded = static_cast<char16_t>(folded - u'A' + u'a');
        }
        hash = (hash ^ (folded & 0xFF)) * 1099511628211ull;
        hash = (hash ^ (folded >> 8)) * 1099511628211ull;
        if (readable.size() < 40 && folded >= 0x21 && folded < 0x7F) {
            readable.push_back(static_cast<char>(folded));
        }
    }
    char name[100];
    const int length =
        std::snprintf(name, sizeof(name), "ravenmoor-window/%u/%s/%016llx", static_cast<unsigned>(getuid()),
                      readable.c_str(), static_cast<unsigned long long>(hash));
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // Abstract address: a leading zero byte, then the name (not zero-terminated).
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(length));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(length));
}

} // namespace

InstanceBeacon::InstanceBeacon(const std::u16string& className) {
    sockaddr_un address;
    const socklen_t size = addressOf(className, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listener_ = fd;
}

InstanceBeacon::~InstanceBeacon() {
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void InstanceBeacon::poll(const std::function<void()>& onActivate) {
    if (listener_ < 0) {
        return;
    }
    for (;;) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return; // nothing waiting (or a failure: try again at the next poll)
        }
        // The asking process writes its one byte before it closes; wait briefly for it.
        timeval timeout{0, 200000};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        char request = 0;
        const ssize_t got = ::recv(client, &request, 1, 0);
        ::close(client);
        if (got == 1 && request == kActivate && onActivate) {
            onActivate();
        }
    }
}

bool InstanceBeacon::contact(const std::u16string& className, bool activate) {
    sockaddr_un address;
    const socklen_t size = addressOf(className, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool found = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0;
    if (found) {
        const char request = activate ? kActivate : kProbe;
        found = ::send(fd, &request, 1, MSG_NOSIGNAL) == 1;
    }
    ::close(fd);
    return found;
}

} // namespace Platform
