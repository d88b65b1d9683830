/*
 * Keeps one or more folders holding the same set of files. Each write goes to all of them and
 * records the relative name; Finish compares those names with the list left by the previous run,
 * deletes what has dropped out and stores the new list. It must therefore come after the last
 * write. Errors are collected rather than thrown, so a run can go on and report them together.
 */
#include "sampledata/data/OutputFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sampledata {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A relative path that stays inside the folder.
bool Inside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos)
        return false;
    // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
    for (const auto& part : fs::path(relative))
        if (part == "..")
            return false;
    return true;
}

std::string Trimmed(std::string root) {
    // The size check keeps the root "/" from becoming empty.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

} // namespace

OutputFolder::OutputFolder(std::string root, std::vector<std::string> copies) {
    roots_.push_back(Trimmed(std::move(root)));
    for (std::string& copy : copies)
        roots_.push_back(Trimmed(std::move(copy)));
}

bool OutputFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    if (!Inside(relative)) {
        Fail("refused to write outside the data folder: " + relative);
        return false;
    }
    bool ok = true;
    for (const std::string& root : roots_) {
        const fs::path path = fs::path(root) / relative;
        std::error_code error;
        // The error is not looked at, since without the folder the open below fails and is
        // reported.
        fs::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        // Tested after close, because buffered bytes may fail only when they are flushed.
        if (!file) {
            Fail("cannot write " + path.string());
            ok = false;
        }
    }
    // Recorded even after a failure, so that Finish does not treat the name as dropped.
    written_.insert(relative);
    if (EndsWith(relative, ".anm"))
        Remove(relative.substr(0, relative.size() - 3) + "bnm");
    return ok;
}

bool OutputFolder::Write(const std::string& relative, const std::string& text) {
    return Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

bool OutputFolder::Remove(const std::string& relative) {
    if (!Inside(relative))
        return false;
    bool removed = false;
    for (const std::string& root : roots_) {
        std::error_code error;
        // The removal stands left of || so that it runs in every folder, even after one success.
        removed = fs::remove(fs::path(root) / relative, error) || removed;
    }
    return removed;
}

bool OutputFolder::Finish() {
    std::ostringstream list;
    for (const std::string& name : written_)
        list << name << '\n';
    const std::string text = list.str();
    for (const std::string& root : roots_) {
        // Each folder has its own list. Without one nothing is read, and so nothing is removed.
        std::ifstream previous(fs::path(root) / kListFile);
        std::string line;
        while (std::getline(previous, line)) {
            // The list is a plain file that may have been edited, so its names pass the same check
            // as new ones.
            if (!Inside(line) || written_.count(line))
                continue;
            std::error_code error;
            fs::remove(fs::path(root) / line, error);
            // The game's binary copy of a text file that is gone goes with it, unless this run
            // wrote that name itself (a file now shipped in the binary form only).
            const std::string binary = line.substr(0, line.size() - 3) + "bnm";
            if (EndsWith(line, ".anm") && !written_.count(binary))
                fs::remove(fs::path(root) / binary, error);
        }
        // Closed before the same file is opened for replacing.
        previous.close();
        std::ofstream file(fs::path(root) / kListFile, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file)
            Fail("cannot write " + (fs::path(root) / kListFile).string());
    }
    // Also false when an earlier step of the run failed.
    return !Failed();
}

} // namespace sampledata
