#pragma once
// The developer's command line: "record" records the run's input, "play" followed by a number
// plays that recording back. Words are separated by runs of blanks; only the first word (and,
// after "play", the second) is looked at, compared exactly, and any other first word is
// ignored.
#include <string>
#include <vector>

struct CCommandLine {
    enum class Mode { kNormal, kRecord, kPlay };

    Mode mode = Mode::kNormal;
    // The recording to play: the second word read like atoi (0 when absent or no number).
    int playNumber = 0;
};

CCommandLine ParseCommandLine(const std::string& commandLine);
// The program's arguments (without the program name) joined with blanks, as one command line.
std::string JoinArguments(const std::vector<std::string>& arguments);
