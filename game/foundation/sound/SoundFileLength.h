#pragma once
// How long a sound file plays, read from the file itself (the WAVE header, or the last
// granule position of an Ogg Vorbis stream), so that game rules that wait for a sound to end
// wait the same time with or without a sound device, on any machine.
#include <string>

// Seconds of sound in the bytes of a WAVE or Ogg Vorbis file; 0 for anything else, and for
// a file whose sizes or rates do not add up.
double SoundFileSeconds(const std::string& bytes);

// Seconds of the sound of that name (a path without extension, tried as it is, then with
// ".ogg" and ".wav", relative to the current folder); 0 when no such file reads.
double SoundNameSeconds(const std::string& name);
