#pragma once
// One page of an in-game dialog: a game text typed out in the dialog's box (or on a
// full-screen letter), how long it stays, how the player moves past it, an optional pointing
// arrow and the tutorial marker that says which map objects it lets through.
//
// Timing is kept in float seconds, moved by the fixed update step and compared as the dialog
// runs it (elapsed against the duration, reveal progress against the reveal time), so a page
// lasts the same updates on every machine and replay.
#include <memory>
#include <string>

class CInteractionObj;
class CXmlNode;

namespace Ruba {
class CDrawableObject;
}

class CGameDialogPage {
public:
    // The arrow's keyframe animation when the page names none.
    static constexpr const char* kDefaultArrowAnimation = "data/animations/tutorial_arrow.anm";
    // Seconds per character of the text a page lasts, and the least it lasts.
    static constexpr float kSecondsPerCharacter = 0.15f;
    static constexpr float kShortestDuration = 7.0f;
    // Seconds per character of typing out.
    static constexpr float kRevealPerCharacter = 0.025f;
    // A page without a text.
    static constexpr float kDefaultDuration = 10.0f;
    // A page that neither times out nor goes by a click but waits for a game event gives up
    // waiting after this long, so a tutorial step whose event can never come (a marker no
    // object of the level answers, a question without buttons) cannot hold the game.
    static constexpr float kLongestEventWait = 120.0f;
    // How far past its duration an ended page's elapsed time is set.
    static constexpr float kEndedBeyond = 5.0f;

    CGameDialogPage();
    ~CGameDialogPage();
    CGameDialogPage(CGameDialogPage&&) noexcept;
    CGameDialogPage& operator=(CGameDialogPage&&) noexcept;

    // Reads the page's attributes (integers by atoi, floats by atof; absent ones keep their
    // defaults) and looks its text up. The arrow's x is laid out for the 1280-wide screen and
    // moves 128 left on the narrow one.
    void Read(const CXmlNode& element, bool narrowScreen);
    // Sets the duration and reveal time from a text's length by the timing law.
    void SetTimingForText(size_t characters);

    // --- Timing (seconds).
    // The share of the text shown, 0..1.
    float GetRevealShare() const;
    bool IsRevealing() const { return revealProgress < revealTime; }
    // The text is shown whole at once.
    void CompleteText() { revealProgress = revealTime; }
    // The page's time is up: the next update starts its fade-out.
    void End() { elapsed = duration + kEndedBeyond; }
    bool IsEnded() const { return !(elapsed < duration); }

    std::u16string text;
    std::string specialMarker;
    float pageAlpha = 0.0f;
    // Seconds the page has been shown (counted only when it goes by time), and how long it stays.
    float elapsed = 0.0f;
    float duration = kDefaultDuration;
    // Seconds of typing out done, and the time the whole text takes.
    float revealProgress = 0.0f;
    float revealTime = kDefaultDuration;
    // Lines of the laid-out text, from the last draw (0: not laid out yet).
    int lineCount = 0;
    bool skipByTime = true;
    bool yesNoQuestion = false;
    bool skipByClick = true;
    bool modal = true;
    bool personsUpdate = false;
    std::unique_ptr<Ruba::CDrawableObject> arrow;
    // The object the page points at; not owned.
    CInteractionObj* target = nullptr;
    bool revealed = false;
    bool letter = false;
    // Seconds the page has been shown while it counts no time of its own (see
    // kLongestEventWait).
    float waited = 0.0f;
};
