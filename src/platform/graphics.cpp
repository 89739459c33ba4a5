// SPDX-License-Identifier: MIT
// The old 16-colour graphics calls over our framebuffer: drawing state and exact pixel rules.
#include "platform/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/display.h"
#include "platform/base/framebuffer.h"
#include "platform/font8x8.h"
#include "platform/testing.h"

namespace {

using i64 = int64_t;

constexpr int kVga = 9;
constexpr int kVgaHi = 2;

struct State {
    int color = 15;
    int fill_pattern = SOLID_FILL;
    int fill_color = 15;
    int result = grOk;
    bool started = false;    // initgraph found a display
    std::string no_display;  // why the last initgraph found no display
};
State g;

// The old library's coordinates and radii were 16-bit; wider arguments are held to its range.
constexpr int kRange = 32767;
int held(int v) { return std::clamp(v, -kRange, kRange); }

void drawn() {
    platform::display_drawn();
    if (platform::on_drawn) platform::on_drawn();
}

void plot(i64 x, i64 y, int c) {
    if (x >= 0 && x < platform::kWidth && y >= 0 && y < platform::kHeight)
        platform::screen().set(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(c & 15));
}

// Row y from x0 to x1, both included, clipped; filled as one run of the row, since bars and
// discs are most of what a colouring paints.
void span(i64 x0, i64 x1, i64 y, int c) {
    if (y < 0 || y >= platform::kHeight) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, platform::kWidth - 1);
    if (x0 > x1) return;
    platform::Framebuffer& fb = platform::screen();
    std::fill(fb.pixels.begin() + y * platform::kWidth + x0, fb.pixels.begin() + y * platform::kWidth + x1 + 1,
              static_cast<uint8_t>(c & 15));
    fb.dirty = true;
}

// Steps along the major axis from the end with the smaller coordinate there, so both orders
// give the same pixels; the minor offset is rounded half up. Only the visible steps are taken.
void draw_line(i64 x0, i64 y0, i64 x1, i64 y1, int c) {
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const i64 dx = x1 - x0;
    if (dx == 0) {
        plot(x0, y0, c);
        return;
    }
    const i64 dy = std::abs(y1 - y0);
    const i64 sy = y1 < y0 ? -1 : 1;
    const i64 limit = steep ? platform::kHeight : platform::kWidth;
    const i64 from = std::max<i64>(x0, 0);
    const i64 to = std::min<i64>(x1, limit - 1);
    for (i64 u = from; u <= to; ++u) {
        const i64 v = y0 + sy * ((2 * (u - x0) * dy + dx) / (2 * dx));
        if (steep) plot(v, u, c);
        else plot(u, v, c);
    }
}

// One row of a round shape, as column offsets from its centre: the outline covers in ... out
// on either side, the interior is every column nearer the centre than in.
struct Row {
    i64 in, out;
};

// Rows 0 ... r of the midpoint circle: x from 0 while x <= y, decision 1 - r, each step's
// point and its mirror across the diagonal gathered into their rows.
std::vector<Row> circle_rows(i64 r) {
    std::vector<Row> rows(static_cast<size_t>(r) + 1, Row{r + 1, -1});
    auto mark = [&rows](i64 row, i64 column) {
        Row& at = rows[static_cast<size_t>(row)];
        at.in = std::min(at.in, column);
        at.out = std::max(at.out, column);
    };
    for (i64 x = 0, y = r, d = 1 - r; x <= y; ++x) {
        mark(y, x);
        mark(x, y);
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
    }
    return rows;
}

// Rows 0 ... yr of an ellipse. Row t is xr wide at most, and w(t) wide: the largest x with
// (x / xr)^2 + (t' / yr)^2 <= 1, t' measured to the row's inner edge (t - 1/2) so the top and
// bottom rows come out flat as on a circle. The outline is the edge of that pixel set: the
// columns with no neighbour in the row below.
std::vector<Row> ellipse_rows(i64 xr, i64 yr) {
    std::vector<i64> width(static_cast<size_t>(yr) + 2);
    width[0] = xr;
    width[static_cast<size_t>(yr) + 1] = -1;
    const i64 yy4 = 4 * yr * yr;
    for (i64 t = 1, x = xr; t <= yr; ++t) {
        const i64 limit = xr * xr * (yy4 - (2 * t - 1) * (2 * t - 1));
        while (x > 0 && x * x * yy4 > limit) --x;
        width[static_cast<size_t>(t)] = x;
    }
    std::vector<Row> rows(static_cast<size_t>(yr) + 1);
    for (size_t t = 0; t < rows.size(); ++t) {
        const i64 w = width[t], below = width[t + 1];
        rows[t] = {below < w ? below + 1 : w, w};
    }
    return rows;
}

