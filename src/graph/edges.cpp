// SPDX-License-Identifier: MIT
// The edge mode: two clicks in the placement area draw one segment, with a rubber band between.
#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "shell/mouse.h"
#include "shell/screen.h"

// The band is drawn black in one poll and erased white in the next, so the picture
// presented during the poll shows it.
static void borra_banda(int16_t x1, int16_t y1, int16_t* banda, int16_t bx, int16_t by)
{
    if (*banda == 0) return;
    setcolor(15);
    line(x1, y1, bx, by);
    *banda = 0;
}

int16_t pon_aristas()
{
    int16_t x, y, button, x1, y1, p, paso, salida;
    int16_t banda = 0, bx = 0, by = 0;

    x1 = 0;
    y1 = 0;
    p = 0;
    paso = 0;
    salida = 0;
    while (salida == 0) {
        getmouseposition(&x, &y, &button);
        borra_banda(x1, y1, &banda, bx, by);
        int16_t dentro = x > 1 && x < 639 && y > 27 && y < 328;
        if (x1 > 0 && y1 > 0) {
            bx = x;
            by = dentro ? y : 328;
            setcolor(0);
            line(x1, y1, bx, by);
            banda = 1;
        }
        if (x > 200 && x < 275 && y > 410 && y < 440) {
            // A second visit to the button leaves the mode without a segment.
            if (button == 1 && paso == 1) {
                borra_banda(x1, y1, &banda, bx, by);
                hidemousepointer();
                pintaboton(275, 410, 200, 440, 0);
                showmousepointer();
                salida = 1;
                delay(300);
            }
            continue;
        }
        paso = 1;
        if (button == 1 && dentro && x != x1 && y != y1) {
            p++;
            putpixel(x, y, 17);
            if (p == 2) {
                setcolor(0);
                hidemousepointer();
                line(x1, y1, x, y);
                showmousepointer();
                push1(x1, y1, x, y);
                salida = 1;
                hidemousepointer();
                pintaboton(275, 410, 200, 440, 0);
                showmousepointer();
                delay(300);
            } else {
                x1 = x;
                y1 = y;
            }
        }
    }
    return salida;
}
