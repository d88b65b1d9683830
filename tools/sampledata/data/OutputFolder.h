#pragma once
// The data folder being written: files by their path below the folder ('/' separated), the
// list of what this run wrote, and the clean-up of what an earlier run wrote and this one no
// longer does. Only files the tool itself wrote are ever removed (the list is kept in the
// folder as ".sampledata-files"), so recordings and whatever else lives beside the game stay.
//
// Further folders may receive the same files (the build keeps an untouched reference copy
// for the tests beside the one the game runs on and changes).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sampledata {

class OutputFolder {
public:
    static constexpr const char* kListFile = ".sampledata-files";

    explicit OutputFolder(std::string root, std::vector<std::string> copies = {});

    // The first folder; tools that scan the written data look there.
    const std::string& Root() const { return roots_.front(); }
    std::string PathOf(const std::string& relative) const { return Root() + "/" + relative; }

    // Writes (replaces) one file in every folder, making its folders. A keyframe file also
    // drops the binary copy the game may have made of an earlier version.
    bool Write(const std::string& relative, const std::vector<uint8_t>& bytes);
    bool Write(const std::string& relative, const std::string& text);
    // Removes a file from every folder; false when it was in none.
    bool Remove(const std::string& relative);

    void Fail(const std::string& message) { errors_.push_back(message); }
    bool Failed() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    // In every folder: removes what the previous run wrote and this one did not, and stores
    // the new list.
    bool Finish();
    const std::set<std::string>& Written() const { return written_; }

private:
    std::vector<std::string> roots_;
    std::set<std::string> written_;
    std::vector<std::string> errors_;
};

} // namespace sampledata
