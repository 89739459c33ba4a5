// SPDX-License-Identifier: MIT
// The screen written as a PNG file.
#pragma once
#include <string>

#include "platform/base/framebuffer.h"
#include "platform/harness/files.h"

namespace platform {

// Writes the framebuffer as an indexed-colour PNG, whole or not at all (see write_whole); on
// failure returns false and sets *error to a short reason.
bool write_png(const Framebuffer& fb, const std::string& path, std::string* error, GiveUp give_up = nullptr);

}  // namespace platform
