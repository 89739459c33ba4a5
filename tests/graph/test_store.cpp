// SPDX-License-Identifier: MIT
// The graph store: stack order, redraws, the clear, and a heap that refuses a record.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <new>

#include "colouring/colouring.h"
#include "common/fixture.h"
#include "graph/graph.h"
#include "platform/graphics.h"
#include "platform/harness/runtime.h"
#include "platform/testing.h"
#include "shell/screen.h"

// While set, the store's allocations fail.
static bool refuse_memory = false;

// Replaces the non-throwing allocation for the whole test program. Plain new is left alone, so
// containers and the test framework still get memory while the flag is set. Memory comes from
// plain new, so an ordinary delete can release it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (refuse_memory) return nullptr;
    // The function is noexcept, so an exception leaving it would end the program; a real shortage
    // becomes null, the same answer as a refusal.
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

class Store : public Rediruv {
protected:
    void SetUp() override {
        Rediruv::SetUp();
        Initialize();
        pintaAT(1, 27, 639, 348);
    }
    // Runs even when an ASSERT left the test early, so a refusal never carries over into the base
    // tear-down or the next test.
    void TearDown() override {
        refuse_memory = false;
        Rediruv::TearDown();
    }
};

TEST_F(Store, PushLinksNewestOnTop) {
    ASSERT_EQ(push(100, 110, -1), 1);
    EXPECT_EQ(ultimo, elemento);
    EXPECT_EQ(ultimo->ant, nullptr);
    ASSERT_EQ(push(200, 210, 5), 1);
    ASSERT_EQ(push(300, 310, -1), 1);
    EXPECT_EQ(ultimo, elemento);

    // Newest first, the reverse of the pushes, since the walk starts at ultimo and follows ant
    // down to null.
    const int16_t expected[][3] = {{300, 310, -1}, {200, 210, 5}, {100, 110, -1}};
    datos* r = ultimo;
    for (auto& e : expected) {
        // ASSERT, because the next lines read through r.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, e[0]);
        EXPECT_EQ(r->y, e[1]);
        EXPECT_EQ(r->color, e[2]);
        r = r->ant;
    }
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(nnodos, 0);  // counting is the vertex mode's job

    ASSERT_EQ(push1(1, 2, 3, 4), 1);
    ASSERT_EQ(push1(5, 6, 7, 8), 1);
    EXPECT_EQ(ultimo1, elemento1);
    ASSERT_NE(ultimo1->ant, nullptr);
    EXPECT_EQ(ultimo1->x1, 5);
    EXPECT_EQ(ultimo1->y2, 8);
    EXPECT_EQ(ultimo1->ant->x1, 1);
    EXPECT_EQ(ultimo1->ant->y2, 4);
    EXPECT_EQ(ultimo1->ant->ant, nullptr);
}

// A refused push returns 0 and leaves both the top pointer and the link below it as they were, so
// no half-made record joins a list.
TEST_F(Store, RefusedAllocationLeavesStoreUnchanged) {
    push(100, 100, -1);
    push1(1, 2, 3, 4);
    datos* top_vertex = ultimo;
    datos1* top_segment = ultimo1;
    refuse_memory = true;
    EXPECT_EQ(push(200, 200, -1), 0);
    EXPECT_EQ(push1(5, 6, 7, 8), 0);
    EXPECT_EQ(ultimo, top_vertex);
    EXPECT_EQ(ultimo->ant, nullptr);
    EXPECT_EQ(ultimo1, top_segment);
    EXPECT_EQ(ultimo1->ant, nullptr);
}

// A vertex that cannot be stored is neither drawn nor counted.
TEST_F(Store, VertexModeWithoutMemoryPlacesNothing) {
    refuse_memory = true;
    // A copy, not a reference, so the later comparison sees what the call drew.
    auto before = platform::screen().pixels;
    platform::use_script("click 200 150\n");
    // The script runs out after its one click, and that ends the vertex mode by exception.
    EXPECT_THROW(pon_vertices(), platform::RunEnded);
    EXPECT_EQ(nnodos, 0);
    EXPECT_EQ(ultimo, nullptr);
    EXPECT_TRUE(platform::screen().pixels == before);
}

