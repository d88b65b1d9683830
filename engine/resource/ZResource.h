#pragma once
// File lookup across the added archives (in the order added) and then the program's
// folder tree on disk. Used from one thread at a time.
#include "engine/resource/ZResourceCodes.h"
#include "engine/resource/ZResourceFile.h"
#include "engine/resource/ZResourceInfo.h"

#include <cstdint>
#include <memory>
#include <string>

class ZResourceArchive;

namespace ZResource {

constexpr int kQuiet = 0x01; // addArchive: no diagnostic when the archive is missing

// Opens the file as a zip, else as a tar archive, and appends it to the list; 0 or 1004.
int addArchive(const char* path, int flags, const char* password);
bool stat(const char* path, ZResourceInfo& info);
bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size);
// 0 with a new stream, or 1003 with the stream reset.
int openFile(std::unique_ptr<ZResourceFile>& stream, const char* path);
// Deletes every archive (first added first), then the plain-folder archive.
void cleanup();

// The plain-folder archive: files on disk, asked after every added archive. The system's
// start installs one; without one nothing is read from disk. Replacing it deletes the old one.
void setFolderArchive(std::unique_ptr<ZResourceArchive> archive);
ZResourceArchive* folderArchive();

int archiveCount();
// The name the archives are asked for: the program folder dropped from the front and '/'
// separators.
std::string archiveName(const char* path);

} // namespace ZResource
