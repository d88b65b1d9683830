/*
 * Runs an installed desktop chooser and takes the path it prints. showOpenFileDialog first looks
 * for an answer function and otherwise tries zenity, then kdialog: findProgram locates the
 * program, the matching argument function builds its command line, and runChooser starts it and
 * waits. The printed text is accepted only if it is a single line naming a regular file.
 * gSeamMutex guards the globals below and is held just long enough to copy or set them, not while
 * a dialog is open.
 */
#include "platform/system/FileChooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/system/TraceSink.h"
#include "platform/system/Utf.h"

extern char** environ;

namespace Platform {

namespace {

std::mutex gSeamMutex;
OpenFileAnswer gAnswer;
std::string gSearchPath;
bool gSearchPathSet = false;

// The chooser's own output is a path and a line end; more is not read.
constexpr size_t kMaxOutput = 64 * 1024;

std::string Narrow(const std::u16string& text) {
    return utf16ToUtf8(text);
}

// The full path of an executable program of that name in the search folders; empty if none.
std::string findProgram(const std::string& name) {
    std::string folders;
    bool searchPathSet = false;
    {
        std::lock_guard<std::mutex> guard(gSeamMutex);
        searchPathSet = gSearchPathSet;
        folders = gSearchPath;
    }
    if (!searchPathSet) {
        const char* path = std::getenv("PATH");
        folders = path != nullptr ? path : "/usr/bin:/bin";
    }
    size_t start = 0;
    // For "/usr/bin:/bin" the folders start at 0 and 9, and start then becomes 14, past the length
    // of 13. An empty piece, as after a trailing colon, is skipped below.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // Relative entries are passed over too, so a program in the current folder is not picked
        // up by way of the path.
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + name;
            struct stat info {};
            // The regular-file test is needed because a folder can also pass the X_OK check.
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

// Runs the program with the arguments and collects its standard output. False when it could
// not start; exitCode gets its exit status (-1 when it did not exit normally).
bool runChooser(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                int& exitCode) {
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends from leaking into the child. The copy that adddup2 makes on
    // descriptor 1 does not carry the flag, so the child's standard output survives the exec.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);

    std::vector<char*> argv;
    // The pointers refer to the strings in arguments, which therefore have to stay unchanged until
    // posix_spawn returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, before any reading: while it stayed open, read would
    // not report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Output beyond the limit is still read but dropped, so the child does not block on a full
        // pipe. The size is checked before appending, so the string can end up to 4095 bytes over
        // the limit.
        if (output.size() < kMaxOutput)
            output.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // Waiting collects the child's status, so no zombie remains; a wait interrupted by a signal is
    // repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

} // namespace

std::vector<std::string> zenityArguments(const OpenFileRequest& request) {
    std::string folder = Narrow(request.initialFolder);
    // The trailing slash makes zenity open the folder itself and not preselect an entry of that
    // name in its parent.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::vector<std::string> arguments = {"zenity", "--file-selection"};
    if (!request.title.empty())
        arguments.push_back("--title=" + Narrow(request.title));
    if (!folder.empty())
        arguments.push_back("--filename=" + folder);
    // The name "xml" and pattern "*.xml" give "--file-filter=xml | *.xml".
    if (!request.filterPattern.empty())
        arguments.push_back("--file-filter=" + Narrow(request.filterName) + " | " +
                            Narrow(request.filterPattern));
    return arguments;
}

std::vector<std::string> kdialogArguments(const OpenFileRequest& request) {
    std::vector<std::string> arguments = {"kdialog"};
    if (!request.title.empty()) {
        arguments.push_back("--title");
        arguments.push_back(Narrow(request.title));
    }
    arguments.push_back("--getopenfilename");
    // The folder is positional and the filter follows it, so something has to stand here even when
    // no folder is given.
    arguments.push_back(request.initialFolder.empty() ? std::string(".") : Narrow(request.initialFolder));
    // The order is the reverse of zenity's, pattern first: "*.xml|xml".
    if (!request.filterPattern.empty())
        arguments.push_back(Narrow(request.filterPattern) + "|" + Narrow(request.filterName));
    return arguments;
}

bool showOpenFileDialog(const OpenFileRequest& request, std::u16string& chosen) {
    chosen.clear();
    OpenFileAnswer answer;
    {
        std::lock_guard<std::mutex> guard(gSeamMutex);
        answer = gAnswer;
    }
    // The copy is called with the lock released, so an answer function may itself call
    // setOpenFileDialogAnswer without deadlock.
    if (answer)
        return answer(request, chosen);

    struct Chooser {
        const char* name;
        std::vector<std::string> (*arguments)(const OpenFileRequest&);
    };
    static constexpr Chooser kChoosers[] = {{"zenity", &zenityArguments}, {"kdialog", &kdialogArguments}};
    for (const Chooser& chooser : kChoosers) {
        const std::string program = findProgram(chooser.name);
        if (program.empty())
            continue;
        std::string output;
        int exitCode = -1;
        // Only a chooser that could not be started passes the turn to the next; one that ran
        // decides the result.
        if (!runChooser(program, chooser.arguments(request), output, exitCode)) {
            emitTrace(std::string("Open file dialog: ") + chooser.name + " could not be started");
            continue;
        }
        if (exitCode != 0)
            return false; // cancelled
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        struct stat info {};
        // A line break still inside the text means more than one line was printed, which is
        // refused.
        if (output.empty() || output.find('\n') != std::string::npos || ::stat(output.c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode))
            return false;
        chosen = utf8ToUtf16(output);
        return true;
    }
    emitTrace("Open file dialog: neither zenity nor kdialog is installed; the dialog counts as cancelled");
    return false;
}

void setOpenFileDialogAnswer(OpenFileAnswer answer) {
    std::lock_guard<std::mutex> guard(gSeamMutex);
    // A dialog that has already copied the old answer still uses it; the new one applies from the
    // next call.
    gAnswer = std::move(answer);
}

void setFileChooserSearchPath(const std::string& folders) {
    std::lock_guard<std::mutex> guard(gSeamMutex);
    gSearchPath = folders;
    gSearchPathSet = !folders.empty();
}

} // namespace Platform
