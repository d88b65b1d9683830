/*
 * Translates widget callbacks into short strings in a CallLog supplied by the test, so that
 * expected behaviour can be written as a list of calls. An entry starts with a word for the event,
 * followed by the widget's id and the arguments in the order they arrive. Several listeners can
 * share one log, which then shows how their calls interleave. The log is held by reference and
 * must outlive the listener.
 */
#pragma once
// Listeners that record every call they get, as "press 5", "release 5", "scrolled 1 2.5" and
// so on, for the widget tests.
#include <cstdio>
#include <string>

#include "CallLog.h"

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/SliderListener.h"

// %g keeps six significant digits and drops trailing zeros, so 14.5 becomes "14.5" and 0.0 becomes
// "0". Values that differ only beyond the sixth digit look the same in the log.
inline std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class RecordingButtonListener : public Ruba::ButtonListener {
public:
    explicit RecordingButtonListener(CallLog& calls) : log(calls) {}
    // The count is logged before the base handles the call, so if the base calls another handler
    // in turn, that entry comes after this one. The other handlers of this class do not call the
    // base.
    void OnButtonPressCount(int id, int clicks) override {
        log.Add("press count " + std::to_string(id) + " " + std::to_string(clicks));
        ButtonListener::OnButtonPressCount(id, clicks);
    }
    void OnButtonPress(int id) override { log.Add("press " + std::to_string(id)); }
    void OnButtonRelease(int id) override { log.Add("release " + std::to_string(id)); }
    void OnButtonHeld(int id) override { log.Add("held " + std::to_string(id)); }
    void OnButtonEnter(int id) override { log.Add("enter " + std::to_string(id)); }
    void OnButtonLeave(int id) override { log.Add("leave " + std::to_string(id)); }
    void OnButtonMouseMove(int id, int x, int y) override {
        log.Add("move " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    CallLog& log;
};

class RecordingDialogListener : public Ruba::DialogListener {
public:
    explicit RecordingDialogListener(CallLog& calls) : log(calls) {}
    void OnDialogButtonPress(int dialog, int button) override {
        log.Add("dialog press " + std::to_string(dialog) + " " + std::to_string(button));
    }
    void OnDialogButtonRelease(int dialog, int button) override {
        log.Add("dialog release " + std::to_string(dialog) + " " + std::to_string(button));
    }
    CallLog& log;
};

class RecordingScrollListener : public Ruba::ScrollListener {
public:
    explicit RecordingScrollListener(CallLog& calls) : log(calls) {}
    void OnScrolled(int id, double value) override {
        log.Add("scrolled " + std::to_string(id) + " " + Number(value));
    }
    CallLog& log;
};

class RecordingListListener : public Ruba::ListListener {
public:
    explicit RecordingListListener(CallLog& calls) : log(calls) {}
    void OnListClick(int id, int line, int clicks) override {
        log.Add("click " + std::to_string(id) + " " + std::to_string(line) + " " + std::to_string(clicks));
    }
    void OnListDetached(int id) override { log.Add("detached " + std::to_string(id)); }
    void OnListHilite(int id, int oldLine, int newLine) override {
        log.Add("hilite " + std::to_string(id) + " " + std::to_string(oldLine) + " " +
                std::to_string(newLine));
    }
    CallLog& log;
};

class RecordingCheckboxListener : public Ruba::CheckboxListener {
public:
    explicit RecordingCheckboxListener(CallLog& calls) : log(calls) {}
    void OnCheckboxChanged(int id, bool checked) override {
        // The state is written as a digit: "checked 3 1" for box 3 switched on.
        log.Add("checked " + std::to_string(id) + " " + (checked ? "1" : "0"));
    }
    CallLog& log;
};

class RecordingSliderListener : public Ruba::SliderListener {
public:
    explicit RecordingSliderListener(CallLog& calls) : log(calls) {}
    void OnSliderChanged(int id, double value) override {
        log.Add("slider " + std::to_string(id) + " " + Number(value));
    }
    CallLog& log;
};

// An entry listener that takes only the characters of its set (all when empty; control
// characters such as Ctrl+V always pass), can refuse texts containing a marker, and records
// Return.
class FilteringEditListener : public Ruba::EditListener {
public:
    explicit FilteringEditListener(CallLog& calls) : log(calls) {}
    void OnEditText(int id, const std::u16string& text) override {
        // Each UTF-16 unit is narrowed to one char, so only ASCII texts appear unchanged in the
        // log.
        log.Add("return " + std::to_string(id) + " " + std::string(text.begin(), text.end()));
    }
    bool AllowEditChar(int, char16_t c) override {
        // With allowed set to "0123456789", 7 passes and a does not, while Ctrl+V arrives as 22,
        // below 32, and passes whatever the set holds.
        return c < 32 || allowed.empty() || allowed.find(c) != std::u16string::npos;
    }
    bool AllowEditText(int, const std::u16string& text) override {
        // The empty case needs its own test: searching for an empty string succeeds at position 0,
        // which would refuse every text.
        return refused.empty() || text.find(refused) == std::u16string::npos;
    }
    CallLog& log;
    // Both strings start empty, so a new listener lets everything through until a test fills one
    // of them.
    std::u16string allowed;
    std::u16string refused;
};
