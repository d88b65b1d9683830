/*
 * Loads one of the player's XML files and, when it exists but gives no tree, renames it and puts
 * together the message for the player. Load clears leftovers, reads, and on failure hands the file
 * to KeepAside, whose empty or filled result decides between mustNotReplace and a fresh start. The
 * class only reports: callers must check mustNotReplace before they save.
 */
#include "game/foundation/xml/CUserXmlFile.h"

#include <filesystem>

#include "framework/util/AtomicFileWriter.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

bool NameIsFree(const std::string& path) {
    std::error_code error;
    // A link to nothing still takes the name.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // The overload with an error code does not throw. A name whose state cannot be found out, for
    // instance for lack of permission, is not reported as not_found and so counts as taken.
    return status.type() == std::filesystem::file_type::not_found;
}

std::string ProblemOf(XmlLoadStatus status, const std::string& reason) {
    switch (status) {
    // LoadXmlTree gives no reason text for a malformed file, so none is added here.
    case XmlLoadStatus::kMalformed:
        return "is damaged";
    case XmlLoadStatus::kTooLarge:
        return "is too large to be read (" + reason + ")";
    default:
        return "cannot be read (" + reason + ")";
    }
}

} // namespace

std::string CUserXmlFile::KeepAside(const std::string& nativePath) {
    for (int number = 1; number <= kMaxKeptCopies; ++number) {
        const std::string copy =
            nativePath + ".damaged" + (number == 1 ? std::string() : FormatString(".%i", number));
        // rename would replace an existing file, so the name has to be free first.
        if (!NameIsFree(copy))
            continue;
        std::error_code error;
        std::filesystem::rename(nativePath, copy, error);
        // A failed rename ends the search; the next number is tried only when a name is taken.
        if (error) {
            DebugTrace("Game: %s cannot be moved to %s: %s, ERROR", nativePath.c_str(), copy.c_str(),
                       error.message().c_str());
            return std::string();
        }
        return copy;
    }
    DebugTrace("Game: %s already has %i copies kept aside; it is left in place, ERROR", nativePath.c_str(),
               kMaxKeptCopies);
    return std::string();
}

CUserXmlFile::Loaded CUserXmlFile::Load(const std::u16string& path, const std::u16string& what) {
    Loaded loaded;
    const std::string file = NativePath(NarrowFilePath(path));
    // The game holds its single-instance lock, so no other save of the file is under way.
    if (const int removed = AtomicFileWriter::RemoveStaleTemporaries(file))
        DebugTrace("Game: %i unfinished temporary copies of %s removed", removed, file.c_str());

    XmlLoadStatus status = XmlLoadStatus::kMissing;
    std::string reason;
    loaded.root = LoadXmlTree(file, &status, &reason);
    // An empty file also counts as kMissing, so it is neither moved nor mentioned, and a later
    // save may replace it.
    if (loaded.root || status == XmlLoadStatus::kMissing)
        return loaded;

    const std::string problem = ProblemOf(status, reason);
    const std::string kept = KeepAside(file);
    std::string text;
    if (kept.empty()) {
        loaded.mustNotReplace = true;
        text = "Your " + ToNarrow(what) + " file " + file + " " + problem +
               " and could not be moved aside. It is left as it is, and nothing of this game is saved "
               "over it.";
    } else {
        DebugTrace("Game: %s %s; it is kept as %s, WARNING", file.c_str(), problem.c_str(), kept.c_str());
        text = "Your " + ToNarrow(what) + " file " + file + " " + problem + ". It was kept as " + kept +
               " so that nothing in it is lost, and a new one is started.";
    }
    loaded.notice = ToWide(text);
    return loaded;
}

// The path goes through the same conversions as in Load, so both notices show the same name. The
// promise about the old contents holds for saves that replace the file whole, as SaveXmlTree does.
std::u16string CUserXmlFile::DescribeFailedSave(const std::u16string& path, const std::u16string& what) {
    const std::string file = NativePath(NarrowFilePath(path));
    return ToWide("Your " + ToNarrow(what) + " could not be saved to " + file +
                  " (is the disk full?). The file keeps what it held before; the game tries again at the "
                  "next save.");
}
