// The old 16-colour graphics calls over our framebuffer: drawing state and exact pixel rules.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/font8x8.h"
#include "platform/framebuffer.h"

namespace {

using i64 = int64_t;
using i128 = __int128;

constexpr int kVga = 9;
constexpr int kVgaHi = 2;

struct State {
    int color = 15;
    int fill_pattern = SOLID_FILL;
    int fill_color = 15;
    int result = grOk;
    std::string no_display;  // why the last initgraph found no display
};
State g;

void drawn() {
    if (platform::on_drawn) platform::on_drawn();
}

void plot(i64 x, i64 y, int c) {
    if (x >= 0 && x < platform::kWidth && y >= 0 && y < platform::kHeight)
        platform::screen().set(static_cast<int>(x), static_cast<int>(y), static_cast<uint8_t>(c & 15));
}

// Row y from x0 to x1, both included, clipped.
void span(i64 x0, i64 x1, i64 y, int c) {
    if (y < 0 || y >= platform::kHeight) return;
    x0 = std::max<i64>(x0, 0);
    x1 = std::min<i64>(x1, platform::kWidth - 1);
    for (i64 x = x0; x <= x1; ++x) plot(x, y, c);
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
        const i64 v = y0 + sy * static_cast<i64>((2 * static_cast<i128>(u - x0) * dy + dx) / (2 * static_cast<i128>(dx)));
        if (steep)
            plot(v, u, c);
        else
            plot(u, v, c);
    }
}

// Smallest a >= 0 with a * a >= n.
i64 ceil_sqrt(i128 n) {
    if (n <= 0) return 0;
    i64 a = static_cast<i64>(std::sqrt(static_cast<long double>(n)));
    while (static_cast<i128>(a) * a < n) ++a;
    while (a > 0 && static_cast<i128>(a - 1) * (a - 1) >= n) --a;
    return a;
}

// One row of a round shape, as column offsets from its centre: the outline covers in ... out
// on either side, the interior is every column nearer the centre than in.
struct Row {
    i64 in, out;
};

// The midpoint circle (x from 0 while x <= y, decision 1 - r) in closed form, so that a huge
// circle costs only its visible rows. In the flat octant column a sits on row b(a), the largest
// y with y(y - 1) < r^2 - a^2; the steep octant is its mirror image.
Row circle_row(i64 r, i64 t) {
    const i128 rr = static_cast<i128>(r) * r;
    auto b = [rr](i64 a) {
        const i128 m = rr - static_cast<i128>(a) * a;
        if (m <= 0) return i64{0};
        i64 y = ceil_sqrt(m);
        while (y > 0 && static_cast<i128>(y) * (y - 1) >= m) --y;
        while (static_cast<i128>(y + 1) * y < m) ++y;
        return y;
    };
    // The last column of the flat octant: the largest a with b(a) >= a.
    i64 last = static_cast<i64>(static_cast<long double>(r) / std::sqrt(2.0L));
    while (last > 0 && b(last) < last) --last;
    while (b(last + 1) >= last + 1) ++last;
    // Row t holds the flat octant's columns a <= last with b(a) == t, and for t <= last the
    // steep octant's column b(t); the two always meet.
    const i128 tt = static_cast<i128>(t) * t;
    Row row{ceil_sqrt(rr - tt - t), std::min(last, ceil_sqrt(rr - tt + t) - 1)};
    if (t <= last) {
        const i64 x = b(t);
        row = row.in <= row.out ? Row{std::min(row.in, x), std::max(row.out, x)} : Row{x, x};
    }
    return row;
}

