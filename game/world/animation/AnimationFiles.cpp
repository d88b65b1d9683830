#include "game/world/animation/AnimationFiles.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/util/AtomicFileWriter.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/texts/TextLines.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"

namespace {

// A point line holds exactly two words; anything else is the point (0, 0).
CVector2 ReadPointLine(const std::string& text, size_t& position) {
    std::vector<std::string> words;
    SplitBySpaces(ReadTextLine(text, position), words);
    if (words.size() != 2)
        return CVector2();
    return CVector2(AtoF(words[0]), AtoF(words[1]));
}

// A mesh needs frames to take its points from and must fit the point limit.
void DropUnusableMesh(CAnimationData& data) {
    if (data.triangleCount <= 0 || data.frames.empty()) {
        data.triangleCount = 0;
        data.basePoints.clear();
        for (CAnimationFrame& frame : data.frames)
            frame.meshPoints.clear();
    }
}

// Little-endian reading over a byte string that refuses to run past its end.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    bool Int(int32_t& value) {
        uint32_t raw = 0;
        if (!Raw(raw))
            return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    bool Float(float& value) {
        uint32_t raw = 0;
        if (!Raw(raw))
            return false;
        std::memcpy(&value, &raw, sizeof(value));
        return std::isfinite(value);
    }
    size_t Left() const { return bytes_.size() - position_; }

private:
    bool Raw(uint32_t& value) {
        if (Left() < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
        value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        position_ += 4;
        return true;
    }

    const std::string& bytes_;
    size_t position_ = 0;
};

void PutRaw(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}
void PutInt(std::string& out, int32_t value) {
    PutRaw(out, static_cast<uint32_t>(value));
}
void PutFloat(std::string& out, float value) {
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof(raw));
    PutRaw(out, raw);
}

// The whole file, when it exists, is a regular file and is not larger than the limit.
bool ReadWholeFile(const std::string& nativePath, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(nativePath, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(nativePath, error);
    if (error || size > kMaxAnimationFileSize) {
        DebugTrace("Game: %s is not read (larger than %u bytes), WARNING", nativePath.c_str(),
                   static_cast<unsigned>(kMaxAnimationFileSize));
        return false;
    }
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (!file)
        return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    const size_t read = size ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    std::fclose(file);
    bytes.resize(read);
    return true;
}

// A converted .anm starts with this byte; the text reader passes over it.
constexpr char kConvertedMarker = 'b';

// Whether the .anm is marked as converted; one that cannot be opened counts as marked, so a
// binary copy shipped without its text is read.
bool IsMarkedConverted(const std::string& nativePath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(nativePath, error))
        return true;
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (!file)
        return true;
    const int first = std::fgetc(file);
    std::fclose(file);
    return first == kConvertedMarker;
}

// The .anm written again as the marker followed by exactly its former bytes. The new content
// goes to a temporary file that replaces the old one whole, so a write cut off half-way leaves
// the text as it was rather than a shortened file.
void PrependBinaryFlagByte(const std::string& path, const std::string& text) {
    std::string marked;
    marked.reserve(text.size() + 1);
    marked.push_back(kConvertedMarker);
    marked += text;
    if (!AtomicFileWriter::WriteWholeFile(path, marked.data(), marked.size()))
        DebugTrace("Game: %s cannot be marked as converted; it will be parsed again next time", path.c_str());
}

void WriteBinaryCopy(const std::string& binaryPath, const std::string& path, const CAnimationData& data) {
    const std::string binary = WriteAnimationBinary(data);
    if (!AtomicFileWriter::WriteWholeFile(binaryPath, binary.data(), binary.size()))
        DebugTrace("Game: %s cannot be written; %s will be parsed again next time", binaryPath.c_str(),
                   path.c_str());
}

bool EndsWithAnm(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.')
        return false;
    for (size_t i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - 3 + i])) != "anm"[i])
            return false;
    return true;
}

} // namespace

