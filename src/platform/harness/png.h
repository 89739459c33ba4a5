// SPDX-License-Identifier: MIT
// The screen written as a PNG file.
#pragma once
#include <string>

#include "platform/framebuffer.h"

namespace platform {

// Writes the framebuffer as an indexed-colour PNG, whole or not at all; on failure returns
// false and sets *error to a short reason.
bool write_png(const Framebuffer& fb, const std::string& path, std::string* error);

}  // namespace platform
