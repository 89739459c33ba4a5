// The annealing colourer: random colourings repaired one conflicting edge at a time while the
// temperature falls, the progress segments of the message box, and the random numbers.
#include <bit>
#include <cstring>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"

// One draw of the generator, 0 ... 32767.
static int16_t sorteo()
{
    estado_azar = estado_azar * 1103515245u + 12345u;
    return static_cast<int16_t>((estado_azar >> 16) & 0x7FFF);
}

int16_t azar_a_rango(int16_t r, int16_t n) { return static_cast<int16_t>((static_cast<int32_t>(r) * n) / 32768); }

int16_t random(int16_t n) { return azar_a_rango(sorteo(), n); }

// Seeded once per run: reseeding from whole seconds would make every restart of one second
// the same run.
void randomize()
{
    if (azar_sembrado) return;
    estado_azar = static_cast<uint16_t>(calendar_time());
    azar_sembrado = 1;
}

// The graph and the colouring as bit sets, so that a step costs a few word operations instead
// of a pass over the matrix: bit x of fila[y] and bit y of columna[x] are the cell (y, x) at 1,
// off the diagonal, both below nnodos; bit v of clase[c] is a vertex whose colour byte is c. An
// attempt reads the matrix once at its start (nothing can change it during one) and keeps clase
// and malas_vectorp in step with every move. A failing attempt (600,012 steps) takes about 18 ms
// so, against 85 ms with the 16-lane matrix count and 540 ms cell by cell (make bench).
static uint32_t fila[MAXNODOS];
static uint32_t columna[MAXNODOS];
static uint32_t clase[256];

// Bit counts take one instruction where the processor has it.
#if defined(__x86_64__)
#define CUENTA_BITS __attribute__((target_clones("popcnt", "default")))
#else
#define CUENTA_BITS
#endif

// Vertices in use: nnodos, bounded by the arrays.
static int lado() { return nnodos < 0 ? 0 : (nnodos > MAXNODOS ? MAXNODOS : nnodos); }

static uint8_t byte(int8_t color) { return static_cast<uint8_t>(color); }

static void lee_matriz(int8_t matriz[][MAXNODOS])
{
    const int n = lado();
    for (int x = 0; x < n; x++) columna[x] = 0;
    for (int y = 0; y < n; y++) {
        uint32_t m = 0;
        for (int x = 0; x < n; x++) m |= static_cast<uint32_t>(matriz[y][x] == 1) << x;
        fila[y] = m & ~(1u << y);
        for (m = fila[y]; m != 0; m &= m - 1) columna[std::countr_zero(m)] |= 1u << y;
    }
}

static void lee_clases(const int8_t* w, int n)
{
    std::memset(clase, 0, sizeof clase);
    for (int v = 0; v < n; v++) clase[byte(w[v])] |= 1u << v;
}

// Conflicting cells of the colouring w, whose vertices clase holds: per row, the cells in the
// row's colour.
static int16_t cuenta(const int8_t* w, int n)
{
    int16_t malas = 0;
    for (int y = 0; y < n; y++) malas = static_cast<int16_t>(malas + std::popcount(fila[y] & clase[byte(w[y])]));
    return malas;
}

// A fresh colouring, vertex by vertex in index order.
CUENTA_BITS
static void al_azar()
{
    randomize();
    const int n = lado();
    for (int v = 0; v < n; v++) clase[byte(vectorp[v])] = 0;
    for (int v = 0; v < n; v++) vectorp[v] = static_cast<int8_t>(random(Colores));
    for (int v = 0; v < n; v++) clase[byte(vectorp[v])] |= 1u << v;
    malas_vectorp = cuenta(vectorp, n);
}

// The first conflicting cell in row order is the lowest bit of the first row whose cells in the
// row's colour are not all 0; its column's vertex x takes another colour.
CUENTA_BITS
static void repara()
{
    randomize();
    const int n = lado();
    int y = 0;
    uint32_t m = 0;
    while (y < n && (m = fila[y] & clase[byte(vectorp[y])]) == 0) y++;
    if (y == n) return;
    const int x = std::countr_zero(m);
    const int8_t vieja = vectorp[x];
    do {
        vectorp[x] = static_cast<int8_t>(random(Colores));
    } while (vectorp[x] == vieja);
    // x leaves the cells it shared with its old colour and joins those of the new one.
    const uint32_t antes = clase[byte(vieja)] & ~(1u << x), ahora = clase[byte(vectorp[x])];
    clase[byte(vieja)] = antes;
    clase[byte(vectorp[x])] = ahora | 1u << x;
    malas_vectorp =
        static_cast<int16_t>(malas_vectorp + std::popcount(fila[x] & ahora) + std::popcount(columna[x] & ahora) -
                             std::popcount(fila[x] & antes) - std::popcount(columna[x] & antes));
}

int16_t Costo(int8_t matriz[][MAXNODOS], int8_t* w)
{
    lee_matriz(matriz);
    lee_clases(w, lado());
    return cuenta(w, lado());
}

// Only cools: nothing reads which colourings would have been accepted.
void Boltzmann(int16_t Cant, int16_t Cnew)
{
    (void)Cant;
    (void)Cnew;
    T = static_cast<float>(static_cast<long double>(T) - static_cast<long double>(0.05));
}

void generacoloracion(int16_t swit)
{
    lee_matriz(matriz_adyacencia);
    lee_clases(vectorp, lado());
    malas_vectorp = cuenta(vectorp, lado());
    if (swit == 0) {
        al_azar();
    } else {
        repara();
    }
}

void barra(int16_t inc)
{
    setfillstyle(SOLID_FILL, 1);
    if (inc >= 1 && inc <= 8) {
        bar(200 + 25 * (inc - 1), 150, 225 + 25 * (inc - 1), 170);
    } else if (inc == 9) {
        bar(400, 150, 415, 170);
    } else if (inc == 10) {
        bar(415, 150, 430, 170);
    }
}

void copia(int8_t* destino, int8_t* fuente)
{
    for (int v = 0; v < nnodos; v++) destino[v] = fuente[v];
}

int16_t SimulatedAnneling(int16_t Color)
{
    Colores = Color;
    if (Colores <= 1) return 0;
    lee_matriz(matriz_adyacencia);
    lee_clases(vectorp, lado());
    al_azar();
    int16_t malas = 1, malasant = 0, counter = 0, inc = 1;
    while (malas != 0) {
        malas = malas_vectorp;
        // Kept for the driver: the restart below may replace it at once.
        if (malas == 0) copia(vectorexito, vectorp);
        Boltzmann(malasant, malas);
        if (malas != 0) repara();
        malasant = malas;
        if (T <= 0.4) {
            counter++;
            T = 1.0f;
            al_azar();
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
