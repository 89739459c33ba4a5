// SPDX-License-Identifier: MIT
// The graphics calls' pixel rules: lines, bars, circles, filled ellipses, text, clipping, colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/display.h"
#include "platform/base/framebuffer.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {

using platform::kHeight;
using platform::kWidth;
using Pixels = platform::Framebuffer;

// Each test starts and ends with the default colours and fill, a black screen and no draw hook.
// All three are global, so without this a colour, picture or hook left by one test would change
// what the next one sees.
class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_graphics();
        platform::screen().clear();
        platform::on_drawn = nullptr;
    }
    void TearDown() override { SetUp(); }
};

int at(int x, int y) { return platform::screen().at(x, y); }

// Every pixel that is not 0.
std::set<std::pair<int, int>> lit() {
    // A pixel painted in colour 0 cannot be told from one never touched, so tests that rely on
    // this set draw in other colours. The set runs by x, then by y.
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (at(x, y) != 0) points.insert({x, y});
    return points;
}

// What fn draws, on a black screen, as a whole picture.
Pixels drawn(const std::function<void()>& fn) {
    // Only the screen is cleared, before and after: the colours and fill style set by the caller
    // stay in force for fn. Whatever the screen showed before is lost, so a caller that still
    // needs it must copy it first.
    platform::screen().clear();
    fn();
    Pixels picture = platform::screen();
    platform::screen().clear();
    return picture;
}

TEST_F(Graphics, LinesDrawBothEndsOnePixelPerStepWhicheverEndComesFirst) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Flat, upright, exact diagonals, shallow and steep, some given right to left or bottom to
    // top. The line from 5,5 to 5,5 has no steps and must still give one pixel.
    const Case cases[] = {
        {10, 5, 20, 5},     {7, 3, 7, 30}, {0, 0, 9, 9},         {30, 10, 5, 20},  {100, 100, 103, 180},
        {200, 50, 150, 51}, {5, 5, 5, 5},  {300, 300, 301, 100}, {639, 0, 0, 479}, {50, 60, 90, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        setcolor(15);
        const Pixels forward = drawn([&] { line(c.x1, c.y1, c.x2, c.y2); });
        const Pixels backward = drawn([&] { line(c.x2, c.y2, c.x1, c.y1); });
        EXPECT_TRUE(forward.pixels == backward.pixels) << "the order of the ends changed the pixels";

        // drawn() left the screen black, and at() and lit() read the screen, so the picture goes
        // back there first.
        platform::screen() = forward;
        EXPECT_EQ(at(c.x1, c.y1), 15);
        EXPECT_EQ(at(c.x2, c.y2), 15);
        // One pixel per step along the longer axis, each next to the one before.
        const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
        const auto points = lit();
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        // A line has one pixel more than it has steps: 100,100 to 103,180 is 80 steps down, so 81
        // pixels. The count must hold before the neighbours are compared below.
        ASSERT_EQ(points.size(), static_cast<size_t>(steps + 1));
        std::vector<std::pair<int, int>> along(points.begin(), points.end());
        // Swapping the coordinates of a steep line puts its longer axis first, so one check serves
        // both kinds. The set was ordered by x, so the swapped pairs have to be sorted again.
        if (steep)
            for (auto& [x, y] : along) std::swap(x, y);
        std::sort(along.begin(), along.end());
        for (size_t i = 1; i < along.size(); ++i) {
            // Exactly one further along the longer axis each time means no gap and no two pixels
            // on the same step, while the other axis may move by at most one.
            EXPECT_EQ(along[i].first, along[i - 1].first + 1);
            EXPECT_LE(std::abs(along[i].second - along[i - 1].second), 1);
        }
    }
}

