/*
 * Sends every path through NativePath, so that writing and cleaning up refer to the same target.
 */
#include "framework/util/AtomicFileWriter.h"

#include "framework/util/FileUtils.h"

AtomicFileWriter::AtomicFileWriter(const std::string& path) : file_(NativePath(path)) {}

bool AtomicFileWriter::WriteWholeFile(const std::string& path, const void* data, size_t size) {
    AtomicFileWriter writer(path);
    if (!writer.IsOpen())
        return false;
    // With size 0 the write is skipped, so data may be null. Returning early destroys the
    // uncommitted writer.
    if (size > 0 && !writer.Write(data, size))
        return false;
    return writer.Commit();
}

int AtomicFileWriter::RemoveStaleTemporaries(const std::string& path) {
    return Platform::AtomicFile::removeStaleTemporaries(NativePath(path));
}
