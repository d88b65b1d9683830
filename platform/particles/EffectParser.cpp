/*
 * Turns the text of an effect file into an EffectDocument, or into one message with the file name
 * and line number. A line goes from run to handleLine, which splits it into tokens and hands them
 * to the key method of the innermost open block on a stack. Those methods write straight into the
 * document being built. Checks that depend on several keys wait for the block's "end", where the
 * curves are also sampled into tables. The first failure ends the read, and parse then leaves the
 * caller's document as it was.
 */
#include "platform/particles/EffectParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

namespace Platform::Particles {
namespace {

// First word of the header line; handleLine requires exactly one more token after it, the "1".
constexpr const char* kHeader = "particle-effects";

// Mixes in one byte at a time, xor before multiply. The last parameter lets a caller continue from
// an earlier result, which is how run chains an emitter path onto the hash of the whole file.
uint64_t fnv64(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// 32-bit FNV-1a over the bytes of the text. It depends on nothing but the text, so an emitter
// without a "seed" key gets the same seed on every load as long as its path stays the same.
uint32_t fnv32(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// One point of a curve: a life fraction from 0 to 1 and its value. Colours fill the three values
// with red, green and blue from 0 to 255; alpha and size curves use the first and leave the others
// zero.
struct CurveKey {
    float at = 0.0f;
    float value[3] = {0.0f, 0.0f, 0.0f};
};

// Samples a curve of keys (at least one, times rising) at the middle of every life step.
template <class Store> void sampleCurve(const std::vector<CurveKey>& keys, int channels, Store store) {
    for (int i = 0; i < kLifeSteps; ++i) {
        // The middle of step i, so the samples run from 0.5/256 (about 0.002) to 255.5/256 (about
        // 0.998) and do not touch 0 or 1 exactly.
        const float at = (static_cast<float>(i) + 0.5f) / static_cast<float>(kLifeSteps);
        float value[3] = {0.0f, 0.0f, 0.0f};
        // Outside the keys the nearest end value is held, so a curve need not start at 0 or end at
        // 1, and a single key gives a constant. This branch and the next also keep the search
        // below inside the vector.
        if (at <= keys.front().at) {
            std::copy(keys.front().value, keys.front().value + 3, value);
        } else if (at >= keys.back().at) {
            std::copy(keys.back().value, keys.back().value + 3, value);
        } else {
            // The search needs no bounds check because the last key lies beyond the sample here.
            // It stops with a.at <= at < b.at. Two keys at the same fraction are both passed over
            // once the sample reaches them, which makes a hard step in the curve.
            size_t k = 1;
            while (keys[k].at <= at)
                ++k;
            const CurveKey& a = keys[k - 1];
            const CurveKey& b = keys[k];
            const float span = b.at - a.at;
            // Share of the way from a to b: with keys at 0.25 and 0.75, a sample at 0.5 gives 0.25
            // / 0.5 = 0.5, the mean of both values.
            const float f = span > 0.0f ? (at - a.at) / span : 1.0f;
            for (int c = 0; c < channels; ++c)
                value[c] = a.value[c] + (b.value[c] - a.value[c]) * f;
        }
        store(i, value);
    }
}

// Clamps before the cast, since converting an out-of-range float to an integer is undefined, and
// rounds halves up: 127.5 becomes 128.
uint8_t toByte(float v) {
    const float clamped = std::clamp(v, 0.0f, 255.0f);
    return static_cast<uint8_t>(static_cast<int>(clamped + 0.5f));
}

// The six bits a base64 character stands for, or -1 for anything else. '=' gives -1 as well, so
// embeddedLine has to handle padding before it calls this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Reads one file, line by line, with a stack of open blocks. Meant for a single run: the stack,
// the header flag and the running total of particles are not reset. The document is filled as
// lines are read, so after a failure it holds a partial result.
class Reader {
public:
    // Both arguments are kept as references and must outlive the reader.
    Reader(const std::string& fileName, EffectDocument& document) : fileName_(fileName), doc_(document) {}

    bool run(const char* text, size_t size, std::string& error) {
        if (size > EffectParser::kMaxFileBytes)
            return fail(0, "the file is larger than 16 MiB", error);
        doc_.fileName = fileName_;
        // The root folder must get index 0: the root block refers to it by that index, and pathOf
        // stops climbing when it gets there.
        doc_.folders.push_back(EffectFolder{});
        blocks_.push_back(Block{BlockKind::Root, 0});
        size_t pos = 0;
        int line = 0;
        // A last line without a newline is still read, while a newline at the very end does not
        // produce an extra empty line.
        while (pos < size) {
            ++line;
            size_t end = pos;
            while (end < size && text[end] != '\n')
                ++end;
            // Drops one '\r' so that files with Windows line ends read the same. The comparison
            // with pos keeps an empty line from looking at the byte before it.
            size_t stop = end;
            if (stop > pos && text[stop - 1] == '\r')
                --stop;
            // The limit is checked before the line is copied into a string, and does not count the
            // line end.
            if (stop - pos > EffectParser::kMaxLineBytes)
                return fail(line, "line longer than 4096 bytes", error);
            if (!handleLine(std::string(text + pos, stop - pos), line, error))
                return false;
            // Skips the newline. After a last line without one this is size + 1, which still ends
            // the loop.
            pos = end + 1;
        }
        // Reached without a header when the file is empty or holds nothing but blank lines and
        // comments.
        if (!sawHeader_)
            return fail(line, "the file does not start with \"particle-effects 1\"", error);
        // Just the root block may be left. Otherwise the innermost open block is named, and the
        // line reported is the last one of the file.
        if (blocks_.size() > 1)
            return fail(line, "\"" + blockName(blocks_.back()) + "\" has no \"end\"", error);
        // The hash covers the raw bytes, comments and line ends included, so any edit of the file
        // is meant to change the fingerprints of its emitters. Continuing it over the path tells
        // emitters of one file apart: names are unique within a folder and cannot contain '/', so
        // no two paths are equal.
        const uint64_t fileHash = fnv64(text, size);
        for (EffectEmitter& emitter : doc_.emitters)
            emitter.fingerprint = fnv64(emitter.path.data(), emitter.path.size(), fileHash);
        return true;
    }

private:
    enum class BlockKind { Root, Folder, Emitter, Particle, Embedded };
    // An open block. It holds indices rather than pointers because the vectors of the document
    // grow, and may move their elements, while blocks are open.
    struct Block {
        BlockKind kind;
        int index; // folder, emitter or texture; for a particle the emitter
        // Keys already given, filled by once for emitter and particle blocks.
        std::set<std::string> keys{};
        // Curve keys of a particle, kept until its "end", when finishParticle samples them into
        // the particle type.
        std::vector<CurveKey> colors{}, alphas{}, sizes{};
        // Index of the particle within the types of its emitter; used by particle blocks.
        int typeIndex = 0;
    };

    // Formats the message and returns false, so that a caller can report and leave in one
    // statement. Callers pass the false on up to run without touching the message.
    bool fail(int line, const std::string& what, std::string& error) {
        error = fileName_ + ":" + std::to_string(std::max(line, 1)) + ": " + what;
        return false;
    }

    // Kind and name of a block for messages, looked up through its indices; the root has no name
    // and is called the file.
    std::string blockName(const Block& block) const {
        switch (block.kind) {
        case BlockKind::Folder:
            return "folder " + doc_.folders[static_cast<size_t>(block.index)].name;
        case BlockKind::Emitter:
            return "emitter " + doc_.emitters[static_cast<size_t>(block.index)].name;
        case BlockKind::Particle:
            return "particle " + doc_.emitters[static_cast<size_t>(block.index)]
                                     .types[static_cast<size_t>(block.typeIndex)]
                                     .name;
        case BlockKind::Embedded:
            return "texture " + doc_.textures[static_cast<size_t>(block.index)].name;
        case BlockKind::Root:
            break;
        }
        return "file";
    }

    // Splits at blanks and tabs and makes a comma a token of its own, even without blanks around
    // it: "0 ff0000,1 00ff00" gives 0, ff0000, the comma, 1 and 00ff00. That is what curve relies
    // on to find its pairs.
    static std::vector<std::string> tokenize(const std::string& text) {
        std::vector<std::string> tokens;
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\t') {
                // Comments start here, where a new token would begin. A '#' inside a token, as in
                // "a#b", stays part of it.
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == ',') {
                tokens.emplace_back(",");
                ++i;
            } else {
                size_t j = i;
                while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != ',')
                    ++j;
                tokens.push_back(text.substr(i, j - i));
                i = j;
            }
        }
        return tokens;
    }