TEST_F(Graphics, LongLinesAreClippedToTheVisiblePixels) {
    line(INT_MIN, 7, INT_MAX, 7);
    line(3, INT_MIN, 3, INT_MAX);
    // The difference between these ends does not fit in an int, yet the line must still pass
    // through every i,i. It leaves at the bottom, as the screen is less high than wide, so kHeight
    // pixels are expected.
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    line(-50, -50, -10, -10);  // wholly off the screen
    line(700, 10, 900, 400);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < kWidth; ++x) expected.insert({x, 7});
    for (int y = 0; y < kHeight; ++y) expected.insert({3, y});
    for (int i = 0; i < kHeight; ++i) expected.insert({i, i});
    EXPECT_EQ(lit(), expected);

    platform::screen().clear();
    // The line falls 395 rows over 60000 columns, about one row in 152 columns, and crosses the
    // left edge near row 202. Clipping must keep that slope instead of drawing afresh from the
    // edge to the far end.
    line(-30000, 5, 30000, 400);
    const auto points = lit();
    ASSERT_EQ(points.size(), static_cast<size_t>(kWidth)) << "one pixel per visible column";
    // With as many points as columns, a column holding two would leave another with none. That one
    // keeps -1 and fails the lower bound below.
    std::vector<int> row_of(kWidth, -1);
    for (const auto& [x, y] : points) row_of[x] = y;
    for (int x = 0; x < kWidth; ++x) {
        // From left to right the row may stay or go down by one, never up. Column 0 has no
        // neighbour on its left, so it is held to the rows of the line's ends, 5 and 400.
        ASSERT_GE(row_of[x], x == 0 ? 5 : row_of[x - 1]) << x;
        ASSERT_LE(row_of[x], x == 0 ? 400 : row_of[x - 1] + 1) << x;
    }
}

TEST_F(Graphics, RectangleIsFourSidesAndBarFillsBothCornersInclusive) {
    setcolor(9);
    rectangle(10, 10, 20, 15);
    // The top and bottom sides have 11 pixels each (columns 10 to 20), and the left and right add
    // 4 each (rows 11 to 14), since the corners are already counted: 30 in all.
    EXPECT_EQ(lit().size(), 2u * 11 + 2u * 4);
    EXPECT_EQ(at(10, 10), 9);
    EXPECT_EQ(at(20, 15), 9);
    EXPECT_EQ(at(15, 12), 0);

    struct Case {
        int left, top, right, bottom;
        int x0, y0, x1, y1;  // the pixels expected filled
    };
    // The first four cases are one bar with its corners given in each order. Then come a single
    // pixel, a bar cut at the top left corner, and one whose width overflows an int.
    const Case cases[] = {
        {40, 30, 50, 35, 40, 30, 50, 35},
        {50, 35, 40, 30, 40, 30, 50, 35},
        {50, 30, 40, 35, 40, 30, 50, 35},
        {40, 35, 50, 30, 40, 30, 50, 35},
        {7, 7, 7, 7, 7, 7, 7, 7},
        {-5, -5, 3, 2, 0, 0, 3, 2},
        {INT_MIN, 470, INT_MAX, INT_MAX, 0, 470, kWidth - 1, kHeight - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bar " << c.left << "," << c.top << " - " << c.right << "," << c.bottom);
        platform::screen().clear();
        setfillstyle(SOLID_FILL, 7);
        bar(c.left, c.top, c.right, c.bottom);
        std::set<std::pair<int, int>> expected;
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) expected.insert({x, y});
        EXPECT_EQ(lit(), expected);
        EXPECT_EQ(at(c.x0, c.y0), 7);
    }
}

TEST_F(Graphics, BarFillColourRules) {
    // The white bar lies under the other two so that the empty fill shows: colour 0 at 5,5 must
    // have been painted over 15. The colour 4 given with EMPTY_FILL plays no part.
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, 30, 30);
    setfillstyle(EMPTY_FILL, 4);
    bar(0, 0, 9, 9);
    setfillstyle(SOLID_FILL, 20);
    bar(20, 20, 30, 30);
    EXPECT_EQ(at(5, 5), 0) << "an empty fill paints the background colour";
    EXPECT_EQ(at(25, 25), 4) << "colour 20 fills as 20 & 15";
    EXPECT_EQ(at(15, 15), 15);
}

// The midpoint circle of radius 17, the one the program draws: for each row t above or below
// the centre, the outline's columns in ... out on either side of it.
constexpr std::pair<int, int> kRadius17[18] = {
    {17, 17}, {17, 17}, {17, 17}, {17, 17}, {17, 17}, {16, 16}, {16, 16}, {15, 15}, {15, 15},
    {14, 14}, {14, 14}, {13, 13}, {12, 12}, {11, 11}, {9, 10},  {7, 8},   {5, 6},   {0, 4},
};

