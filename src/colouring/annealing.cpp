// SPDX-License-Identifier: MIT
// The annealing colourer: random colourings repaired one conflicting edge at a time while the
// temperature falls, the progress segments of the message box, and the random numbers.
#include <bit>
#include <cstring>

#include "colouring/colouring.h"
#include "graph/graph.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/trace.h"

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
// and malas_vectorp in step with every move (bench/README.md measures it against reading the
// matrix cell by cell).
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

// The generator's state after j more draws from e is salto_por[j] * e + salto_mas[j], and before
// them atras[j] * (e - salto_mas[j]), so draws can be made ahead and independently of each other.
constexpr int SALTOS = 64;
struct Saltos {
    uint32_t por[SALTOS + 1], mas[SALTOS + 1], atras[SALTOS + 1];
};
static constexpr Saltos calcula_saltos()
{
    Saltos s{};
    uint32_t inverso = 1103515245u;  // of the multiplier: each step doubles the bits that are right
    for (int i = 0; i < 5; i++) inverso *= 2u - 1103515245u * inverso;
    s.por[0] = 1;
    s.mas[0] = 0;
    s.atras[0] = 1;
    for (int j = 1; j <= SALTOS; j++) {
        s.por[j] = s.por[j - 1] * 1103515245u;
        s.mas[j] = s.mas[j - 1] * 1103515245u + 12345u;
        s.atras[j] = s.atras[j - 1] * inverso;
    }
    return s;
}
static constexpr Saltos saltos = calcula_saltos();
static_assert(saltos.atras[1] * 1103515245u == 1u);

static int8_t color_de(uint32_t e, int16_t colores)
{
    return static_cast<int8_t>(azar_a_rango(static_cast<int16_t>((e >> 16) & 0x7FFF), colores));
}

// A fresh colouring, vertex by vertex in index order, from the generator state e, which it
// advances; leaves its conflict count in malas. The caller has emptied clase.
static inline void al_azar_desde(uint32_t& e, int16_t& malas, int n)
{
    for (int v = 0; v < n; v++) vectorp[v] = color_de(saltos.por[v + 1] * e + saltos.mas[v + 1], Colores);
    e = saltos.por[n] * e + saltos.mas[n];
    for (int v = 0; v < n; v++) clase[byte(vectorp[v])] |= 1u << v;
    malas = cuenta(vectorp, n);
}

// The first conflicting cell in row order is the lowest bit of the first row whose cells in the
// row's colour are not all 0; its column's vertex x takes another colour. The caller knows that
// malas, the count of such cells, is not 0.
static inline void repara_desde(uint32_t& e, int16_t& malas)
{
    int y = 0;
    uint32_t m;
    while ((m = fila[y] & clase[byte(vectorp[y])]) == 0) y++;
    const int x = std::countr_zero(m);
    const int8_t vieja = vectorp[x];
    int8_t nueva;
    do {
        e = e * 1103515245u + 12345u;
        nueva = color_de(e, Colores);
    } while (nueva == vieja);
    vectorp[x] = nueva;
    // x leaves the cells it shared with its old colour and joins those of the new one.
    const uint32_t antes = clase[byte(vieja)] & ~(1u << x), ahora = clase[byte(nueva)];
    clase[byte(vieja)] = antes;
    clase[byte(nueva)] = ahora | 1u << x;
    malas = static_cast<int16_t>(malas + std::popcount(fila[x] & ahora) + std::popcount(columna[x] & ahora) -
                                 std::popcount(fila[x] & antes) - std::popcount(columna[x] & antes));
}

CUENTA_BITS
static void al_azar()
{
    randomize();
    const int n = lado();
    for (int v = 0; v < n; v++) clase[byte(vectorp[v])] = 0;
    uint32_t e = estado_azar;
    al_azar_desde(e, malas_vectorp, n);
    estado_azar = e;
}

CUENTA_BITS
static void repara()
{
    randomize();
    if (malas_vectorp == 0) return;
    uint32_t e = estado_azar;
    repara_desde(e, malas_vectorp);
    estado_azar = e;
}

int16_t Costo(int8_t matriz[][MAXNODOS], int8_t* w)
{
    lee_matriz(matriz);
    lee_clases(w, lado());
    return cuenta(w, lado());
}

// One step of the cooling.
static constexpr float enfria(float t)
{
    return static_cast<float>(static_cast<long double>(t) - static_cast<long double>(0.05));
}

// Only cools: nothing reads which colourings would have been accepted.
void Boltzmann(int16_t Cant, int16_t Cnew)
{
    (void)Cant;
    (void)Cnew;
    T = enfria(T);
}

// A run from 1.0f: the temperature after each step; its last step is the first at or below 0.4.
struct Tanda {
    float T[16];
    int pasos;
};
static constexpr Tanda calcula_tanda()
{
    Tanda t{};
    t.T[0] = 1.0f;
    int i = 0;
    do {
        i++;
        t.T[i] = enfria(t.T[i - 1]);
    } while (!(t.T[i] <= 0.4));
    t.pasos = i;
    return t;
}
static constexpr Tanda tanda = calcula_tanda();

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

