// The annealing colourer: random colourings repaired one conflicting edge at a time while the
// temperature falls, the progress segments of the message box, and the random numbers.
#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

// One draw of the generator, 0 ... 32767.
static int16_t sorteo() {
    estado_azar = estado_azar * 1103515245u + 12345u;
    return static_cast<int16_t>((estado_azar >> 16) & 0x7FFF);
}

int16_t azar_a_rango(int16_t r, int16_t n) {
    return static_cast<int16_t>((static_cast<int32_t>(r) * n) / 32768);
}

int16_t random(int16_t n) { return azar_a_rango(sorteo(), n); }

// Seeded once per run: reseeding from whole seconds would make every restart of one second
// the same run.
void randomize() {
    if (azar_sembrado) return;
    estado_azar = static_cast<uint16_t>(platform::calendar_seconds());
    azar_sembrado = 1;
}

// Each edge lives once, in the row of its lower end, so only the cells above the diagonal count.
int16_t Costo(int8_t matriz[][MAXNODOS], int8_t* w) {
    int16_t malas = 0;
    for (int y = 0; y < nnodos; y++) {
        const int8_t* fila = matriz[y];
        const int8_t c = w[y];
        for (int x = y + 1; x < nnodos; x++) malas += (fila[x] == 1) & (w[x] == c);
    }
    return malas;
}

// Only cools: nothing reads which colourings would have been accepted.
void Boltzmann(int16_t Cant, int16_t Cnew) {
    (void)Cant;
    (void)Cnew;
    T = static_cast<float>(static_cast<long double>(T) - static_cast<long double>(0.05));
}

void generacoloracion(int16_t swit) {
    randomize();
    if (swit == 0) {
        for (int v = 0; v < nnodos; v++) vectorp[v] = static_cast<int8_t>(random(Colores));
        return;
    }
    // The first conflicting edge in row order; its higher end takes another colour.
    for (int y = 0; y < nnodos; y++) {
        for (int x = y + 1; x < nnodos; x++) {
            if (matriz_adyacencia[y][x] == 1 && vectorp[y] == vectorp[x]) {
                const int8_t vieja = vectorp[x];
                do {
                    vectorp[x] = static_cast<int8_t>(random(Colores));
                } while (vectorp[x] == vieja);
                return;
            }
        }
    }
}

void barra(int16_t inc) {
    setfillstyle(SOLID_FILL, 1);
    if (inc >= 1 && inc <= 8) {
        bar(200 + 25 * (inc - 1), 150, 225 + 25 * (inc - 1), 170);
    } else if (inc == 9) {
        bar(400, 150, 415, 170);
    } else if (inc == 10) {
        bar(415, 150, 430, 170);
    }
}

void copia(int8_t* destino, int8_t* fuente) {
    for (int v = 0; v < nnodos; v++) destino[v] = fuente[v];
}

int16_t SimulatedAnneling(int16_t Color) {
    Colores = Color;
    if (Colores <= 1) return 0;
    generacoloracion(0);
    int16_t malas = 1, malasant = 0, counter = 0, inc = 1;
    while (malas != 0) {
        malas = Costo(matriz_adyacencia, vectorp);
        // Kept for the driver: the restart below may replace it at once.
        if (malas == 0) copia(vectorexito, vectorp);
        Boltzmann(malasant, malas);
        if (malas != 0) generacoloracion(1);
        malasant = malas;
        if (T <= 0.4) {
            counter++;
            T = 1.0f;
            generacoloracion(0);
            if (counter == 5000) {
                barra(inc);
                inc++;
                counter = 0;
            }
            if (k >= 50000) {
                k = 0;
                return 0;
            }
            k = k + 1;
        }
    }
    k = 0;
    return 1;
}
