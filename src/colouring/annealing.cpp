// The annealing colourer: random colourings repaired one conflicting edge at a time while the
// temperature falls, the progress segments of the message box, and the random numbers.
#include <cstring>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"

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
    estado_azar = static_cast<uint16_t>(calendar_time());
    azar_sembrado = 1;
}

// Conflicts are found sixteen cells at a time: a row of 30 is read as columns 0-15 and 14-29
// (the second load stays inside the row; of it only columns 16-29 count).
typedef int8_t carril __attribute__((vector_size(16)));
typedef uint8_t cuentas __attribute__((vector_size(16)));  // unsigned: sums wrap, never overflow

static carril carga(const int8_t* p) {
    carril v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

static const carril columnasA = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
static const carril columnasB = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

// The colouring w seen by columns, and which columns are in use (below nnodos, not read twice).
struct Columnas {
    carril colorA, colorB, usadaA, usadaB;
};

static Columnas columnas(const int8_t* w) {
    carril colorA = {}, colorB = {};
    for (int x = 0; x < nnodos; x++) {
        if (x < 16) colorA[x] = w[x];
        if (x >= 14) colorB[x - 14] = w[x];
    }
    const carril n = carril{} + nnodos;
    return {colorA, colorB, columnasA < n, (columnasB < n) & (columnasB > 15)};
}

// The conflicts of row y: lanes at -1 where the cell is 1, off the diagonal, in a column whose
// colour is w[y].
static void conflictos(const int8_t* fila, int y, int8_t color, const Columnas& c, carril* a, carril* b) {
    const carril mismo = carril{} + color;
    const carril diagonal = carril{} + static_cast<int8_t>(y);
    *a = (carga(fila) == 1) & (c.colorA == mismo) & (columnasA != diagonal) & c.usadaA;
    *b = (carga(fila + 14) == 1) & (c.colorB == mismo) & (columnasB != diagonal) & c.usadaB;
}

static bool alguno(carril v) {
    uint64_t mitades[2];
    std::memcpy(mitades, &v, sizeof v);
    return (mitades[0] | mitades[1]) != 0;
}

int16_t Costo(int8_t matriz[][MAXNODOS], int8_t* w) {
    const Columnas c = columnas(w);
    cuentas suma = {};
    for (int y = 0; y < nnodos; y++) {
        carril a, b;
        conflictos(matriz[y], y, w[y], c, &a, &b);
        suma -= reinterpret_cast<cuentas>(a);
        suma -= reinterpret_cast<cuentas>(b);
    }
    int16_t malas = 0;
    for (int i = 0; i < 16; i++) malas += suma[i];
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
    // The first conflicting cell in row order; its column vertex takes another colour.
    const Columnas c = columnas(vectorp);
    for (int y = 0; y < nnodos; y++) {
        carril a, b;
        conflictos(matriz_adyacencia[y], y, vectorp[y], c, &a, &b);
        if (!alguno(a | b)) continue;
        int x = 0;
        while (x < 16 && a[x] == 0) x++;
        if (x == 16) {
            x = 2;
            while (b[x] == 0) x++;
            x += 14;
        }
        const int8_t vieja = vectorp[x];
        do {
            vectorp[x] = static_cast<int8_t>(random(Colores));
        } while (vectorp[x] == vieja);
        return;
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
