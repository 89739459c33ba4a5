// SPDX-License-Identifier: MIT
// The screen as PNG in the browser: Debian's emscripten has no libpng, so the browser's own
// encoder makes the file (an RGBA picture of the same pixels), written whole like any other.
// The page's hook for it, Module.page.encodePng, is in web/contract.md.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/backends/screenview.h"
#include "platform/harness/files.h"
#include "platform/harness/png_writer.h"

// clang-format off
// The screen encoded as PNG into a buffer of the C heap (freed by the caller), its length in
// *length; null when the browser could not encode it.
EM_ASYNC_JS(uint8_t*, page_encode_png, (const uint8_t* pixels, const uint32_t* palette, int* length), {
    const bytes = await Module.page.encodePng(HEAPU8, HEAPU32, pixels, palette);
    if (!bytes) return 0;
    const at = _malloc(bytes.length);
    if (!at) return 0;
    HEAPU8.set(bytes, at);
    HEAP32[length >> 2] = bytes.length;
    return at;
});
// clang-format on

namespace platform {

bool write_png(const Framebuffer& fb, const std::string& path, std::string* error, GiveUp give_up) {
    int length = 0;
    uint8_t* bytes = page_encode_png(fb.pixels.data(), argb_palette().data(), &length);
    if (!bytes) {
        if (error) *error = "the browser cannot encode PNG";
        return false;
    }
    const bool written =
        write_whole(path, std::string_view(reinterpret_cast<const char*>(bytes), length), error, give_up);
    std::free(bytes);
    return written;
}

}  // namespace platform