// pop numbers from nnodos downwards as it walks from the top: (300, 200) gets 3 and (100, 100)
// gets 1. push doesn't count, so the test sets nnodos itself. Each label starts 7 left of and 5
// above its centre: 100, 100 gives 93, 95.
TEST_F(Store, PopLabelsNewestFirstCountingDown) {
    push(100, 100, -1);
    push(200, 150, -1);
    push(300, 200, -1);
    nnodos = 3;
    // Any colour but black, so the 0 read afterwards must come from pop.
    setcolor(4);
    pop();
    EXPECT_EQ(getcolor(), 0);
    EXPECT_EQ(recorre, nullptr);
    EXPECT_TRUE(shows_text(93, 95, "1", 0));
    EXPECT_TRUE(shows_text(193, 145, "2", 0));
    EXPECT_TRUE(shows_text(293, 195, "3", 0));
}

TEST_F(Store, PopOutlineOrDisc) {
    push(100, 100, -1);
    push(300, 100, 4);
    nnodos = 2;
    pop();
    // Uncoloured: a black ring, white inside.
    EXPECT_EQ(px(117, 100), 0);
    // The border lies 17 pixels from the centre: 100 + 17 = 117 across, 100 - 17 = 83 up.
    EXPECT_EQ(px(100, 83), 0);
    EXPECT_EQ(px(100, 110), 15);
    EXPECT_EQ(px(110, 100), 15);
    // Coloured: a disc in its colour with a black border and a black number.
    EXPECT_EQ(px(317, 100), 0);
    EXPECT_EQ(px(300, 83), 0);
    EXPECT_EQ(px(300, 110), 4);
    EXPECT_EQ(px(310, 100), 4);
    EXPECT_EQ(px(320, 100), 15);
    EXPECT_TRUE(shows_text(293, 95, "2", 0));
}

TEST_F(Store, Pop1DrawsBlackWhateverTheColour) {
    push1(50, 300, 150, 300);
    push1(400, 100, 400, 200);
    setcolor(4);
    pop1();
    EXPECT_EQ(getcolor(), 0);
    for (int x = 50; x <= 150; x++) ASSERT_EQ(px(x, 300), 0) << x;
    for (int y = 100; y <= 200; y++) ASSERT_EQ(px(400, y), 0) << y;
    EXPECT_EQ(recorre1, nullptr);
}

// With no records the drawing colour stays 5, whereas a redraw that has records leaves it 0.
TEST_F(Store, EmptyRedrawsTouchNothing) {
    setcolor(5);
    auto before = platform::screen().pixels;
    pop();
    pop1();
    EXPECT_EQ(getcolor(), 5);
    EXPECT_TRUE(platform::screen().pixels == before);
}

TEST_F(Store, EliminaClearsAllButTheTailOfVreduce) {
    for (int i = 0; i < 5; i++) push(10 * i, 20 * i, -1);
    push1(1, 2, 3, 4);
    push1(5, 6, 7, 8);
    nnodos = 5;
    noincid = 3;
    // Each array gets a non-zero fill, so an entry that elimina skips shows up.
    std::memset(matriz_adyacencia, 1, sizeof matriz_adyacencia);
    std::memset(matriz_FNC, 7, sizeof matriz_FNC);
    std::memset(vreduce, 9, sizeof vreduce);

    // The second pass calls elimina on lists that are already empty.
    for (int pass = 0; pass < 2; pass++) {
        elimina();
        EXPECT_EQ(ultimo, nullptr);
        EXPECT_EQ(ultimo1, nullptr);
        EXPECT_EQ(nnodos, 0);
        EXPECT_EQ(noincid, 0);
        for (auto& row : matriz_adyacencia)
            for (int8_t c : row) ASSERT_EQ(c, 0);
        for (auto& row : matriz_FNC)
            for (int8_t c : row) ASSERT_EQ(c, 0);
        // Entries 0 to 210 become 0; from 211 on they keep the 9.
        for (int i = 0; i < FILAS_FNC; i++) ASSERT_EQ(vreduce[i], i < 211 ? 0 : 9) << i;
    }
}

}  // namespace
