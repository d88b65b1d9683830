#pragma once
// Process-wide sound services over the engine's sound layer: put every playing sample and
// stream to sleep while the application is in the background and wake them again, and ask
// whether a sound device was opened at all.

// Suspends every playing engine sound and stream.
void SuspendAllSounds();
// Resumes what SuspendAllSounds put to sleep; nothing when nothing is suspended.
void ResumeAllSounds();
// True when the engine's sound device exists.
bool IsSoundDeviceAvailable();