    bool handleLine(const std::string& text, int line, std::string& error) {
        // Applies to comments and embedded data too. The unsigned type matters: with a signed
        // char, bytes from 0x80 up would be negative and UTF-8 text would be refused.
        for (unsigned char c : text)
            if (c < 0x20 && c != '\t')
                return fail(line, "control character in the text", error);
        Block& block = blocks_.back();
        // Embedded data must be taken before the key handling below, or its characters would be
        // read as keys. embeddedLine recognises its own "end".
        if (block.kind == BlockKind::Embedded)
            return embeddedLine(text, line, error);
        const std::vector<std::string> tokens = tokenize(text);
        if (tokens.empty())
            return true;
        // The first line with any token must be the header; blank lines and comments may come
        // before it.
        if (!sawHeader_) {
            if (tokens.size() != 2 || tokens[0] != kHeader || tokens[1] != "1")
                return fail(line, "the file does not start with \"particle-effects 1\"", error);
            sawHeader_ = true;
            return true;
        }
        const std::string& key = tokens[0];
        const std::vector<std::string> args(tokens.begin() + 1, tokens.end());
        // Handled here for folder, emitter and particle blocks alike, so none of their key methods
        // gets to see "end".
        if (key == "end")
            return endBlock(args, line, error);
        switch (block.kind) {
        case BlockKind::Root:
        case BlockKind::Folder:
            return folderKey(key, args, line, error);
        case BlockKind::Emitter:
            return emitterKey(key, args, line, error);
        case BlockKind::Particle:
            return particleKey(key, args, line, error);
        // Not reached: lines of an embedded block were handed to embeddedLine above.
        case BlockKind::Embedded:
            break;
        }
        return true;
    }

    // ---- values

    bool number(const std::string& token, float low, float high, float& out, int line, std::string& error,
                const std::string& key) {
        // Parsed and range-checked as double and narrowed last, so the limits are compared with
        // the value as written. from_chars ignores the locale: the decimal sign is a point on
        // every system.
        double value = 0.0;
        const char* first = token.data();
        const char* last = first + token.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        // The whole token must be used up, so "10px" fails. from_chars accepts "inf" and "nan",
        // and a NaN would pass both range comparisons, which is why isfinite is needed.
        if (ec != std::errc() || ptr != last || !std::isfinite(value))
            return fail(line, "\"" + key + "\": \"" + token + "\" is not a number", error);
        if (value < low || value > high)
            return fail(line,
                        "\"" + key + "\": " + token + " is outside " + shortNumber(low) + " to " +
                            shortNumber(high),
                        error);
        out = static_cast<float>(value);
        return true;
    }

