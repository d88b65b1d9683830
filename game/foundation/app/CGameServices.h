#pragma once
// What the game foundation and the world objects ask of the game application object: its
// texts, the active profile, the image lookup, the logical screen size, the recorded random
// numbers, sounds by name, particle emitters from its pool, the board and the dialog it shows. The
// application object implements this and registers itself in gGameServices for its whole life; tests register
// a small double instead. Without a registered object the foundation behaves as if there were no texts, no
// profile, no board and no images.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CDialogHost;
class CSceneBoard;
class CUserProfile;
class MP_Emitter;

namespace Ruba {
class ImageFont;
}

class CGameServices {
public:
    virtual ~CGameServices() = default;

    // The game text of an id; empty when the table has none.
    virtual std::u16string GetGameText(int id) = 0;
    // The profile manager's active profile, or null.
    virtual CUserProfile* GetActiveProfile() = 0;
    // The image of a catalogue name (a path without extension); see CImageCatalogue.
    virtual CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) = 0;
    // The logical screen size (1024 or 1280 by 768).
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // An int in [0, bound) from the framework generator, stored while input is recorded and
    // taken from the recording while one plays back.
    virtual int RecordedRandomInt(int bound) = 0;
    // A float in [0, bound), recorded and replayed like RecordedRandomInt.
    virtual float RecordedRandomFloat(float bound) = 0;
    // Plays a sound by name (a path without extension, or a sound group whose member is drawn
    // with RecordedRandomInt) at a volume of 0-100, unless maxInstances of it already play (10
    // or more: no limit); the channel, or -1.
    virtual int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) = 0;
    // Both ignore channel -1.
    virtual void SetChannelVolume(int channel, int volume) = 0;
    virtual void StopChannel(int channel) = 0;
    // A stopped copy of the particle emitter of that name from the application's pool (the
    // season variant tried first), or null when no effect file has one.
    virtual MP_Emitter* AcquireEmitter(const std::string& name) = 0;
    // The current board as its scene objects see it, or null.
    virtual CSceneBoard* GetCurrentBoard() = 0;
    // Tells the current board, when there is one, that the active profile is about to change
    // (or has just changed, after a deletion).
    virtual void NotifyProfileChanged() = 0;
    // Opens the difficulty dialog for the profile of that name (the one just created or
    // named); with no name, for the active profile.
    virtual void ShowSelectDifficultyDialog(const std::u16string& profileName = std::u16string()) = 0;

    // --- What the boards ask besides.
    // The name of the sample loaded into the channel; empty for none.
    virtual std::string GetChannelSoundName(int channel) = 0;
    // Plays the channel's sample again from its start (ignores channel -1).
    virtual void RestartChannel(int channel) = 0;
    // A sample of that name plays; channel receives its channel (-1 when none).
    virtual bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr) = 0;
    virtual void SetSoundVolumeByName(const std::string& name, int volume) = 0;
    // Makes the file the current music (cross-fading from the track before) and returns its
    // stream id, the same with or without a sound device.
    virtual int PlayMusic(const std::string& file, bool looped = true) = 0;
    // Whether the game counts the stream as playing: it is the current music.
    virtual bool IsMusicStreamPlaying(int stream) const = 0;
    virtual const std::string& GetCurrentMusicName() const = 0;
    virtual int GetCurrentMusicStream() const = 0;
    // Stops the emitter and gives it back to the pool; null is ignored.
    virtual void ReleaseEmitter(MP_Emitter* emitter) = 0;
    // The game window has the focus (while a recording plays back, as it had then).
    virtual bool IsActive() = 0;
    // The logical screen is the 1280-wide one.
    virtual bool IsWideScreen() const = 0;
    // The open game dialogs; null before the widget manager exists.
    virtual CDialogHost* GetDialogHost() const = 0;
    // Opens the create-profile dialog.
    virtual void ShowCreateUserDialog(int mode) = 0;
    // Opens the delete-profile dialog for the profile of that name.
    virtual void ShowDeleteUserDialog(const std::u16string& profileName) = 0;
    // One of the application's image fonts (CGameApp::FontSlot), or null when not loaded.
    virtual Ruba::ImageFont* GetGameFont(int slot) = 0;
    // Replaces the current board by the board of the file; false, with a message to the
    // player and the current board kept, when the file cannot be read.
    virtual bool SwitchToBoard(const std::string& boardFile) = 0;
};

// The registered application object, or null.
extern CGameServices* gGameServices;
