// SPDX-License-Identifier: MIT
// The clause solver: a Davis-Putnam procedure with one unit pass and one branch per level, no
// backtracking, working in place on the clause matrix; failure is 255 in entry 0 of the vector.
#include <algorithm>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/trace.h"

// Rows in use; bounded by the matrix whatever the counts say.
static int filas() { return std::clamp(noincid * Colores + 2 * nnodos, 0, FILAS_FNC); }
// Variables, columns 1 ... variables().
static int variables() { return std::clamp(nnodos * Colores, 0, COLUMNAS_FNC - 1); }

void sustituye(int16_t TF, int16_t x, int8_t (*mFNC)[COLUMNAS_FNC])
{
    const int NC = filas();
    for (int y = 0; y < NC; y++) {
        if (mFNC[y][0] != 1) continue;
        const int8_t celda = mFNC[y][x];
        if ((celda == 1 && TF == 1) || (celda == 0 && TF == 0)) {
            mFNC[y][0] = 0;
        } else if ((celda == 1 && TF == 0) || (celda == 0 && TF == 1)) {
            mFNC[y][x] = -2;
        }
    }
}

void reduce(int8_t (*mFNC)[COLUMNAS_FNC], int8_t* vred)
{
    const int NC = filas();
    const int nvars = variables();
    for (int y = 0; y < NC; y++) {
        if (mFNC[y][0] != 1) continue;
        int nclaus = 0;
        int16_t c = 0;
        for (int x = 1; x <= nvars; x++) {
            if (mFNC[y][x] >= 0) {
                nclaus++;
                c = static_cast<int16_t>(x);
            }
        }
        if (nclaus != 1) continue;
        if (mFNC[y][c] == 1) {
            sustituye(1, c, mFNC);
            vred[c - 1] = 1;
        } else {
            sustituye(0, c, mFNC);
            vred[c - 1] = 0;
        }
        if (trace_listening()) trace_forced();
    }
}

int8_t* davisputnam(int8_t (*mFNC)[COLUMNAS_FNC], int8_t* vred)
{
    if (!cabe_FNC()) {
        vred[0] = -1;
        return vred;
    }
    reduce(mFNC, vred);
    const int NC = filas();
    const int nvars = variables();

    int celiminadas = 0;
    for (int y = 0; y < NC; y++) celiminadas += mFNC[y][0] == 0;
    if (celiminadas == NC) return vred;

    for (int y = 0; y < NC; y++) {
        if (mFNC[y][0] != 1) continue;
        int cvacia = 0;
        for (int x = 1; x <= nvars; x++) cvacia += mFNC[y][x] >= 0;
        if (cvacia == 0) {
            vred[0] = -1;
            return vred;
        }
    }

    // The lowest literal column of the lowest active row is set true.
    int16_t c = 0;
    for (int y = 0; y < NC && c == 0; y++) {
        if (mFNC[y][0] != 1) continue;
        for (int x = 1; x <= nvars && c == 0; x++)
            if (mFNC[y][x] >= 0) c = static_cast<int16_t>(x);
    }
    sustituye(1, c, mFNC);
    if (trace_listening()) trace_choice();
    vred = davisputnam(mFNC, vred);
    if (vred[0] != -1) vred[c - 1] = 1;
    return vred;
}