    // Parses into the caller's variable before the range check, so a refused value may be left in
    // it; callers use a local and copy it after success. A fraction such as "12.5" fails because
    // parsing stops at the point, and a value too large for long long is reported as not a whole
    // number.
    bool integer(const std::string& token, long long low, long long high, long long& out, int line,
                 std::string& error, const std::string& key) {
        const char* first = token.data();
        const char* last = first + token.size();
        auto [ptr, ec] = std::from_chars(first, last, out);
        if (ec != std::errc() || ptr != last)
            return fail(line, "\"" + key + "\": \"" + token + "\" is not a whole number", error);
        if (out < low || out > high)
            return fail(line,
                        "\"" + key + "\": " + token + " is outside " + std::to_string(low) + " to " +
                            std::to_string(high),
                        error);
        return true;
    }

    // Prints limits for messages: 360 without decimals, and a fraction such as 0.5 without the
    // zeros std::to_string adds. The size test keeps the cast to an integer in range.
    static std::string shortNumber(float v) {
        if (v == std::floor(v) && std::fabs(v) < 1e9f)
            return std::to_string(static_cast<long long>(v));
        std::string text = std::to_string(v);
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        return text;
    }

    // Accepts exactly the lower-case words, and writes the result only when one of them matched.
    bool yesNo(const std::string& key, const std::vector<std::string>& args, bool& out, int line,
               std::string& error) {
        if (!count(key, args, 1, line, error))
            return false;
        if (args[0] == "yes" || args[0] == "no") {
            out = args[0] == "yes";
            return true;
        }
        return fail(line, "\"" + key + "\" takes yes or no", error);
    }

    bool count(const std::string& key, const std::vector<std::string>& args, size_t n, int line,
               std::string& error) {
        if (args.size() != n)
            return fail(line, "\"" + key + "\" takes " + std::to_string(n) + (n == 1 ? " value" : " values"),
                        error);
        return true;
    }

    // A value with an optional spread: "key value [spread]".
    bool spread(const std::string& key, const std::vector<std::string>& args, float low, float high,
                float spreadHigh, float& value, float& spreadOut, int line, std::string& error) {
        // Both numbers go straight into the particle type; a failure discards the whole document,
        // so a half-written pair does no harm.
        if (args.empty() || args.size() > 2)
            return fail(line, "\"" + key + "\" takes a value and an optional spread", error);
        if (!number(args[0], low, high, value, line, error, key))
            return false;
        // A value given alone means no spread.
        spreadOut = 0.0f;
        return args.size() < 2 || number(args[1], 0.0f, spreadHigh, spreadOut, line, error, key);
    }

    // Two values with the same symmetric range, -limit to limit, used for positions and for the
    // gravity and wind vectors.
    bool pair(const std::string& key, const std::vector<std::string>& args, float limit, float& a, float& b,
              int line, std::string& error) {
        return count(key, args, 2, line, error) && number(args[0], -limit, limit, a, line, error, key) &&
               number(args[1], -limit, limit, b, line, error, key);
    }

    // Names become parts of an emitter path joined with '/', so a slash inside one would make
    // paths ambiguous. Bytes from 0x80 up are allowed, which lets UTF-8 names through, but the
    // length is counted in bytes, not characters.
    static bool validName(const std::string& name) {
        if (name.empty() || name.size() > EffectParser::kMaxNameBytes || name == "." || name == "..")
            return false;
        for (unsigned char c : name)
            if (c < 0x21 || c == '/' || c == '\\' || c == 0x7F)
                return false;
        return true;
    }

    // A bare file name of letters, digits, '_', '-' and '.', with a 3-letter extension.
    static bool validFileName(const std::string& name) {
        // The shortest name is one character, a dot and three more. This minimum also keeps the
        // subtraction below from wrapping around.
        if (name.size() < 5 || name.size() > EffectParser::kMaxNameBytes || name[0] == '.')
            return false;
        for (unsigned char c : name) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-' || c == '.';
            if (!ok)
                return false;
        }
        // The dot must be the fourth character from the end: in "fire.png", 8 long, it is at index
        // 4. Earlier dots are fine, as in "my.fire.png", but the last three characters may not
        // contain one.
        const size_t dot = name.size() - 4;
        if (name[dot] != '.')
            return false;
        for (size_t i = dot + 1; i < name.size(); ++i)
            if (name[i] == '.')
                return false;
        return true;
    }

    bool name(const std::string& key, const std::vector<std::string>& args, int line, std::string& error) {
        if (!count(key, args, 1, line, error))
            return false;
        if (!validName(args[0]))
            return fail(line,
                        "\"" + key + "\": \"" + args[0] +
                            "\" is not a name (1 to 64 characters, no blanks, no '/' or '\\')",
                        error);
        return true;
    }

    // Records the key in the block and refuses it the second time. The record belongs to the
    // block, so another emitter or particle may use the same key again.
    bool once(Block& block, const std::string& key, int line, std::string& error) {
        if (!block.keys.insert(key).second)
            return fail(line, "\"" + key + "\" is given twice", error);
        return true;
    }

