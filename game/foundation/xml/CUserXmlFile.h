#pragma once
// The player's own XML files in the per-user folder (profiles.xml, settings.xml). They hold
// what the player cannot get back, so a file that is there but cannot be used (it cannot be
// read, is too large, or is damaged) is never written over: before anything else it is moved
// aside to <file>.damaged, or <file>.damaged.2, .3 and so on while earlier ones are kept, and
// the player is told. When it cannot be moved aside it stays where it is and nothing may
// replace it. Temporary files a killed save left beside the file go when it is loaded.
#include <memory>
#include <string>

#include "game/foundation/xml/CXmlNode.h"

class CUserXmlFile {
public:
    struct Loaded {
        // Null when nothing usable was read.
        std::unique_ptr<CXmlNode> root;
        // The file is still there unread: nothing may be written over it in this run.
        bool mustNotReplace = false;
        // What the player is to be told; empty when the file loaded or simply was not there.
        std::u16string notice;
    };

    // Copies kept aside beside one file at most; beyond them the file is left in place.
    static constexpr int kMaxKeptCopies = 100;

    // what names the file for the player ("profiles", "settings").
    static Loaded Load(const std::u16string& path, const std::u16string& what);
    // Moves the file at a native path to the first free name of its kept copies; the new
    // native path, or empty when it could not be moved.
    static std::string KeepAside(const std::string& nativePath);
    // The notice for a save of the file that failed.
    static std::u16string DescribeFailedSave(const std::u16string& path, const std::u16string& what);
};
