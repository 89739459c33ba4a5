// SPDX-License-Identifier: MIT
// The start-up screen and the three painters, pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "common/fixture.h"
#include "platform/graphics.h"
#include "platform/mousedriver.h"
#include "shell/screen.h"

namespace {

// Checks the start-up screen and its painters by reading back pixels, text and the current drawing
// state. The first test runs Interfaz and compares the whole layout with fixed coordinates, taking
// the buttons from a table; the others call the painters directly after Initialize. Edges are
// examined pixel by pixel, because neighbouring shapes share columns and the order of drawing
// decides which colour remains.
struct ButtonFace {
    const char* name;
    int xi, xs;  // left and right edge
    int lx;      // label column
    const char* label_text;
};

const ButtonFace kButtonFaces[] = {
    {"Borrar", 50, 125, 67, "Borrar"},     {"Nodo", 125, 200, 150, "Nodo"},       {"Arista", 200, 275, 215, "Arista"},
    {"Colorea", 275, 350, 285, "Colorea"}, {"Refresh", 350, 425, 360, "Refresh"}, {"INF", 425, 500, 450, "INF"},
    {"Salir", 500, 575, 515, "Salir"},
};

class Screen : public Rediruv {};

TEST_F(Screen, StartupLayout) {
    Interfaz();

    for (int y = 0; y < 480; y++) ASSERT_EQ(px(0, y), 0) << "column 0, y " << y;
    // These rows separate the top panel (1 to 25), the work area (27 to 348) and the lower panel
    // (350 to 479), so a painter that spills over by one row shows up here.
    for (int y : {0, 26, 349})
        for (int x = 0; x < 640; x++) ASSERT_EQ(px(x, y), 0) << "row " << y << ", x " << x;

    // Etched panels: white outline, dark-grey line inside the left and top sides, grey fill.
    struct Panel {
        // Here xs, ys is the top-left corner and xi, yi the bottom-right, the reverse of
        // ButtonFace, where xi is the left edge.
        int xs, ys, xi, yi;
    };
    for (Panel p : {Panel{1, 350, 639, 479}, Panel{1, 1, 639, 25}, Panel{30, 380, 609, 449}}) {
        SCOPED_TRACE(testing::Message() << "panel at " << p.xs << ", " << p.ys);
        const struct {
            int x, y, c;
        } points[] = {
            {p.xs, p.ys, 15},        {p.xi, p.ys, 15},        {p.xs, p.yi, 15},        {p.xi, p.yi, 15},
            {p.xs + 1, p.yi, 15},    {p.xi, p.ys + 1, 15},    {p.xs + 1, p.ys + 1, 8}, {p.xs + 1, p.yi - 1, 8},
            {p.xi - 1, p.ys + 1, 8}, {p.xi - 1, p.yi - 1, 7}, {p.xs + 2, p.ys + 2, 7},
        };
        for (auto q : points) EXPECT_EQ(px(q.x, q.y), q.c) << "(" << q.x << ", " << q.y << ")";
    }

    for (const ButtonFace& b : kButtonFaces) {
        SCOPED_TRACE(b.name);
        bool ultimo = b.xs == 575;  // only the last button keeps its own right edge
        for (int y = 411; y <= 439; y++) {
            ASSERT_EQ(px(b.xi, y), 8) << "left edge, y " << y;
            // Adjacent buttons share a column: Borrar ends at x 125, where Nodo begins, and the
            // column must show Nodo's dark left edge instead of Borrar's white right one.
            ASSERT_EQ(px(b.xs, y), ultimo ? 15 : 8) << "right edge column, y " << y;
            for (int x = b.xi + 1; x < b.xs; x++) ASSERT_EQ(px(x, y), 7) << "interior " << x << ", " << y;
        }
        for (int x = b.xi; x <= b.xs; x++) {
            ASSERT_EQ(px(x, 410), 15) << "top edge, x " << x;
            ASSERT_EQ(px(x, 440), 8) << "bottom edge, x " << x;
        }
        // Labels start at y 400, ten rows above the top edge, which is why the interiors can be
        // required to be plain grey.
        EXPECT_TRUE(shows_text(b.lx, 400, b.label_text, 8, 7));
    }
    EXPECT_EQ(px(576, 440), 8);  // the bottom edge runs one pixel past the right edge
    EXPECT_EQ(px(577, 440), 7);

    EXPECT_TRUE(shows_text(50, 10, "Tolvanir              VARNOK campus Palvendra", 8, 7));
    EXPECT_TRUE(shows_text(235, 365, "Opciones del Sistema", 8, 7));
    EXPECT_TRUE(shows_text(30, 460, "Simulated Anneling (Intentos):", 8, 7));
    EXPECT_TRUE(shows_text(350, 460, "Davis&Putman (Intentos):", 8, 7));

    for (int y = 27; y <= 348; y++)
        for (int x = 1; x <= 639; x++) ASSERT_EQ(px(x, y), 15) << "work area " << x << ", " << y;

    EXPECT_EQ(platform::mouse_visibility(), 0);
}

class Painters : public Rediruv {
protected:
    // Interfaz is not called, so the surroundings of a painted shape are still 0, which the checks
    // just outside the edges depend on.
    void SetUp() override {
        Rediruv::SetUp();
        Initialize();
    }
};

TEST_F(Painters, ButtonRaisedAndPressed) {
    // Only 0 means raised; 1, 2 and -1 must all look pressed, so comparing the flag with 1 would
    // fail here.
    for (int16_t interruptor : {0, 1, 2, -1}) {
        SCOPED_TRACE(testing::Message() << "interruptor " << interruptor);
        int light = interruptor == 0 ? 15 : 8, dark = interruptor == 0 ? 8 : 15;
        // The arguments run right, top, left, bottom. Both top corners belong to the light edges
        // and both bottom corners to the dark ones: raised, (50, 410) is 15 and (50, 411) is 8.
        pintaboton(125, 410, 50, 440, interruptor);
        for (int y = 410; y <= 439; y++) ASSERT_EQ(px(125, y), light) << "right edge " << y;
        for (int x = 50; x <= 125; x++) ASSERT_EQ(px(x, 410), light) << "top edge " << x;
        for (int y = 411; y <= 439; y++) ASSERT_EQ(px(50, y), dark) << "left edge " << y;
        for (int x = 50; x <= 126; x++) ASSERT_EQ(px(x, 440), dark) << "bottom edge " << x;
        EXPECT_EQ(px(127, 440), 0);
        EXPECT_EQ(px(88, 425), 7);
        EXPECT_EQ(getcolor(), dark);
    }
}

// Called with the left corner first, as the message box is: white left and top, dark grey
// right and bottom, and the bottom-left corner keeps the first colour.
TEST_F(Painters, BoxWithCornersSwapped) {
    pintaboton(170, 90, 460, 180, 0);
    for (int y = 91; y <= 179; y++) {
        ASSERT_EQ(px(170, y), 15) << y;
        ASSERT_EQ(px(460, y), 8) << y;
    }
    for (int x = 171; x <= 459; x++) {
        ASSERT_EQ(px(x, 90), 15) << x;
        ASSERT_EQ(px(x, 180), 8) << x;
    }
    // The bottom edge reaches one pixel to the right of the first x given: 126 for 125 in the test
    // above, 171 for 170 here. With the corners swapped it therefore stops short of this corner.
    EXPECT_EQ(px(170, 180), 15);
    EXPECT_EQ(px(169, 180), 0);
    EXPECT_EQ(px(300, 130), 7);
}

// What each painter leaves current: the next text and the next bar show it.
TEST_F(Painters, DrawingStateLeftCurrent) {
    struct Case {
        const char* name;
        void (*paint_randomly)();
        int color, fill;
    };
    const Case cases[] = {
        {"raised", [] { pintaboton(125, 410, 50, 440, 0); }, 8, 7},
        {"pressed", [] { pintaboton(125, 410, 50, 440, 1); }, 15, 7},
        {"panel", [] { pintabarra(1, 350, 639, 479); }, 15, 7},
        {"work area", [] { pintaAT(1, 27, 639, 348); }, 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from colour 4 and fill 2 shows what a painter changes: the work area row still
        // expects 4, so pintaAT must leave the drawing colour alone, while no row expects fill 2.
        setcolor(4);
        setfillstyle(SOLID_FILL, 2);
        c.paint_randomly();
        EXPECT_EQ(getcolor(), c.color);
        // The current fill is read back by drawing a 3 by 3 bar and sampling its centre.
        bar(600, 200, 602, 202);
        EXPECT_EQ(px(601, 201), c.fill);
    }
}

}  // namespace