    // Reads pairs parted by commas into out. With hex the second part is RRGGBB, split into three
    // values, and high is not used; otherwise it is a number from 0 to high.
    bool curve(const std::string& key, const std::vector<std::string>& args, bool hex, float high,
               std::vector<CurveKey>& out, int line, std::string& error) {
        out.clear();
        size_t i = 0;
        // The test is <= so that an empty list or a comma at the end makes one more round with no
        // tokens and fails the pair check. In "0 1 , 1 0" there are 5 tokens: i goes 0, 3, 6, and
        // 6 ends the loop.
        while (i <= args.size()) {
            size_t j = i;
            while (j < args.size() && args[j] != ",")
                ++j;
            if (j - i != 2)
                return fail(line,
                            "\"" + key + "\" takes pairs of a life fraction and a value, parted by commas",
                            error);
            if (out.size() == EffectParser::kMaxCurveKeys)
                return fail(line, "\"" + key + "\" has more than 32 keys", error);
            CurveKey k;
            if (!number(args[i], 0.0f, 1.0f, k.at, line, error, key))
                return false;
            // Equal fractions are allowed and make a step. Falling ones would break the search in
            // sampleCurve, which needs the keys in order.
            if (!out.empty() && k.at < out.back().at)
                return fail(line, "\"" + key + "\": the life fractions must not fall", error);
            if (hex) {
                const std::string& h = args[i + 1];
                unsigned value = 0;
                auto [ptr, ec] = std::from_chars(h.data(), h.data() + h.size(), value, 16);
                // The length test is needed beside the parse, which would accept "fff" as well.
                // For "ff8000" the three values become 255, 128 and 0.
                if (h.size() != 6 || ec != std::errc() || ptr != h.data() + h.size())
                    return fail(line, "\"" + key + "\": \"" + h + "\" is not a colour RRGGBB", error);
                k.value[0] = static_cast<float>((value >> 16) & 0xFF);
                k.value[1] = static_cast<float>((value >> 8) & 0xFF);
                k.value[2] = static_cast<float>(value & 0xFF);
            } else if (!number(args[i + 1], 0.0f, high, k.value[0], line, error, key)) {
                return false;
            }
            out.push_back(k);
            i = j + 1;
        }
        return true;
    }

    // ---- blocks

    bool folderKey(const std::string& key, const std::vector<std::string>& args, int line,
                   std::string& error) {
        // A reference into the block stack. The pushes below may move the stack's elements, so it
        // must not be used after them; the folder index is copied out first.
        Block& block = blocks_.back();
        const bool atRoot = block.kind == BlockKind::Root;
        if (key == "folder" || key == "emitter") {
            if (!name(key, args, line, error))
                return false;
            // Root and folder blocks both hold a folder index, so the rest works the same at the
            // top of the file and inside folders.
            const int folder = block.index;
            // Folders and emitters share one set of names within a folder. Together with the ban
            // on '/' this makes every emitter path unique.
            for (const EffectFolderEntry& entry : doc_.folders[static_cast<size_t>(folder)].entries) {
                const std::string& other = entry.isEmitter
                                               ? doc_.emitters[static_cast<size_t>(entry.index)].name
                                               : doc_.folders[static_cast<size_t>(entry.index)].name;
                if (other == args[0])
                    return fail(line, "\"" + args[0] + "\" is named twice in one folder", error);
            }
            if (key == "folder") {
                // The stack holds the root and the open folders here. With 15 folders open its
                // size is 16 and one more may be opened; with 16 open it is 17 and the next is
                // refused.
                if (static_cast<int>(blocks_.size()) > EffectParser::kMaxFolderDepth)
                    return fail(line, "folders are nested more than 16 deep", error);
                EffectFolder created;
                created.name = args[0];
                created.parent = folder;
                doc_.folders.push_back(std::move(created));
                const int index = static_cast<int>(doc_.folders.size() - 1);
                // The parent is looked up again by index, since the push_back above may have moved
                // the folders.
                doc_.folders[static_cast<size_t>(folder)].entries.push_back(EffectFolderEntry{false, index});
                blocks_.push_back(Block{BlockKind::Folder, index});
                return true;
            }
            if (doc_.emitters.size() == EffectParser::kMaxEmitters)
                return fail(line, "more than 1024 emitters", error);
            EffectEmitter emitter;
            emitter.name = args[0];
            emitter.path = pathOf(folder) + args[0];
            // The default seed comes from the path, for example "fire/torch" for emitter torch in
            // folder fire. A "seed" key in the block replaces it later.
            emitter.seed = fnv32(emitter.path);
            doc_.emitters.push_back(std::move(emitter));
            const int index = static_cast<int>(doc_.emitters.size() - 1);
            doc_.folders[static_cast<size_t>(folder)].entries.push_back(EffectFolderEntry{true, index});
            blocks_.push_back(Block{BlockKind::Emitter, index});
            return true;
        }
        if (atRoot && key == "texture")
            return textureKey(args, line, error);
        if (atRoot && key == "atlas")
            return atlasKey(args, line, error);
        // At the top of the file both keys were handled above, so this is reached from inside a
        // folder and gives a clearer message than an unknown key.
        if (key == "texture" || key == "atlas")
            return fail(line, "\"" + key + "\" belongs at the top of the file, outside folders", error);
        return fail(line, "unknown key \"" + key + "\" in " + (atRoot ? "the file" : blockName(block)),
                    error);
    }

