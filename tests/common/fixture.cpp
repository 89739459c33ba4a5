#include "common/fixture.h"

#include <cstring>

#include "REDIRUV.h"
#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/font8x8.h"
#include "platform/runtime.h"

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
}

Fin run_session(const std::string& script) {
    platform::use_script(script, "session");
    try {
        Programa();
    } catch (const platform::RunEnded&) {
        return Fin::ScriptEnded;
    }
    return Fin::Salir;
}

bool texto(int x, int y, const std::string& text, int color, const platform::Framebuffer& fb) {
    for (size_t i = 0; i < text.size(); i++) {
        const platform::Glyph& g = *platform::glyph(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++)
                if (((g[r] & (0x80 >> c)) != 0) != (fb.at(x + 8 * static_cast<int>(i) + c, y + r) == color)) return false;
    }
    return true;
}