bool IsInsideDataFolder(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

void ParseAnimationText(const std::string& text, CAnimationData& data) {
    data.framesPerSecond = 15.0f;
    data.frames.clear();
    data.triangleCount = 0;
    data.basePoints.clear();

    size_t position = 0;
    std::string first = ReadTextLine(text, position);
    if (!first.empty() && first[0] == 'b')
        first.erase(0, 1);
    const int64_t declared = static_cast<int64_t>(AtoI(first)) + 1;
    int64_t count = declared < 0 ? 0 : declared;
    if (count > kMaxAnimationFrames) {
        DebugTrace("Game: %s declares %lld frames; the first %d are kept, WARNING", data.path.c_str(),
                   static_cast<long long>(count), kMaxAnimationFrames);
        count = kMaxAnimationFrames;
    }
    data.framesPerSecond = AtoF(ReadTextLine(text, position));

    data.frames.resize(static_cast<size_t>(count));
    std::vector<std::string> words;
    for (CAnimationFrame& frame : data.frames) {
        words.clear();
        SplitBySpaces(ReadTextLine(text, position), words);
        if (words.size() >= 2) {
            frame.x = AtoF(words[0]);
            frame.y = AtoF(words[1]);
        }
        if (words.size() >= 3) {
            frame.angle = NormalizeAngle(-AtoF(words[2]));
            if (frame.angle == 0.0f)
                frame.angle = 0.0f; // no negative zero from negating 0
        }
        if (words.size() >= 5) {
            frame.sx = AtoF(words[3]);
            frame.sy = AtoF(words[4]);
        }
        if (words.size() >= 6)
            frame.alpha = AtoF(words[5]);
    }

    const std::string meshLine = ReadTextLine(text, position);
    const int triangles = meshLine.empty() ? 0 : AtoI(meshLine);
    if (triangles <= 0 || data.frames.empty())
        return;
    const uint64_t perFrame = 3u * static_cast<uint64_t>(triangles);
    if (perFrame * (data.frames.size() + 1) > kMaxAnimationMeshPoints) {
        DebugTrace("Game: %s declares a mesh of %d triangles; it is dropped, WARNING", data.path.c_str(),
                   triangles);
        return;
    }
    data.triangleCount = triangles;
    data.basePoints.resize(static_cast<size_t>(perFrame));
    for (CVector2& point : data.basePoints)
        point = ReadPointLine(text, position);
    for (CAnimationFrame& frame : data.frames) {
        frame.meshPoints.resize(static_cast<size_t>(perFrame));
        for (CVector2& point : frame.meshPoints)
            point = ReadPointLine(text, position);
    }
}

bool ReadAnimationBinary(const std::string& bytes, CAnimationData& data) {
    ByteReader in(bytes);
    CAnimationData read;
    read.path = data.path;
    int32_t triangles = 0;
    int32_t frames = 0;
    if (!in.Float(read.framesPerSecond) || !in.Int(triangles) || !in.Int(frames))
        return false;
    if (triangles < 0 || frames < 0 || frames > kMaxAnimationFrames)
        return false;
    const uint64_t perFrame = 3u * static_cast<uint64_t>(triangles);
    if (perFrame * (static_cast<uint64_t>(frames) + 1) > kMaxAnimationMeshPoints)
        return false;
    // Each frame takes at least 28 bytes: a count beyond what the file holds is refused
    // before anything is allocated for it.
    if (static_cast<uint64_t>(frames) * 28u > in.Left())
        return false;
    read.triangleCount = triangles;
    read.frames.resize(static_cast<size_t>(frames));
    for (CAnimationFrame& frame : read.frames) {
        int32_t points = 0;
        if (!in.Float(frame.x) || !in.Float(frame.y) || !in.Float(frame.sx) || !in.Float(frame.sy) ||
            !in.Float(frame.angle) || !in.Float(frame.alpha) || !in.Int(points))
            return false;
        if (points != static_cast<int64_t>(perFrame) || static_cast<uint64_t>(points) * 8u > in.Left())
            return false;
        frame.meshPoints.resize(static_cast<size_t>(points));
        for (CVector2& point : frame.meshPoints)
            if (!in.Float(point.x) || !in.Float(point.y))
                return false;
    }
    int32_t bases = 0;
    if (!in.Int(bases) || bases != static_cast<int64_t>(perFrame) ||
        static_cast<uint64_t>(bases) * 8u > in.Left())
        return false;
    read.basePoints.resize(static_cast<size_t>(bases));
    for (CVector2& point : read.basePoints)
        if (!in.Float(point.x) || !in.Float(point.y))
            return false;
    if (in.Left() != 0)
        return false;
    DropUnusableMesh(read);
    data = std::move(read);
    return true;
}

std::string WriteAnimationBinary(const CAnimationData& data) {
    std::string out;
    PutFloat(out, data.framesPerSecond);
    PutInt(out, data.triangleCount);
    PutInt(out, static_cast<int32_t>(data.frames.size()));
    for (const CAnimationFrame& frame : data.frames) {
        PutFloat(out, frame.x);
        PutFloat(out, frame.y);
        PutFloat(out, frame.sx);
        PutFloat(out, frame.sy);
        PutFloat(out, frame.angle);
        PutFloat(out, frame.alpha);
        PutInt(out, static_cast<int32_t>(frame.meshPoints.size()));
        for (const CVector2& point : frame.meshPoints) {
            PutFloat(out, point.x);
            PutFloat(out, point.y);
        }
    }
    PutInt(out, static_cast<int32_t>(data.basePoints.size()));
    for (const CVector2& point : data.basePoints) {
        PutFloat(out, point.x);
        PutFloat(out, point.y);
    }
    return out;
}

CAnimationData LoadAnimationFiles(const std::string& path, const std::string& binaryPath) {
    CAnimationData data;
    data.path = path;
    const std::string anm = NativePath(path);
    std::string text;

    // Neither the marker nor a binary copy for a name that does not end in .anm: the marker
    // would corrupt a file of another kind, and a name ending in "bnm" would be written over by
    // its own copy. Such a file is read as text only.
    if (binaryPath.empty() || !EndsWithAnm(path)) {
        if (ReadWholeFile(anm, text))
            ParseAnimationText(text, data);
        else
            DebugTrace("Game: keyframe animation %s cannot be read, WARNING", path.c_str());
        return data;
    }

    const std::string bnm = NativePath(binaryPath);
    const bool marked = IsMarkedConverted(anm);
    std::error_code error;
    if (marked && std::filesystem::exists(bnm, error)) {
        std::string bytes;
        if (ReadWholeFile(bnm, bytes) && ReadAnimationBinary(bytes, data))
            return data;
        // A damaged copy is made again from its text; without the text it is left as it is.
        if (!std::filesystem::is_regular_file(anm, error)) {
            DebugTrace("Game: %s does not match its own counts and has no text beside it, WARNING",
                       binaryPath.c_str());
            return data;
        }
        DebugTrace("Game: %s does not match its own counts; %s is read instead, WARNING", binaryPath.c_str(),
                   path.c_str());
    }

    // Parsed from the text (an empty animation when it cannot be read), marked when it was not,
    // and the binary copy written for the next run.
    const bool read = ReadWholeFile(anm, text);
    if (read)
        ParseAnimationText(text, data);
    else
        DebugTrace("Game: keyframe animation %s cannot be read, WARNING", path.c_str());
    if (!marked && read)
        PrependBinaryFlagByte(path, text);
    WriteBinaryCopy(binaryPath, path, data);
    return data;
}