    // Climbs from the folder to the root, putting names in front, and ends with a '/' so that the
    // emitter name can be appended. The root, index 0, adds nothing, so an emitter at the top has
    // its bare name as path.
    std::string pathOf(int folder) const {
        std::string path;
        while (folder > 0) {
            const EffectFolder& f = doc_.folders[static_cast<size_t>(folder)];
            path = f.name + "/" + path;
            folder = f.parent;
        }
        return path;
    }

    // Reads a width and a height from args[at] and args[at + 1]. Callers must have checked the
    // number of values first. Neither output is written unless both sides are good.
    bool sideArgs(const std::string& key, const std::vector<std::string>& args, size_t at, int& width,
                  int& height, int line, std::string& error) {
        long long w = 0, h = 0;
        if (!integer(args[at], 1, EffectParser::kMaxTextureSide, w, line, error, key) ||
            !integer(args[at + 1], 1, EffectParser::kMaxTextureSide, h, line, error, key))
            return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }

    bool textureKey(const std::vector<std::string>& args, int line, std::string& error) {
        // A fourth value must be the word "embedded"; anything else there is refused.
        if (args.size() != 3 && !(args.size() == 4 && args[3] == "embedded"))
            return fail(line, "\"texture\" takes a file name, a width, a height and optionally \"embedded\"",
                        error);
        if (!validFileName(args[0]))
            return fail(line,
                        "\"texture\": \"" + args[0] +
                            "\" is not a bare file name with a 3-letter extension (letters, digits, _ - .)",
                        error);
        // A file has either textures or prepared atlases. atlasKey checks the other direction, so
        // the order of the lines does not matter.
        if (!doc_.atlases.empty())
            return fail(line, "a file with prepared atlases cannot have textures", error);
        if (doc_.textures.size() == EffectParser::kMaxTextures)
            return fail(line, "more than 256 textures", error);
        // Particles refer to textures by name, so a name must stand for one texture.
        for (const EffectTexture& t : doc_.textures)
            if (t.name == args[0])
                return fail(line, "texture \"" + args[0] + "\" is declared twice", error);
        EffectTexture texture;
        texture.name = args[0];
        if (!sideArgs("texture", args, 1, texture.width, texture.height, line, error))
            return false;
        doc_.textures.push_back(std::move(texture));
        // Opens a block for the picture data that runs to its "end". The decoder state is cleared
        // because it is shared by all embedded textures of the file. Without this word the data
        // pointer stays null.
        if (args.size() == 4) {
            embedded_.clear();
            pending_ = 0;
            pendingBits_ = 0;
            padded_ = false;
            blocks_.push_back(Block{BlockKind::Embedded, static_cast<int>(doc_.textures.size() - 1)});
        }
        return true;
    }

    bool atlasKey(const std::vector<std::string>& args, int line, std::string& error) {
        if (args.size() != 3)
            return fail(line, "\"atlas\" takes a file name, a width and a height", error);
        if (!validFileName(args[0]))
            return fail(line,
                        "\"atlas\": \"" + args[0] + "\" is not a bare file name with a 3-letter extension",
                        error);
        if (!doc_.textures.empty())
            return fail(line, "a file with textures cannot have prepared atlases", error);
        if (doc_.atlases.size() == EffectParser::kMaxAtlases)
            return fail(line, "more than 16 atlases", error);
        // Regions find their atlas by name, so names must be unique here as well.
        for (const EffectAtlas& a : doc_.atlases)
            if (a.name == args[0])
                return fail(line, "atlas \"" + args[0] + "\" is declared twice", error);
        EffectAtlas atlas;
        atlas.name = args[0];
        if (!sideArgs("atlas", args, 1, atlas.width, atlas.height, line, error))
            return false;
        doc_.atlases.push_back(std::move(atlas));
        return true;
    }

    // Decodes base64 as a stream: bits left over at the end of a token or line carry on into the
    // next, so the data may be broken anywhere. Comments work here too, but a comma is a token and
    // is refused as not base64.
    bool embeddedLine(const std::string& text, int line, std::string& error) {
        const std::vector<std::string> tokens = tokenize(text);
        if (tokens.empty())
            return true;
        // Tested before decoding, because the letters of "end" are base64 characters too. A line
        // with just this word therefore closes the block.
        if (tokens.size() == 1 && tokens[0] == "end") {
            // After 1, 2, 3 or 4 characters of a group 6, 4, 2 or 0 bits are left over. Six means
            // a lone character, which cannot make a byte; 4 and 2 are the normal rest of a
            // shortened last group and are dropped.
            if (pendingBits_ == 6)
                return fail(line, "the embedded data ends in the middle of a byte", error);
            EffectTexture& texture = doc_.textures[static_cast<size_t>(blocks_.back().index)];
            if (embedded_.empty())
                return fail(line, "texture \"" + texture.name + "\" has no embedded data", error);
            // The bytes are moved, not copied, into a constant shared vector, which copies of the
            // texture entry can then share.
            texture.data = std::make_shared<const std::vector<uint8_t>>(std::move(embedded_));
            // A moved-from vector has no guaranteed content, so it is set to empty explicitly.
            embedded_ = {};
            blocks_.pop_back();
            return true;
        }
        for (const std::string& token : tokens) {
            for (char c : token) {
                // Padding only sets a flag: any data character after it fails below, and data that
                // leaves the padding out is accepted.
                if (c == '=') {
                    padded_ = true;
                    continue;
                }
                const int v = base64Value(c);
                if (v < 0 || padded_)
                    return fail(line, "the embedded data is not base64", error);
                // Older bits fall off the top of the 32-bit value, which is harmless as at most 12
                // low bits are still wanted. For "TW" the values 19 and 22 give 1238; shifted
                // right by the 4 bits left over that is 77, the letter M.
                pending_ = (pending_ << 6) | static_cast<uint32_t>(v);
                pendingBits_ += 6;
                if (pendingBits_ >= 8) {
                    pendingBits_ -= 8;
                    // Tested before the byte is added, so a picture of exactly the limit is still
                    // accepted.
                    if (embedded_.size() == EffectParser::kMaxEmbeddedBytes)
                        return fail(line, "embedded data larger than 8 MiB", error);
                    embedded_.push_back(static_cast<uint8_t>((pending_ >> pendingBits_) & 0xFF));
                }
            }
        }
        return true;
    }