// The restarts of an attempt: a progress segment every 5000, and the end of the attempt at
// the one that finds restantes (k) at 50000, with k back at 0.
struct Reinicios {
    float restantes;
    int16_t counter, inc;
};
static bool reinicia(Reinicios& r)
{
    r.counter++;
    if (r.counter == 5000) {
        barra(r.inc);
        r.inc++;
        r.counter = 0;
    }
    if (r.restantes >= 50000) {
        k = 0;
        return false;
    }
    r.restantes = r.restantes + 1;
    return true;
}

// After a run that stopped before step paso or went through all of them: whether the attempt
// ends, at the temperature of the step that found a proper colouring; otherwise malas says if
// the last step did.
static bool acaba(int paso, int16_t& malas)
{
    if (paso < tanda.pasos) {
        T = tanda.T[paso];
        return true;
    }
    malas = paso == tanda.pasos ? 0 : 1;
    return false;
}

// What a listener is told of an attempt's restarts, gathered only while one listens, once a
// restart has run its steps: the generator state the first restart, the one just run and the
// next draw their colourings from, the repairs and the fewest conflicts a run ended with.
struct Relato {
    uint32_t primero, ultimo, siguiente;
    int32_t pasos;
    int16_t menor;
};

// A restart told step by step, again from the generator state e it drew its colouring from:
// the same draws give the same colourings. The colouring under search is left as it was.
static void cuenta_reinicio(uint32_t e, int32_t reinicio, bool con_pasos)
{
    const int n = lado();
    int8_t guardado[MAXNODOS];
    uint32_t clases[256];
    std::memcpy(guardado, vectorp, sizeof guardado);
    std::memcpy(clases, clase, sizeof clase);
    std::memset(clase, 0, sizeof clase);
    int16_t malas = 0;
    al_azar_desde(e, malas, n);
    trace_annealing_step(Colores, reinicio, 0, 1.0f, malas, vectorp, static_cast<int16_t>(n));
    for (int paso = 1; con_pasos && paso <= tanda.pasos && malas != 0; paso++) {
        repara_desde(e, malas);
        trace_annealing_step(Colores, reinicio, static_cast<int16_t>(paso), tanda.T[paso], malas, vectorp,
                             static_cast<int16_t>(n));
    }
    std::memcpy(vectorp, guardado, sizeof guardado);
    std::memcpy(clase, clases, sizeof clase);
}

// The attempt's end told: its first and last restarts step by step (the last with its steps
// when it ran them), then the closing line.
static void cuenta_intento(const Relato& relato, uint32_t inicio_ultimo, const Reinicios& r, bool ultimo_con_pasos,
                           int16_t exito)
{
    const int32_t reinicios = (r.inc - 1) * 5000 + r.counter;
    if (reinicios >= 1) cuenta_reinicio(relato.primero, 1, reinicios > 1 || ultimo_con_pasos);
    if (reinicios > 1) cuenta_reinicio(inicio_ultimo, reinicios, ultimo_con_pasos);
    trace_attempt(Colores, reinicios, relato.pasos, exito ? 0 : relato.menor, exito == 1);
}

// With two colours a colouring is the set uno of the vertices of colour 1 and a repair always
// gives x the other colour: only how many draws it takes depends on them, so they are made 32 at
// a time ahead, one bit each (colour 1 is bit 30 of the state), in bits: its low quedan bits are
// the next draws, and fin the state after them.
struct Dos {
    uint32_t uno, fin;
    uint64_t bits;
    int quedan;
};

static inline void rellena(Dos& d)
{
    uint64_t nuevos = 0;
#pragma GCC unroll 32
    for (int j = 0; j < 32; j++)
        nuevos |= static_cast<uint64_t>((saltos.por[j + 1] * d.fin + saltos.mas[j + 1]) >> 30 & 1) << j;
    d.bits |= nuevos << d.quedan;
    d.quedan += 32;
    d.fin = saltos.por[32] * d.fin + saltos.mas[32];
}

// The vertices of y's colour.
static inline uint32_t mismo(uint32_t uno, int y) { return (uno >> y & 1) ? uno : ~uno; }

// The colouring, the generator and the count where the program can see them.
static void deja_dos(const Dos& d, int n, int16_t malas)
{
    for (int v = 0; v < n; v++) vectorp[v] = static_cast<int8_t>(d.uno >> v & 1);
    estado_azar = saltos.atras[d.quedan] * (d.fin - saltos.mas[d.quedan]);
    malas_vectorp = malas;
}

