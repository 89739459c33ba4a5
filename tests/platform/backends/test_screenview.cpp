// SPDX-License-Identifier: MIT
// What every back end shares: where the screen sits in an output and how a pointer maps back
// to it, the part that changed since the last frame, the palette as the windows show it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backends/screenview.h"

namespace {

struct Mapping {
    int wx, wy, win_w, win_h, out_w, out_h;
    int x, y;
};

TEST(WindowPlan, FitsTheUsableAreaAndCentresInIt) {
    const struct {
        int asked, ux, uy, uw, uh;
        int x, y, scale;
    } cases[] = {
        {0, 0, 0, 1920, 1080, 320, 60, 2},   // the largest up to 3 that fits
        {3, 0, 0, 1920, 1080, 320, 60, 2},   // asked for more than fits
        {0, 0, 0, 3840, 2160, 960, 360, 3},  // never more than 3 unless asked
        {4, 0, 0, 3840, 2160, 640, 120, 4},    {8, 0, 0, 3840, 2160, 640, 120, 4},
        {1, 0, 0, 1920, 1080, 640, 300, 1},    {2, 0, 40, 800, 560, 80, 80, 1},  // a panel along the top
        {2, 1920, 0, 1280, 1024, 1920, 32, 2},                                   // a second monitor to the right
        {0, 0, 0, 600, 400, 0, 0, 1},                                            // a desktop smaller than the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " in " << c.ux << "," << c.uy << " " << c.uw << "x" << c.uh);
        const platform::WindowPlan p = platform::plan_window(c.asked, c.ux, c.uy, c.uw, c.uh);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(WindowMapping, ScalesLetterboxesAndClamps) {
    const Mapping cases[] = {
        {0, 0, 1280, 960, 1280, 960, 0, 0},
        {1279, 959, 1280, 960, 1280, 960, 639, 479},
        {641, 243, 1280, 960, 1280, 960, 320, 121},
        {-5, 2000, 1280, 960, 1280, 960, 0, 479},        // outside, while a button is held
        {59, 0, 1400, 1000, 1400, 1000, 0, 0},           // left border of a 2x letterbox
        {62, 22, 1400, 1000, 1400, 1000, 1, 1},          // borders 60 and 20
        {1341, 981, 1400, 1000, 1400, 1000, 639, 479},   // right and bottom borders
        {1919, 1030, 1920, 1080, 1920, 1080, 639, 479},  // 2x, not 2.25x
        {300, 200, 640, 480, 1280, 960, 300, 200},       // high DPI: output twice the window
        {3, 3, 1280, 960, 2560, 1920, 1, 1},
        {10, 10, 320, 240, 320, 240, 170, 130},  // smaller than the screen: centred at 1x
    };
    for (const Mapping& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wx << "," << c.wy << " in " << c.win_w << "x" << c.win_h);
        platform::Point p = platform::window_to_screen(c.wx, c.wy, c.win_w, c.win_h, c.out_w, c.out_h);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(ScreenPlacement, LargestWholeScaleCentred) {
    const struct {
        int out_w, out_h, x, y, scale;
    } cases[] = {
        {640, 480, 0, 0, 1},       {1280, 960, 0, 0, 2},  {1400, 1000, 60, 20, 2},
        {1919, 1440, 319, 240, 2}, {1920, 1440, 0, 0, 3}, {320, 240, -160, -120, 1},  // never below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h);
        const platform::Placement p = platform::place_screen(c.out_w, c.out_h);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(ChangedArea, BoundsTheChangedPixelsInWholeWords) {
    struct Change {
        int x, y;
    };
    const struct {
        std::vector<Change> changes;
        platform::Area area;
    } cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{0, 0}}, {0, 0, 8, 1}},
        {{{639, 479}}, {632, 479, 640, 480}},
        {{{9, 3}, {30, 7}}, {8, 3, 32, 8}},
        {{{100, 200}, {7, 201}, {639, 199}}, {0, 199, 640, 202}},
        {{{15, 0}, {16, 479}}, {8, 0, 24, 480}},
    };
    for (const auto& c : cases) {
        auto was = std::make_unique<platform::Pixels>();
        auto now = std::make_unique<platform::Pixels>();
        was->fill(7);
        *now = *was;
        for (Change ch : c.changes) (*now)[static_cast<size_t>(ch.y) * platform::kWidth + ch.x] = 12;
        const platform::Area a = platform::changed_area(*now, *was);
        SCOPED_TRACE(testing::Message() << c.changes.size() << " changes");
        EXPECT_EQ(a.empty(), c.changes.empty());
        if (c.changes.empty()) continue;
        EXPECT_EQ(a.x0, c.area.x0);
        EXPECT_EQ(a.y0, c.area.y0);
        EXPECT_EQ(a.x1, c.area.x1);
        EXPECT_EQ(a.y1, c.area.y1);
    }
}

TEST(Palette, WordsAreTheOpaquePaletteColours) {
    const auto& words = platform::argb_palette();
    for (size_t i = 0; i < words.size(); ++i) {
        const platform::Rgb c = platform::kPalette[i];
        EXPECT_EQ(words[i], 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b) << i;
    }
    EXPECT_EQ(words[0], 0xFF000000u);
    EXPECT_EQ(words[15], 0xFFFFFFFFu);
    EXPECT_EQ(words[6], 0xFFAA5500u) << "brown, not dark yellow";
}

}  // namespace
