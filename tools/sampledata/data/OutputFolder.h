#pragma once
// The data folder being written: files by their path below the folder ('/' separated), the
// list of what this run wrote, and the clean-up of what an earlier run wrote and this one no
// longer does. Only files the tool itself wrote are ever removed (the list is kept in the
// folder as ".sampledata-files"), so recordings and whatever else lives beside the game stay.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sampledata {

class OutputFolder {
public:
    static constexpr const char* kListFile = ".sampledata-files";

    explicit OutputFolder(std::string root);

    const std::string& Root() const { return root_; }
    std::string PathOf(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes (replaces) one file, making its folders. A keyframe file also drops the binary
    // copy the game may have made of an earlier version.
    bool Write(const std::string& relative, const std::vector<uint8_t>& bytes);
    bool Write(const std::string& relative, const std::string& text);
    // Notes a file that something else wrote into the folder (the catalogues).
    void Adopt(const std::string& relative) { written_.insert(relative); }
    // Files the game may leave beside ours that a new version of ours makes stale.
    bool Remove(const std::string& relative);

    void Fail(const std::string& message) { errors_.push_back(message); }
    bool Failed() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    // Removes what the previous run wrote and this one did not, and stores the new list.
    bool Finish();
    const std::set<std::string>& Written() const { return written_; }

private:
    std::string root_;
    std::set<std::string> written_;
    std::vector<std::string> errors_;
};

} // namespace sampledata
