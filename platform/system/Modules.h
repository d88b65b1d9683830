#pragma once
// Libraries loaded at run time by name, as the desktop platform loads its optional system
// libraries: "d3d9.dll" (Direct3DCreate9), "d3d8.dll" (Direct3DCreate8) and "user32.dll"
// (FlashWindowEx). Names are matched case-insensitively. Every load takes a reference that a
// free gives back. Tests can make a library, or one entry point of it, unavailable, so that
// the program's fallbacks run.
#include <string>

namespace Platform {

struct ModuleTag;
using ModuleHandle = ModuleTag*;
// An entry point as the loader hands it out; the caller converts it to the entry point's own
// type before calling it.
using ProcAddress = void (*)();

// Null when no such library exists (or it was made unavailable).
ModuleHandle loadLibrary(const std::u16string& name);
// Null when the library has no entry point of that name (or it was made unavailable).
ProcAddress getProcAddress(ModuleHandle module, const char* name);
// False for a handle that holds no reference.
bool freeLibrary(ModuleHandle module);

// Test seams.
void setModuleAvailable(const std::u16string& name, bool available);
void setExportAvailable(const std::u16string& module, const std::string& name, bool available);
// References held on the library now.
int moduleReferences(const std::u16string& name);
// Every library and entry point available again; the references are kept.
void resetModuleAvailability();

} // namespace Platform
