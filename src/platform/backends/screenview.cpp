// SPDX-License-Identifier: MIT
// Placement, pointer mapping, changed areas and the palette, the same for every back end.
#include "platform/backends/screenview.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

Placement place_screen(int out_w, int out_h) {
    int scale = std::max(1, std::min(out_w / kWidth, out_h / kHeight));
    return {(out_w - kWidth * scale) / 2, (out_h - kHeight * scale) / 2, scale};
}

WindowPlan plan_window(int asked, int ux, int uy, int uw, int uh) {
    const int fits = std::max(1, std::min(uw / kWidth, uh / kHeight));
    const int scale = std::min(asked > 0 ? asked : 3, fits);
    // Centred in the usable area; where even the smallest window is larger, from its corner.
    return {ux + std::max(0, (uw - kWidth * scale) / 2), uy + std::max(0, (uh - kHeight * scale) / 2), scale};
}

Point window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h) {
    // Events come in window units; on a high-DPI screen the output has more pixels.
    int64_t ox = win_w > 0 ? int64_t{wx} * out_w / win_w : wx;
    int64_t oy = win_h > 0 ? int64_t{wy} * out_h / win_h : wy;
    Placement p = place_screen(out_w, out_h);
    auto cell = [&](int64_t at, int64_t origin, int limit) {
        int64_t d = at - origin;
        int64_t v = d >= 0 ? d / p.scale : -1;  // left of the screen: clamped below
        return static_cast<int>(std::clamp<int64_t>(v, 0, limit - 1));
    };
    return {cell(ox, p.x, kWidth), cell(oy, p.y, kHeight)};
}

Area changed_area(const Pixels& now, const Pixels& was) {
    auto row = [](const Pixels& a, int y) { return &a[static_cast<size_t>(y) * kWidth]; };
    auto same = [&](int y) { return std::memcmp(row(now, y), row(was, y), kWidth) == 0; };
    int y0 = 0, y1 = kHeight;
    while (y0 < y1 && same(y0)) ++y0;
    while (y1 > y0 && same(y1 - 1)) --y1;
    // Columns eight at a time: the area is widened to whole words, which costs nothing to show.
    constexpr int kWords = kWidth / 8;
    int w0 = kWords, w1 = 0;
    for (int y = y0; y < y1; ++y) {
        uint64_t a[kWords], b[kWords];
        std::memcpy(a, row(now, y), kWidth);
        std::memcpy(b, row(was, y), kWidth);
        int l = 0, r = kWords;
        while (l < w0 && a[l] == b[l]) ++l;
        while (r > w1 && r > l && a[r - 1] == b[r - 1]) --r;
        w0 = std::min(w0, l);
        w1 = std::max(w1, r);
    }
    return w0 < w1 ? Area{8 * w0, y0, 8 * w1, y1} : Area{0, 0, 0, 0};
}

const std::array<uint32_t, 16>& argb_palette() {
    static const std::array<uint32_t, 16> words = [] {
        std::array<uint32_t, 16> w{};
        for (size_t i = 0; i < w.size(); ++i)
            w[i] = 0xFF000000u | (uint32_t{kPalette[i].r} << 16) | (uint32_t{kPalette[i].g} << 8) | kPalette[i].b;
        return w;
    }();
    return words;
}

}  // namespace platform
