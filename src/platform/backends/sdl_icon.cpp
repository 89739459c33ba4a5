// SPDX-License-Identifier: MIT
// The window's icon: the theme's PNG, carried inside the program, decoded for SDL.
#include "platform/backends/sdl_icon.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes the embedded PNG in memory with libpng and hands the pixels to SDL as the window's icon.
// If decoding or surface creation fails, it returns quietly and sets no icon.
extern const unsigned char window_icon_png[];
extern const size_t window_icon_png_size;

namespace platform {

void set_window_icon(SDL_Window* window) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, window_icon_png, window_icon_png_size)) return;
    // Set before the size is computed: RGBA makes PNG_IMAGE_SIZE four bytes per pixel, matching
    // the w * 4 pitch below.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The surface borrows the vector's memory, so pixels must outlive it.
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace platform
