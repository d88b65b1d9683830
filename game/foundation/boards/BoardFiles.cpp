/*
 * Answers small questions about board and sounds files, each by loading the XML tree anew and
 * letting it go on return. The readers turn a failed load into a default or an empty result, so a
 * caller that must tell the player about a bad file asks CheckBoardFile and passes its status to
 * DescribeBoardFileError.
 */
#include "game/foundation/boards/BoardFiles.h"

#include <memory>

#include "framework/util/StringUtils.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"

int ReadBoardKind(const std::string& boardFile) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(boardFile);
    if (!root)
        return kBoardTown;
    const CXmlAttribute* type = root->FindAttribute("level_type");
    if (type == nullptr)
        return kBoardTown;
    struct Kind {
        const char* value;
        int kind;
    };
    // "town_board" has no row, since the fallback after the loop already gives that kind.
    static constexpr Kind kKinds[] = {
        {"game_board", kBoardLevel},
        {"selectlevel_board", kBoardSelectLevel},
        {"trophyroom_board", kBoardTrophyRoom},
        {"credits_board", kBoardCredits},
        {"splash_screen", kBoardSplashScreen},
        {"cut_scene", kBoardCutScene},
    };
    for (const Kind& entry : kKinds)
        if (type->value == entry.value)
            return entry.kind;
    return kBoardTown;
}

std::string ReadBoardSoundsFile(const std::string& boardFile) {
    std::unique_ptr<CXmlNode> root = LoadXmlTree(boardFile);
    if (!root)
        return std::string();
    const CXmlAttribute* sounds = root->FindAttribute("sounds");
    return sounds != nullptr ? sounds->value : std::string();
}

std::vector<std::string> ReadLoopedSoundPaths(const std::string& soundsFile) {
    std::vector<std::string> paths;
    if (soundsFile.empty())
        return paths;
    std::unique_ptr<CXmlNode> root = LoadXmlTree(soundsFile);
    if (!root)
        return paths;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->GetChild(i);
        const CXmlAttribute* looped = child->FindAttribute("looped");
        const CXmlAttribute* path = child->FindAttribute("path");
        // Just the exact text "0" switches a track off; an empty value or "no" still counts as
        // looped. A looped child without a path is passed over.
        if (looped != nullptr && looped->value != "0" && path != nullptr)
            paths.push_back(path->value);
    }
    return paths;
}

XmlLoadStatus CheckBoardFile(const std::string& boardFile) {
    XmlLoadStatus status = XmlLoadStatus::kMissing;
    // The tree itself is dropped at once, as only the status matters here.
    LoadXmlTree(boardFile, &status);
    return status;
}

std::u16string DescribeBoardFileError(const std::string& boardFile, XmlLoadStatus status) {
    // Every status other than kMalformed gets the second wording, so call this only after a failed
    // check.
    const std::string reason =
        status == XmlLoadStatus::kMalformed ? "is damaged and cannot be read" : "cannot be found or read";
    return ToWide("The game file " + boardFile + " " + reason + ". Reinstalling the game may repair it.");
}
