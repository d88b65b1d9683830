/*
 * Runs other programs as child processes and reads what they cost. The constructor builds the
 * child's environment and arguments and forks; from then on pid_, collected_ and status_ carry the
 * state. Whether the child has ended is learned in waitFor alone, which running and stop both use,
 * so a child is collected once and its status kept. The X server part is built on top: it passes
 * the write end of a pipe to Xvfb and waits for the display number to come back.
 */
#include "support/ProgramProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// An entry without '=' comes back whole, since find then gives npos: "DISPLAY=:5" gives "DISPLAY",
// "ODD" gives "ODD".
std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

} // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment, const std::string& outputFile,
                               int extra) {
    // Everything the child needs is built before the fork.
    std::vector<std::string> entries = environment;
    // The given entries already stand in the list; an inherited one joins only when its name is
    // not among them, so with "DISPLAY=:5" given, an inherited "DISPLAY=:0" is left out.
    for (char** inherited = environ; inherited != nullptr && *inherited != nullptr; ++inherited) {
        const std::string entry = *inherited;
        bool replaced = false;
        for (const std::string& own : environment)
            replaced = replaced || NameOf(own) == NameOf(entry);
        if (!replaced)
            entries.push_back(entry);
    }
    // These pointers lead into the strings of entries, so entries must not grow or change from
    // here until execve. The same holds for argv and words below.
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    // execve takes no count and finds the end of each list by its null pointer.
    envp.push_back(nullptr);
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string output = outputFile.empty() ? "/dev/null" : outputFile;

    // After a fork only the calling thread exists in the child, and a lock another thread held,
    // such as the allocator's, would never be released. So the child allocates nothing and goes
    // straight through system calls. When execve fails, _exit leaves without running the parent's
    // exit handlers or flushing its copied buffers; started() is still true then, and the exit
    // status is 127.
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0)
            ::dup2(in, 0);
        if (extra >= 0)
            ::dup2(extra, 3);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

ProgramProcess::~ProgramProcess() {
    stop();
}

bool ProgramProcess::running() {
    // This look can itself collect the child, after which cpuSeconds gives -1.
    return waitFor(0.0) == -2;
}

int ProgramProcess::waitFor(double seconds) {
    if (pid_ <= 0)
        return -1;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The child is looked at before the clock, so a wait of 0 seconds still notices one that has
    // already ended.
    while (!collected_) {
        int raw = 0;
        const int got = ::waitpid(pid_, &raw, WNOHANG);
        // An error other than an interruption means there is no child left to wait for; it counts
        // as ended, with status -1.
        if (got == pid_ || (got < 0 && errno != EINTR)) {
            collected_ = true;
            status_ = got == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            break;
        }
        if (Clock::now() >= end)
            return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void ProgramProcess::stop() {
    // Once collected, the process number may belong to another process, so no signal may go out.
    if (pid_ <= 0 || collected_)
        return;
    ::kill(pid_, SIGTERM);
    if (waitFor(10.0) == -2) {
        ::kill(pid_, SIGKILL);
        waitFor(10.0);
    }
}

double ProgramProcess::cpuSeconds() const {
    return pid_ > 0 && !collected_ ? ProcessCpuSeconds(pid_) : -1.0;
}

double ProcessCpuSeconds(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return -1.0;
    // The command name stands in parentheses and may hold blanks: the fields follow the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // For "812 (my prog) S 1 ..." the rest starts at "S", which is field 3.
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    unsigned long long user = 0, system = 0;
    // Fields 3 to 13 come first; user time is field 14, system time field 15.
    for (int index = 3; index <= 13 && fields >> field; ++index) {
    }
    if (!(fields >> user >> system))
        return -1.0;
    // The times are in clock ticks: 250 user and 50 system at 100 ticks a second make 3.0 seconds.
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? static_cast<double>(user + system) / static_cast<double>(ticks) : -1.0;
}

XServer::XServer(int width, int height) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) {
        failure_ = "no pipe for the X server's display number";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The server searches the path like a shell would.
    std::string path;
    if (const char* folders = std::getenv("PATH")) {
        std::istringstream list(folders);
        std::string folder;
        while (path.empty() && std::getline(list, folder, ':')) {
            const std::string candidate = (folder.empty() ? "." : folder) + "/Xvfb";
            if (::access(candidate.c_str(), X_OK) == 0)
                path = candidate;
        }
    }
    if (path.empty()) {
        ::close(ends[0]);
        ::close(ends[1]);
        failure_ = "Xvfb is not installed";
        return;
    }
    server_ = std::make_unique<ProgramProcess>(
        path, std::vector<std::string>{"-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
        std::vector<std::string>{}, "", ends[1]);
    ::close(ends[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
    // Polling in slices of 100 ms lets the loop notice a server that ended early instead of
    // sitting out the 20 seconds.
    while (server_->started() && Clock::now() < end) {
        pollfd wait{ends[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) > 0) {
            char buffer[32];
            const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            // The number may arrive in pieces; the newline marks it complete.
            number.append(buffer, static_cast<size_t>(got));
            if (number.find('\n') != std::string::npos)
                break;
        }
        if (!server_->running())
            break;
    }
    ::close(ends[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (!server_->started() || number.empty() ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        failure_ = "Xvfb did not start";
        // Destroying the process object also stops a server that runs but never reported a usable
        // number.
        server_.reset();
        return;
    }
    display_ = ":" + number;
}

} // namespace testsupport
