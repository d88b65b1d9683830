#pragma once
// Message boxes: an SDL box when a display is present, otherwise the text goes to standard
// error. Every box is recorded so tests can check what was shown.
#include <string>
#include <vector>

namespace Platform {

// Flags and results as the desktop platform numbers them.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbOkCancel = 0x1;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr unsigned kMbSetForeground = 0x10000;
constexpr unsigned kMbTopmost = 0x40000;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

struct MessageBoxRecord {
    std::string caption;
    std::string text;
    unsigned flags = 0;
};

int showMessageBox(const std::string& caption, const std::string& text, unsigned flags);

// Test seams.
const std::vector<MessageBoxRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();
// When set, boxes are only recorded (never shown or printed) and return this answer.
void setMessageBoxAutoAnswer(bool enabled, int answer = kIdOk);

} // namespace Platform
