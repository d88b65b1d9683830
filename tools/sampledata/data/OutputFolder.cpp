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

} // namespace

OutputFolder::OutputFolder(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

bool OutputFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) {
        Fail("refused to write outside the data folder: " + relative);
        return false;
    }
    const fs::path path(PathOf(relative));
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        Fail("cannot write " + path.string());
        return false;
    }
    written_.insert(relative);
    if (EndsWith(relative, ".anm"))
        Remove(relative.substr(0, relative.size() - 3) + "bnm");
    return true;
}

bool OutputFolder::Write(const std::string& relative, const std::string& text) {
    return Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

bool OutputFolder::Remove(const std::string& relative) {
    std::error_code error;
    return fs::remove(PathOf(relative), error);
}

bool OutputFolder::Finish() {
    std::ifstream previous(PathOf(kListFile));
    std::string line;
    while (std::getline(previous, line)) {
        if (line.empty() || line.find("..") != std::string::npos || line.front() == '/' ||
            written_.count(line))
            continue;
        Remove(line);
        if (EndsWith(line, ".anm"))
            Remove(line.substr(0, line.size() - 3) + "bnm");
    }
    std::ostringstream list;
    for (const std::string& name : written_)
        list << name << '\n';
    const std::string text = list.str();
    std::ofstream file(PathOf(kListFile), std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        Fail("cannot write " + PathOf(kListFile));
        return false;
    }
    return !Failed();
}

} // namespace sampledata