constexpr std::optional<int> kNone;

// Radii 0 ... 32767; equal radii give the midpoint circle.
void draw_round(i64 cx, i64 cy, i64 xr, i64 yr, std::optional<int> outline, std::optional<int> fill) {
    const std::vector<Row> rows = xr == yr ? circle_rows(xr) : ellipse_rows(xr, yr);
    const i64 top = std::max<i64>(cy - yr, 0);
    const i64 bottom = std::min<i64>(cy + yr, platform::kHeight - 1);
    for (i64 y = top; y <= bottom; ++y) {
        const Row row = rows[static_cast<size_t>(std::abs(y - cy))];
        if (fill && row.in > 0) span(cx - row.in + 1, cx + row.in - 1, y, *fill);
        if (outline) {
            span(cx - row.out, cx - row.in, y, *outline);
            span(cx + row.in, cx + row.out, y, *outline);
        }
    }
}

int fill_index() { return g.fill_pattern == EMPTY_FILL ? 0 : g.fill_color; }

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char*) {
    std::string reason;
    if (!platform::open_display(&reason)) {
        g.result = grNotDetected;
        g.no_display = reason;
        return;
    }
    // Whatever driver is asked for, the one there is: VGA, 640 x 480, 16 colours.
    if (graphdriver) *graphdriver = kVga;
    if (graphmode) *graphmode = kVgaHi;
    g = State{};
    g.started = true;
    platform::screen().clear();
    drawn();
}

int graphresult() { return std::exchange(g.result, grOk); }

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
        case grOk: return "No error";
        case grNoInitGraph: return "Graphics not initialized (call initgraph first)";
        case grNotDetected: {
            static std::string message;
            message = "Graphics hardware not detected";
            // The old words first, then what a user without a display can do.
            if (!g.no_display.empty())
                message += " (no display: " + g.no_display + "): give --headless, or run on a display";
            return message.c_str();
        }
        default: return "Unknown graphics error";
    }
}

void setcolor(int color) { g.color = color; }

int getcolor() { return g.color; }

void setfillstyle(int pattern, int color) {
    g.fill_pattern = pattern;
    g.fill_color = color;
}

void bar(int left, int top, int right, int bottom) {
    left = held(left), top = held(top), right = held(right), bottom = held(bottom);
    const auto [x0, x1] = std::minmax(left, right);
    const auto [y0, y1] = std::minmax(top, bottom);
    const int c = fill_index();
    for (i64 y = std::max(y0, 0); y <= std::min(y1, platform::kHeight - 1); ++y) span(x0, x1, y, c);
    drawn();
}

void rectangle(int left, int top, int right, int bottom) {
    left = held(left), top = held(top), right = held(right), bottom = held(bottom);
    draw_line(left, top, right, top, g.color);
    draw_line(right, top, right, bottom, g.color);
    draw_line(right, bottom, left, bottom, g.color);
    draw_line(left, bottom, left, top, g.color);
    drawn();
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(held(x1), held(y1), held(x2), held(y2), g.color);
    drawn();
}

void circle(int x, int y, int radius) {
    if (radius >= 0) draw_round(held(x), held(y), held(radius), held(radius), g.color, kNone);
    drawn();
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (xradius >= 0 && yradius >= 0) {
        x = held(x), y = held(y), xradius = held(xradius), yradius = held(yradius);
        const int c = fill_index();
        draw_round(x, y, xradius, yradius, kNone, c);
        if (c < 0 || c > 15) {
            const i64 core_x = (i64{xradius} * 3 + 2) / 5;
            const i64 core_y = (i64{yradius} * 3 + 2) / 5;
            draw_round(x, y, core_x, core_y, 15, 15);
        }
        draw_round(x, y, xradius, yradius, g.color, kNone);
    }
    drawn();
}

void putpixel(int x, int y, int color) {
    plot(held(x), held(y), color);
    drawn();
}

void outtextxy(int x, int y, const char* text) {
    if (text) {
        for (i64 i = 0, cx = held(x); text[i] != '\0'; ++i, cx += 8) {
            const platform::Glyph* glyph = platform::glyph(static_cast<unsigned char>(text[i]));
            if (!glyph || cx >= platform::kWidth) continue;
            for (int r = 0; r < 8; ++r)
                for (int col = 0; col < 8; ++col)
                    if ((*glyph)[r] & (0x80 >> col)) plot(cx + col, i64{held(y)} + r, g.color);
        }
    }
    drawn();
}

namespace platform {

void reset_graphics() { g = State{}; }

bool graphics_started() { return g.started; }

}  // namespace platform
