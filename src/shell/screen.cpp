// SPDX-License-Identifier: MIT
// The fixed screen: graphics start, the start-up layout and the three painters.
#include "shell/screen.h"

#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "shell/mouse.h"

// Paints the fixed screen at absolute pixel positions, as filled bars with light and dark edge
// lines over them. Interfaz resets the mouse, starts graphics before the first drawing call, then
// lays panels, buttons and captions in that order, because later drawing covers earlier, and shows
// the pointer last.
void Initialize()
{
    int GraphDriver, GraphMode, ErrorCode;

    // Driver 0 asks initgraph to detect the adapter and choose the mode, so GraphMode can go in
    // unset.
    GraphDriver = 0;
    initgraph(&GraphDriver, &GraphMode, "");
    ErrorCode = graphresult();
    if (ErrorCode != 0) {
        std::fprintf(stderr, " Graphics System Error: %s\n", grapherrormsg(ErrorCode));
        end_program(1);
    }
}

void pintaboton(int16_t xs, int16_t ys, int16_t xi, int16_t yi, int16_t interruptor)
{
    int16_t primero = 15, segundo = 8;

    setfillstyle(SOLID_FILL, 7);
    bar(xs, ys, xi, yi);  // either order of the corners
    if (interruptor != 0) {
        primero = 8;
        segundo = 15;
    }
    setcolor(primero);
    line(xs, ys, xs, yi);
    line(xs, ys, xi, ys);
    setcolor(segundo);
    line(xi, ys + 1, xi, yi - 1);
    line(xi, yi, xs + 1, yi);
}

void pintabarra(int16_t xs, int16_t ys, int16_t xi, int16_t yi)
{
    setfillstyle(SOLID_FILL, 7);
    bar(xs, ys, xi, yi);
    setcolor(15);
    rectangle(xs, ys, xi, yi);
    setcolor(8);
    line(xs + 1, ys + 1, xs + 1, yi - 1);
    line(xs + 1, ys + 1, xi - 1, ys + 1);
    setcolor(15);
    line(xi, ys + 1, xi, yi - 1);
    line(xi, yi, xs + 1, yi);
}

void pintaAT(int16_t xs, int16_t ys, int16_t xi, int16_t yi)
{
    setfillstyle(SOLID_FILL, 15);
    bar(xs, ys, xi, yi);
}

void Interfaz()
{
    initializemouse();
    Initialize();
    pintabarra(1, 350, 639, 479);
    pintabarra(1, 1, 639, 25);
    pintabarra(30, 380, 609, 449);

    // The right x comes first, so the primero vertical lands at x = 125 and the segundo one at x =
    // 50. Neighbours share a column: the next button repaints x = 125.
    pintaboton(125, 410, 50, 440, 0);
    // outtextxy draws in the current colour, which a raised pintaboton leaves at 8; pintaAT sets
    // only the fill, so the later captions keep it.
    outtextxy(67, 400, "Borrar");
    pintaboton(200, 410, 125, 440, 0);
    outtextxy(150, 400, "Nodo");
    pintaboton(275, 410, 200, 440, 0);
    outtextxy(215, 400, "Arista");
    pintaboton(350, 410, 275, 440, 0);
    outtextxy(285, 400, "Colorea");
    pintaboton(425, 410, 350, 440, 0);
    outtextxy(360, 400, "Refresh");
    pintaboton(500, 410, 425, 440, 0);
    outtextxy(450, 400, "INF");
    pintaboton(575, 410, 500, 440, 0);
    outtextxy(515, 400, "Salir");

    pintaAT(1, 27, 639, 348);
    outtextxy(50, 10, "Tolvanir              VARNOK campus Palvendra");
    outtextxy(235, 365, "Opciones del Sistema");
    outtextxy(30, 460, "Simulated Anneling (Intentos):");
    outtextxy(350, 460, "Davis&Putman (Intentos):");
    showmousepointer();
}
