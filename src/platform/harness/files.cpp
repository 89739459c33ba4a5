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

// The temporary in progress, by its directory and its name there, for remove_unfinished (which
// may run in a signal handler).
char unfinished[NAME_MAX + 64];
int unfinished_directory = -1;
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

// The number of one of the process's own descriptors that link (in /proc/self/fd, /dev/fd) stands
// for, or -1 for another process's.
int own_descriptor(const std::string& link) {
    const fs::path p(link);
    const std::string name = p.filename().string();
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    struct stat dir, own;
    if (stat(p.parent_path().c_str(), &dir) != 0) return -1;
    for (const char* fds : {"/proc/self/fd", "/proc/thread-self/fd"})
        if (stat(fds, &own) == 0 && own.st_dev == dir.st_dev && own.st_ino == dir.st_ino) return std::stoi(name);
    return -1;
}

// A file mounted over a name (a bind mount, as containers give /etc/hosts) cannot be renamed
// over: it is written directly, as a file behind a descriptor is.
bool is_mount_point(const std::string& path, const struct stat& st) {
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx sx;
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
    // Without the kernel's word: a file on another device than its directory.
    const fs::path p(path);
    struct stat dir;
    return stat(p.has_parent_path() ? p.parent_path().c_str() : ".", &dir) == 0 && dir.st_dev != st.st_dev;
}

// Finds where a write to path lands, following its links by name as the kernel does, so that
// the rename replaces the file they lead to (or makes it) and not a link. False with errno set:
// a loop of links is ELOOP, as for any path the kernel cannot follow; one of the process's own
// descriptors open only for reading is EBADF, as standard output is for "-".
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
            if (!S_ISREG(here.st_mode)) *out = {K::Direct, path, here, false};
            else if (is_mount_point(at, here)) *out = {K::Direct, at, here, false};
            else *out = {K::Regular, at, here, false};
            return true;
        }
        if (links == kMaxLinks) return errno = ELOOP, false;
        if (exists && is_descriptor(at)) {
            const int fd = own_descriptor(at);
            const int flags = fd >= 0 ? fcntl(fd, F_GETFL) : O_WRONLY;
            if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return errno = EBADF, false;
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

// A temporary beside a target, named and renamed relative to their directory, so that its path
// may be as long as any the file system takes.
struct Beside {
    int directory = -1;
    std::string name;    // the temporary's, in the directory
    std::string target;  // the target's, in the directory
    Beside() = default;
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() {
        if (directory >= 0) close(directory);
    }
};

// Creates name in directory exclusively and marks it unfinished in one step, as a signal sees it:
// none is handled between the two, so that remove_unfinished knows every temporary there is.
int open_unfinished(int directory, const std::string& name, mode_t mode) {
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    const int fd = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const int code = errno;
    if (fd >= 0) {
        std::memcpy(unfinished, name.c_str(), name.size() + 1);
        unfinished_directory = directory;
        unfinished_set = 1;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = code;
    return fd;
}

// The temporary is gone (renamed into place or removed): a signal from now on has none to remove.
void finished() { unfinished_set = 0; }

// A fresh file beside target, created exclusively and marked unfinished; -1 with errno set when
// none can be made. Its name fits wherever the target's does: the target's name is cut to make
// room for the suffix (at the start of a UTF-8 character), within the directory's longest name.
int create_beside(const std::string& target, Beside* beside, mode_t mode) {
    const fs::path t(target);
    const std::string dir = t.has_parent_path() ? t.parent_path().string() : ".";
    beside->target = t.filename().string();
#ifdef O_PATH
    beside->directory = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);  // no need to read it
#else
    beside->directory = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (beside->directory < 0) return -1;
    const std::string& base = beside->target;
    long longest = pathconf(dir.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char tail[48];
        std::snprintf(tail, sizeof tail, ".%ld.%u.part", static_cast<long>(getpid()), attempt);
        const size_t fixed = 1 + std::strlen(tail);  // the leading dot and the suffix
        const size_t room = std::min(static_cast<size_t>(longest), sizeof unfinished - 1);
        size_t keep = std::min(base.size(), room > fixed ? room - fixed : 0);
        while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
        beside->name = ".";
        beside->name.append(base, 0, keep);
        beside->name += tail;
        const int fd = open_unfinished(beside->directory, beside->name, mode);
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

// A replaced file keeps its owner and group where the process may: root gives it back to its
// owner, another user keeps at least its group where it is one of them; otherwise the new file is
// the process's own, as any file it makes. True when both were kept.
bool keep_owner(int fd, const struct stat& st) {
    return fchown(fd, st.st_uid, st.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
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

    Beside part;
    int fd = create_beside(at.path, &part, exists ? (at.st.st_mode & 07777) : 0666);
    if (fd < 0) return failed(error, errno);
    // The owner first, as a change of owner may clear the mode's set-id bits.
    if (exists) keep_owner(fd, at.st);
    bool ok = (!exists || fchmod(fd, at.st.st_mode & 07777) == 0) && write_all(fd, bytes, give_up) && fsync(fd) == 0;
    int code = errno;
    if (close(fd) != 0 && ok) ok = false, code = errno;
    if (ok && give_up && give_up()) ok = false, code = EINTR;
    if (ok && renameat(part.directory, part.name.c_str(), part.directory, part.target.c_str()) != 0)
        ok = false, code = errno;
    if (!ok) unlinkat(part.directory, part.name.c_str(), 0);
    finished();
    return ok || failed(error, code);
}

bool can_write(const std::string& path, std::string* error) {
    Landing at;
    if (!land(path, &at)) return failed(error, errno);
    if (at.standard_output) return true;
    if (at.kind != Landing::Kind::Missing && access(at.path.c_str(), W_OK) != 0) return failed(error, errno);
    if (at.kind == Landing::Kind::Direct) return true;
    Beside part;
    int fd = create_beside(at.path, &part, 0600);
    if (fd < 0) return failed(error, errno);
    close(fd);
    unlinkat(part.directory, part.name.c_str(), 0);
    finished();
    return true;
}

std::optional<FileId> file_id(const std::string& path) {
    Landing at;
    if (!land(path, &at)) return std::nullopt;
    if (at.kind != Landing::Kind::Missing) return FileId{at.st.st_dev, at.st.st_ino, {}};
    // A file not made yet is its directory's, by device and inode (which a bind mount or a link to
    // the directory shares), and its name there.
    const fs::path p(at.path);
    const std::string name = p.filename().string();
    struct stat dir;
    if (name != "." && name != ".." && !name.empty() &&
        stat(p.has_parent_path() ? p.parent_path().c_str() : ".", &dir) == 0)
        return FileId{dir.st_dev, dir.st_ino, name};
    // In a directory that is not there: the write fails, but the names still tell.
    std::error_code ignored;
    const fs::path whole = fs::weakly_canonical(fs::absolute(p, ignored), ignored);
    if (whole.has_filename() && stat(whole.parent_path().c_str(), &dir) == 0)
        return FileId{dir.st_dev, dir.st_ino, whole.filename().string()};
    return FileId{0, 0, whole.string()};
}

bool same_file(const std::string& a, const std::string& b) {
    const std::optional<FileId> ia = file_id(a), ib = file_id(b);
    return ia && ib && *ia == *ib;
}

void remove_unfinished() {
    if (unfinished_set) unlinkat(unfinished_directory, unfinished, 0);
}

}  // namespace platform
