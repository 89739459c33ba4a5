// SPDX-License-Identifier: MIT
// The one screen.
#include "platform/base/framebuffer.h"

namespace platform {

Framebuffer& screen() {
    static Framebuffer fb;
    return fb;
}

}  // namespace platform
