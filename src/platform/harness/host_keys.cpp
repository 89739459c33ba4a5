// SPDX-License-Identifier: MIT
// The window's keys served between the program's polls, where the drawing and the screen stand
// between two of its steps.
#include "platform/harness/host_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/backends/backend.h"
#include "platform/backends/display.h"
#include "platform/base/framebuffer.h"
#include "platform/base/printable.h"
#include "platform/harness/files.h"
#include "platform/harness/png_writer.h"
#include "platform/harness/run_files.h"

namespace platform {

namespace {

constexpr int kNoteMs = 4000;
// Presses within one second find the first names taken; past these, the directory is full of them.
constexpr int kMaxTries = 100;

struct HostKeys {
    DrawingWriter drawing = nullptr;
    std::string drawing_path, screen_path;
};
HostKeys keys;

// "rediruv-YYYY-MM-DD-HHMMSS.EXT" for the local time t, with "-N" before the extension for the
// n-th try (n from 2) at a name no file has.
std::string dated_name(std::time_t t, const std::string& extension, int n) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return "rediruv-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + "." + extension;
}

// Claims a new dated name in the working directory by making it empty, so no file is ever
// overwritten and no two presses share one; the write then replaces it whole. False with the
// name tried and why when none could be made.
bool claim_dated(const std::string& extension, std::string* name, std::string* error) {
    const std::time_t now = std::time(nullptr);
    for (int n = 1; n <= kMaxTries; ++n) {
        *name = dated_name(now, extension, n);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST) {
            *error = std::strerror(errno);
            return false;
        }
    }
    *error = "it and the names before it are taken";
    return false;
}

// Writes one output to the given path, or to a dated file claimed for it, and says what became
// of it.
void write_one(const char* what, const std::string& given, const std::string& extension,
               bool (*write)(const std::string& path, std::string* error)) {
    std::string path = given, error;
    const bool dated = given.empty();
    bool written = dated ? claim_dated(extension, &path, &error) : true;
    // A FIFO's reader may never come, and the window would stand still waiting for it.
    struct stat target;
    if (!dated && ::stat(path.c_str(), &target) == 0 && S_ISFIFO(target.st_mode)) {
        written = false;
        error = "a FIFO is written only when the run ends";
    }
    if (written && !(written = write(path, &error)) && dated) ::unlink(path.c_str());
    if (!written) {
        say_cannot_write(path, error);
        show_note("cannot write " + shown_path(path) + ": " + error, kNoteMs);
        return;
    }
    std::fprintf(stderr, "rediruv: wrote the %s to %s\n", what, shown_path(path).c_str());
    show_note("wrote the " + std::string(what) + " to " + shown_path(path), kNoteMs);
}

bool write_screen(const std::string& path, std::string* error) { return write_png(screen(), path, error); }

}  // namespace

void set_host_keys(DrawingWriter drawing, std::string drawing_path, std::string screen_path) {
    keys = HostKeys{drawing, std::move(drawing_path), std::move(screen_path)};
}

void serve_host_keys() {
    for (HostRequest r; (r = take_host_request()) != HostRequest::None;) {
        if (r == HostRequest::SaveDrawing && keys.drawing) write_one("drawing", keys.drawing_path, "dot", keys.drawing);
        else if (r == HostRequest::SaveScreen) write_one("screen", keys.screen_path, "png", write_screen);
    }
}

}  // namespace platform
