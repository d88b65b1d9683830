#pragma once
// The files of one input recording, all in the program folder under the recording name
// "record_NN":
//   record_NN.xml          the input events, one element per event in the order they came;
//   record_NN_randoms.rnd  the recorded random values: a 32-bit little-endian count, then
//                          that many 32-bit IEEE floats, little-endian;
//   record_NN_profiles.xml the player profiles as the recording started;
//   record_NN_digest.txt   the game-state digests the recorded run went through.
// Readers take the files as outside input: every count is checked against the bytes there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/settings/LogicalScreen.h"

class CRecordEvent;
class CXmlNode;

using RecordedEvents = std::vector<std::unique_ptr<CRecordEvent>>;

// "record_%.2i".
std::string RecordingName(int number);

// The number of a new recording: the first of 00 to 98 whose record_NN.xml does not exist;
// 99 when those all exist and 99 does not; -1 when 99 exists too (nothing is overwritten).
int ChooseRecordingNumber(const std::function<bool(const std::string& fileName)>& exists);

// record_NN.xml: root "root" with "mouse_move" (cnt, x, y), "mouse_down" and "mouse_up"
// (cnt, x, y, click), and the kinds of CInputRecordEvent: "key_down", "key_up" (cnt, key),
// "key_char" (cnt, char), "mouse_wheel" (cnt, steps), "active" (cnt, value) and "game_speed"
// (cnt, value). Readers that know only the pointer elements skip the others.
std::unique_ptr<CXmlNode> BuildEventsXml(const RecordedEvents& events);
// The logical screen a recording was made on, kept as "width" and "height" on the root of
// record_NN.xml, so that a playback lays the game out as the recorded run did whatever the
// display it runs on.
void AddRecordedScreen(CXmlNode& root, const CLogicalScreen& screen);
// The logical screen named at the start of a record_NN.xml file (only the root's start tag is
// read, from at most the first 4096 bytes); none when the file is missing, names none or names
// a size that is not one of the two logical screens.
std::optional<CLogicalScreen> ReadRecordedScreen(const std::string& path);
// The same on the first bytes of such a file.
std::optional<CLogicalScreen> ParseRecordedScreen(const std::string& head);
// Appends the events of the file's bytes in order; unknown elements are skipped and an absent
// attribute reads 0. Read tag by tag without building a tree, so the memory taken stays
// proportional to the file (a tree of a long recording took many times its size).
// Attribute values are read as plain numbers (entities are not decoded). False, with the
// reason, for a file that is not a closed element or holds more than kMaxRecordedEvents events;
// the events read so far are left in the list.
bool ReadEventsText(const char* text, size_t size, RecordedEvents& events, std::string* error);
// Far more than any play-through records (a move or a click is one event); about 130 MB of
// events at most.
constexpr size_t kMaxRecordedEvents = 2000000;

// record_NN_randoms.rnd
std::string EncodeRandoms(const std::vector<float>& values);
// False, with the reason, when the bytes are shorter than the count they begin with says;
// bytes after the last value are ignored.
bool DecodeRandoms(const uint8_t* data, size_t size, std::vector<float>& values, std::string* error);

enum class RecordingFileStatus { kRead, kMissing, kDamaged };

// Whole-file helpers relative to the current folder. Writes replace the file whole or leave it.
bool WriteBinaryFile(const std::string& path, const std::string& bytes);
// A missing file gives kMissing; a file over the size limit kDamaged.
RecordingFileStatus ReadBinaryFile(const std::string& path, std::string& bytes, size_t limit);
