// SPDX-License-Identifier: MIT
// Sine, cosine and the angle of a direction from their series, evaluated in a fixed order of
// basic operations: close to the last bit, and the same bits on every compiler and C library
// (the graph files build without floating-point contraction, so no step is fused either).
#include "platform/layout/portable_math.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace platform {

namespace {

// pi / 2 in two parts, the first with its low bits zero, so that k times it is exact for every
// quadrant count k a layout's angle has (fdlibm's reduction).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// Taylor series on |r| <= pi / 4, where the first term left out is below 1e-16 of the result;
// Horner's rule from the highest power down.
double sin_near_zero(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 355687428096000.0;  // 1 / 17!
    for (double c : {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0,
                     1.0 / 120.0, -1.0 / 6.0})
        sum = sum * r2 + c;
    return r + r * r2 * sum;
}

double cos_near_zero(double r) {
    const double r2 = r * r;
    double sum = -1.0 / 6402373705728000.0;  // -1 / 18!
    for (double c : {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0, 1.0 / 40320.0,
                     -1.0 / 720.0, 1.0 / 24.0, -0.5})
        sum = sum * r2 + c;
    return 1 + r2 * sum;
}

// atan(t) for |t| <= tan(pi / 12): its series to t^27.
double atan_near_zero(double t) {
    const double t2 = t * t;
    double sum = 0;
    for (int k = 27; k >= 3; k -= 2) sum = sum * t2 + ((k / 2) % 2 ? -1.0 : 1.0) / k;
    return t + t * t2 * sum;
}

// atan(t) for 0 <= t <= 1: past tan(pi / 12), as pi / 6 plus the angle from there.
double atan_to_one(double t) {
    constexpr double kTan15 = 0.2679491924311227;
    if (t <= kTan15) return atan_near_zero(t);
    return std::numbers::pi / 6 + atan_near_zero((t * std::numbers::sqrt3 - 1) / (t + std::numbers::sqrt3));
}

}  // namespace

Turn turn(double radians) {
    const double k = std::floor(radians * (2 / std::numbers::pi) + 0.5);
    const double r = (radians - k * kHalfPiHigh) - k * kHalfPiLow;
    const double c = cos_near_zero(r), s = sin_near_zero(r);
    switch (static_cast<long>(k) & 3) {  // the quadrant, also for negative k
        case 0: return {c, s};
        case 1: return {-s, c};
        case 2: return {-c, -s};
        default: return {s, -c};
    }
}

double angle_of(double x, double y) {
    if (x == 0 && y == 0) return 0;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = ay <= ax ? atan_to_one(ay / ax) : std::numbers::pi / 2 - atan_to_one(ax / ay);
    if (x < 0) a = std::numbers::pi - a;
    return y < 0 ? -a : a;
}

double length(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace platform
