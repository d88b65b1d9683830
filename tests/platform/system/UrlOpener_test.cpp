// Web addresses opened with the desktop's opener: only http and https, passed as one argument
// of a child process (no shell), and only recorded when there is no desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/system/UrlOpener.h"
#include "support/TempFolder.h"

namespace {

// Sets an environment variable for the test's life, then puts the old value back.
class EnvironmentValue {
public:
    // A null value unsets the variable for the object's life. The name is kept as a pointer, not
    // copied, so it must outlive the object, as the literals used here do.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate what getenv
        // returned. A variable that was not set leaves old_ empty, which is different from one set
        // to "".
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Objects for the same variable undo in reverse order: in the last test the second PATH object
    // puts back the script folder, then the first one the original path.
    ~EnvironmentValue() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The record of opened addresses and the record-only switch outlive a test, so both are put back
// here; otherwise a later test would find foreign entries or have its opener not started.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::clearRecordedUrlOpens(); }
    void TearDown() override {
        Platform::setUrlOpenRecordOnly(false);
        Platform::clearRecordedUrlOpens();
    }
};

TEST_F(UrlOpenerTest, OnlyWebAddressesAreTakenAndEveryCallIsRecorded) {
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.org/credits", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
    };
    // Without this the accepted addresses would start the real opener on a developer's desktop.
    Platform::setUrlOpenRecordOnly(true);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::openUrl(c.url), c.accepted) << c.url;
        if (c.accepted)
            expected.push_back(c.url);
    }
    EXPECT_EQ(Platform::recordedUrlOpens(), expected);
    EXPECT_EQ(Platform::urlOpenerArguments("https://example.org/?a=1&b=2"),
              (std::vector<std::string>{"xdg-open", "https://example.org/?a=1&b=2"}));
}

TEST_F(UrlOpenerTest, HeadlessCallsAreOnlyRecorded) {
    testsupport::TempFolder bin;
    const std::string marker = bin.file("ran.txt");
    const std::string opener = bin.write("xdg-open", "#!/bin/sh\ntouch '" + marker + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    EnvironmentValue path("PATH", bin.path().c_str());
    // DISPLAY is set here as in the desktop test below; the dummy video driver is what makes the
    // call headless.
    EnvironmentValue driver("SDL_VIDEODRIVER", "dummy");
    EnvironmentValue display("DISPLAY", ":5");
    EXPECT_TRUE(Platform::openUrl("https://example.org/"));
    Platform::waitForUrlOpeners();
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(Platform::recordedUrlOpens(), std::vector<std::string>{"https://example.org/"});
}

TEST_F(UrlOpenerTest, OnADesktopTheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    testsupport::TempFolder bin;
    const std::string out = bin.file("args.txt");
    // The script writes each argument on its own line, so an address split into two arguments
    // would show as two lines in args.txt.
    const std::string opener =
        bin.write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    EnvironmentValue path("PATH", bin.path().c_str());
    EnvironmentValue driver("SDL_VIDEODRIVER", "x11");
    EnvironmentValue display("DISPLAY", ":5");
    // Shell syntax in the address would run a command through a shell; here it is text.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + bin.file("pwned") + ")&x=`id`;true|cat";
    EXPECT_TRUE(Platform::openUrl(url));
    // The opener runs as a child beside the test, so its output can be read only once it has
    // ended.
    Platform::waitForUrlOpeners();
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(bin.file("pwned")));

    // No opener installed: a failure, not a crash.
    EnvironmentValue empty("PATH", bin.file("none").c_str());
    // Driver and display still describe a desktop, so the call does try to start xdg-open, and the
    // failed start has to come back as false.
    EXPECT_FALSE(Platform::openUrl("https://example.org/"));
}

} // namespace
