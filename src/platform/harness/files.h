// SPDX-License-Identifier: MIT
// The files a run writes (recording, screenshots): whole or not at all.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Asked between the steps of a write and after a blocking call was interrupted: true makes the
// write give up, its temporary removed and the earlier file kept.
using GiveUp = bool (*)();

// Writes bytes as the file at path. A regular file (or a new one) is written as a temporary
// beside it and renamed over it only when complete and flushed, so a failed write leaves the
// earlier file as it was (a replaced file keeps its mode, and its owner where the process may);
// symbolic links are followed (at most 40), also to a file not made yet. A FIFO, a terminal, a
// device, what stands behind /dev/stdout or /dev/fd/N, and a file that is a mount point are
// written directly, and so is "-", standard output. False with the reason (strerror) when it
// cannot be written or give_up said so.
bool write_whole(const std::string& path, std::string_view bytes, std::string* error, GiveUp give_up = nullptr);

// Whether write_whole could write path, found without touching it (a temporary is created
// beside it and removed). False with the reason.
bool can_write(const std::string& path, std::string* error);

// The file a write to a path lands on: the device and inode of what is there, or, for a file
// not made yet, those of the directory it would be made in and its name there.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // only for a file not made yet
    friend bool operator==(const FileId&, const FileId&) = default;
};
// Empty when the path cannot be resolved (a loop of links, a directory that cannot be searched).
std::optional<FileId> file_id(const std::string& path);

// True when a write to a and a write to b land on one file.
bool same_file(const std::string& a, const std::string& b);

// Removes the temporary being written, if any: for a signal that ends the run at once.
// Async-signal-safe.
void remove_unfinished();

}  // namespace platform