// The restarts and runs of an attempt with two colours, from the first restart on.
CUENTA_BITS
static int16_t recocido_dos(int n, uint32_t e, float restantes, int16_t malas, Relato& relato)
{
    Dos d{0, e, 0, 0};
    Reinicios r{restantes, 0, 1};
    int16_t malas_v = 0;
    const bool escucha = trace_listening();
    for (;;) {
        T = 1.0f;
        if (d.quedan < n) rellena(d);
        d.uno = static_cast<uint32_t>(d.bits) & ((1u << n) - 1);
        d.bits >>= n;
        d.quedan -= n;
        malas_v = 0;
        for (int y = 0; y < n; y++) malas_v = static_cast<int16_t>(malas_v + std::popcount(fila[y] & mismo(d.uno, y)));
        if (!reinicia(r)) {
            deja_dos(d, n, malas_v);
            if (escucha) cuenta_intento(relato, relato.siguiente, r, false, 0);
            return 0;
        }
        if (malas == 0) {
            if (escucha) cuenta_intento(relato, relato.siguiente, r, false, 1);
            break;
        }
        int paso = 1;
        for (; paso <= tanda.pasos; paso++) {
            if (malas_v == 0) {
                deja_dos(d, n, malas_v);
                copia(vectorexito, vectorp);
                break;
            }
            int y = 0;
            uint32_t m;
            while ((m = fila[y] & mismo(d.uno, y)) == 0) y++;
            const int x = std::countr_zero(m);
            const uint32_t antes = mismo(d.uno, x);
            // The first draw of the other colour; the draws before it are skipped. Over the
            // generator's whole period no more than 28 draws in a row give one colour, so it is
            // among the 33 or more kept ahead.
            if (d.quedan <= 32) rellena(d);
            const int j = std::countr_zero((d.uno >> x & 1) ? ~d.bits : d.bits);
            d.bits = d.bits >> j >> 1;
            d.quedan -= j + 1;
            malas_v =
                static_cast<int16_t>(malas_v + std::popcount(fila[x] & ~antes) + std::popcount(columna[x] & ~antes) -
                                     std::popcount(fila[x] & antes) - std::popcount(columna[x] & antes));
            d.uno ^= 1u << x;
        }
        if (escucha) {
            relato.ultimo = relato.siguiente;
            relato.siguiente = saltos.atras[d.quedan] * (d.fin - saltos.mas[d.quedan]);
            relato.pasos += paso - 1;
            if (malas_v < relato.menor) relato.menor = malas_v;
        }
        if (acaba(paso, malas)) {
            if (escucha) cuenta_intento(relato, relato.ultimo, r, true, 1);
            break;
        }
    }
    deja_dos(d, n, malas_v);
    k = 0;
    return 1;
}

// Every run after the first starts at 1.0f and so takes the steps of tanda; the generator, the
// count and the restarts stay in registers through them.
CUENTA_BITS
int16_t SimulatedAnneling(int16_t Color)
{
    Colores = Color;
    if (Colores <= 1) return 0;
    lee_matriz(matriz_adyacencia);
    lee_clases(vectorp, lado());
    al_azar();
    const bool escucha = trace_listening();
    Relato relato{0, 0, 0, 0, 0};
    if (escucha) trace_annealing_step(Colores, 0, 0, T, malas_vectorp, vectorp, static_cast<int16_t>(lado()));
    // The first run goes on from the temperature the last attempt or the caller left.
    int16_t malas;
    do {
        malas = malas_vectorp;
        // Kept for the driver: the restart below may replace it at once.
        if (malas == 0) copia(vectorexito, vectorp);
        Boltzmann(0, malas);
        if (malas != 0) repara();
        if (escucha) {
            relato.pasos++;
            trace_annealing_step(Colores, 0, static_cast<int16_t>(relato.pasos), T, malas_vectorp, vectorp,
                                 static_cast<int16_t>(lado()));
        }
        if (malas == 0 && !(T <= 0.4)) {
            if (escucha) trace_attempt(Colores, 0, relato.pasos, 0, true);
            k = 0;
            return 1;
        }
    } while (!(T <= 0.4));
    relato.menor = malas_vectorp;
    const int n = lado();
    relato.primero = relato.siguiente = estado_azar;
    if (Colores == 2) return recocido_dos(n, estado_azar, k, malas, relato);
    uint32_t e = estado_azar;
    Reinicios r{k, 0, 1};
    int16_t malas_v = malas_vectorp;
    for (;;) {
        T = 1.0f;
        // Every colour drawn is below Colores, and so is its byte below 256.
        std::memset(clase, 0, sizeof clase[0] * static_cast<size_t>(Colores < 256 ? Colores : 256));
        al_azar_desde(e, malas_v, n);
        if (!reinicia(r)) {
            estado_azar = e;
            malas_vectorp = malas_v;
            if (escucha) cuenta_intento(relato, relato.siguiente, r, false, 0);
            return 0;
        }
        if (malas == 0) {
            if (escucha) cuenta_intento(relato, relato.siguiente, r, false, 1);
            break;
        }
        int paso = 1;
        for (; paso <= tanda.pasos; paso++) {
            if (malas_v == 0) {
                copia(vectorexito, vectorp);
                break;
            }
            repara_desde(e, malas_v);
        }
        if (escucha) {
            relato.ultimo = relato.siguiente;
            relato.siguiente = e;
            relato.pasos += paso - 1;
            if (malas_v < relato.menor) relato.menor = malas_v;
        }
        if (acaba(paso, malas)) {
            if (escucha) cuenta_intento(relato, relato.ultimo, r, true, 1);
            break;
        }
    }
    estado_azar = e;
    malas_vectorp = malas_v;
    k = 0;
    return 1;
}
