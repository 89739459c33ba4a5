// SPDX-License-Identifier: MIT
// Whole sessions through the main loop: the buttons, the two drawing modes, the lock, exit.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/fixture.h"
#include "graph/graph.h"
#include "platform/base/clock.h"
#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/mousedriver.h"
#include "platform/testing.h"
#include "shell/screen.h"

namespace {

const std::string kNodo = "click 160 425\n";
const std::string kArista = "click 240 425\n";
const std::string kColorea = "click 310 425\n";
const std::string kRefresh = "click 390 425\n";
const std::string kInf = "click 460 425\nwait 3000\n";
const std::string kBorrar = "click 90 425\n";
const std::string kSalir = "click 540 425\n";

// The vertices, oldest first.
std::vector<std::array<int, 2>> vertices() {
    std::vector<std::array<int, 2>> v;
    for (datos* r = ultimo; r != nullptr; r = r->ant) v.insert(v.begin(), {r->x, r->y});
    return v;
}

// The segments, oldest first.
std::vector<std::array<int, 4>> segments() {
    std::vector<std::array<int, 4>> v;
    for (datos1* r = ultimo1; r != nullptr; r = r->ant) v.insert(v.begin(), {r->x1, r->y1, r->x2, r->y2});
    return v;
}

bool area_is_white() {
    for (int y = 27; y <= 348; y++)
        for (int x = 1; x <= 639; x++)
            if (px(x, y) != 15) return false;
    return true;
}

// A button's two edge columns on row 425: (left, right). At start-up every left edge and every
// shared right column is dark grey; only "Salir" shows its own white right edge.
std::array<int, 2> edge_columns(int xi, int xs) { return {px(xi, 425), px(xs, 425)}; }

// A press of 20 ms, and whether it should act.
struct Press {
    int x, y, buttons;
    bool acts;
};

// Presses on and just inside the edge lines of the button between columns xi and xs, and one
// with both buttons: only the left button alone, strictly inside, acts.
std::vector<Press> presses_on(int xi, int xs) {
    const int middle = (xi + xs) / 2;
    return {
        {xi, 425, 1, false},    {xi + 1, 425, 1, true},  {xs - 1, 425, 1, true},
        {xs, 425, 1, false},    {middle, 410, 1, false}, {middle, 411, 1, true},
        {middle, 439, 1, true}, {middle, 440, 1, false}, {middle, 425, 3, false},
    };
}

std::string script_text(const Press& p) {
    return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nbuttons " + std::to_string(p.buttons) +
           "\nwait 20\nbuttons 0\nwait 20\n";
}

// Calls f after every drawing operation of the program while alive.
class AfterEachDrawing {
public:
    explicit AfterEachDrawing(void (*f)()) { platform::on_drawn = f; }
    ~AfterEachDrawing() { platform::on_drawn = nullptr; }
};

using DrawingSession = Rediruv;

TEST_F(DrawingSession, VertexModePlacesOneNumberedVertexPerClick) {
    EXPECT_EQ(run_session(kNodo + click(100, 100) + click(200, 150) + click(300, 200)), SessionEnd::ScriptEnded);
    EXPECT_EQ(nnodos, 3);
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{100, 100}, {200, 150}, {300, 200}}));
    for (datos* r = ultimo; r != nullptr; r = r->ant) EXPECT_EQ(r->color, -1);
    EXPECT_EQ(px(117, 100), 0);
    EXPECT_EQ(px(200, 133), 0);
    EXPECT_TRUE(shows_text(93, 95, "1", 0));
    EXPECT_TRUE(shows_text(193, 145, "2", 0));
    EXPECT_TRUE(shows_text(293, 195, "3", 0));
    EXPECT_EQ(edge_columns(125, 200), (std::array<int, 2>{15, 8}));  // "Nodo" still pressed
}

TEST_F(DrawingSession, NumberingStartsAgainAfterClear) {
    run_session(kNodo + click(100, 100) + click(200, 150) + kNodo + kBorrar + kNodo + click(400, 200));
    EXPECT_EQ(nnodos, 1);
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{400, 200}}));
    EXPECT_TRUE(shows_text(393, 195, "1", 0));
    EXPECT_EQ(px(117, 100), 15);  // the cleared drawing is gone
}

