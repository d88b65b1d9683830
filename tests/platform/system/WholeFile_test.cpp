#include "platform/system/WholeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/TempFolder.h"

using Platform::WholeFileRead;

// A caller must tell a file that is not there from one it cannot use, so that it never writes
// over the latter; the read failure of a file without permission can be injected, since the
// permission bits deny nothing to the superuser the tests may run as.
TEST(WholeFile, TellsWhyAFileCannotBeRead) {
    testsupport::TempFolder folder;
    const std::string good = folder.write("good.xml", "<root/>");
    const std::string denied = folder.write("denied.xml", "<root/>");
    const std::string large = folder.write("large.xml", std::string(65, 'x'));
    std::filesystem::create_directory(folder.file("folder.xml"));
    std::filesystem::create_symlink(folder.file("gone.xml"), folder.file("dangling.xml"));
    Platform::setReadFailure(denied, EACCES);
    const struct {
        std::string path;
        WholeFileRead result;
        const char* reason;
    } cases[] = {
        {good, WholeFileRead::kRead, ""},
        {folder.file("absent.xml"), WholeFileRead::kMissing, ""},
        {folder.file("dangling.xml"), WholeFileRead::kMissing, ""},
        {folder.file("good.xml/below"), WholeFileRead::kMissing, ""},
        {folder.file("folder.xml"), WholeFileRead::kNotAFile, "folder"},
        {large, WholeFileRead::kTooLarge, "larger than 64 bytes"},
        {denied, WholeFileRead::kUnreadable, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string content = "old";
        std::string reason;
        EXPECT_EQ(Platform::readWholeFile(c.path, 64, content, &reason), c.result);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(content, c.result == WholeFileRead::kRead ? "<root/>" : "");
    }
    Platform::setReadFailure(denied, 0);
    std::string content;
    EXPECT_EQ(Platform::readWholeFile(denied, 64, content), WholeFileRead::kRead);
    Platform::setReadFailure(std::string(), 0);
}
