// SPDX-License-Identifier: MIT
// The program's entry body and its main loop: button hits turned into commands.
#include "REDIRUV.h"

#include <cstdint>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "shell/mouse.h"
#include "shell/screen.h"

// Builds the screen, then polls the mouse in a loop and picks a command from the x range of a left
// press in the button row. Two flags local to the loop steer it: termine shuts out five of the
// seven commands once a colouring has been made, and salida ends the loop.
void Programa()
{
    Interfaz();
    Proceso();
}

// The text positions are fixed, so calling this again with another z recolours the same three
// lines in place.
static void creditos(int16_t z)
{
    setcolor(z);
    outtextxy(230, 170, "rediruv");
    outtextxy(230, 190, "Coloreo de grafos");
    outtextxy(230, 210, "Recocido simulado y Davis-Putnam");
}

void Proceso()
{
    int16_t x, y, button, salida, termine, z;

    button = 0;
    salida = 0;
    termine = 0;
    z = 0;
    while (salida == 0) {
        getmouseposition(&x, &y, &button);
        // Only 410 < y < 440 counts. The x tests below are strict too, so a press exactly on a
        // shared edge, such as x = 200, does nothing.
        if (button != 1 || y <= 410 || y >= 440) continue;

        if (x > 125 && x < 200) {
            if (termine == 0) {
                hidemousepointer();
                pintaboton(200, 410, 125, 440, 1);
                showmousepointer();
                pon_vertices();
            }
        } else if (x > 200 && x < 275) {
            if (termine == 0) {
                hidemousepointer();
                pintaboton(275, 410, 200, 440, 1);
                showmousepointer();
                pon_aristas();
            }
        } else if (x > 275 && x < 350) {
            if (termine == 0) {
                pintaboton(350, 410, 275, 440, 1);
                activa_DP();
                outtextxy(220, 340, "Presione Borrar o Salir ");
                if (exacto) muestra_cromatico();
                pintaboton(350, 410, 275, 440, 0);
                // From here only the two branches that don't test termine still respond: the one
                // that calls elimina and the one that leaves.
                termine = 1;
            }
        } else if (x > 350 && x < 425) {
            if (termine == 0) {
                hidemousepointer();
                pintaboton(425, 410, 350, 440, 1);
                pintaAT(1, 27, 639, 348);
                pop1();
                pop();
                pintaboton(425, 410, 350, 440, 0);
                showmousepointer();
            }
        } else if (x > 425 && x < 500) {
            if (termine == 0) {
                pintaboton(500, 410, 425, 440, 1);
                setcolor(0);
                // Fifteen colours at 200 ms each take 3 seconds, during which the mouse isn't
                // polled.
                for (z = 0; z < 15; z++) {
                    creditos(z);
                    delay(200);
                }
                pintaAT(1, 27, 639, 348);
                pop();
                pop1();
                pintaboton(500, 410, 425, 440, 0);
            }
        } else if (x > 50 && x < 125) {
            pintaboton(125, 410, 50, 440, 1);
            elimina();
            pintaAT(1, 27, 639, 348);
            setfillstyle(SOLID_FILL, 7);
            bar(270, 460, 345, 470);
            bar(540, 460, 585, 470);
            pintaboton(125, 410, 50, 440, 0);
            // With the graph erased, the other commands are open again.
            termine = 0;
        } else if (x > 500 && x < 575) {
            pintaboton(575, 410, 500, 440, 1);
            // The loop ends when its condition is next tested, so the button stays painted as
            // pressed.
            salida = 1;
        }
    }
}
