#include "engine/system/ZSystem.h"

#include "engine/resource/ZResource.h"
#include "engine/resource/ZResourceArchiveDirect.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystemWindowLink.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageBox.h"
#include "platform/system/OsVersion.h"
#include "platform/system/Thread.h"
#include "platform/system/Utf.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

ZWindow* gCurrentWindow = nullptr;
bool gSystemCursorHidden = false;
int gRendererType = 0;

namespace {

bool gStarted = false;
bool gTimerStarted = false;
bool gUseCounter = false;
int64_t gCounterFrequency = 0;
int64_t gCounterStart = 0;
uint32_t gSystemTimeStart = 0;
char gOsDescription[256] = "";
char gProgramFolder[260] = "";
char gPathBuffer[261] = "";
// The longest path makeFilePath gives: a drive path as it stands, or one made from the program
// folder.
constexpr size_t kMaxDrivePath = 260;
constexpr size_t kMaxRelativePath = 259;
std::u16string gWindowClassName = u"__quarn_default_wclass_";
bool gClassNameSet = false;

// Copies at most max - 1 characters and terminates, like the fixed buffers the callers expect.
void copyBounded(char* dest, size_t max, const std::string& text) {
    size_t n = std::min(text.size(), max - 1);
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

// Runs the start-up before the program entry, as the rest of the engine expects.
struct StaticStartup {
    StaticStartup() { ZSystem::initialize(); }
} gStaticStartup;

} // namespace

namespace ZSystem {

std::string nameOperatingSystem(int major, int minor, int productType, const std::string& servicePack) {
    const bool workstation = productType == Platform::kProductTypeWorkstation;
    std::string name;
    if (major == 4)
        name = minor == 0 ? "Windows 95" : minor == 90 ? "Windows ME" : "Windows 98";
    else if (major == 5)
        name = minor == 0 ? "Windows 2000" : minor == 2 ? "Windows Server 2003" : "Windows XP";
    else if (major == 6 && minor == 0)
        name = workstation ? "Windows Vista" : "Windows Server 2008";
    else if (major == 6 && minor == 1)
        name = workstation ? "Windows 7" : "Windows Server 2008 RC2";
    else if (major == 6)
        name = "Windows Vista";
    else
        name = "Windows";
    if (!servicePack.empty())
        name += " " + servicePack;
    if (name.size() > 260)
        name.resize(260);
    return name;
}

void initialize() {
    if (gStarted)
        return;
    gStarted = true;

    Platform::OsVersion version = Platform::osVersion();
    std::string name =
        nameOperatingSystem(version.major, version.minor, version.productType, version.servicePack);
    std::snprintf(gOsDescription, sizeof(gOsDescription), "Windows %d.%d build %d (%s)", version.major,
                  version.minor, version.build, name.c_str());
    DebugTrace("System: running on %s", gOsDescription);

    initTimer();

    copyBounded(gProgramFolder, sizeof(gProgramFolder), Platform::programFolder());
    DebugTrace("System: data path is %s", gProgramFolder);

    ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
}

void initTimer() {
    if (gTimerStarted)
        return;
    gTimerStarted = true;
    int64_t frequency = 0;
    if (Platform::queryPerformanceFrequency(frequency) && frequency > 0) {
        gUseCounter = true;
        gCounterFrequency = frequency;
        gCounterStart = Platform::queryPerformanceCounter();
        DebugTrace("System: using high-performance counter");
        uint64_t previous = Platform::setCurrentThreadAffinity(1);
        if (previous != 1)
            DebugTrace("System: main thread bound to first cpu; cpu mask is 0x%X",
                       static_cast<unsigned>(previous));
        else
            DebugTrace("System: cpu mask is 0x%X", 1u);
    } else {
        gUseCounter = false;
        DebugTrace("System: using system time");
        gSystemTimeStart = Platform::multimediaTimeMs();
    }
}

int getMilliseconds() {
    if (!gTimerStarted)
        initTimer();
    if (gUseCounter) {
        // Same value as (delta * 1000) / frequency, without overflowing on long runs.
        int64_t delta = Platform::queryPerformanceCounter() - gCounterStart;
        int64_t whole = delta / gCounterFrequency;
        int64_t rest = delta % gCounterFrequency;
        return static_cast<int>(whole * 1000 + rest * 1000 / gCounterFrequency);
    }
    return static_cast<int>(Platform::multimediaTimeMs() - gSystemTimeStart);
}

void wait(int milliseconds, bool pump) {
    const int start = getMilliseconds();
    for (;;) {
        int elapsed = getMilliseconds() - start;
        if (pump) {
            if (elapsed < 0)
                return;
            pumpCurrentWindow();
        }
        elapsed = getMilliseconds() - start;
        if (elapsed < 0 || elapsed >= milliseconds)
            return;
        // A spinning wait would burn a whole core on Linux. A wait that pumps messages sleeps
        // 1 ms at a time so that they are served; one that does not sleeps the rest at once,
        // since every wake-up costs the processor (and on the virtual clock in tests both move
        // the clock by the same amount).
        Platform::sleepMs(pump ? 1u : static_cast<uint32_t>(milliseconds - elapsed));
    }
}

const char* getOSDescription() {
    return gOsDescription;
}

const char* getProgramFolder() {
    if (!gStarted)
        initialize();
    return gProgramFolder;
}

void showWarning(const char* caption, const char* text) {
    const bool wasHidden = gSystemCursorHidden;
    if (wasHidden) {
        gSystemCursorHidden = false;
        setSystemPointerVisible(true);
    }
    suspendCurrentWindowFullScreen();
    Platform::showMessageBox(caption ? caption : "", text ? text : "",
                             Platform::kMbTopmost | Platform::kMbSetForeground | Platform::kMbIconWarning);
    if (wasHidden) {
        gSystemCursorHidden = true;
        setSystemPointerVisible(false);
    }
}

bool createFolder(const std::u16string& path) {
    return Platform::createFolder(Platform::utf16ToUtf8(path));
}

bool createFolderAnsi(const char* path) {
    return path && Platform::createFolder(path);
}

bool fileExists(const char* path) {
    return path && Platform::fileAttributes(path) != Platform::kInvalidFileAttributes;
}

void enumerateFolder(const char* folder, FolderCallback callback, void* user) {
    if (!folder || !callback)
        return;
    std::vector<Platform::FolderEntry> entries;
    if (!Platform::listFolder(folder, entries))
        return;
    for (const Platform::FolderEntry& entry : entries) {
        if (!callback(entry.name.c_str(), entry.isFolder, user))
            break;
    }
}

const char* makeFilePath(const char* path) {
    const char* rest = path ? path : "";
    if (*rest == '/' || *rest == ':' || *rest == '\\')
        ++rest;
    // A path longer than the buffer is refused (the result is empty, which names no file): cut
    // short it would name another file.
    gPathBuffer[0] = '\0';
    if (rest[0] != '\0' && rest[1] == ':') {
        if (std::strlen(rest) > kMaxDrivePath)
            return gPathBuffer;
        copyBounded(gPathBuffer, sizeof gPathBuffer, rest);
    } else {
        const int length =
            std::snprintf(gPathBuffer, kMaxRelativePath + 1, "%s/%s", getProgramFolder(), rest);
        if (length < 0 || static_cast<size_t>(length) > kMaxRelativePath) {
            gPathBuffer[0] = '\0';
            return gPathBuffer;
        }
    }
    for (char* p = gPathBuffer; *p; ++p) {
        if (*p == '/')
            *p = '\\';
    }
    return gPathBuffer;
}

void closeLog(const char*, const char*, const char*, bool) {
    // Nothing in the program opens the log file, so there is never anything to close.
}

bool activateRunningInstance(const char* key) {
    std::u16string wideKey;
    for (const char* p = key ? key : ""; *p && wideKey.size() < 255; ++p)
        wideKey += static_cast<char16_t>(static_cast<unsigned char>(*p));
    gWindowClassName = u"__quarn_wclass_" + wideKey + u"__";
    if (gWindowClassName.size() > 255)
        gWindowClassName.resize(255);
    gClassNameSet = true;
    return bringWindowOfClassToFront(gWindowClassName);
}

std::u16string getWindowClassName() {
    return gWindowClassName;
}
bool isWindowClassNameSet() {
    return gClassNameSet;
}

} // namespace ZSystem
