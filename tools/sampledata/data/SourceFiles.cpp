/*
 * Turns a folder of sources into the data files the game uses. Most files are copied byte for
 * byte; the game texts go from UTF-8 to UTF-16, and keyframe scripts are sampled into one line of
 * values per frame, saved as text or in the game's binary form. A converter signals failure
 * through its error string, which must be empty beforehand. A bad file is recorded and skipped
 * while the others are still written through OutputFolder.
 */
#include "sampledata/data/SourceFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "game/world/animation/AnimationFiles.h"

namespace fs = std::filesystem;

namespace sampledata {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kMaxKeys = 10000;
constexpr size_t kMaxWaves = 64;

bool SourceEndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A number in the shortest form that keeps six decimals.
std::string Number(double v) {
    // Values that would round to zero become 0 first, so none prints as "-0.000000".
    if (std::fabs(v) < 5e-7)
        v = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.6f", v);
    std::string s = buffer;
    // The zeros end at the decimal point at the latest: 1.500000 becomes 1.5, and 100.000000
    // becomes 100 and not 1.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// This order is also that of the names in ChannelOf, of the values after a key's time and of the
// columns in the output, so they must change together.
enum Channel { kX, kY, kAngle, kSx, kSy, kAlpha, kChannels };

// The defaults are an object at rest: no offset or turn, with scales and alpha at 1.
struct Key {
    double time = 0;
    std::array<double, kChannels> values{0, 0, 0, 1, 1, 1};
};

// The phase is in cycles, not radians: 0.25 starts a wave at its peak.
struct Wave {
    int channel = 0;
    double amplitude = 0, period = 1, phase = 0;
};

// A grid of columns x rows cells, two triangles each, over a picture of width x height pixels
// centred on the object.
struct Mesh {
    // Zero columns mean that the script has no mesh.
    int columns = 0, rows = 0;
    double width = 0, height = 0;
};

// A travelling wave across the mesh: along x, each point moves up and down, the more the farther
// it lies from the left edge (a flag on its pole); along y, each point moves sideways, the more
// the lower it lies (a curtain hanging from its top). Amplitude and wavelength in pixels, the
// period in seconds.
struct Bend {
    bool alongY = false;
    double amplitude = 0, wavelength = 1, period = 1;
};

constexpr int kMaxMeshCells = 256;

// The mesh lines of an .anm: the triangle count, the texture positions of each triangle's three
// points, then each frame's points as fractions of the 1024 x 768 scene around the object.
std::string MeshText(const Mesh& mesh, const std::vector<Bend>& bends, int frames, double fps) {
    struct Corner {
        int column, row;
    };
    std::vector<Corner> corners;
    for (int row = 0; row < mesh.rows; ++row)
        for (int column = 0; column < mesh.columns; ++column) {
            // Each triangle lists its own three points, shared ones included. A 1 x 1 mesh gives
            // (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1): six points, so the count written below is
            // 2. The frames must repeat this same order.
            corners.insert(corners.end(), {{column, row}, {column + 1, row}, {column, row + 1}});
            corners.insert(corners.end(), {{column + 1, row}, {column + 1, row + 1}, {column, row + 1}});
        }
    std::string out = std::to_string(corners.size() / 3) + "\n";
    for (const Corner& c : corners)
        out += Number(static_cast<double>(c.column) / mesh.columns) + " " +
               Number(static_cast<double>(c.row) / mesh.rows) + "\n";
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / fps;
        for (const Corner& c : corners) {
            const double u = static_cast<double>(c.column) / mesh.columns;
            const double v = static_cast<double>(c.row) / mesh.rows;
            double x = (u - 0.5) * mesh.width;
            double y = (v - 0.5) * mesh.height;
            for (const Bend& b : bends) {
                // Taken from the point's rest position and not from x and y, so bends add up in
                // any order. With width 100, amplitude 10, wavelength 100 and period 1, at t =
                // 0.25 the right edge swings 10 * 1 * sin(-1.5 pi) = 10 and the middle 10 * 0.5 *
                // sin(-0.5 pi) = -5.
                const double along = b.alongY ? v * mesh.height : u * mesh.width;
                const double reach = b.alongY ? v : u;
                const double swing =
                    b.amplitude * reach * std::sin(2 * kPi * (t / b.period - along / b.wavelength));
                (b.alongY ? x : y) += swing;
            }
            out += Number(x / 1024.0) + " " + Number(y / 768.0) + "\n";
        }
    }
    return out;
}

// Numbers of a script stay well inside what the arithmetic and the .anm text can hold.
bool Sane(double v) {
    return std::isfinite(v) && std::fabs(v) < 1e9;
}

int ChannelOf(const std::string& name) {
    static const char* const kNames[kChannels] = {"x", "y", "angle", "sx", "sy", "alpha"};
    for (int i = 0; i < kChannels; ++i)
        if (name == kNames[i])
            return i;
    return -1;
}

bool ReadAll(const fs::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

// On bad input sets the error and returns nothing; on success the error is left untouched. Even an
// empty text yields the two bytes of the byte order mark.
std::string Utf8ToUtf16File(const std::string& utf8, std::string* error) {
    std::string out = "\xFF\xFE";
    auto unit = [&](uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    size_t i = 0;
    if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            *error = "not UTF-8 at byte " + std::to_string(i);
            return {};
        }
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        // The length is tested first, so a sequence cut off at the end is an error.
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                *error = "not UTF-8 at byte " + std::to_string(i);
                return {};
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        // The smallest code point that needs each length. C0 80 decodes to 0 with one extra byte,
        // below 0x80, and is refused as overlong; surrogate values are refused too.
        static const uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *error = "not UTF-8 at byte " + std::to_string(i);
            return {};
        }
        i += extra + 1;
        // Dropping each carriage return and writing one before each newline gives the same result
        // for both line-end styles.
        if (cp == '\r')
            continue;
        if (cp == '\n') {
            unit('\r');
            unit('\n');
        } else if (cp >= 0x10000) {
            // Surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

std::string ExpandKeyframes(const std::string& script, std::string* error, bool* binary) {
    // The starting values mean "not given". Length needs -1 for that, because 0 is allowed and
    // makes a single frame.
    double fps = 0, length = -1;
    bool smooth = false;
    bool binaryForm = false;
    Mesh mesh;
    std::vector<Bend> bends;
    std::vector<Key> keys;
    std::vector<Wave> waves;
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    // Sees the current line number by reference. Errors found after the loop therefore name the
    // last line.
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return std::string();
    };
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        if (word == "fps") {
            if (!(words >> fps) || fps <= 0 || fps > 100)
                return fail("fps must be a number from 0 to 100");
        } else if (word == "length") {
            if (!(words >> length) || length < 0 || length > 600)
                return fail("length must be 0 to 600 seconds");
        } else if (word == "ease") {
            std::string how;
            words >> how;
            if (how != "linear" && how != "smooth")
                return fail("ease is linear or smooth");
            smooth = how == "smooth";
        } else if (word == "key") {
            // A key starts as a copy of the one before, so values left out at its end hold: after
            // "key 0 10 20", "key 1 30" has x 30 and y still 20.
            Key key = keys.empty() ? Key{} : keys.back();
            if (!(words >> key.time) || !Sane(key.time))
                return fail("a key needs its time");
            // Equal times are refused as well, since the interpolation divides by their
            // difference.
            if (!keys.empty() && key.time <= keys.back().time)
                return fail("key times must rise");
            for (int c = 0; c < kChannels; ++c) {
                double v;
                // Leave before storing, because a failed read can put 0 into v.
                if (!(words >> v))
                    break;
                if (!Sane(v))
                    return fail("a value out of range");
                key.values[static_cast<size_t>(c)] = v;
            }
            if (keys.size() == kMaxKeys)
                return fail("more than 10000 keys");
            keys.push_back(key);
        } else if (word == "wave") {
            if (waves.size() == kMaxWaves)
                return fail("more than 64 waves");
            Wave wave;
            std::string channel;
            if (!(words >> channel >> wave.amplitude >> wave.period) ||
                (wave.channel = ChannelOf(channel)) < 0 || wave.period <= 0)
                return fail("wave CHANNEL AMPLITUDE PERIOD [PHASE]");
            // Optional: when it is missing the phase stays 0.
            words >> wave.phase;
            if (!Sane(wave.amplitude) || !Sane(wave.period) || !Sane(wave.phase) || wave.period < 1e-3)
                return fail("a wave out of range");
            waves.push_back(wave);
        } else if (word == "form") {
            std::string how;
            words >> how;
            if (how != "text" && how != "binary")
                return fail("form is text or binary");
            binaryForm = how == "binary";
        } else if (word == "mesh") {
            if (!(words >> mesh.columns >> mesh.rows >> mesh.width >> mesh.height) || mesh.columns < 1 ||
                mesh.rows < 1 || mesh.columns * mesh.rows > kMaxMeshCells || !(mesh.width > 0) ||
                !(mesh.height > 0) || mesh.width > 4096 || mesh.height > 4096)
                return fail("mesh COLUMNS ROWS WIDTH HEIGHT (at most 256 cells, at most 4096 pixels)");
        } else if (word == "bend") {
            Bend bend;
            std::string axis;
            if (!(words >> axis >> bend.amplitude >> bend.wavelength >> bend.period) ||
                (axis != "x" && axis != "y") || !Sane(bend.amplitude) || !Sane(bend.wavelength) ||
                !Sane(bend.period) || bend.wavelength < 1 || bend.period < 1e-3)
                return fail("bend x|y AMPLITUDE WAVELENGTH PERIOD");
            bend.alongY = axis == "y";
            if (bends.size() == kMaxWaves)
                return fail("more than 64 bends");
            bends.push_back(bend);
        } else {
            return fail("unknown word " + word);
        }
    }
    if (fps <= 0 || length < 0)
        return fail("fps and length are required");
    if (!bends.empty() && mesh.columns == 0)
        return fail("a bend needs a mesh");
    // One default key lets waves or a mesh move an object without any key line.
    if (keys.empty())
        keys.push_back(Key{});

    // Both ends count: 1 second at 25 fps makes 26 frames, 0 to 25, and the first line of the
    // output is 25, the number of the last frame.
    const int frames = static_cast<int>(std::lround(length * fps)) + 1;
    std::string out = std::to_string(frames - 1) + "\n" + Number(fps) + "\n";
    size_t k = 0; // the key at or before the frame's time; times only rise
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / fps;
        // A loop and not a single step, since several keys may fall between two frames.
        while (k + 1 < keys.size() && t >= keys[k + 1].time)
            ++k;
        std::array<double, kChannels> v = keys[k].values;
        // Before the first key and after the last one, that key's values hold.
        if (k + 1 < keys.size() && t > keys[k].time) {
            double u = (t - keys[k].time) / (keys[k + 1].time - keys[k].time);
            // Smooth ease starts and stops gently: a quarter of the way becomes 0.0625 * 2.5 =
            // 0.156, while 0, one half and 1 stay put.
            if (smooth)
                u = u * u * (3 - 2 * u);
            for (size_t c = 0; c < kChannels; ++c)
                v[c] = keys[k].values[c] + (keys[k + 1].values[c] - keys[k].values[c]) * u;
        }
        // Waves add to the interpolated value without touching the keys: amplitude 5 and period 2
        // give +5 at t = 0.5.
        for (const Wave& w : waves)
            v[static_cast<size_t>(w.channel)] += w.amplitude * std::sin(2 * kPi * (t / w.period + w.phase));
        for (int c = 0; c < kChannels; ++c) {
            out += Number(v[static_cast<size_t>(c)]);
            out += c + 1 < kChannels ? " " : "\n";
        }
    }
    if (mesh.columns > 0)
        out += MeshText(mesh, bends, frames, fps);
    // Set only on success; callers that do not need the form may pass null.
    if (binary)
        *binary = binaryForm;
    return out;
}

