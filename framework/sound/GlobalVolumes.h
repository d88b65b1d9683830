#pragma once
// The framework's global music and sound-effect volumes (0 to 100). The setters pass them to
// the engine as its global stream and sample volumes and mirror them into the application.
// The music manager gives each stream it loads the global music volume of that moment.

extern int gMusicVolume;
extern int gSfxVolume;

// Values above 100 (negative ones too) are refused with a trace and change nothing.
void SetMusicVolume(int volume);
void SetSfxVolume(int volume);
