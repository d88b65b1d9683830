#pragma once
// One caption of a cut scene: a game text typed out at the bottom of the screen, with an
// optional sound, cross-faded with its neighbours.
#include <string>

struct CCutSceneCaption {
    std::u16string text;
    // 0..1, the cross-fade.
    float alpha = 0.0f;
    // Seconds since the caption became the current one.
    float elapsed = 0.0f;
    // Seconds over which the text is typed out, and the earliest end.
    float typingTime = 1.0f;
    float showTime = 1.0f;
    // Lines of its last layout; 0 until it was first drawn (drawing only: no game rule reads it).
    int lineCount = 0;
    std::string sound;
    // The channel of its playing sound, -1 for none.
    int soundChannel = -1;
    // How long its sound plays, read from the sound file when the caption starts: the caption
    // waits for that, with or without a sound device.
    float soundSeconds = 0.0f;
    // Seconds its sound has played, counted in updates from its start. A click moves the
    // caption's own time on but never this: the sound plays on whatever the reader does.
    float soundElapsed = 0.0f;
    bool soundStarted = false;

    bool IsSoundPlaying() const { return soundStarted && soundElapsed < soundSeconds; }
};