bool WriteSourceFiles(const std::string& sourceRoot, OutputFolder& out) {
    std::error_code code;
    if (!fs::is_directory(sourceRoot, code)) {
        out.Fail("no sources folder at " + sourceRoot);
        return false;
    }
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(sourceRoot, code), end; it != end; it.increment(code)) {
        if (code)
            break;
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), sourceRoot).generic_string());
    }
    // Folder walks come in no fixed order; sorting makes the writes and messages the same
    // everywhere. It also decides clashes: walk.keys comes after walk.anm, so its text form
    // replaces the copied one.
    std::sort(files.begin(), files.end());
    // A walk that broke off leaves its code set: the result is then false, though the files found
    // so far are still written.
    bool ok = !code;
    for (const std::string& relative : files) {
        std::string bytes;
        if (!ReadAll(fs::path(sourceRoot) / relative, bytes)) {
            out.Fail("cannot read source " + relative);
            ok = false;
            continue;
        }
        std::string error;
        if (relative == "data/gametexts.txt") {
            const std::string wide = Utf8ToUtf16File(bytes, &error);
            if (!error.empty()) {
                out.Fail(relative + ": " + error);
                ok = false;
                continue;
            }
            // Write stands left of && so that it runs even after an earlier failure.
            ok = out.Write(relative, wide) && ok;
        } else if (SourceEndsWith(relative, ".keys")) {
            bool binary = false;
            const std::string anm = ExpandKeyframes(bytes, &error, &binary);
            if (!error.empty()) {
                out.Fail(relative + ": " + error);
                ok = false;
                continue;
            }
            // Cuts "keys" but keeps the dot: "walk.keys" leaves "walk.", ready for either ending.
            const std::string stem = relative.substr(0, relative.size() - 4);
            if (binary) {
                // The form the game writes itself once it has read a text file: through its own
                // reader and writer, so the two forms always agree.
                CAnimationData data;
                ParseAnimationText(anm, data);
                ok = out.Write(stem + "bnm", WriteAnimationBinary(data)) && ok;
            } else {
                ok = out.Write(stem + "anm", anm) && ok;
            }
        } else {
            ok = out.Write(relative, bytes) && ok;
        }
    }
    return ok;
}

} // namespace sampledata
