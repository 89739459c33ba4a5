// SPDX-License-Identifier: MIT
// "Colorea": an annealing descent from the maximum degree, then a clause search that halves and
// grows the count, and the final picture with every vertex filled in its colour.
#include <cstdio>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/graphics.h"
#include "platform/trace.h"
#include "shell/mouse.h"
#include "shell/screen.h"

// A number in decimal at (x, y), in the current drawing colour.
static void escribe(int16_t n, int16_t x, int16_t y)
{
    char p[7];
    std::snprintf(p, sizeof p, "%d", n);
    outtextxy(x, y, p);
}

// Each vertex in index order takes the lowest colour that no lower-indexed neighbour has;
// returns the number of colours used.
static int16_t voraz(int16_t ver[])
{
    int16_t usados = 0;
    for (int v = 0; v < nnodos; v++) {
        bool ocupado[MAXNODOS + 2] = {};
        for (int u = 0; u < v; u++)
            if (matriz_adyacencia[u][v] == 1) ocupado[ver[u]] = true;
        int16_t c = 1;
        while (ocupado[c]) c++;
        ver[v] = c;
        if (c > usados) usados = c;
    }
    return usados;
}

// The annealing's colouring (colours 0 ... cuenta - 1) renumbered 1, 2, ... in the order of its
// colours that occur; returns the number of colours used.
static int16_t renumera(int16_t ver[], const int8_t coloracion[], int16_t cuenta)
{
    int16_t numero[MAXNODOS + 1] = {};
    for (int v = 0; v < nnodos; v++) numero[coloracion[v]] = 1;
    int16_t usados = 0;
    for (int c = 0; c < cuenta; c++)
        if (numero[c]) numero[c] = ++usados;
    for (int v = 0; v < nnodos; v++) ver[v] = numero[coloracion[v]];
    return usados;
}

void activa_DP()
{
    int16_t salida = 0, gradomax = 0, ExitoColores = 0, pafuera = 0;
    int16_t no_nodos = nnodos;
    int16_t ver[MAXNODOS] = {};
    int16_t i = 0, j = 0;
    // The descent's last proper colouring, kept in case the clause search saves none.
    int8_t coloracion[MAXNODOS] = {};
    int16_t ColoresRecocido = 0;
    int16_t del_solver = 0;  // 1 when vreduce holds the assignment to paint

    if (trace_listening()) trace_colouring_begins();
    n_cromatico = -1;
    ObtenFNC();
    if (trace_listening()) {
        int16_t indice = static_cast<int16_t>(nnodos - 1);
        for (const datos* d = ultimo; d != nullptr; d = d->ant) trace_vertex(indice--, d->x, d->y);
        trace_graph(nnodos, &matriz_adyacencia[0][0], MAXNODOS);
    }
    gradomax = grado();
    if (gradomax <= 1) {
        Colores = 2;
        voraz(ver);
    } else {
        for (;;) {
            pintaboton(170, 90, 460, 180, 0);
            setfillstyle(SOLID_FILL, 2);
            bar(200, 150, 430, 170);
            outtextxy(180, 110, "Simulated Anneling esta intentando");
            escribe(gradomax, 180, 120);
            escribe(gradomax, static_cast<int16_t>(270 + 10 * i), 460);
            i++;
            outtextxy(200, 120, "Colores");
            outtextxy(200, 130, "Espere un momento porfavor");
            if (SimulatedAnneling(gradomax) != 1) break;
            copia(coloracion, vectorexito);
            ColoresRecocido = gradomax;
            gradomax--;
        }
        Colores = static_cast<int16_t>(gradomax + 1);
        setcolor(4);
        escribe(Colores, static_cast<int16_t>(270 + 10 * i), 460);
        setcolor(8);

        while (salida != 1) {
            LlenaMatrizFNC();
            const int usadas = nnodos * Colores < FILAS_FNC ? nnodos * Colores : FILAS_FNC;
            for (int e = 0; e < usadas; e++) vreduce[e] = 1;
            escribe(Colores, static_cast<int16_t>(545 + 10 * j), 460);
            j++;
            if (Colores > 1) {
                davisputnam(matriz_FNC, vreduce);
            } else {
                vreduce[0] = -1;
            }
            if (trace_listening())
                trace_clauses(Colores,
                              vreduce[0] != -1             ? ClauseAnswer::Found
                              : Colores > 1 && !cabe_FNC() ? ClauseAnswer::DidNotFit
                                                           : ClauseAnswer::NotFound,
                              static_cast<int16_t>(noincid * Colores + 2 * nnodos),
                              static_cast<int16_t>(nnodos * Colores));
            if (vreduce[0] != -1) {
                if (pafuera == 1) {
                    salida = 1;
                } else {
                    for (int e = 0; e < nnodos * Colores; e++) vreduce_espejo[e] = vreduce[e];
                    ExitoColores = Colores;
                    Colores = static_cast<int16_t>((Colores + 1) / 2);
                }
            } else if (pafuera == 0 && Colores > 1) {
                Colores = static_cast<int16_t>((Colores * 3) / 2);
                pafuera = 1;
            } else {
                Colores = ExitoColores;
                for (int e = 0; e < nnodos * Colores; e++) vreduce[e] = vreduce_espejo[e];
                salida = 1;
            }
        }
        if (Colores != 0) {
            del_solver = 1;
        } else if (ColoresRecocido != 0) {
            Colores = renumera(ver, coloracion, ColoresRecocido);
        } else {
            Colores = voraz(ver);
        }
    }

    setcolor(4);
    escribe(Colores, static_cast<int16_t>(545 + 10 * j), 460);

    if (del_solver) {
        for (int v = 0; v < nnodos; v++)
            for (int c = 1; c <= Colores; c++)
                if (vreduce[v * Colores + c - 1] == 1) ver[v] = static_cast<int16_t>(c);
    }
    // With --exact, an optimal colouring replaces one with more colours before the picture.
    if (exacto) {
        Cromatico(ver);
        // Where each vertex stands, for the proof to say which drawing it is of.
        int16_t indice = static_cast<int16_t>(nnodos - 1);
        for (const datos* d = ultimo; d != nullptr; d = d->ant, indice--)
            if (indice >= 0 && indice < MAXNODOS) {
                sitio_cromatico[indice][0] = d->x;
                sitio_cromatico[indice][1] = d->y;
            }
        if (trace_listening())
            trace_exact_facts(clique_cromatico, tam_clique, alfa, n_cromatico, nodos_exacto, independiente_cromatico,
                              tam_independiente);
    }
    if (trace_listening())
        trace_result(exacto ? cromatico : Colores, ver, nnodos < MAXNODOS ? nnodos : MAXNODOS,
                     exacto && cromatico_cierto);

    pintaAT(1, 27, 639, 348);
    hidemousepointer();
    for (recorre = ultimo; recorre != nullptr; recorre = recorre->ant) {
        setfillstyle(SOLID_FILL, ver[no_nodos - 1]);
        fillellipse(recorre->x, recorre->y, 17, 17);
        recorre->color = ver[no_nodos - 1];
        escribe(no_nodos, static_cast<int16_t>(recorre->x - 7), static_cast<int16_t>(recorre->y - 5));
        no_nodos--;
    }
    pop1();
    pop();
    showmousepointer();
}
