// SPDX-License-Identifier: MIT
// Whole-or-nothing files: a temporary beside the target, flushed, then renamed into place.
#include "platform/harness/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // links followed in a row, as the kernel allows
// statfs's f_type of /proc (linux/magic.h's PROC_SUPER_MAGIC, fixed by the kernel's interface):
// written out, since emscripten's C library has no kernel headers.
constexpr long kProcSuperMagic = 0x9fa0;

// The temporary in progress, for remove_unfinished (which may run in a signal handler).
char unfinished[PATH_MAX + 64];
volatile std::sig_atomic_t unfinished_set = 0;

bool failed(std::string* error, int code) {
    if (error) *error = std::strerror(code);
    return false;
}

// Where a write to a path lands.
struct Landing {
    enum class Kind { Regular, Missing, Direct } kind = Kind::Missing;
    std::string path;              // Regular, Missing: the file's name, links followed; Direct: what to open
    struct stat st {};             // Regular, Direct: what is there
    bool standard_output = false;  // Direct: "-", descriptor 1 itself
};

// A link in /proc (/proc/self/fd/N, behind /dev/stdout and /dev/fd/N) stands for an open
// descriptor: what it names may have no name of its own to be renamed over.
bool is_descriptor(const std::string& link) {
    const fs::path p(link);
    struct statfs fs;
    return statfs(p.has_parent_path() ? p.parent_path().c_str() : ".", &fs) == 0 && fs.f_type == kProcSuperMagic;
}

// Finds where a write to path lands, following its links by name as the kernel does, so that
// the rename replaces the file they lead to (or makes it) and not a link. False with errno set:
// a loop of links is ELOOP, as for any path the kernel cannot follow.
bool land(const std::string& path, Landing* out) {
    using K = Landing::Kind;
    if (path == "-") {
        out->kind = K::Direct;
        out->standard_output = true;
        if (fstat(STDOUT_FILENO, &out->st) != 0) return false;
        const int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return errno = EBADF, false;
        return true;
    }
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && S_ISDIR(st.st_mode)) return errno = EISDIR, false;
    if (exists && !S_ISREG(st.st_mode)) {
        *out = {K::Direct, path, st, false};
        return true;
    }
    std::string at = path;
    for (int links = 0;; ++links) {
        struct stat here;
        if (lstat(at.c_str(), &here) != 0) {
            if (errno != ENOENT) return false;
            *out = {K::Missing, at, {}, false};
            return true;
        }
        if (!S_ISLNK(here.st_mode)) {
            if (S_ISDIR(here.st_mode)) return errno = EISDIR, false;
            *out = {S_ISREG(here.st_mode) ? K::Regular : K::Direct, at, here, false};
            return true;
        }
        if (links == kMaxLinks) return errno = ELOOP, false;
        if (exists && is_descriptor(at)) {
            *out = {K::Direct, path, st, false};
            return true;
        }
        char to[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), to, sizeof to);
        if (n < 0) return false;
        if (static_cast<size_t>(n) == sizeof to) return errno = ENAMETOOLONG, false;
        const fs::path next(std::string(to, static_cast<size_t>(n)));
        at = next.is_absolute() ? next.string() : (fs::path(at).parent_path() / next).string();
        if (at.size() >= PATH_MAX) return errno = ENAMETOOLONG, false;
    }
}

// A fresh file beside target, created exclusively; -1 with errno set when none can be made.
// Its name fits wherever the target's does: the target's name is cut to make room for the
// suffix (at the start of a UTF-8 character), within the directory's longest name and PATH_MAX.
int create_beside(const std::string& target, std::string* name, mode_t mode) {
    const fs::path t(target);
    const std::string dir = t.has_parent_path() ? t.parent_path().string() + "/" : std::string();
    const std::string base = t.filename().string();
    long longest = pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char tail[48];
        std::snprintf(tail, sizeof tail, ".%ld.%u.part", static_cast<long>(getpid()), attempt);
        const size_t fixed = 1 + std::strlen(tail);  // the leading dot and the suffix
        const size_t path_room = dir.size() < PATH_MAX - 1 ? PATH_MAX - 1 - dir.size() : 0;
        const size_t room = std::min(static_cast<size_t>(longest), path_room);
        size_t keep = std::min(base.size(), room > fixed ? room - fixed : 0);
        while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
        *name = dir;
        *name += '.';
        name->append(base, 0, keep);
        *name += tail;
        if (name->size() >= sizeof unfinished) return errno = ENAMETOOLONG, -1;
        int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes all of bytes; an interrupted call is taken up again unless give_up says otherwise.
bool write_all(int fd, std::string_view bytes, GiveUp give_up) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR && !(give_up && give_up())) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        if (give_up && give_up()) return errno = EINTR, false;
    }
    return true;
}

