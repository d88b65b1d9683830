// Reading the sections of a resources file: the elements, their allowed attributes, and the
// records they declare.
#include <cstdint>

#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceText.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// The result points into the element's own attribute map, so it must not outlive the element. Null
// means absent; an attribute written as empty gives a pointer to an empty string.
const std::u16string* FindAttribute(const XMLElement& element, const char16_t* name) {
    const auto it = element.attributes.find(name);
    return it == element.attributes.end() ? nullptr : &it->second;
}

std::u16string AttributeOr(const XMLElement& element, const char16_t* name, const std::u16string& fallback) {
    const std::u16string* value = FindAttribute(element, name);
    return value ? *value : fallback;
}

std::u16string WithoutTrailingSeparator(std::u16string text) {
    if (!text.empty() && (text.back() == u'/' || text.back() == u'\\'))
        text.pop_back();
    return text;
}

// Through the 8-bit form and back, so that a value the single-byte conversion cannot hold
// becomes empty.
std::u16string ThroughNarrow(const std::u16string& text) {
    return ToWide(ToNarrow(text));
}

// The extension from the last dot, lower-cased; empty without a dot.
std::u16string LowerExtension(const std::u16string& path) {
    const size_t dot = path.rfind(u'.');
    return dot == std::u16string::npos ? std::u16string() : ToLowerCaseW(path.substr(dot));
}

// The "volume" attribute of a sound or a stream into volume (100 without one); false when it
// lies outside 0..100.
bool ReadVolume(const XMLElement& element, int& volume) {
    // Set first so that a redefined record without the attribute goes back to 100 instead of
    // keeping its earlier volume.
    volume = 100;
    if (const std::u16string* text = FindAttribute(element, u"volume")) {
        volume = ResourceAtoi(*text);
        if (volume < 0 || volume > 100)
            return false;
    }
    return true;
}

} // namespace

void ResourceManager::ParseIntList(const std::u16string& text, std::vector<int>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(u',', start);
        // The last round takes the rest of the text, so the list has one more entry than the text
        // has commas: "5," gives 5, 0, and an empty text gives a single 0.
        out.push_back(
            ResourceAtoi(text.substr(start, comma == std::u16string::npos ? comma : comma - start)));
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
}

// Fails on the first attribute outside the set allowed for the element's name. An element with no
// entry here passes; ParseResources refuses it afterwards as an invalid section.
bool ResourceManager::CheckModifiers(const XMLElement& element) {
    struct Known {
        const char16_t* name;
        const ModifierSet* allowed;
        const char16_t* message;
    };
    static const Known kKnown[] = {
        {u"SetDefaults", &gSetDefaultsModifiers, u"ERROR : Unknown SetDefaults modifier: '"},
        {u"Image", &gImageModifiers, u"ERROR : Unknown image modifier: '"},
        {u"Font", &gFontModifiers, u"ERROR : Unknown font modifier: '"},
        {u"Sound", &gSoundModifiers, u"ERROR : Unknown sound modifier: '"},
        {u"Music", &gMusicModifiers, u"ERROR : Unknown music modifier: '"},
        {u"Movie", &gMovieModifiers, u"ERROR : Unknown movie modifier: '"},
    };
    for (const Known& known : kKnown) {
        if (element.value != known.name)
            continue;
        for (const auto& [name, value] : element.attributes)
            if (known.allowed->count(name) == 0)
                return Fail(known.message + name + u"'.");
        return true;
    }
    return true;
}

