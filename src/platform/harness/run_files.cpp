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

namespace {

bool names_a_file(const OptionRow& row) { return row.kind == OptionKind::Input || row.kind == OptionKind::Output; }

// How a message names the file written beside a row's own: "--proof's formula".
std::string companion_said(const OptionRow& row) {
    return std::string(row.flag) + "'s " + std::string(row.companion_is);
}

// The file a row's path is checked as: --replay's as it is read.
std::string checked_path(const OptionRow& row, const Options& o) {
    return std::get<std::string Options::*>(row.field) == &Options::replay ? replay_path(o) : path_of(row, o);
}

}  // namespace

bool distinct_files(const Options& o) {
    struct Named {
        std::string option;
        std::string path;
    };
    std::vector<Named> files;
    for (const OptionRow& row : kOptionRows)
        if (names_a_file(row)) {
            files.push_back({std::string(row.flag), checked_path(row, o)});
            files.push_back({companion_said(row), companion_of(row, o)});
        }
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (!files[i].path.empty() && !files[j].path.empty() && same_file(files[i].path, files[j].path)) {
                std::fprintf(stderr, "rediruv: %s and %s name the same file '%s'\n", files[i].option.c_str(),
                             files[j].option.c_str(), shown_path(files[j].path).c_str());
                return false;
            }
    return true;
}

bool shots_spare_inputs(const Script& script, const Options& o) {
    struct Spared {
        std::string option;
        std::optional<FileId> id;
    };
    std::vector<Spared> spared;
    for (const OptionRow& row : kOptionRows) {
        if (!names_a_file(row) || row.shots_may_name) continue;
        const std::string path = checked_path(row, o), companion = companion_of(row, o);
        spared.push_back({std::string(row.flag), path.empty() ? std::nullopt : file_id(path)});
        spared.push_back({companion_said(row), companion.empty() ? std::nullopt : file_id(companion)});
    }
    std::vector<bool> checked(script.files.size());
    for (const ScriptShot& shot : script.shots) {
        if (checked[shot.file]) continue;
        checked[shot.file] = true;
        // One that cannot be resolved cannot be written either, which its shot then says.
        const std::optional<FileId> id = file_id(std::string(script.files[shot.file]));
        for (const Spared& file : spared)
            if (id && file.id && *id == *file.id) {
                std::fprintf(stderr, "rediruv: %s:%d: shot names the same file as %s\n", script.name.c_str(), shot.line,
                             file.option.c_str());
                return false;
            }
    }
    return true;
}

bool outputs_can_be_written(const Options& o) {
    // Found now, before the session is lived; the files themselves are only written at the end.
    for (const OptionRow& row : kOptionRows) {
        if (row.kind != OptionKind::Output) continue;
        for (const std::string& path : {path_of(row, o), companion_of(row, o)}) {
            std::string error;
            if (!path.empty() && !can_write(path, &error)) {
                say_cannot_write(path, error);
                return false;
            }
        }
    }
    return true;
}

// Only the path goes through shown_path; error is printed as given, and the newline is added here.
void say_cannot_write(const std::string& path, const std::string& error) {
    std::fprintf(stderr, "rediruv: cannot write %s: %s\n", shown_path(path).c_str(), error.c_str());
}

}  // namespace platform
