#pragma once
// The engine's process-wide system services: free functions over module globals.
#include <string>

class ZWindow;
class ZGraphic;
class ZBatch;

// Module globals shared with the rest of the engine.
extern ZWindow* gCurrentWindow;  // the live game window, or null
extern bool gSystemCursorHidden; // the system pointer is hidden
extern int gRendererType;        // 0 Direct3D 8, 1 OpenGL, 3 Direct3D 9

namespace ZSystem {

// Renderer type ids.
constexpr int kRendererD3D8 = 0;
constexpr int kRendererOpenGL = 1;
constexpr int kRendererD3D9 = 3;

// Static start-up (runs once from static initialisation; calling it again does nothing).
void initialize();
void initTimer();

int getMilliseconds();
void wait(int milliseconds, bool pump);
const char* getOSDescription();
// The naming rule of the version record, exposed so that it can be tested as a table.
std::string nameOperatingSystem(int major, int minor, int productType, const std::string& servicePack);

const char* getProgramFolder();
void showWarning(const char* caption, const char* text);
bool createFolder(const std::u16string& path);
bool createFolderAnsi(const char* path);
bool fileExists(const char* path);

using FolderCallback = bool (*)(const char* name, bool isFolder, void* user);
void enumerateFolder(const char* folder, FolderCallback callback, void* user);

// Program-relative path with backslashes; the buffer is overwritten by the next call. A path that
// would not fit (260 characters for a drive path, 259 otherwise) gives an empty string.
const char* makeFilePath(const char* path);
void closeLog(const char* path, const char* title, const char* version, bool flag);

// Sets the window class name from the key; true when another instance's window exists.
bool activateRunningInstance(const char* key);
// The window class name to register ("__quarn_default_wclass_" until a key is set).
std::u16string getWindowClassName();
bool isWindowClassNameSet();

// Renderer factory for the back end chosen by the last createWindow.
ZWindow* createWindow(int rendererType, unsigned char depthBuffer);
ZGraphic* createGraphic();
ZBatch* createBatch();

// Crash reporting.
using CrashCallback = void (*)(int isAssert, unsigned code, const char* name, bool isAccessViolation,
                               unsigned long long faultAddress, const char* sourceFile, int sourceLine,
                               int frameCount, const unsigned long long* addresses,
                               const char* const* modules);
void setCrashHandler(CrashCallback callback);
// The exception-name table, looked up by code ("UNKNOWN" when absent).
const char* exceptionName(unsigned code);

} // namespace ZSystem
