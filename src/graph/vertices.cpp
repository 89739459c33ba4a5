// SPDX-License-Identifier: MIT
// The vertex mode: left clicks in the placement area put numbered circles there.
#include <cstdio>

#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "shell/mouse.h"
#include "shell/screen.h"

int16_t pon_vertices()
{
    int16_t x, y, button, x1, y1, paso, salida;
    char texto[8];

    x1 = 0;
    y1 = 0;
    paso = 0;
    salida = 0;
    while (salida == 0) {
        getmouseposition(&x, &y, &button);
        if (!(x > 125 && x < 200 && y > 410 && y < 440)) {
            // The record comes first, so a vertex that cannot be stored is neither drawn nor counted.
            if (button == 1 && x != x1 && y != y1 && x > 1 && x < 639 && y > 27 && y < 328 && nnodos < MAXNODOS &&
                push(x, y, -1)) {
                setcolor(0);
                hidemousepointer();
                circle(x, y, 17);
                std::snprintf(texto, sizeof texto, "%d", nnodos + 1);
                outtextxy(x - 7, y - 5, texto);
                nnodos++;
                showmousepointer();
                x1 = x;
                y1 = y;
                delay(200);
            }
            paso = 1;
        } else if (button == 1 && paso == 1) {
            hidemousepointer();
            pintaboton(200, 410, 125, 440, 0);
            showmousepointer();
            salida = 1;
            delay(200);
        }
    }
    return salida;
}