// Leaving a mode takes a press inside its button after the pointer has been outside it.
TEST_F(DrawingSession, LeavingTheVertexMode) {
    run_session(kNodo + click(170, 430) + click(100, 100) + kNodo + click(300, 200));
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{100, 100}}));
    EXPECT_EQ(edge_columns(125, 200), (std::array<int, 2>{8, 15}));  // raised, repainted last

    // The pointer only passing outside, with nothing placed, is enough.
    reset_all();
    run_session(kNodo + "move 300 200\nwait 20\n" + kNodo + click(300, 200));
    EXPECT_TRUE(vertices().empty());
    EXPECT_EQ(edge_columns(125, 200), (std::array<int, 2>{8, 15}));
}

TEST_F(DrawingSession, LeavingTheEdgeModeWithoutASegment) {
    EXPECT_EQ(run_session(kArista + click(250, 430) + click(100, 100) + "move 300 200\nwait 20\n" + kArista +
                          click(300, 250) + click(400, 150)),
              SessionEnd::ScriptEnded);
    EXPECT_TRUE(segments().empty());
    EXPECT_EQ(edge_columns(200, 275), (std::array<int, 2>{8, 15}));
    EXPECT_TRUE(area_is_white());  // the band erased, nothing anchored after the mode ended
}

TEST_F(DrawingSession, LastPositionRuleOfBothModes) {
    run_session(kNodo + click(100, 100) + click(200, 100) + click(100, 200) + click(200, 150) + kNodo + kArista +
                click(300, 100) + click(400, 100) + click(300, 200) + click(400, 150) +
                // Dragging from a press: the first position that differs in x and in y ends it.
                kArista + "move 500 100\ndown\nwait 10\nmove 560 100\nwait 10\nmove 560 130\nwait 10\n" +
                "up\nwait 300\n" + kRefresh);
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{100, 100}, {200, 150}}));
    EXPECT_EQ(segments(), (std::vector<std::array<int, 4>>{{300, 100, 400, 150}, {500, 100, 560, 130}}));
    EXPECT_EQ(px(350, 125), 0);  // completed segments are drawn black
    EXPECT_EQ(px(530, 115), 0);
    EXPECT_EQ(edge_columns(200, 275), (std::array<int, 2>{8, 15}));
    EXPECT_EQ(platform::mouse_visibility(), 0);  // every hide was paired with a show
}

// Both modes take a click strictly inside the placement area, with the left button alone.
TEST_F(DrawingSession, PlacementAreaBounds) {
    const Press cases[] = {
        {1, 100, 1, false}, {639, 100, 1, false}, {100, 27, 1, false},  {100, 328, 1, false},
        {2, 28, 1, true},   {638, 327, 1, true},  {200, 150, 3, false},
    };
    for (const Press& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") buttons " << c.buttons);
        reset_all();
        run_session(kNodo + script_text(c));
        EXPECT_EQ(nnodos, c.acts ? 1 : 0);
        reset_all();
        run_session(kArista + script_text(c) + click(320, 200));
        if (c.acts) EXPECT_EQ(segments(), (std::vector<std::array<int, 4>>{{c.x, c.y, 320, 200}}));
        else EXPECT_TRUE(segments().empty());
    }
}

// Held left button: the vertex mode places at most one vertex per 200 ms, and a press still
// held on "Nodo" when the mode ends starts it again.
TEST_F(DrawingSession, HeldButton) {
    run_session(kNodo +
                "move 100 100\ndown\nwait 100\nmove 110 110\nwait 50\nmove 120 120\n"
                "wait 150\nmove 130 130\nwait 300\nup\n");
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{100, 100}, {120, 120}, {130, 130}}));

    reset_all();
    run_session(kNodo + click(100, 100) + "move 160 425\ndown\nwait 1000\nup\nwait 100\n" + click(200, 150));
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{100, 100}, {200, 150}}));
    EXPECT_EQ(edge_columns(125, 200), (std::array<int, 2>{15, 8}));
}

