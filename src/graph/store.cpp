// SPDX-License-Identifier: MIT
// The graph store: the vertex and segment stacks, the counts and the adjacency matrix.
#include <cstdio>
#include <cstring>
#include <new>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/graphics.h"

// Both stacks are singly linked heap lists that run from the newest record back through ant to a
// null. push and push1 link a record on top, and elimina alone frees them. Despite their names,
// pop and pop1 remove nothing: they walk the lists and redraw. The cursors recorre and recorre1
// are shared scratch, so a call made inside a walk can move them.
datos* ultimo;
datos* elemento;
datos* recorre;
datos1* ultimo1;
datos1* elemento1;
datos1* recorre1;

int8_t nnodos;
int8_t noincid;
int8_t matriz_adyacencia[MAXNODOS][MAXNODOS];

// vreduce keeps its bytes past the variable columns across a clear.
constexpr int VREDUCE_BORRADO = 211;

// Leaves nnodos alone; the vertex mode raises it after a successful push, and pop's numbering
// relies on the two agreeing.
int16_t push(int16_t x, int16_t y, int16_t color)
{
    datos* nuevo = new (std::nothrow) datos;
    if (nuevo == nullptr) return 0;
    elemento = nuevo;
    elemento->x = x;
    elemento->y = y;
    elemento->color = color;
    if (ultimo == nullptr) {
        ultimo = elemento;
        elemento->ant = nullptr;
    } else {
        recorre = ultimo;
        ultimo = elemento;
        elemento->ant = recorre;
    }
    return 1;
}

int16_t push1(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    datos1* nuevo = new (std::nothrow) datos1;
    if (nuevo == nullptr) return 0;
    elemento1 = nuevo;
    elemento1->x1 = x1;
    elemento1->y1 = y1;
    elemento1->x2 = x2;
    elemento1->y2 = y2;
    if (ultimo1 == nullptr) {
        ultimo1 = elemento1;
        elemento1->ant = nullptr;
    } else {
        recorre1 = ultimo1;
        ultimo1 = elemento1;
        elemento1->ant = recorre1;
    }
    return 1;
}

void elimina()
{
    while (ultimo != nullptr) {
        // The link is read before the delete, since the record is gone afterwards.
        recorre = ultimo->ant;
        delete ultimo;
        ultimo = recorre;
    }
    while (ultimo1 != nullptr) {
        recorre1 = ultimo1->ant;
        delete ultimo1;
        ultimo1 = recorre1;
    }
    std::memset(matriz_adyacencia, 0, sizeof matriz_adyacencia);
    std::memset(matriz_FNC, 0, sizeof matriz_FNC);
    std::memset(vreduce, 0, VREDUCE_BORRADO);
    // The count goes to zero with the stack, so the next vertex is numbered 1 again.
    nnodos = 0;
    noincid = 0;
}

void pop()
{
    // The walk meets the newest vertex first, so numbers count down: with three vertices it writes
    // 3, 2, 1, the numbers they got when placed.
    int16_t numero = nnodos;
    char texto[8];

    for (recorre = ultimo; recorre != nullptr; recorre = recorre->ant) {
        setcolor(0);
        if (recorre->color == -1) {
            circle(recorre->x, recorre->y, 17);
        } else {
            setfillstyle(SOLID_FILL, recorre->color);
            fillellipse(recorre->x, recorre->y, 17, 17);
        }
        std::snprintf(texto, sizeof texto, "%d", numero);
        numero--;
        outtextxy(recorre->x - 7, recorre->y - 5, texto);
    }
}

void pop1()
{
    for (recorre1 = ultimo1; recorre1 != nullptr; recorre1 = recorre1->ant) {
        setcolor(0);
        line(recorre1->x1, recorre1->y1, recorre1->x2, recorre1->y2);
    }
}
