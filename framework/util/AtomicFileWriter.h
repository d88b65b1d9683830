#pragma once
// Writes a file so that it is either replaced whole or left as it was: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed over the
// target. Any failed write, flush or close leaves the old file untouched and reports false.
#include "platform/system/AtomicFile.h"

#include <cstddef>
#include <string>

class AtomicFileWriter {
public:
    // Opens a temporary file beside the target (the path may use '\\' or '/').
    explicit AtomicFileWriter(const std::string& path);

    bool IsOpen() const { return file_.isOpen(); }
    // False once any write has failed; later writes are ignored.
    bool Write(const void* data, size_t size) { return file_.write(data, size); }
    // Flushes, closes and renames over the target; false (target unchanged) on any failure.
    bool Commit() { return file_.commit(); }

    // Writes the whole content in one go.
    static bool WriteWholeFile(const std::string& path, const void* data, size_t size);
    // Removes what writes of the file left behind when their process was killed mid-way; only
    // while no other process can be writing it (the game holds its single-instance lock).
    static int RemoveStaleTemporaries(const std::string& path);

private:
    Platform::AtomicFile file_; // discards the temporary file unless committed
};