const std::array<int, 2> kRaised = {8, 15}, kSunken = {15, 8};

// Afterwards a finished command shows its button raised (left edge dark grey, right white); the
// two modes, still running, and "Salir" show it pressed.
TEST_F(DrawingSession, HitRectangles) {
    const struct {
        const char* name;
        int xi, xs;
        std::array<int, 2> after;
    } buttons_hit[] = {
        {"Borrar", 50, 125, kRaised},   {"Nodo", 125, 200, kSunken},    {"Arista", 200, 275, kSunken},
        {"Colorea", 275, 350, kRaised}, {"Refresh", 350, 425, kRaised}, {"INF", 425, 500, kRaised},
        {"Salir", 500, 575, kSunken},
    };
    for (auto b : buttons_hit) {
        const std::array<int, 2> at_start = {8, b.xs == 575 ? 15 : 8};
        for (const Press& p : presses_on(b.xi, b.xs)) {
            SCOPED_TRACE(testing::Message() << b.name << " at (" << p.x << ", " << p.y << ") buttons " << p.buttons);
            reset_all();
            run_session(script_text(p));
            EXPECT_EQ(edge_columns(b.xi, b.xs), p.acts ? b.after : at_start);
        }
    }
}

// A mode ends on the same strict rectangle of its own button, once the pointer has left it.
TEST_F(DrawingSession, ModeButtonRectangles) {
    const struct {
        const char* name;
        std::string enter;
        int xi, xs;
    } modes[] = {{"Nodo", kNodo, 125, 200}, {"Arista", kArista, 200, 275}};
    for (const auto& m : modes) {
        for (const Press& p : presses_on(m.xi, m.xs)) {
            SCOPED_TRACE(testing::Message() << m.name << " at (" << p.x << ", " << p.y << ") buttons " << p.buttons);
            reset_all();
            run_session(m.enter + "move 300 200\nwait 20\n" + script_text(p) + "wait 300\n");
            EXPECT_EQ(edge_columns(m.xi, m.xs), p.acts ? kRaised : kSunken);
        }
    }
}

TEST_F(DrawingSession, RubberBandFollowsThePointer) {
    const struct {
        int x, y;    // pointer
        int fx, fy;  // free end of the band
        int mx, my;  // its middle
    } cases[] = {
        {300, 200, 300, 200, 200, 150},
        {300, 400, 300, 328, 200, 214},  // below the placement area: row 328
        {0, 100, 0, 328, 50, 214},
        {240, 425, 240, 328, 170, 214},  // inside "Arista" the band is drawn all the same
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer (" << c.x << ", " << c.y << ")");
        reset_all();
        run_session(kArista + click(100, 100) + "move " + std::to_string(c.x) + " " + std::to_string(c.y) +
                    "\nwait 5\n");
        EXPECT_EQ(px(100, 100), 0);
        EXPECT_EQ(px(c.mx, c.my), 0);
        EXPECT_EQ(px(c.fx, c.fy), 0);
        EXPECT_TRUE(segments().empty());
    }

    // No band before the first click; the last band is erased once the pointer moves on.
    reset_all();
    run_session(kArista + "move 300 200\nwait 5\n");
    EXPECT_TRUE(area_is_white());
    reset_all();
    run_session(kArista + click(100, 100) + "move 300 200\nwait 5\nmove 400 300\nwait 5\n");
    EXPECT_EQ(px(200, 150), 15);
    EXPECT_EQ(px(250, 200), 0);
}

TEST_F(DrawingSession, ThirtyFirstVertexRefused) {
    std::string script_text = kNodo;
    for (int i = 0; i < 30; i++) script_text += click(30 + 20 * i, 40 + 8 * i);
    script_text += click(600, 100);
    run_session(script_text);
    EXPECT_EQ(nnodos, MAXNODOS);
    ASSERT_NE(ultimo, nullptr);
    EXPECT_EQ(ultimo->x, 610);
    EXPECT_EQ(ultimo->y, 272);
    for (int y = 80; y <= 120; y++)
        for (int x = 580; x <= 620; x++) ASSERT_EQ(px(x, y), 15) << x << ", " << y;
}

