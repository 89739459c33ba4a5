// SPDX-License-Identifier: MIT
#include "common/fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/font8x8.h"
#include "platform/harness/runtime.h"
#include "platform/testing.h"

// Puts the program's globals back to their starting values, plays a script through the whole
// program, and compares the screen with expected text or reads back a file. The state is shared
// through globals: run_session does not call reset_all, so a session starts from whatever the test
// has already set up.
void reset_all() {
    platform::reset_for_tests();
    elimina();
    elemento = nullptr;
    recorre = nullptr;
    elemento1 = nullptr;
    recorre1 = nullptr;
    std::memset(vreduce, 0, sizeof vreduce);
    std::memset(vreduce_espejo, 0, sizeof vreduce_espejo);
    std::memset(vectorp, 0, sizeof vectorp);
    std::memset(vectorexito, 0, sizeof vectorexito);
    T = 1.0f;
    k = 0.0f;
    Colores = 0;
    estado_azar = 0;
    azar_sembrado = 0;
    malas_vectorp = 0;
    exacto = 0;
    limite_nodos = LIMITE_NODOS;
    cromatico = 0;
    cromatico_cierto = 0;
    nodos_exacto = 0;
    n_cromatico = -1;
    std::memset(filas_cromatico, 0, sizeof filas_cromatico);
    std::memset(clique_cromatico, 0, sizeof clique_cromatico);
    tam_clique = 0;
    alfa = 0;
    std::memset(independiente_cromatico, 0, sizeof independiente_cromatico);
    tam_independiente = 0;
    std::memset(sitio_cromatico, 0, sizeof sitio_cromatico);
}

SessionEnd run_session(const std::string& script) {
    platform::use_script(script, "session");
    try {
        // A normal return counts as Salir; only RunEnded is caught, so another exception still
        // reaches the test.
        Programa();
    } catch (const platform::RunEnded&) {
        return SessionEnd::ScriptEnded;
    }
    return SessionEnd::Salir;
}

testing::AssertionResult shows_text(int x, int y, const std::string& text, int colour, std::optional<int> background,
                                    const platform::Framebuffer& fb) {
    const int width = 8 * static_cast<int>(text.size());
    const int ring = background ? 1 : 0;
    for (int j = y - ring; j < y + 8 + ring; j++)
        for (int i = x - ring; i < x + width + ring; i++) {
            bool glyph = false;
            if (i >= x && i < x + width && j >= y && j < y + 8) {
                const platform::Glyph* g = platform::glyph(static_cast<unsigned char>(text[(i - x) / 8]));
                // The high bit is the leftmost pixel: at i - x = 10 the character is text[1], its
                // column 2 and the mask 0x20. A character without a glyph counts as blank.
                glyph = g && ((*g)[j - y] & (0x80 >> ((i - x) % 8))) != 0;
            }
            // Off the screen seen is -1, which fails a glyph or background pixel of a real colour
            // but passes a blank one when no background is given.
            const int seen = platform::Framebuffer::inside(i, j) ? fb.at(i, j) : -1;
            if (glyph ? seen == colour : background ? seen == *background : seen != colour) continue;
            return testing::AssertionFailure()
                   << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << i << ", " << j << ") is " << seen;
        }
    return testing::AssertionSuccess();
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator.
    return {std::istreambuf_iterator<char>(in), {}};
}