bool write_direct(const Landing& at, std::string_view bytes, std::string* error, GiveUp give_up) {
    if (at.standard_output) return write_all(STDOUT_FILENO, bytes, give_up) || failed(error, errno);
    // A FIFO opens only when a reader comes; a stop signal may end the wait. A regular file
    // behind a descriptor is written from its start, as any program that opens it does.
    const int flags = O_WRONLY | O_CLOEXEC | (S_ISREG(at.st.st_mode) ? O_TRUNC : 0);
    int fd;
    while ((fd = open(at.path.c_str(), flags)) < 0 && errno == EINTR && !(give_up && give_up())) {
    }
    if (fd < 0) return failed(error, errno);
    bool ok = write_all(fd, bytes, give_up);
    int code = errno;
    if (close(fd) != 0 && ok) ok = false, code = errno;
    return ok || failed(error, code);
}

}  // namespace

bool write_whole(const std::string& path, std::string_view bytes, std::string* error, GiveUp give_up) {
    // Asked before a FIFO's open too, which a signal that came already would not interrupt.
    if (give_up && give_up()) return failed(error, EINTR);
    Landing at;
    if (!land(path, &at)) return failed(error, errno);
    if (at.kind == Landing::Kind::Direct) return write_direct(at, bytes, error, give_up);
    const bool exists = at.kind == Landing::Kind::Regular;
    // Replacing a file the user may not write would go round its permission.
    if (exists && access(at.path.c_str(), W_OK) != 0) return failed(error, errno);

    std::string part;
    int fd = create_beside(at.path, &part, exists ? (at.st.st_mode & 07777) : 0666);
    if (fd < 0) return failed(error, errno);
    std::memcpy(unfinished, part.c_str(), part.size() + 1);
    unfinished_set = 1;
    bool ok = (!exists || fchmod(fd, at.st.st_mode & 07777) == 0) && write_all(fd, bytes, give_up) && fsync(fd) == 0;
    int code = errno;
    if (close(fd) != 0 && ok) ok = false, code = errno;
    if (ok && give_up && give_up()) ok = false, code = EINTR;
    if (ok && rename(part.c_str(), at.path.c_str()) != 0) ok = false, code = errno;
    if (!ok) unlink(part.c_str());
    unfinished_set = 0;
    return ok || failed(error, code);
}

bool can_write(const std::string& path, std::string* error) {
    Landing at;
    if (!land(path, &at)) return failed(error, errno);
    if (at.standard_output) return true;
    if (at.kind != Landing::Kind::Missing && access(at.path.c_str(), W_OK) != 0) return failed(error, errno);
    if (at.kind == Landing::Kind::Direct) return true;
    std::string part;
    int fd = create_beside(at.path, &part, 0600);
    if (fd < 0) return failed(error, errno);
    close(fd);
    unlink(part.c_str());
    return true;
}

std::optional<FileId> file_id(const std::string& path) {
    Landing at;
    if (!land(path, &at)) return std::nullopt;
    if (at.kind != Landing::Kind::Missing) return FileId{at.st.st_dev, at.st.st_ino, {}};
    const fs::path p(at.path);
    char real[PATH_MAX];
    if (realpath(p.has_parent_path() ? p.parent_path().c_str() : ".", real))
        return FileId{0, 0, (fs::path(real) / p.filename()).string()};
    // In a directory that is not there: the write fails, but the names still tell.
    std::error_code ignored;
    return FileId{0, 0, fs::weakly_canonical(fs::absolute(p, ignored), ignored).string()};
}

bool same_file(const std::string& a, const std::string& b) {
    const std::optional<FileId> ia = file_id(a), ib = file_id(b);
    return ia && ib && *ia == *ib;
}

void remove_unfinished() {
    if (unfinished_set) unlink(unfinished);
}

}  // namespace platform
