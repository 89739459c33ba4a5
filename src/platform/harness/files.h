// SPDX-License-Identifier: MIT
// The files a run writes (recording, screenshots): whole or not at all.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes bytes as the file at path. A regular file (or a new one) is written as a temporary
// beside it and renamed over it only when complete and flushed, so a failed write leaves the
// earlier file as it was; a symbolic link is followed. A FIFO, a terminal or a device is
// written directly. False with the reason (strerror) when it cannot be written.
bool write_whole(const std::string& path, std::string_view bytes, std::string* error);

// Whether write_whole could write path, found without touching it (a temporary is created
// beside it and removed). False with the reason.
bool can_write(const std::string& path, std::string* error);

// True when a and b are the same file: the same inode when both exist, the same normalized
// absolute path when neither does.
bool same_file(const std::string& a, const std::string& b);

// Removes the temporary being written, if any: for a signal that ends the run at once.
// Async-signal-safe.
void remove_unfinished();

}  // namespace platform