TEST_F(Graphics, CircleOfRadius17HasItsRowsAndIsCutAtTheEdges) {
    // Whole, cut by each edge, just touching an edge with one column or row, just off it.
    const std::pair<int, int> centres[] = {{100, 100}, {5, 240},   {320, 3},   {0, 0},     {639, 479},
                                           {-17, 240}, {656, 240}, {320, 496}, {-18, 240}, {320, 497}};
    setcolor(15);
    for (const auto& [cx, cy] : centres) {
        SCOPED_TRACE(testing::Message() << "centre " << cx << "," << cy);
        std::set<std::pair<int, int>> expected;
        // Each table row is mirrored left and right, above and below. Where t or the column is 0
        // the mirrored points coincide, and the set keeps one. At centre -17, 240 only column 17
        // of rows 0 to 4 is left, nine pixels at x = 0; at -18 nothing is.
        for (int t = 0; t <= 17; ++t)
            for (int column = kRadius17[t].first; column <= kRadius17[t].second; ++column)
                for (int sx : {-1, 1})
                    for (int sy : {-1, 1})
                        if (Pixels::inside(cx + sx * column, cy + sy * t))
                            expected.insert({cx + sx * column, cy + sy * t});
        platform::screen().clear();
        circle(cx, cy, 17);
        ASSERT_EQ(lit(), expected);
    }
}

// Splits a picture into outline (colour 1), fill (colour 4) and the rest, and checks the fill is
// exactly what the outline encloses: the fill is never reached from outside, and every pixel
// that cannot be reached is fill.
void expect_fill_is_enclosed(const Pixels& picture) {
    // Flood from the top left corner, which must therefore lie outside the shape. Only colour 1
    // stops it, so fill that leaked out is reached and then fails as not being 0.
    std::vector<bool> outside(picture.pixels.size(), false);
    std::vector<std::pair<int, int>> pending{{0, 0}};
    outside[0] = true;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // Four neighbours, not eight: the outline may go on diagonally from one pixel to the next,
        // and a flood that also moved diagonally would slip through it.
        for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            if (!Pixels::inside(nx, ny) || picture.at(nx, ny) == 1) continue;
            const size_t i = static_cast<size_t>(ny) * kWidth + nx;
            if (outside[i]) continue;
            // Marked when queued, not when taken out, so no pixel is queued twice.
            outside[i] = true;
            pending.push_back({nx, ny});
        }
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (picture.at(x, y) == 1) continue;
            const bool out = outside[static_cast<size_t>(y) * kWidth + x];
            // A failed ASSERT returns from this helper only; the test that called it goes on with
            // its next checks.
            ASSERT_EQ(picture.at(x, y), out ? 0 : 4) << (out ? "fill outside" : "hole") << " at " << x << "," << y;
        }
}