// Hands each element to the parser of its kind until the section ends. A false result from a
// failed read carries no message here: ParseManifest sees that none was recorded and calls
// FailRead.
bool ResourceManager::ParseResources() {
    if (mReader == nullptr)
        return false;
    XMLElement element;
    while (true) {
        if (!mReader->NextElement(element))
            return false;
        if (element.type == XMLElement::kInstruction)
            continue;
        if (element.type == XMLElement::kText)
            return Fail(u"ERROR : Element Not Expected '" + element.value + u"'.");
        if (element.type != XMLElement::kStart)
            return true; // the section's own end tag
        // Checked before the dispatch, so an element with an unknown attribute declares no record.
        if (!CheckModifiers(element))
            return false;
        bool parsed = false;
        const std::u16string& name = element.value;
        if (name == u"Image")
            parsed = ParseImageResource(element);
        else if (name == u"Sound")
            parsed = ParseSoundResource(element);
        else if (name == u"Font")
            parsed = ParseFontResource(element);
        else if (name == u"SetDefaults")
            parsed = ParseSetDefaults(element);
        else if (name == u"Music")
            parsed = ParseMusicResource(element);
        else if (name == u"Movie")
            parsed = ParseMovieResource(element);
        else
            return Fail(u"ERROR : Invalid Section '" + name + u"'.");
        if (!parsed)
            return false;
        XMLElement end;
        // The end tag has to come next: text, a child element or even a processing instruction in
        // between is an error.
        if (!mReader->NextElement(end))
            return false;
        if (end.type != XMLElement::kEnd)
            return Fail(u"ERROR : Unexpected element found '" + end.value + u"'.");
    }
}

// Changes only the defaults whose attribute is present. They stay in force through later sections
// until ParseWith clears them for the next file.
bool ResourceManager::ParseSetDefaults(const XMLElement& element) {
    // "images" and "images/" both give "images/", ready to be put before a file name.
    if (const std::u16string* path = FindAttribute(element, u"path"))
        mDefaultPath = WithoutTrailingSeparator(ThroughNarrow(*path)) + u"/";
    if (const std::u16string* prefix = FindAttribute(element, u"idprefix"))
        mDefaultIdPrefix = WithoutTrailingSeparator(ThroughNarrow(*prefix));
    return true;
}

// Fills in the fields shared by the kinds, then makes two entries: the table takes ownership and
// the group's list gets a borrowed pointer. With defaults "images/" and "IMG_", path "tree.png"
// and id "TREE" become "images/tree.png" and "IMG_TREE".
bool ResourceManager::ParseCommonResource(const XMLElement& element, std::unique_ptr<BaseRes>& record,
                                          ResourceMap& table) {
    // Cleared before any check, so that DeclareResource cannot mistake a missing path for a
    // duplicate id.
    mAlreadyDefined = false;
    const std::u16string* path = FindAttribute(element, u"path");
    if (path == nullptr || path->empty())
        return Fail(u"ERROR : No path specified.");
    record->attributes = element.attributes;
    record->program = false;
    // A path starting with "!" is kept as written, without the default path; only the exact text
    // "!program" marks a resource made by the program.
    if ((*path)[0] == u'!') {
        record->path = *path;
        record->program = *path == u"!program";
    } else {
        record->path = mDefaultPath + *path;
    }
    if (const std::u16string* id = FindAttribute(element, u"id"))
        record->id = mDefaultIdPrefix + *id;
    else
        record->id = mDefaultIdPrefix + ExtractFileNameW(record->path, true);
    record->group = mCurrentGroup;
    // Taken now because record is null once the table has accepted it; the object itself stays at
    // the same address.
    BaseRes* placed = record.get();
    // try_emplace leaves its argument alone when the key exists, so on a duplicate the caller
    // still owns the record, and DeclareResource can read it.
    const auto [it, inserted] = table.try_emplace(record->id, std::move(record));
    if (!inserted) {
        mAlreadyDefined = true;
        return Fail(u"ERROR : Resource already defined.");
    }
    static_cast<void>(it);
    mGroups[mCurrentGroup].push_back(placed);
    return true;
}

// On success the table owns the new object, and the pointer kept beforehand still reaches it with
// its exact type.
template <typename Record>
Record* ResourceManager::DeclareResource(const XMLElement& element, ResourceMap& table) {
    auto fresh = std::make_unique<Record>();
    Record* made = fresh.get();
    std::unique_ptr<BaseRes> record = std::move(fresh);
    if (ParseCommonResource(element, record, table))
        return made;
    if (!(mAlreadyDefined && mAllowRedefinition))
        return nullptr;
    // A redefinition: the earlier record takes the new path and attributes, and the type's
    // settings are read onto it.
    mHasFailed = false;
    // The duplicate was already recorded as a failure. It has to be forgotten, since Fail keeps
    // the first message and would hide a later failure behind it.
    mErrorText.clear();
    // The earlier record keeps its group and its place in that group's list, even when it is
    // redeclared in another section.
    BaseRes& existing = *table.at(record->id);
    existing.path = record->path;
    existing.attributes = record->attributes;
    existing.program = record->program;
    // The cast holds because each table is passed here with one record type only.
    return static_cast<Record*>(&existing);
}