// Half-width of row t of an ellipse: the largest x in 0 ... xr with (x / xr)^2 + (t' / yr)^2 <= 1,
// measuring t' to the row's inner edge (t - 1/2) so the top and bottom rows come out flat as on
// a circle; -1 beyond the last row.
i64 ellipse_width(i64 xr, i64 yr, i64 t) {
    if (t > yr) return -1;
    if (t == 0) return xr;
    const i128 yy4 = 4 * static_cast<i128>(yr) * yr;
    const i128 limit = static_cast<i128>(xr) * xr * (yy4 - static_cast<i128>(2 * t - 1) * (2 * t - 1));
    const long double share = 1.0L - std::pow(static_cast<long double>(2 * t - 1) / (2.0L * yr), 2);
    i64 x = std::clamp<i64>(static_cast<i64>(xr * std::sqrt(std::max(share, 0.0L))), 0, xr);
    while (x > 0 && static_cast<i128>(x) * x * yy4 > limit) --x;
    while (x < xr && static_cast<i128>(x + 1) * (x + 1) * yy4 <= limit) ++x;
    return x;
}

// Equal radii give the midpoint circle; otherwise the outline is the edge of the ellipse's
// pixel set (its pixels with a neighbour outside it).
Row shape_row(i64 xr, i64 yr, i64 t) {
    if (xr == yr) return circle_row(xr, t);
    const i64 w = ellipse_width(xr, yr, t);
    const i64 below = ellipse_width(xr, yr, t + 1);
    return {below < w ? below + 1 : w, w};
}

constexpr std::optional<int> kNone;

void draw_round(i64 cx, i64 cy, i64 xr, i64 yr, std::optional<int> outline, std::optional<int> fill) {
    const i64 top = std::max<i64>(cy - yr, 0);
    const i64 bottom = std::min<i64>(cy + yr, platform::kHeight - 1);
    for (i64 y = top; y <= bottom; ++y) {
        const Row row = shape_row(xr, yr, std::abs(y - cy));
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
    platform::screen().clear();
    drawn();
}

int graphresult() {
    return std::exchange(g.result, grOk);
}

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
        case grOk:
            return "No error";
        case grNoInitGraph:
            return "Graphics not initialized (call initgraph first)";
        case grNotDetected: {
            static std::string message;
            message = "Graphics hardware not detected";
            if (!g.no_display.empty()) message += " (no display: " + g.no_display + ")";
            return message.c_str();
        }
        default:
            return "Unknown graphics error";
    }
}

void setcolor(int color) { g.color = color; }

int getcolor() { return g.color; }

void setfillstyle(int pattern, int color) {
    g.fill_pattern = pattern;
    g.fill_color = color;
}

void bar(int left, int top, int right, int bottom) {
    const auto [x0, x1] = std::minmax(left, right);
    const auto [y0, y1] = std::minmax(top, bottom);
    const int c = fill_index();
    for (i64 y = std::max(y0, 0); y <= std::min(y1, platform::kHeight - 1); ++y) span(x0, x1, y, c);
    drawn();
}

void rectangle(int left, int top, int right, int bottom) {
    draw_line(left, top, right, top, g.color);
    draw_line(right, top, right, bottom, g.color);
    draw_line(right, bottom, left, bottom, g.color);
    draw_line(left, bottom, left, top, g.color);
    drawn();
}

void line(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2, g.color);
    drawn();
}

void circle(int x, int y, int radius) {
    if (radius >= 0) draw_round(x, y, radius, radius, g.color, kNone);
    drawn();
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (xradius >= 0 && yradius >= 0) {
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
    plot(x, y, color);
    drawn();
}

void outtextxy(int x, int y, const char* text) {
    if (text) {
        for (i64 i = 0, cx = x; text[i] != '\0'; ++i, cx += 8) {
            const platform::Glyph* glyph = platform::glyph(static_cast<unsigned char>(text[i]));
            if (!glyph || cx >= platform::kWidth) continue;
            for (int r = 0; r < 8; ++r)
                for (int col = 0; col < 8; ++col)
                    if ((*glyph)[r] & (0x80 >> col)) plot(cx + col, i64{y} + r, g.color);
        }
    }
    drawn();
}

namespace platform {

void reset_graphics() { g = State{}; }

}  // namespace platform