    bool emitterKey(const std::string& key, const std::vector<std::string>& args, int line,
                    std::string& error) {
        Block& block = blocks_.back();
        EffectEmitter& emitter = doc_.emitters[static_cast<size_t>(block.index)];
        // Handled before the check for repeated keys, because an emitter may have several
        // particles. Their names must differ within the emitter.
        if (key == "particle") {
            if (!name(key, args, line, error))
                return false;
            if (emitter.types.size() == EffectParser::kMaxParticleTypes)
                return fail(line, "more than 16 particle kinds in one emitter", error);
            for (const EffectParticleType& t : emitter.types)
                if (t.name == args[0])
                    return fail(line, "particle \"" + args[0] + "\" is named twice in one emitter", error);
            EffectParticleType type;
            type.name = args[0];
            emitter.types.push_back(std::move(type));
            // A particle block stores the emitter's index and, separately, its own position in the
            // types. The push may move the stack, so block is not used after it.
            Block particle{BlockKind::Particle, block.index};
            particle.typeIndex = static_cast<int>(emitter.types.size() - 1);
            blocks_.push_back(std::move(particle));
            return true;
        }
        if (!once(block, key, line, error))
            return false;
        float a = 0.0f, b = 0.0f;
        if (key == "seed") {
            // The range goes up to the largest 32-bit unsigned value, which is why a wider type is
            // read and narrowed afterwards.
            long long seed = 0;
            if (!count(key, args, 1, line, error) ||
                !integer(args[0], 0, 4294967295ll, seed, line, error, key))
                return false;
            emitter.seed = static_cast<uint32_t>(seed);
            return true;
        }
        // A pass lasts at least 1 ms, while prewarm may be zero. The two are compared in
        // finishEmitter, since they may come in either order and either may be left at its
        // default.
        if (key == "duration" || key == "prewarm") {
            if (!count(key, args, 1, line, error) ||
                !number(args[0], key == "duration" ? 1.0f : 0.0f,
                        static_cast<float>(EffectParser::kMaxDurationMs), a, line, error, key))
                return false;
            (key == "duration" ? emitter.duration : emitter.prewarm) = a;
            return true;
        }
        if (key == "loop")
            return yesNo(key, args, emitter.loop, line, error);
        if (key == "interpolation")
            return yesNo(key, args, emitter.interpolation, line, error);
        // Stored as the mode numbers 1 and 0 rather than as bool, matching the fields of the
        // emitter.
        if (key == "follow-position" || key == "follow-direction") {
            bool on = false;
            if (!yesNo(key, args, on, line, error))
                return false;
            (key == "follow-position" ? emitter.positionMode : emitter.directionMode) = on ? 1 : 0;
            return true;
        }
        if (key == "fps") {
            if (!count(key, args, 1, line, error) ||
                !number(args[0], 1.0f, static_cast<float>(EffectParser::kMaxFps), a, line, error, key))
                return false;
            emitter.fps = a;
            return true;
        }
        if (key == "position") {
            if (!pair(key, args, EffectParser::kMaxDistance, a, b, line, error))
                return false;
            emitter.x = a;
            emitter.y = b;
            return true;
        }
        if (key == "direction") {
            if (!count(key, args, 1, line, error) || !number(args[0], -360.0f, 360.0f, a, line, error, key))
                return false;
            emitter.direction = a;
            return true;
        }
        if (key == "shape")
            return shapeKey(emitter, args, line, error);
        return fail(line, "unknown key \"" + key + "\" in " + blockName(block), error);
    }

    // The meaning of shapeWidth depends on the shape: length of a line, radius of a circle or
    // width of a rectangle. A point leaves both sizes at zero, and shapeHeight is set for
    // rectangles alone.
    bool shapeKey(EffectEmitter& emitter, const std::vector<std::string>& args, int line,
                  std::string& error) {
        const float limit = EffectParser::kMaxDistance;
        if (args.size() == 1 && args[0] == "point") {
            emitter.shape = EmitterShape::Point;
            return true;
        }
        if (args.size() == 2 && (args[0] == "line" || args[0] == "circle")) {
            emitter.shape = args[0] == "line" ? EmitterShape::Line : EmitterShape::Circle;
            return number(args[1], 0.0f, limit, emitter.shapeWidth, line, error, "shape");
        }
        if (args.size() == 3 && args[0] == "rectangle") {
            emitter.shape = EmitterShape::Rectangle;
            return number(args[1], 0.0f, limit, emitter.shapeWidth, line, error, "shape") &&
                   number(args[2], 0.0f, limit, emitter.shapeHeight, line, error, "shape");
        }
        return fail(line, "\"shape\" is point, line LENGTH, rectangle WIDTH HEIGHT or circle RADIUS", error);
    }