// Only reads settings into the record; DoLoadImage applies them later. Each one is assigned even
// when its attribute is absent, because a redefined record still carries its earlier values.
bool ResourceManager::ParseImageResource(const XMLElement& element) {
    ImageRes* res = DeclareResource<ImageRes>(element, mImages);
    if (res == nullptr)
        return false;
    res->purge = !element.HasAttribute(u"nopurge");
    res->useAlpha = !element.HasAttribute(u"noalpha");
    res->blend = !element.HasAttribute(u"noblend");
    // Zero means that no mode was asked for, and DoLoadImage then does not call SetWrapMode.
    res->wrapMode = 0;
    if (const std::u16string* wrap = FindAttribute(element, u"wrapmode")) {
        const std::u16string mode = ToLowerCaseW(*wrap);
        if (mode == u"mirror")
            res->wrapMode = 2;
        else if (mode == u"repeat")
            res->wrapMode = 1;
        else
            return Fail(u"ERROR : Invalid wrap mode: '" + *wrap + u"'");
    }
    res->variant = AttributeOr(element, u"variant", u"");
    res->alphaImagePath.clear();
    res->alphaGridPath.clear();
    if (const std::u16string* alpha = FindAttribute(element, u"alphaimage")) {
        res->alphaImagePath = *alpha;
        // The mask will overwrite the alpha of the picture's pixels, so the picture is requested
        // as with "noalpha".
        res->useAlpha = false;
    }
    if (const std::u16string* grid = FindAttribute(element, u"alphagrid")) {
        res->alphaGridPath = *grid;
        res->useAlpha = false;
    }
    const std::u16string* rows = FindAttribute(element, u"rows");
    const std::u16string* columns = FindAttribute(element, u"cols");
    res->rows = rows ? ResourceAtoi(*rows) : 1;
    res->columns = columns ? ResourceAtoi(*columns) : 1;
    if (const std::u16string* total = FindAttribute(element, u"total")) {
        res->frameTotal = ResourceAtoi(*total);
    } else {
        // Multiplied in 64 bits and clamped: 65536 rows by 65536 columns is 4294967296, which
        // becomes INT32_MAX instead of overflowing, and an animated image is then refused by the
        // limit below.
        const int64_t product = static_cast<int64_t>(res->rows) * res->columns;
        res->frameTotal = product > INT32_MAX   ? INT32_MAX
                          : product < INT32_MIN ? INT32_MIN
                                                : static_cast<int>(product);
    }

    res->animation = ImageAnimation();
    if (const std::u16string* anim = FindAttribute(element, u"anim")) {
        const std::u16string kind = ToLowerCaseW(*anim);
        if (kind == u"none")
            res->animation.kind = ImageAnimation::kNone;
        else if (kind == u"once")
            res->animation.kind = ImageAnimation::kOnce;
        else if (kind == u"loop")
            res->animation.kind = ImageAnimation::kLoop;
        else if (kind == u"pingpong")
            res->animation.kind = ImageAnimation::kPingPong;
        else
            return Fail(u"ERROR : Invalid animation type: '" + *anim + u"'");
    }
    if (res->animation.kind != ImageAnimation::kNone) {
        // The animation's tables are as long as its frame total: a total no picture could
        // have is refused before they are made.
        if (res->frameTotal > kMaxFrameTotal)
            return Fail(u"ERROR : Frame total out of range.");
        if (const std::u16string* delay = FindAttribute(element, u"framedelay"))
            res->animation.frameDelay = static_cast<float>(ResourceAtoi(*delay));
        if (const std::u16string* delays = FindAttribute(element, u"perframedelay"))
            ParseIntList(*delays, res->animation.frameDelays);
        if (const std::u16string* map = FindAttribute(element, u"framemap"))
            ParseIntList(*map, res->animation.frameMap);
        // Called once the delays and the frame map are in place; an absent begin or end delay
        // counts as 0.
        res->animation.Build(res->frameTotal, ResourceAtoi(AttributeOr(element, u"begindelay", u"")),
                             ResourceAtoi(AttributeOr(element, u"enddelay", u"")));
    }

    // A red of -1 marks "no colour", which DoLoadImage tests; the range check below keeps a colour
    // from the file from ever holding it.
    res->colorize = Color(-1, -1, -1, -1);
    if (const std::u16string* colorize = FindAttribute(element, u"colorize")) {
        std::vector<int> values;
        ParseIntList(*colorize, values);
        // "255,0,0" has three values and is refused, while "255,,0,0" passes with the gap read as
        // 0.
        if (values.size() != 4)
            return Fail(u"ERROR : Colorize color out of range.");
        for (int value : values)
            if (value < 0 || value > 255)
                return Fail(u"ERROR : Colorize color out of range.");
        res->colorize = Color(values[0], values[1], values[2], values[3]);
    }
    res->rotation = 0;
    if (const std::u16string* rotation = FindAttribute(element, u"rotation")) {
        const int degrees = ResourceAtoi(*rotation);
        // A written "0" is refused as well; no rotation is expressed by leaving the attribute out.
        if (degrees != 90 && degrees != 180 && degrees != 270)
            return Fail(u"ERROR : Invalid rotation value.");
        res->rotation = degrees;
    }
    res->mirrorX = element.HasAttribute(u"mirrorx");
    res->mirrorY = element.HasAttribute(u"mirrory");
    res->hue = ResourceAtoi(AttributeOr(element, u"hue", u""));
    // Kept as text because a pixel size needs the loaded picture: in ScaleFactor "50%" is always
    // 0.5, but "64px" is 0.5 only for a picture 128 pixels across.
    res->scaleXText = AttributeOr(element, u"scalex", u"");
    res->scaleYText = AttributeOr(element, u"scaley", u"");
    return true;
}

