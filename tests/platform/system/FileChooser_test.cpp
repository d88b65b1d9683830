// The open-file dialog: a desktop chooser run as a child with an argument list (never a
// shell), its answers, and what happens when none is installed.
#include <gtest/gtest.h>

#include "support/TraceCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/FileChooser.h"
#include "platform/system/Utf.h"
#include "support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty text, which then shows up as missing arguments in
// the comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts scripts in place of the desktop choosers: bin holds the fake program and the record of its
// arguments, work holds the files to choose.
class FileChooserTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The search path and the prepared answer belong to the process, not to the fixture, and
        // would otherwise steer the next test.
        Platform::setFileChooserSearchPath("");
        Platform::setOpenFileDialogAnswer(nullptr);
    }
    // A chooser program of that name that writes its arguments, one per line, to args.txt and
    // then runs the given shell lines.
    void FakeChooser(const std::string& name, const std::string& body) {
        // The quoted "$@" keeps each argument whole, spaces included. The arguments are recorded
        // before the body runs, so they are there even if the body exits or kills itself.
        const std::string path =
            bin.write(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                bin.file("args.txt") + "'\n" + body + "\n");
        // Without the execute permission the script could not be started as a program.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        // Only this folder is searched, so a real chooser on the machine is not opened.
        Platform::setFileChooserSearchPath(bin.path());
    }
    std::vector<std::string> Arguments() {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(bin.file("args.txt")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    Platform::OpenFileRequest Request() {
        Platform::OpenFileRequest request;
        // The name holds a space, a quote and a command substitution: if a shell ever read it, it
        // would be split, break the quoting or create a file called pwned.
        request.initialFolder = Platform::utf8ToUtf16(work.path() + "/a b'$(touch pwned)");
        request.filterName = u"xml";
        request.filterPattern = u"*.xml";
        return request;
    }

    testsupport::TempFolder bin;
    testsupport::TempFolder work;
};

TEST_F(FileChooserTest, TheChosenFileComesBackAndNamesReachTheChooserUntouched) {
    const std::string chosen = work.write("data/town.xml", "<root/>");
    FakeChooser("zenity", "echo '" + chosen + "'");
    std::u16string answer;
    ASSERT_TRUE(Platform::showOpenFileDialog(Request(), answer));
    EXPECT_EQ(Platform::utf16ToUtf8(answer), chosen);
    // For zenity the folder ends in a slash, and the filter gives the name first and then the
    // pattern.
    const std::vector<std::string> expected = {"--file-selection",
                                               "--filename=" + work.path() + "/a b'$(touch pwned)/",
                                               "--file-filter=xml | *.xml"};
    EXPECT_EQ(Arguments(), expected);
    // The places where the command in the folder name would have left its file: the working folder
    // and the one holding the chooser.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(bin.file("pwned")));
}

TEST_F(FileChooserTest, KdialogServesWhenZenityIsMissing) {
    const std::string chosen = work.write("level.xml", "<root/>");
    // Only kdialog is in the searched folder. Its arguments differ: the folder has no closing
    // slash and the filter puts the pattern before the name.
    FakeChooser("kdialog", "echo '" + chosen + "'");
    std::u16string answer;
    ASSERT_TRUE(Platform::showOpenFileDialog(Request(), answer));
    EXPECT_EQ(Platform::utf16ToUtf8(answer), chosen);
    const std::vector<std::string> expected = {"--getopenfilename", work.path() + "/a b'$(touch pwned)",
                                               "*.xml|xml"};
    EXPECT_EQ(Arguments(), expected);
}

TEST_F(FileChooserTest, CancelsAndBadAnswersChooseNothing) {
    const std::string existing = work.write("x.xml", "<root/>");
    const std::string cases[] = {
        "exit 1",                                                    // the user cancelled
        "echo '" + work.path() + "/missing.xml'",                    // a file that is not there
        "echo '" + work.path() + "'",                                // a folder
        "printf '%s\\n%s\\n' '" + existing + "' '" + existing + "'", // two lines
        "kill -9 $$",                                                // the chooser died
    };
    for (const std::string& body : cases) {
        // Replaces the script of the case before, as the name is the same.
        FakeChooser("zenity", body);
        // Starts with text in it, so that an empty answer proves it was cleared and not merely
        // left alone.
        std::u16string answer = u"left over";
        EXPECT_FALSE(Platform::showOpenFileDialog(Request(), answer)) << body;
        EXPECT_TRUE(answer.empty()) << body;
    }
}

TEST_F(FileChooserTest, WithoutAChooserTheDialogCountsAsCancelledAndSaysWhy) {
    // The folder is still empty, so neither program can be found, whatever the machine has
    // installed.
    Platform::setFileChooserSearchPath(bin.path());
    testsupport::TraceCapture trace;
    std::u16string answer;
    EXPECT_FALSE(Platform::showOpenFileDialog(Request(), answer));
    EXPECT_TRUE(trace.contains("neither zenity nor kdialog is installed"));
}

TEST_F(FileChooserTest, ATestAnswersInsteadOfAChooser) {
    // With no chooser to be found, a true result can only come from the function set below, which
    // also receives the request unchanged.
    Platform::setFileChooserSearchPath(bin.path());
    Platform::setOpenFileDialogAnswer([](const Platform::OpenFileRequest& request, std::u16string& chosen) {
        chosen = request.initialFolder + u"/picked.xml";
        return true;
    });
    std::u16string answer;
    ASSERT_TRUE(Platform::showOpenFileDialog(Request(), answer));
    EXPECT_EQ(Platform::utf16ToUtf8(answer), work.path() + "/a b'$(touch pwned)/picked.xml");
}

} // namespace