    bool particleKey(const std::string& key, const std::vector<std::string>& args, int line,
                     std::string& error) {
        Block& block = blocks_.back();
        // Found again for each line through the two indices in the block, so no reference to the
        // type has to survive from one line to the next.
        EffectParticleType& type =
            doc_.emitters[static_cast<size_t>(block.index)].types[static_cast<size_t>(block.typeIndex)];
        const float far = EffectParser::kMaxDistance;
        // Covers every particle key, curves included, so a later line cannot silently replace an
        // earlier one.
        if (!once(block, key, line, error))
            return false;
        if (key == "texture") {
            if (!count(key, args, 1, line, error))
                return false;
            // Finds textures declared so far, so a texture line must come before the particle that
            // uses it.
            for (size_t i = 0; i < doc_.textures.size(); ++i)
                if (doc_.textures[i].name == args[0]) {
                    type.texture = static_cast<int>(i);
                    return true;
                }
            return fail(line, "texture \"" + args[0] + "\" is not declared above", error);
        }
        if (key == "region")
            return regionKey(type, args, line, error);
        if (key == "blend") {
            if (!count(key, args, 1, line, error))
                return false;
            if (args[0] != "normal" && args[0] != "additive")
                return fail(line, "\"blend\" is normal or additive", error);
            type.additive = args[0] == "additive";
            return true;
        }
        // A burst may be 0 but max is at least 1. Whether the burst fits into max is checked at
        // the "end", as max may come later or be left at its default.
        if (key == "burst" || key == "max") {
            long long n = 0;
            if (!count(key, args, 1, line, error) ||
                !integer(args[0], key == "max" ? 1 : 0, EffectParser::kMaxAlive, n, line, error, key))
                return false;
            (key == "burst" ? type.burst : type.maxAlive) = static_cast<int>(n);
            return true;
        }
        if (key == "rate")
            return count(key, args, 1, line, error) &&
                   number(args[0], 0.0f, EffectParser::kMaxRate, type.rate, line, error, key);
        if (key == "life")
            return spread(key, args, 1.0f, EffectParser::kMaxLifeMs, EffectParser::kMaxLifeMs, type.life,
                          type.lifeSpread, line, error);
        if (key == "speed")
            return spread(key, args, -far, far, far, type.speed, type.speedSpread, line, error);
        if (key == "direction")
            return spread(key, args, -360.0f, 360.0f, 360.0f, type.direction, type.directionSpread, line,
                          error);
        if (key == "size")
            return spread(key, args, 0.0f, far, far, type.size, type.sizeSpread, line, error);
        if (key == "spin")
            return spread(key, args, -far, far, far, type.spin, type.spinSpread, line, error);
        if (key == "angle")
            return spread(key, args, -360.0f, 360.0f, 360.0f, type.angle, type.angleSpread, line, error);
        if (key == "gravity")
            return pair(key, args, far, type.gravityX, type.gravityY, line, error);
        if (key == "wind")
            return pair(key, args, far, type.windX, type.windY, line, error);
        // The three curves are stored as keys first. Colour and alpha share one 32-bit word per
        // life step, so they can be packed only when both are known.
        if (key == "color")
            return curve(key, args, true, 0.0f, block.colors, line, error);
        if (key == "alpha")
            return curve(key, args, false, 1.0f, block.alphas, line, error);
        if (key == "size-curve")
            return curve(key, args, false, 100.0f, block.sizes, line, error);
        return fail(line, "unknown key \"" + key + "\" in " + blockName(block), error);
    }

    bool regionKey(EffectParticleType& type, const std::vector<std::string>& args, int line,
                   std::string& error) {
        if (args.size() != 5)
            return fail(line, "\"region\" takes an atlas file name and x, y, width, height", error);
        int atlas = -1;
        for (size_t i = 0; i < doc_.atlases.size(); ++i)
            if (doc_.atlases[i].name == args[0])
                atlas = static_cast<int>(i);
        // As with textures, the atlas line has to come first.
        if (atlas < 0)
            return fail(line, "atlas \"" + args[0] + "\" is not declared above", error);
        const EffectAtlas& a = doc_.atlases[static_cast<size_t>(atlas)];
        long long v[4] = {0, 0, 0, 0};
        // x and y start at 0, width and height at 1, so an empty region is refused.
        for (int i = 0; i < 4; ++i)
            if (!integer(args[static_cast<size_t>(i) + 1], i < 2 ? 0 : 1, EffectParser::kMaxTextureSide, v[i],
                         line, error, "region"))
                return false;
        // The sums are formed in long long from range-checked values and cannot overflow. A region
        // may touch the edge: x 192 with width 64 fits an atlas 256 wide, x 193 does not.
        if (v[0] + v[2] > a.width || v[1] + v[3] > a.height)
            return fail(line, "\"region\" reaches outside atlas \"" + a.name + "\"", error);
        type.regionAtlas = atlas;
        type.regionX = static_cast<int>(v[0]);
        type.regionY = static_cast<int>(v[1]);
        type.regionWidth = static_cast<int>(v[2]);
        type.regionHeight = static_cast<int>(v[3]);
        return true;
    }

    bool endBlock(const std::vector<std::string>& args, int line, std::string& error) {
        if (!args.empty())
            return fail(line, "\"end\" takes no values", error);
        // The block stays on the stack until its checks have passed, since they use this
        // reference; it is popped last.
        Block& block = blocks_.back();
        switch (block.kind) {
        // The root block is not popped, so the stack is never empty and back() stays valid for the
        // following lines.
        case BlockKind::Root:
            return fail(line, "\"end\" without a block to end", error);
        case BlockKind::Particle:
            if (!finishParticle(block, line, error))
                return false;
            break;
        case BlockKind::Emitter:
            if (!finishEmitter(doc_.emitters[static_cast<size_t>(block.index)], line, error))
                return false;
            break;
        // A folder needs no checks and may be empty. Embedded blocks do not come here, because
        // embeddedLine closes them itself.
        case BlockKind::Folder:
        case BlockKind::Embedded:
            break;
        }
        blocks_.pop_back();
        return true;
    }

