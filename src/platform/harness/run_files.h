// SPDX-License-Identifier: MIT
// The files a run names, checked before anything is drawn: each its own file, shots that spare
// the others, outputs that can be written.
#pragma once
#include <string>

#include "platform/harness/options.h"
#include "platform/harness/script.h"

namespace platform {

// The file --replay reads, as the writers name files: "-" is standard output to them, but a
// script is read from the file of that name.
std::string replay_path(const Options& o);

// Each path the run reads or writes names its own file: a recording or a screenshot written
// over the script would destroy it, and two outputs over one another would keep only one.
// False after one line on stderr naming the two options.
bool distinct_files(const Options& o);

// A script's shots spare the script itself, the recording and the graph files. Each file is
// checked once, however many shots name it; false after one line naming the first shot that
// does not.
bool shots_spare_inputs(const Script& script, const Options& o);

// Each output can be written; false after one line saying why one cannot.
bool outputs_can_be_written(const Options& o);

// Prints why path cannot be written: "rediruv: cannot write PATH: ERROR".
void say_cannot_write(const std::string& path, const std::string& error);

}  // namespace platform
