#pragma once
// Result codes of the resource layer (0 is success; 1001 is never produced).
namespace ZResourceCode {
constexpr int kOk = 0;
constexpr int kNoFile = 1000;     // no file behind the object
constexpr int kIoFailed = 1002;   // seek, tell or read failed or came up short
constexpr int kOpenFailed = 1003; // file could not be opened
constexpr int kBadArchive = 1004; // archive missing or unreadable
} // namespace ZResourceCode