    // Checks rules that involve several keys, which can be judged only now because keys come in
    // any order, then fills in missing curves and samples all three.
    bool finishParticle(Block& block, int line, std::string& error) {
        EffectParticleType& type =
            doc_.emitters[static_cast<size_t>(block.index)].types[static_cast<size_t>(block.typeIndex)];
        if (type.texture < 0 && type.regionAtlas < 0)
            return fail(line, "particle \"" + type.name + "\" has neither a texture nor a region", error);
        if (type.texture >= 0 && type.regionAtlas >= 0)
            return fail(line, "particle \"" + type.name + "\" has both a texture and a region", error);
        if (type.burst > type.maxAlive)
            return fail(line, "particle \"" + type.name + "\": the burst is larger than max", error);
        // Adds up over the whole file, not per emitter. A particle without a "max" line counts
        // with its default of 1000.
        aliveTotal_ += static_cast<size_t>(type.maxAlive);
        if (aliveTotal_ > EffectParser::kMaxFileAlive)
            return fail(line,
                        "the \"max\" of all particle kinds of the file add up to more than " +
                            std::to_string(EffectParser::kMaxFileAlive),
                        error);
        // The value and the spread were each limited when read, but their sum was not: a life of
        // 50000 with a spread of 20000 passes both checks and is refused here.
        if (type.life + type.lifeSpread > EffectParser::kMaxLifeMs)
            return fail(line, "particle \"" + type.name + "\": life and its spread exceed 60000 ms", error);
        // Missing curves get a single key, which sampleCurve holds over the whole life: white,
        // fully opaque, size factor 1.
        if (block.colors.empty())
            block.colors.push_back(CurveKey{0.0f, {255.0f, 255.0f, 255.0f}});
        if (block.alphas.empty())
            block.alphas.push_back(CurveKey{0.0f, {1.0f, 0.0f, 0.0f}});
        if (block.sizes.empty())
            block.sizes.push_back(CurveKey{0.0f, {1.0f, 0.0f, 0.0f}});
        // This pass assigns the whole word and leaves the alpha byte zero; the alpha pass then
        // adds its byte with |=. In the other order the colours would wipe out the alpha. Colour
        // ff8000 with alpha 0.5 gives 0x80FF8000, since 0.5 * 255 = 127.5 rounds to 128.
        sampleCurve(block.colors, 3, [&](int i, const float* v) {
            type.colors[static_cast<size_t>(i)] = static_cast<uint32_t>(toByte(v[0])) << 16 |
                                                  static_cast<uint32_t>(toByte(v[1])) << 8 | toByte(v[2]);
        });
        sampleCurve(block.alphas, 1, [&](int i, const float* v) {
            type.colors[static_cast<size_t>(i)] |= static_cast<uint32_t>(toByte(v[0] * 255.0f)) << 24;
        });
        // Size factors are kept as floats, without rounding or scaling.
        sampleCurve(block.sizes, 1,
                    [&](int i, const float* v) { type.sizes[static_cast<size_t>(i)] = v[0]; });
        return true;
    }

    bool finishEmitter(const EffectEmitter& emitter, int line, std::string& error) {
        if (emitter.types.empty())
            return fail(line, "emitter \"" + emitter.name + "\" has no particle", error);
        // With the default duration of 1000 ms, a prewarm of 1000 and no "duration" line is
        // refused.
        if (emitter.prewarm >= emitter.duration)
            return fail(line, "emitter \"" + emitter.name + "\": prewarm must be shorter than the duration",
                        error);
        // Must follow the check for an empty list. Particles with textures carry -1 here, so an
        // emitter made of those passes, as -1 equals -1.
        const int atlas = emitter.types.front().regionAtlas;
        for (const EffectParticleType& type : emitter.types)
            if (type.regionAtlas != atlas)
                return fail(line, "emitter \"" + emitter.name + "\": all regions must lie in one atlas",
                            error);
        return true;
    }

    const std::string& fileName_;
    EffectDocument& doc_;
    size_t aliveTotal_ = 0; // the "max" of every particle kind so far
    // Open blocks from the root to the innermost; a line belongs to the last one.
    std::vector<Block> blocks_;
    bool sawHeader_ = false;
    // Decoder state of the embedded texture being read, kept between lines: the bytes so far, the
    // bits not yet used, how many of them count, and whether padding was seen. textureKey resets
    // it.
    std::vector<uint8_t> embedded_;
    uint32_t pending_ = 0;
    int pendingBits_ = 0;
    bool padded_ = false;
};

} // namespace

// Builds the result in a local document and moves it out on success. On failure the caller's
// document is unchanged and error holds the message; on success error is emptied, so an old
// message does not linger.
bool EffectParser::parse(const char* text, size_t size, const std::string& fileName, EffectDocument& document,
                         std::string& error) {
    EffectDocument parsed;
    Reader reader(fileName, parsed);
    if (!reader.run(text, size, error))
        return false;
    document = std::move(parsed);
    error.clear();
    return true;
}

} // namespace Platform::Particles
