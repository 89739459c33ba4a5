// SPDX-License-Identifier: MIT
// The run's files checked before it starts: identities, shots, writability.
#include "platform/harness/run_files.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/base/printable.h"
#include "platform/harness/files.h"

namespace platform {

// Any other value comes back unchanged, so an unset option stays empty, which distinct_files
// relies on to skip it.
std::string replay_path(const Options& o) { return o.replay == "-" ? "./-" : o.replay; }

bool distinct_files(const Options& o) {
    struct Named {
        const char* option;
        const std::string& path;
    };
    // The table holds references, so this string and o must both outlive it.
    const std::string replay = replay_path(o);
    const Named files[] = {{"--replay", replay},
                           {"--record", o.record},
                           {"--screenshot", o.screenshot},
                           {"--open", o.open},
                           {"--save", o.save}};
    // Compares each pair once: five entries make ten pairs, the first pass setting --replay
    // against the other four. An empty path is an option not given, so two of those never count as
    // one file.
    for (size_t i = 0; i < std::size(files); ++i)
        for (size_t j = i + 1; j < std::size(files); ++j)
            if (!files[i].path.empty() && !files[j].path.empty() && same_file(files[i].path, files[j].path)) {
                std::fprintf(stderr, "rediruv: %s and %s name the same file '%s'\n", files[i].option, files[j].option,
                             shown_path(files[j].path).c_str());
                return false;
            }
    return true;
}

// Each shot's file must be an index into script.files. The --screenshot path is not among the
// inputs, so a shot may share its file.
bool shots_spare_inputs(const Script& script, const Options& o) {
    struct Input {
        const char* option;
        std::optional<FileId> id;
    };
    auto id_of = [](const std::string& path) { return path.empty() ? std::nullopt : file_id(path); };
    // Resolved once here, so the loop below only looks up the shots' own files.
    const Input inputs[] = {{"--replay", file_id(replay_path(o))},
                            {"--record", id_of(o.record)},
                            {"--open", id_of(o.open)},
                            {"--save", id_of(o.save)}};
    std::vector<bool> checked(script.files.size());
    for (const ScriptShot& shot : script.shots) {
        if (checked[shot.file]) continue;
        checked[shot.file] = true;
        // One that cannot be resolved cannot be written either, which its shot then says.
        const std::optional<FileId> id = file_id(std::string(script.files[shot.file]));
        // Both ids must be present before they are compared: an option not given has none, and
        // dereferencing an empty optional is undefined.
        for (const Input& input : inputs)
            if (id && input.id && *id == *input.id) {
                std::fprintf(stderr, "rediruv: %s:%d: shot names the same file as %s\n", script.name.c_str(), shot.line,
                             input.option);
                return false;
            }
    }
    return true;
}

// Stops at the first output that fails, in the order recording, screenshot, graph; options left
// empty are skipped.
bool outputs_can_be_written(const Options& o) {
    // Found now, before the session is lived; the files themselves are only written at the end.
    for (const std::string* output : {&o.record, &o.screenshot, &o.save}) {
        std::string error;
        if (!output->empty() && !can_write(*output, &error)) {
            say_cannot_write(*output, error);
            return false;
        }
    }
    return true;
}

// Only the path goes through shown_path; error is printed as given, and the newline is added here.
void say_cannot_write(const std::string& path, const std::string& error) {
    std::fprintf(stderr, "rediruv: cannot write %s: %s\n", shown_path(path).c_str(), error.c_str());
}

}  // namespace platform