TEST_F(Graphics, FillEllipseOutlinesLikeCircleAndFillsExactlyTheInside) {
    struct Case {
        int x, y, xr, yr;
    };
    const Case cases[] = {{100, 100, 17, 17}, {300, 200, 1, 1},  {300, 200, 2, 2},  {320, 240, 150, 150},
                          {300, 200, 30, 10}, {300, 200, 5, 40}, {300, 200, 60, 0}, {300, 200, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fillellipse " << c.x << "," << c.y << " " << c.xr << "x" << c.yr);
        // expect_fill_is_enclosed() counts on these two colours, 1 for the outline and 4 for the
        // fill.
        setcolor(1);
        setfillstyle(SOLID_FILL, 4);
        const Pixels filled = drawn([&] { fillellipse(c.x, c.y, c.xr, c.yr); });
        expect_fill_is_enclosed(filled);
        // The extremes of both axes are on the outline.
        EXPECT_EQ(filled.at(c.x - c.xr, c.y), 1);
        EXPECT_EQ(filled.at(c.x + c.xr, c.y), 1);
        EXPECT_EQ(filled.at(c.x, c.y - c.yr), 1);
        EXPECT_EQ(filled.at(c.x, c.y + c.yr), 1);
        // circle() takes a single radius, so only the cases with equal radii can be compared with
        // it.
        if (c.xr != c.yr) continue;
        const Pixels outline = drawn([&] { circle(c.x, c.y, c.xr); });
        for (size_t i = 0; i < outline.pixels.size(); ++i)
            ASSERT_EQ(filled.pixels[i] == 1, outline.pixels[i] == 1) << "outline differs from circle at " << i;
    }
}

TEST_F(Graphics, FillColoursAbove15PaintARingAroundAWhiteCore) {
    setcolor(8);
    // 17 is 16 + 1: the ring takes the low four bits, colour 1, around a white core. The outline
    // is 8, so that outline, ring and core can all be told apart.
    setfillstyle(SOLID_FILL, 17);
    fillellipse(100, 100, 17, 17);
    EXPECT_EQ(at(100, 100), 15);
    EXPECT_EQ(at(110, 100), 15) << "the core has radius 10";
    EXPECT_EQ(at(100, 90), 15);
    EXPECT_EQ(at(111, 100), 1);
    EXPECT_EQ(at(100, 116), 1);
    EXPECT_EQ(at(117, 100), 8) << "the outline in the drawing colour";
    // A copy, because the calls of drawn() below clear the screen.
    const Pixels ringed = platform::screen();

    // Apart from the white core it is the disc of the low four bits.
    setfillstyle(SOLID_FILL, 1);
    const Pixels plain = drawn([] { fillellipse(100, 100, 17, 17); });
    setcolor(15);
    setfillstyle(SOLID_FILL, 15);
    // Outline and fill are both white here, so the whole disc of radius 10, its border included,
    // marks the core.
    const Pixels core = drawn([] { fillellipse(100, 100, 10, 10); });
    for (size_t i = 0; i < ringed.pixels.size(); ++i)
        ASSERT_EQ(ringed.pixels[i], core.pixels[i] == 15 ? 15 : plain.pixels[i]) << i;

    setcolor(0);
    // The low four bits of 30 are 14, of 16 are 0 and of -1 are 15. The screen is not cleared in
    // between, so the ring of 16 must really paint 0 over the 14 left by the round before.
    for (const auto& [colour, ring] : {std::pair{30, 14}, {16, 0}, {-1, 15}}) {
        setfillstyle(SOLID_FILL, colour);
        fillellipse(100, 100, 17, 17);
        EXPECT_EQ(at(111, 100), ring) << colour;
        EXPECT_EQ(at(100, 100), 15) << colour;
    }
    // An empty fill has neither ring nor core: it paints 0 over the white left by the last round,
    // whatever colour comes with it.
    setfillstyle(EMPTY_FILL, 1);
    fillellipse(100, 100, 17, 17);
    EXPECT_EQ(at(100, 100), 0);
    EXPECT_EQ(at(111, 100), 0);
}

TEST_F(Graphics, TextCellsAreEightWideGlyphsOnATransparentBackground) {
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 200, 50);
    setcolor(8);
    // The literal is in two parts because a hex escape takes every hex digit that follows: written
    // together, the second A would become part of the control byte.
    outtextxy(20, 10,
              "A\x01"
              "A g");  // cells 1 (a control byte) and 3 (a space) stay blank
    int cell_pixels[5] = {};
    for (int y = 0; y <= 50; ++y)
        for (int x = 0; x <= 200; ++x) {
            if (at(x, y) != 8) {
                EXPECT_EQ(at(x, y), 5) << x << "," << y;
                continue;
            }
            // Five characters of 8 by 8 pixels, with the given point as the top left corner:
            // columns 20 to 59 and rows 10 to 17. Column 36 falls in cell (36 - 20) / 8 = 2, the
            // second A.
            const bool in_text = x >= 20 && x < 20 + 8 * 5 && y >= 10 && y < 18;
            ASSERT_TRUE(in_text) << x << "," << y;
            ++cell_pixels[(x - 20) / 8];
        }
    EXPECT_GT(cell_pixels[0], 0);
    EXPECT_EQ(cell_pixels[1], 0);
    EXPECT_EQ(cell_pixels[2], cell_pixels[0]);
    EXPECT_EQ(cell_pixels[3], 0);
    EXPECT_GT(cell_pixels[4], 0);
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col) EXPECT_EQ(at(20 + col, 10 + r), at(36 + col, 10 + r)) << "both A cells alike";
}

