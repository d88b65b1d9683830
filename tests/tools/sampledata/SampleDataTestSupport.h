#pragma once
// The sample data as the build wrote it (the untouched reference copy), and small helpers to
// look into it the way the game does: names without extensions resolved to files, board
// files read through the game's XML tree, the current folder set for the readers that work
// relative to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/AnimationFiles.h"

namespace sampledatatest {

inline const std::string& Reference() {
    static const std::string path = RAVEN_SAMPLEDATA_REFERENCE;
    return path;
}

inline std::string Ref(const std::string& relative) {
    return Reference() + "/" + relative;
}

// The reference's data folder copied into a folder of a test's own, over whatever is there.
inline void CopyReferenceData(const std::string& to) {
    std::filesystem::copy(Ref("data"), to + "/data",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

inline bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

inline std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Every file below the folder, as sorted paths relative to it ('/' separated).
inline std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; it != end; it.increment(error)) {
        if (error)
            break;
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Each PNG picture below a folder of the reference (a path relative to it), with the width and
// height its header gives; the name handed on is the picture's path without ".png", as the
// game names pictures.
template <class Visit> void ForEachPictureSize(const std::string& root, Visit visit) {
    for (const std::string& file : FilesUnder(Ref(root))) {
        if (file.size() < 4 || file.substr(file.size() - 4) != ".png")
            continue;
        const std::vector<uint8_t> bytes = ReadBytes(Ref(root + "/" + file));
        if (bytes.size() < 24)
            continue;
        // The width and height of a PNG's header chunk, big-endian.
        auto word = [&](size_t at) {
            return static_cast<int>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                    (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
        };
        visit(root + "/" + file.substr(0, file.size() - 4), word(16), word(20));
    }
}

inline std::vector<std::string> FilesWithExtension(const std::string& extension) {
    std::vector<std::string> out;
    for (const std::string& file : FilesUnder(Reference()))
        if (file.size() > extension.size() &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0)
            out.push_back(file);
    return out;
}

// The blank-separated words of a text.
inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Every emitter name of every effect file.
inline std::set<std::string> EmitterNames() {
    std::set<std::string> names;
    for (const std::string& file : FilesWithExtension(".ptc")) {
        std::istringstream in(ReadText(Ref(file)));
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> words = Words(line);
            if (words.size() >= 2 && words[0] == "emitter")
                names.insert(words[1]);
        }
    }
    return names;
}

// An image name as the framework tries it: .png, .jpg, .webp; empty when none exists.
inline std::string ImageFile(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".webp"})
        if (Exists(Ref(name + ext)))
            return name + ext;
    return "";
}

// A sound name as the sound manager tries it: unchanged, .ogg, .wav; empty when none exists.
inline std::string SoundFile(const std::string& name) {
    for (const char* ext : {"", ".ogg", ".wav"})
        if (Exists(Ref(name + ext)))
            return name + ext;
    return "";
}

// The size of a named sample picture; a missing or undecodable picture fails the test and
// gives 0 x 0.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// A named sample picture decoded into the image; a missing or undecodable picture fails the
// test and gives false.
inline bool DecodePicture(const std::string& name, ZImage& image) {
    const std::string file = ImageFile(name);
    EXPECT_FALSE(file.empty()) << name << " is missing";
    if (file.empty())
        return false;
    const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
    const bool decoded = image.decode(ZImage::detectFormat(file.c_str()), bytes.data(), bytes.size());
    EXPECT_TRUE(decoded) << name;
    return decoded;
}

inline PictureSize SizeOfPicture(const std::string& name) {
    ZImage image;
    if (!DecodePicture(name, image))
        return {};
    return {image.getWidth(), image.getHeight()};
}

inline std::unique_ptr<CXmlNode> LoadTree(const std::string& relative) {
    XmlLoadStatus status = XmlLoadStatus::kMissing;
    auto tree = LoadXmlTree(Ref(relative), &status);
    EXPECT_EQ(status, XmlLoadStatus::kLoaded) << relative;
    return tree;
}

// The names of the in-game dialog files (the town's with their folder, "town_dialogs/..."),
// as found under data/game_dialogs: the XML files whose root is a dialog.
inline std::vector<std::string> DialogFileNames() {
    std::vector<std::string> names;
    for (const std::string& name : FilesUnder(Ref("data/game_dialogs"))) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".xml")
            continue;
        const std::unique_ptr<CXmlNode> root = LoadTree("data/game_dialogs/" + name);
        if (root && root->name == "dialog")
            names.push_back(name);
    }
    return names;
}

inline std::string Attr(const CXmlNode& node, const std::string& name) {
    const CXmlAttribute* attribute = node.FindAttribute(name);
    return attribute ? attribute->value : std::string();
}

// The current folder for one scope (the catalogue readers work relative to it, like the
// game from its program folder).
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// A keyframe file as the game's text reader takes it: "b" marker allowed on the first line,
// frame count, frames per second, then one line of six numbers per frame (this data has no
// meshes). Empty and a reason when the text does not hold that.
struct Keyframes {
    float fps = 0;
    std::vector<std::array<float, 6>> frames;
};
inline bool ParseKeyframes(const std::string& text, Keyframes& out, std::string& why) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() < 2) {
        why = "no header";
        return false;
    }
    std::string first = lines[0];
    if (!first.empty() && first[0] == 'b')
        first.erase(0, 1);
    const int last = std::atoi(first.c_str());
    out.fps = static_cast<float>(std::atof(lines[1].c_str()));
    if (last < 0 || static_cast<size_t>(last) + 3 != lines.size()) {
        why = "frame count " + std::to_string(last + 1) + " but " + std::to_string(lines.size() - 2) +
              " frame lines";
        return false;
    }
    for (size_t i = 2; i < lines.size(); ++i) {
        std::array<float, 6> f{};
        int read = 0;
        const char* p = lines[i].c_str();
        char* end = nullptr;
        for (; read < 6; ++read) {
            f[static_cast<size_t>(read)] = std::strtof(p, &end);
            if (end == p)
                break;
            p = end;
        }
        if (read != 6) {
            why = "line " + std::to_string(i + 1) + " holds " + std::to_string(read) + " numbers";
            return false;
        }
        out.frames.push_back(f);
    }
    return true;
}

// The keyframes of a data file named by its .anm path, in whichever form the data ships it: the
// text, or, where only the binary copy is there, the .bnm through the game's own reader (its
// angles turned back into the text's sense).
inline bool ReadKeyframeFile(const std::string& anmPath, Keyframes& out, std::string& why) {
    if (std::filesystem::exists(anmPath))
        return ParseKeyframes(ReadText(anmPath), out, why);
    const std::string bnmPath = anmPath.substr(0, anmPath.size() - 3) + "bnm";
    CAnimationData data;
    if (!std::filesystem::exists(bnmPath) || !ReadAnimationBinary(ReadText(bnmPath), data)) {
        why = "neither " + anmPath + " nor a readable .bnm beside it";
        return false;
    }
    out.fps = data.framesPerSecond;
    out.frames.clear();
    for (const CAnimationFrame& frame : data.frames) {
        const float angle = frame.angle > 180.0f ? 360.0f - frame.angle : -frame.angle;
        out.frames.push_back({frame.x, frame.y, angle, frame.sx, frame.sy, frame.alpha});
    }
    return true;
}

} // namespace sampledatatest