// The credits are drawn over the drawing; afterwards the work area shows the drawing alone,
// even where an abandoned rubber band had damaged it.
TEST_F(DrawingSession, CreditsEndWithTheDrawingRestored) {
    run_session(kNodo + click(250, 175) + click(450, 200) + kNodo + kArista + click(255, 180) + click(445, 195) +
                kArista + click(100, 300) + "move 400 50\nwait 20\n" + kArista + kInf);
    EXPECT_EQ(platform::mouse_visibility(), 0);
    std::vector<uint8_t> observed;
    for (int y = 27; y <= 348; y++)
        for (int x = 1; x <= 639; x++) observed.push_back(static_cast<uint8_t>(px(x, y)));

    reset_all();
    Initialize();
    pintaAT(1, 27, 639, 348);
    push(250, 175, -1);
    push(450, 200, -1);
    nnodos = 2;
    push1(255, 180, 445, 195);
    pop();
    pop1();
    std::vector<uint8_t> expected;
    for (int y = 27; y <= 348; y++)
        for (int x = 1; x <= 639; x++) expected.push_back(static_cast<uint8_t>(px(x, y)));
    EXPECT_TRUE(observed == expected);
}

// The credit lines step through palette colours 0 ... 14, 200 ms each, and end yellow: white
// is never used, and the work area's repaint comes 200 ms after the last step.
TEST_F(DrawingSession, CreditsStepThroughFifteenColours) {
    struct Change {
        int color, actual;  // the pixel's new colour and the drawing colour current then
        int64_t ms;
        bool operator==(const Change&) const = default;
    };
    static std::vector<Change> changes[3];
    static int gx[3], gy[3];
    const struct {
        int x, y;
        char letter;
    } lines[] = {{230, 170, 'r'}, {230, 190, 'C'}, {230, 210, 'R'}};
    for (int l = 0; l < 3; l++) {
        changes[l].clear();
        const platform::Glyph& g = *platform::glyph(static_cast<unsigned char>(lines[l].letter));
        int row = 0;
        while (g[row] == 0) row++;
        int col = 0;
        while ((g[row] & (0x80 >> col)) == 0) col++;
        gx[l] = lines[l].x + col;  // a pixel of the first glyph of each line
        gy[l] = lines[l].y + row;
    }

    AfterEachDrawing watch([] {
        for (int l = 0; l < 3; l++) {
            int v = px(gx[l], gy[l]);
            if (changes[l].empty() || changes[l].back().color != v)
                changes[l].push_back({v, getcolor(), platform::now_ms()});
        }
    });
    run_session(kInf);

    for (int l = 0; l < 3; l++) {
        SCOPED_TRACE(testing::Message() << "line " << l);
        // Start-up: black screen, then the white work area.
        ASSERT_EQ(changes[l].size(), 2u + 15u + 1u);
        const int64_t t0 = changes[l][2].ms;
        for (int z = 0; z < 15; z++) EXPECT_EQ(changes[l][2 + z], (Change{z, z, t0 + 200 * z})) << "step " << z;
        EXPECT_EQ(changes[l].back(), (Change{15, 14, t0 + 3000}));
    }
}

