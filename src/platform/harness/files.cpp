// SPDX-License-Identifier: MIT
// Whole-or-nothing files: a temporary beside the target, flushed, then renamed into place.
#include "platform/harness/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The temporary in progress, for remove_unfinished (which may run in a signal handler).
char unfinished[PATH_MAX + 64];
volatile std::sig_atomic_t unfinished_set = 0;

bool failed(std::string* error, int code) {
    if (error) *error = std::strerror(code);
    return false;
}

// The file a write to path lands in: a symbolic link's target, the path itself otherwise. A
// link to nothing yet is followed too, so the rename makes its target rather than replace it.
std::string resolved(const std::string& path) {
    char real[PATH_MAX];
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    if (realpath(path.c_str(), real)) return real;
    std::string at = path;
    for (int hops = 0; hops < 40 && lstat(at.c_str(), &link) == 0 && S_ISLNK(link.st_mode); ++hops) {
        const ssize_t n = readlink(at.c_str(), real, sizeof real - 1);
        if (n < 0) break;
        const fs::path to(std::string(real, static_cast<size_t>(n)));
        at = to.is_absolute() ? to.string() : (fs::path(at).parent_path() / to).string();
    }
    return at;
}

// A fresh file beside target, created exclusively; -1 with errno set when none can be made.
int create_beside(const std::string& target, std::string* name, mode_t mode) {
    const fs::path t(target);
    const std::string dir = t.has_parent_path() ? t.parent_path().string() + "/" : std::string();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        *name = dir + "." + t.filename().string() + "." + std::to_string(getpid()) + "." + std::to_string(attempt) +
                ".part";
        if (name->size() >= sizeof unfinished) {
            errno = ENAMETOOLONG;
            return -1;
        }
        int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool write_direct(const std::string& path, std::string_view bytes, std::string* error) {
    // A FIFO opens only when a reader comes; a stop signal may end the wait.
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(error, errno);
    bool ok = write_all(fd, bytes);
    int code = errno;
    if (close(fd) != 0 && ok) ok = false, code = errno;
    return ok || failed(error, code);
}

}  // namespace

bool write_whole(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string target = resolved(path);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failed(error, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return write_direct(target, bytes, error);
    // Replacing a file the user may not write would go round its permission.
    if (exists && access(target.c_str(), W_OK) != 0) return failed(error, errno);

    std::string part;
    int fd = create_beside(target, &part, exists ? (st.st_mode & 07777) : 0666);
    if (fd < 0) return failed(error, errno);
    std::memcpy(unfinished, part.c_str(), part.size() + 1);
    unfinished_set = 1;
    bool ok = (!exists || fchmod(fd, st.st_mode & 07777) == 0) && write_all(fd, bytes) && fsync(fd) == 0;
    int code = errno;
    if (close(fd) != 0 && ok) ok = false, code = errno;
    if (ok && rename(part.c_str(), target.c_str()) != 0) ok = false, code = errno;
    if (!ok) unlink(part.c_str());
    unfinished_set = 0;
    return ok || failed(error, code);
}

bool can_write(const std::string& path, std::string* error) {
    const std::string target = resolved(path);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return failed(error, EISDIR);
    if (exists && access(target.c_str(), W_OK) != 0) return failed(error, errno);
    if (exists && !S_ISREG(st.st_mode)) return true;
    std::string part;
    int fd = create_beside(target, &part, 0600);
    if (fd < 0) return failed(error, errno);
    close(fd);
    unlink(part.c_str());
    return true;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool has_a = stat(a.c_str(), &sa) == 0, has_b = stat(b.c_str(), &sb) == 0;
    if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (has_a || has_b) return false;
    std::error_code ignored;
    const fs::path na = fs::weakly_canonical(fs::absolute(a, ignored), ignored);
    const fs::path nb = fs::weakly_canonical(fs::absolute(b, ignored), ignored);
    return na == nb;
}

void remove_unfinished() {
    if (unfinished_set) unlink(unfinished);
}

}  // namespace platform