// Each picture drawn near or past an edge must be the picture drawn in the middle, moved and cut.
TEST_F(Graphics, ShapesAtAndBeyondTheEdgesAreCutPixelByPixel) {
    struct Shape {
        const char* name;
        std::function<void(int, int)> draw;
    };
    const Shape shapes[] = {
        {"circle", [](int x, int y) { circle(x, y, 17); }},
        {"fillellipse", [](int x, int y) { fillellipse(x, y, 17, 17); }},
        {"ellipse", [](int x, int y) { fillellipse(x, y, 40, 12); }},
        {"line", [](int x, int y) { line(x - 30, y - 7, x + 25, y + 19); }},
        {"text", [](int x, int y) { outtextxy(x, y, "Borrar"); }},
        {"bar", [](int x, int y) { bar(x - 3, y - 4, x + 5, y + 6); }},
    };
    const std::pair<int, int> places[] = {{0, 0}, {639, 479}, {-10, 240}, {650, 100}, {300, -20}, {5, 475}};
    const int cx = 320, cy = 240;
    setcolor(3);
    setfillstyle(SOLID_FILL, 12);
    for (const Shape& shape : shapes) {
        const Pixels middle = drawn([&] { shape.draw(cx, cy); });
        for (const auto& [px, py] : places) {
            SCOPED_TRACE(testing::Message() << shape.name << " at " << px << "," << py);
            const Pixels edge = drawn([&] { shape.draw(px, py); });
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // Where this pixel lies in the middle picture: for a shape placed at -10, 240,
                    // column 0 of the screen is column 330 there. Points that map off the middle
                    // picture must be black, which holds because every shape fits whole around
                    // 320, 240.
                    const int mx = x - px + cx, my = y - py + cy;
                    const int expected = Pixels::inside(mx, my) ? middle.at(mx, my) : 0;
                    ASSERT_EQ(edge.at(x, y), expected) << x << "," << y;
                }
        }
    }
}

