// SPDX-License-Identifier: MIT
// The screen as an indexed PNG: read back with libpng, and the failures it reports.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/framebuffer.h"
#include "platform/harness/png_writer.h"

namespace {

// The -1 is no PNG colour type, so a field never filled in cannot pass for a palette image.
struct Decoded {
    int width = 0, height = 0, colour_type = -1;
    std::vector<png_color> palette;
    std::vector<uint8_t> indices;
};

// Reads an indexed PNG as palette indices, one byte per pixel; false when libpng rejects it.
bool read_indexed(const std::string& path, Decoded* out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a fatal error by jumping back here, so this must
    // come before the first read. By then the output may be partly filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out->width = static_cast<int>(png_get_image_width(png, info));
    out->height = static_cast<int>(png_get_image_height(png, info));
    out->colour_type = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    // The entries are copied because libpng's pointer leads into the info struct, which is
    // destroyed below.
    if (png_get_PLTE(png, info, &colours, &count)) out->palette.assign(colours, colours + count);
    // Spreads pixels of 1, 2 or 4 bits to a byte each; at 4 bits, a row of 640 pixels would
    // otherwise fill just 320 bytes. It must come before the update call to take effect.
    png_set_packing(png);
    png_read_update_info(png, info);
    out->indices.resize(static_cast<size_t>(out->width) * out->height);
    for (int y = 0; y < out->height; ++y)
        png_read_row(png, &out->indices[static_cast<size_t>(y) * out->width], nullptr);
    // Reads on to the end of the file, so damage after the last row is also rejected.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

std::string temp_path(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("rediruv-") + name)).string();
}

TEST(Png, RoundTripKeepsThePaletteAndEveryIndex) {
    platform::Framebuffer fb;
    // Because 7 is odd, 16 neighbouring steps of it reach all 16 indices: row 0 starts 0, 7, 14,
    // 5. The x / 13 term breaks the 16-pixel repeat (x = 13 gives 92 % 16 = 12, not 11), so
    // shifted pixels show up.
    for (int y = 0; y < platform::kHeight; ++y)
        for (int x = 0; x < platform::kWidth; ++x) fb.set(x, y, static_cast<uint8_t>((x * 7 + y * 3 + x / 13) % 16));
    const std::string path = temp_path("roundtrip.png");
    std::string error = "untouched";
    ASSERT_TRUE(platform::write_png(fb, path, &error)) << error;

    Decoded png;
    ASSERT_TRUE(read_indexed(path, &png));
    std::filesystem::remove(path);
    EXPECT_EQ(png.width, platform::kWidth);
    EXPECT_EQ(png.height, platform::kHeight);
    EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
    // A fatal check, as the loop indexes both palettes by this size.
    ASSERT_EQ(png.palette.size(), platform::kPalette.size());
    for (size_t i = 0; i < png.palette.size(); ++i) {
        EXPECT_EQ(png.palette[i].red, platform::kPalette[i].r) << i;
        EXPECT_EQ(png.palette[i].green, platform::kPalette[i].g) << i;
        EXPECT_EQ(png.palette[i].blue, platform::kPalette[i].b) << i;
    }
    EXPECT_TRUE(std::equal(png.indices.begin(), png.indices.end(), fb.pixels.begin()));
}

TEST(Png, UnwritablePathsReportWhy) {
    platform::Framebuffer fb;
    const std::string missing_dir = temp_path("no-such-dir") + "/shot.png";
    const std::string directory = std::filesystem::temp_directory_path().string();
    for (const std::string& path : {missing_dir, directory}) {
        std::string error;
        EXPECT_FALSE(platform::write_png(fb, path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        // The reason must fit in a one-line message.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // This Linux device opens normally but fails writes for lack of space, which tests a failure
    // after opening; the two paths above cannot be opened as files at all.
    if (std::filesystem::exists("/dev/full")) {
        std::string error;
        EXPECT_FALSE(platform::write_png(fb, "/dev/full", &error)) << "a full device";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
