/*
 * Turns the program's arguments into one line and reads the run's mode from its leading words.
 */
#include "game/foundation/app/CommandLine.h"

#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"

CCommandLine ParseCommandLine(const std::string& commandLine) {
    CCommandLine result;
    std::vector<std::string> words;
    SplitBySpaces(commandLine, words);
    if (words.empty())
        return result;
    if (words[0] == "record") {
        result.mode = CCommandLine::Mode::kRecord;
    } else if (words[0] == "play") {
        result.mode = CCommandLine::Mode::kPlay;
        // "play 12" gives 12, and "play" alone gives 0.
        result.playNumber = words.size() > 1 ? AtoI(words[1]) : 0;
    }
    return result;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        // Argument borders are not kept: one argument "play 3" parses like the two words.
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}