TEST_F(Graphics, WildCoordinatesAndRadiiStayInsideAndFinish) {
    setcolor(15);
    setfillstyle(SOLID_FILL, 4);
    circle(320, 240, INT_MAX);
    fillellipse(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    circle(INT_MIN, 240, 17);
    // The second character would start 8 pixels further on, past INT_MAX, so its position cannot
    // be reckoned in an int.
    outtextxy(INT_MAX - 3, 10, "Salir");
    outtextxy(INT_MIN, INT_MIN, "Salir");
    EXPECT_TRUE(lit().empty());

    // A vast circle grazing the screen shows only its arc there.
    circle(300 - 32767, 240, 32767);
    EXPECT_EQ(at(300, 240), 15);
    for (const auto& [x, y] : lit()) EXPECT_LE(x, 300);
    // 240 rows from its centre line, a circle of this radius has drawn back by less than one
    // column (240 * 240 / 65534 is about 0.9), so its arc crosses the screen with one pixel in
    // each row.
    EXPECT_EQ(lit().size(), static_cast<size_t>(kHeight));

    // Arguments wider than the old library's 16 bits are held to -32767 ... 32767.
    const std::pair<std::function<void()>, std::function<void()>> held[] = {
        {[] { circle(300 - 1'000'000, 240, 1'000'000); }, [] { circle(-32767, 240, 32767); }},
        {[] { line(INT_MIN, 0, INT_MAX, 479); }, [] { line(-32767, 0, 32767, 479); }},
        {[] { fillellipse(INT_MAX, 100, INT_MAX, 40'000); }, [] { fillellipse(32767, 100, 32767, 32767); }},
    };
    for (const auto& [wide, narrow] : held) {
        const Pixels a = drawn(wide), b = drawn(narrow);
        EXPECT_TRUE(a.pixels == b.pixels);
        // Two black pictures would be equal as well, so at least one pixel has to be lit.
        EXPECT_NE(std::count(b.pixels.begin(), b.pixels.end(), 0), kWidth * kHeight) << "something to compare";
    }

    platform::screen().clear();
    fillellipse(320, 240, 1'000'000'000, 1'000'000'000);
    // The corners show the fill colour, so the outline lies wholly beyond the screen.
    EXPECT_EQ(at(0, 0), 4);
    EXPECT_EQ(at(639, 479), 4);
}

TEST_F(Graphics, ColoursOutsideThePaletteUseTheirLowFourBits) {
    putpixel(5, 5, 17);
    putpixel(6, 5, -1);
    // These two lie one column off either side. Colour 3 is used nowhere else here, so a pixel
    // that wrapped round to another row would fail the colour check below.
    putpixel(-1, 5, 3);
    putpixel(640, 5, 3);
    setcolor(18);
    line(0, 10, 5, 10);
    circle(50, 50, 3);
    outtextxy(100, 100, "I");
    EXPECT_EQ(at(5, 5), 1);
    EXPECT_EQ(at(6, 5), 15);
    EXPECT_EQ(at(0, 10), 2);
    EXPECT_EQ(at(53, 50), 2);
    for (const auto& [x, y] : lit()) EXPECT_TRUE(at(x, y) == 1 || at(x, y) == 2 || at(x, y) == 15);
    // The colour is reported as it was set; only the pixels drawn with it are cut to four bits.
    EXPECT_EQ(getcolor(), 18);
}

TEST_F(Graphics, EveryDrawingCallTellsTheDisplay) {
    // Static, so that the lambda can count without a capture. It is set to 0 apart from its
    // declaration because a static keeps its value if the test is run again in one process.
    static int calls;
    calls = 0;
    platform::on_drawn = [] { ++calls; };
    const std::function<void()> ops[] = {
        [] { bar(0, 0, 5, 5); },      [] { rectangle(0, 0, 5, 5); },   [] { line(0, 0, 5, 5); },
        [] { circle(9, 9, 3); },      [] { fillellipse(9, 9, 3, 3); }, [] { putpixel(1, 1, 1); },
        [] { outtextxy(0, 0, "x"); }, [] { line(-9, -9, -5, -5); },
    };
    for (size_t i = 0; i < std::size(ops); ++i) {
        ops[i]();
        // Exactly one report per call: a rectangle's four sides count once, and the last line,
        // wholly off the screen, is still reported.
        EXPECT_EQ(calls, static_cast<int>(i + 1)) << "operation " << i;
    }
}

TEST_F(Graphics, InitgraphStartsOnABlackScreenInWhiteOnSolidWhite) {
    setcolor(3);
    setfillstyle(EMPTY_FILL, 9);
    putpixel(10, 10, 4);
    int driver = 0, mode = -1;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(getcolor(), 15);
    // The fill style is read back by painting with it: one white pixel on the black screen shows
    // both the solid pattern and colour 15.
    bar(0, 0, 0, 0);
    EXPECT_EQ(at(0, 0), 15);

    setcolor(3);
    setfillstyle(EMPTY_FILL, 9);
    platform::reset_graphics();
    EXPECT_EQ(getcolor(), 15);
    // Another pixel than before, still black, so that its white can only come from this bar.
    bar(1, 0, 1, 0);
    EXPECT_EQ(at(1, 0), 15);
}

TEST_F(Graphics, NoDisplayIsReportedOnceWithItsReason) {
    // A video driver SDL does not have makes the window fail to open.
    const char* old_driver = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, as setenv may make the pointer from getenv invalid. Later that pointer is
    // only tested for null, to tell a variable that was unset from one that was empty.
    const std::string saved = old_driver ? old_driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    platform::configure_display(true, 1);
    putpixel(10, 10, 4);
    int driver = 0, mode = -1;
    initgraph(&driver, &mode, "");
    platform::configure_display(false, 0);
    if (old_driver) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");

    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(graphresult(), grOk) << "reading the result resets it";
    const std::string message = grapherrormsg(grNotDetected);
    EXPECT_EQ(message.rfind("Graphics hardware not detected (no display: ", 0), 0u) << message;
    // Longer than the same message with nothing after the colon, so some reason is given, whatever
    // its words.
    EXPECT_GT(message.size(), std::string("Graphics hardware not detected (no display: )").size()) << message;
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(at(10, 10), 4) << "a failed start leaves the screen alone";
}

TEST_F(Graphics, ErrorMessagesNameEveryCode) {
    for (int code : {grOk, grNoInitGraph, grNotDetected}) {
        const std::string text = grapherrormsg(code);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, "Unknown graphics error") << code;
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
    EXPECT_STREQ(grapherrormsg(-99), "Unknown graphics error");
    EXPECT_STREQ(grapherrormsg(7), "Unknown graphics error");
}

}  // namespace
