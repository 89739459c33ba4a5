// The one screen and its PNG output (indexed colour, the 16-entry palette).
#include "platform/framebuffer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace platform {

// Holds the one shared framebuffer, built on first use, and writes a framebuffer to disk as an
// 8-bit palette PNG. write_png owns the file and a PngFailure, which write_indexed gives to libpng
// as its error pointer. png_fail fills it in before jumping out, so the message outlives the jump
// and reaches the caller's string.
Framebuffer& screen() {
    static Framebuffer fb;
    return fb;
}

namespace {

struct PngFailure {
    char message[160];
};

[[noreturn]] void png_fail(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    // libpng requires that an error handler never returns; this lands at the setjmp in
    // write_indexed.
    png_longjmp(png, 1);
}

void png_ignore_warning(png_structp, png_const_charp) {}

// Plain C flow on purpose: libpng reports errors by longjmp, which must not skip destructors.
bool write_indexed(const Framebuffer& fb, FILE* file, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, png_fail, png_ignore_warning);
    if (!png) {
        std::snprintf(failure->message, sizeof failure->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first passed and nonzero after a jump from png_fail, which has already
    // stored its message; only a missing info needs one here.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(failure->message, sizeof failure->message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[kPalette.size()];
    for (size_t i = 0; i < kPalette.size(); ++i) palette[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
    png_set_PLTE(png, info, palette, static_cast<int>(kPalette.size()));
    png_write_info(png, info);
    // At 8 bits a pixel is one index byte, so framebuffer rows go out unconverted.
    for (int y = 0; y < kHeight; ++y) png_write_row(png, &fb.pixels[static_cast<size_t>(y) * kWidth]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const Framebuffer& fb, const std::string& path, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    PngFailure failure{};
    bool ok = write_indexed(fb, file, &failure);
    // A full disk may show only when the last buffer is flushed.
    if (std::fclose(file) != 0 && ok) {
        // Reached only if the writing succeeded, so an earlier libpng message is kept.
        std::snprintf(failure.message, sizeof failure.message, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok && error) *error = failure.message;
    return ok;
}

}  // namespace platform
