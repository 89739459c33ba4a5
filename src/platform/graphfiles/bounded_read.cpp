// SPDX-License-Identifier: MIT
// The child that reads, its answer sent back through a pipe; the parent waits on the pipe a
// tenth of a second at a time, so a stop is seen at once whatever the child is doing.
#include "platform/graphfiles/bounded_read.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/graphfiles/graphfile.h"

namespace platform {

namespace {

// The child's answer: its kind, then the text or the message.
constexpr char kText = 'T', kError = 'E', kMemory = 'M';

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The address space the process holds now, where the child's allowance starts.
rlim_t address_space_now() {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void be_the_reader(const std::function<std::string()>& read, int fd, rlim_t start) {
    // The stop signals are the parent's, which ends the child; and should a second one end the
    // parent at once, the child goes with it.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#if defined(__SANITIZE_ADDRESS__)
    (void)start;
#else
    const rlim_t most = start + (rlim_t{kReadMemoryMiB} << 20);
    const rlimit memory{most, most};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{kReadSeconds, kReadSeconds + 1};  // SIGXCPU, then SIGKILL a second later
    setrlimit(RLIMIT_CPU, &cpu);
    std::string answer;
    try {
        answer = kText + read();
    } catch (const GraphError& e) {
        answer = kError + std::string(e.what());
    } catch (const std::bad_alloc&) {
        answer = std::string(1, kMemory);
    }
    _exit(write_all(fd, answer) ? 0 : 1);
}

void wait_for(pid_t child, int* status) {
    while (waitpid(child, status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::optional<std::string> read_bounded(const std::string& path, const std::function<std::string()>& read,
                                        const std::function<bool()>& stop) {
    int fds[2];
    if (pipe(fds) != 0) throw GraphError(path + ": cannot be read: " + std::strerror(errno));
    const rlim_t start = address_space_now();
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        throw GraphError(path + ": cannot be read: " + std::strerror(error));
    }
    if (child == 0) {
        close(fds[0]);
        be_the_reader(read, fds[1], start);
    }
    close(fds[1]);

    std::string answer;
    char buffer[65536];
    int status = 0;
    for (;;) {
        if (stop()) {
            close(fds[0]);
            kill(child, SIGKILL);
            wait_for(child, &status);
            return std::nullopt;
        }
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;  // a signal, or a tenth of a second
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    wait_for(child, &status);
    if (stop()) return std::nullopt;

    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !answer.empty()) {
        if (answer[0] == kText) return answer.substr(1);
        if (answer[0] == kError) throw GraphError(answer.substr(1));
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        throw GraphError(path + ": takes more than " + std::to_string(kReadSeconds) +
                         " s of processor time to read (not read)");
    // An allocation that failed, whether the reader said so or fell over it.
    throw GraphError(path + ": needs more than " + std::to_string(kReadMemoryMiB) +
                     " MiB of memory to read (not read)");
}

}  // namespace platform
