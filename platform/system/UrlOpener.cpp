/*
 * Opens web addresses by starting the desktop's opener as a child process. An address is checked,
 * then recorded, and only then handed over, unless recording alone is set or there is no display.
 * Child process ids are kept until a later open or waitForUrlOpeners collects them. One mutex
 * guards the records, the record-only switch and the list of children.
 */
#include "platform/system/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/system/TraceSink.h"

extern char** environ;

namespace Platform {

namespace {

std::mutex gUrlMutex;
std::vector<std::string> gRecorded;
bool gRecordOnly = false;
// Openers started and not yet collected.
std::vector<pid_t> gChildren;

// Collects the openers that have ended (all of them, waiting, when wait is set).
void CollectChildren(bool wait) {
    std::lock_guard<std::mutex> guard(gUrlMutex);
    for (size_t i = 0; i < gChildren.size();) {
        int status = 0;
        pid_t done = 0;
        do {
            // With WNOHANG, waitpid returns 0 for a child that is still running, and that child
            // stays in the list.
            done = ::waitpid(gChildren[i], &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {
            ++i;
            continue;
        }
        // Erasing moves the next child into slot i, so i does not advance here. A child that
        // waitpid can no longer report is dropped as well.
        gChildren.erase(gChildren.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool IsHeadless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset.
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

bool Spawn(const std::vector<std::string>& arguments) {
    // Input, output and errors of the child go to /dev/null, so the opener neither reads the
    // program's terminal nor writes to it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must stay unchanged until the spawn
    // returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The arguments go straight to the program found through PATH. No shell reads them, so
    // characters such as '&' in an address need no quoting.
    const int started = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    // The opener hands the address to the browser and ends; it is collected on a later call.
    std::lock_guard<std::mutex> guard(gUrlMutex);
    gChildren.push_back(child);
    return true;
}

} // namespace

std::vector<std::string> urlOpenerArguments(const std::string& url) {
    return {"xdg-open", url};
}

bool isOpenableUrl(const std::string& url) {
    size_t scheme = 0;
    if (StartsWithNoCase(url, "http://"))
        scheme = 7;
    else if (StartsWithNoCase(url, "https://"))
        scheme = 8;
    else
        return false;
    if (url.size() <= scheme)
        return false;
    // Only 0x21 to 0x7E pass, which shuts out spaces, control characters and raw non-ASCII bytes.
    // Such characters must arrive percent-encoded.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        emitTrace("Platform: not a web address, not opened");
        return false;
    }
    bool recordOnly = false;
    {
        std::lock_guard<std::mutex> guard(gUrlMutex);
        // Recorded before the attempt, so an address whose opener fails to start is in the list
        // too.
        gRecorded.push_back(url);
        recordOnly = gRecordOnly;
    }
    if (recordOnly || IsHeadless())
        return true;
    // Collecting ended openers before each new one keeps them from piling up as zombie processes.
    CollectChildren(false);
    if (!Spawn(urlOpenerArguments(url))) {
        emitTrace("Platform: the desktop's opener (xdg-open) could not be started");
        return false;
    }
    return true;
}

std::vector<std::string> recordedUrlOpens() {
    std::lock_guard<std::mutex> guard(gUrlMutex);
    return gRecorded;
}

void clearRecordedUrlOpens() {
    std::lock_guard<std::mutex> guard(gUrlMutex);
    gRecorded.clear();
}

void waitForUrlOpeners() {
    CollectChildren(true);
}

void setUrlOpenRecordOnly(bool recordOnly) {
    std::lock_guard<std::mutex> guard(gUrlMutex);
    gRecordOnly = recordOnly;
}

} // namespace Platform
