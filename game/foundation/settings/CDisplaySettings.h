#pragma once
// The player's display and volume choices kept in settings.xml in the per-user folder: one
// element "root" with the attributes IsWindowed, MusicVolume, SfxVolume, Muted, WaitForVSync
// and EnableCustomCursors, in that order.
//
// Reading is strict so that a damaged or hand-edited file can never put the game in a state
// it cannot leave: a value that is not a whole decimal number counts as absent, and a volume
// outside 0..100 falls back to its default.
#include <memory>
#include <optional>
#include <string>

class CXmlNode;

struct CDisplaySettings {
    static constexpr int kDefaultMusicVolume = 30;
    static constexpr int kDefaultSfxVolume = 40;

    // What a file gave; an empty optional where the attribute was absent or invalid.
    struct Read {
        bool fileRead = false;
        std::optional<bool> windowed;
        int musicVolume = kDefaultMusicVolume;
        int sfxVolume = kDefaultSfxVolume;
        std::optional<bool> muted;
        // Read but never applied: updates are not paced by the display.
        std::optional<bool> waitForVSync;
        // Absent counts as off once the file was read.
        bool customCursors = false;
    };

    // What is written, in file order.
    struct Values {
        bool windowed = false;
        int musicVolume = kDefaultMusicVolume;
        int sfxVolume = kDefaultSfxVolume;
        bool muted = false;
        bool waitForVSync = false;
        bool customCursors = true;
    };

    static Read ReadTree(const CXmlNode* root);
    static Read ReadFile(const std::u16string& path);
    static std::unique_ptr<CXmlNode> BuildTree(const Values& values);
    // Creates the folder when needed; the file is replaced whole or left as it was.
    static bool WriteFile(const std::u16string& path, const Values& values);
};
