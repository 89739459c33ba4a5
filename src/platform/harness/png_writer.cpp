// SPDX-License-Identifier: MIT
// The screen as PNG: an indexed-colour picture with the 16-entry palette, written whole.
#include "platform/harness/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace platform {

namespace {

struct PngFailure {
    char message[160];
};

[[noreturn]] void png_fail(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void png_ignore_warning(png_structp, png_const_charp) {}

void png_append(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void png_no_flush(png_structp) {}

// Plain C flow on purpose: libpng reports errors by longjmp, which must not skip destructors;
// the one destructor in reach is the output string's, which the caller owns.
bool encode_indexed(const Framebuffer& fb, std::string* out, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, png_fail, png_ignore_warning);
    if (!png) {
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(failure->message, sizeof failure->message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, png_append, png_no_flush);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[kPalette.size()];
    for (size_t i = 0; i < kPalette.size(); ++i) palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    png_set_PLTE(png, info, palette, static_cast<int>(kPalette.size()));
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, &fb.pixels[static_cast<size_t>(y) * kWidth]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const Framebuffer& fb, const std::string& path, std::string* error, GiveUp give_up) {
    // Encoded whole first: a file is only written once the picture is complete.
    std::string bytes;
    PngFailure failure{};
    if (!encode_indexed(fb, &bytes, &failure)) {
        if (error) *error = failure.message;
        return false;
    }
    return write_whole(path, bytes, error, give_up);
}

}  // namespace platform