bool ResourceManager::ParseSoundResource(const XMLElement& element) {
    SoundRes* res = DeclareResource<SoundRes>(element, mSounds);
    if (res == nullptr)
        return false;
    if (!ReadVolume(element, res->volume))
        return Fail(u"ERROR : Failed to load sound: " + res->path +
                    u", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
    return true;
}

bool ResourceManager::ParseMusicResource(const XMLElement& element) {
    MusicRes* res = DeclareResource<MusicRes>(element, mMusic);
    if (res == nullptr)
        return false;
    if (!ReadVolume(element, res->volume))
        return Fail(u"ERROR : Failed to load stream: " + res->path +
                    u", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
    res->forceLoad = element.HasAttribute(u"forceload");
    return true;
}

bool ResourceManager::ParseFontResource(const XMLElement& element) {
    FontRes* res = DeclareResource<FontRes>(element, mFonts);
    if (res == nullptr)
        return false;
    res->variant = AttributeOr(element, u"variant", u"");
    // Cleared in case a redefinition turns a sized font into one without a size: DoLoadFont sets
    // the height only when this is true.
    res->hasSize = false;
    // Lower-casing lets "Title.TTF" match too. For another extension the size attribute is not
    // read.
    if (LowerExtension(res->path) == u".ttf") {
        const std::u16string* size = FindAttribute(element, u"size");
        if (size == nullptr)
            return Fail(u"ERROR : FreeType Font needs modifier 'size'.");
        res->size = ResourceAtoi(*size);
        if (res->size < 1)
            return Fail(u"ERROR : Free Type Font modifier 'size' out of range.");
        res->hasSize = true;
    }
    return true;
}

bool ResourceManager::ParseMovieResource(const XMLElement& element) {
    MovieRes* res = DeclareResource<MovieRes>(element, mMovies);
    if (res == nullptr)
        return false;
    // DoLoadMovie passes this on to LoadFromFile.
    res->preload = element.HasAttribute(u"preload");
    return true;
}

} // namespace Ruba