// The pointer is hidden exactly around the drawing that the modes and "Refresh" do: each
// command's drawing calls, hidden (H) or with the pointer showing (V), in runs; a count of 0
// means any length. A vertex and a segment are there from the start, for the redraws.
TEST_F(DrawingSession, PointerHiddenWhileDrawing) {
    static std::string observed;
    const struct {
        const char* name;
        std::string script_text;
        std::vector<std::pair<char, int>> spans;
    } cases[] = {
        {"Refresh", kRefresh, {{'H', 0}}},
        {"Nodo", kNodo + click(100, 100) + click(200, 150) + kNodo, {{'H', 0}}},
        // Pressed paint; the rubber band and the clicked pixels; the segment and the raised paint.
        {"Arista", kArista + click(100, 100) + click(200, 150), {{'H', 5}, {'V', 0}, {'H', 6}}},
        {"INF", kInf, {{'V', 0}}},
        {"Borrar", kBorrar, {{'V', 0}}},
        {"Salir", kSalir, {{'V', 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_all();
        push(100, 100, -1);
        nnodos = 1;
        push1(110, 110, 300, 200);
        observed.clear();
        {
            AfterEachDrawing watch([] {
                if (platform::now_ms() > 0) observed += platform::mouse_visibility() < 0 ? 'H' : 'V';
            });
            run_session(c.script_text);
        }
        std::vector<std::pair<char, int>> spans;
        for (char v : observed) {
            if (spans.empty() || spans.back().first != v) spans.push_back({v, 0});
            spans.back().second++;
        }
        ASSERT_EQ(spans.size(), c.spans.size()) << observed;
        for (size_t i = 0; i < spans.size(); i++) {
            EXPECT_EQ(spans[i].first, c.spans[i].first) << "run " << i;
            if (c.spans[i].second) {
                EXPECT_EQ(spans[i].second, c.spans[i].second) << "run " << i;
            }
        }
        EXPECT_EQ(platform::mouse_visibility(), 0);
    }
}

// The 300 ms wait after a segment swallows a click on "Arista" made during it.
TEST_F(DrawingSession, WaitAfterASegment) {
    run_session(kArista + click(100, 100) + "move 200 150\ndown\nwait 50\nup\nwait 20\n" +
                "move 240 425\ndown\nwait 50\nup\nwait 250\n");
    EXPECT_EQ(segments(), (std::vector<std::array<int, 4>>{{100, 100, 200, 150}}));
    EXPECT_EQ(edge_columns(200, 275), (std::array<int, 2>{8, 15}));  // not entered again
}

TEST_F(DrawingSession, SalirEndsWithItsButtonPressed) {
    EXPECT_EQ(run_session(kSalir + click(160, 425)), SessionEnd::Salir);
    EXPECT_EQ(edge_columns(500, 575), (std::array<int, 2>{15, 8}));
}

// After a colouring only "Borrar" and "Salir" act; "Borrar" unlocks.
TEST_F(DrawingSession, LockAfterColouring) {
    // A path of three: degree 2, so both stages run and write their counts.
    const std::string coloured_drawing = kNodo + click(100, 100) + click(200, 150) + click(300, 100) + kNodo + kArista +
                                         click(100, 100) + click(200, 150) + kArista + click(200, 150) +
                                         click(300, 100) + kColorea;
    run_session(coloured_drawing);
    auto coloured_pixels = platform::screen().pixels;
    bool prompt_seen = false;
    for (int x = 220; x <= 411; x++)
        for (int y = 340; y <= 347; y++) prompt_seen = prompt_seen || px(x, y) == 0;
    EXPECT_TRUE(prompt_seen) << "prompt drawn in black below the drawing";

    reset_all();
    run_session(coloured_drawing + kNodo + click(300, 250) + kArista + kColorea + kRefresh + kInf);
    EXPECT_TRUE(platform::screen().pixels == coloured_pixels);
    EXPECT_EQ(nnodos, 3);

    reset_all();
    run_session(coloured_drawing + kBorrar + kNodo + click(300, 250));
    EXPECT_EQ(vertices(), (std::vector<std::array<int, 2>>{{300, 250}}));
    // The counts the colouring wrote on the status line are blanked.
    for (auto [xi, xs] : {std::pair{270, 345}, std::pair{540, 585}})
        for (int y = 460; y <= 470; y++)
            for (int x = xi; x <= xs; x++) ASSERT_EQ(px(x, y), 7) << x << ", " << y;
}

TEST_F(DrawingSession, ColouringAnEmptyDrawingPromptsInRed) {
    run_session(kColorea + kBorrar + kColorea);
    int red_pixels = 0;
    for (int x = 220; x <= 411; x++)
        for (int y = 340; y <= 347; y++) red_pixels += px(x, y) == 4;
    EXPECT_GT(red_pixels, 0);
}

}  // namespace
