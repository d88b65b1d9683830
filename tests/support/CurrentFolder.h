#pragma once
// Makes a folder the process's current folder for as long as it lives (the game takes the
// paths its data files name relative to the current folder), then goes back.
#include <filesystem>
#include <string>

namespace testsupport {

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

} // namespace testsupport
