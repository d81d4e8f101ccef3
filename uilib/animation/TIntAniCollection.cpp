// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/animation/TIntAniCollection.h"

#include <cmath>

namespace {

constexpr float Overshoot = 1.70158f;
constexpr float OvershootInOut = 2.5949095f; // Overshoot * 1.525
constexpr float Pi = 3.14159265358979f;

// Lets an expression such as 1 - p be written once and squared, as the Out and InOut curves below
// do.
float Squared(float x) {
    return x * x;
}

} // namespace

float TIntAniCollection::Linear(float p) {
    return p;
}

float TIntAniCollection::QuadraticIn(float p) {
    return p * p;
}
float TIntAniCollection::QuadraticOut(float p) {
    // The mirror of QuadraticIn: the same curve run backwards and flipped, so it starts fast and
    // slows down; p = 0.5 gives 1 - 0.25 = 0.75.
    return 1.0f - Squared(1.0f - p);
}
float TIntAniCollection::QuadraticInOut(float p) {
    // The first half is the In curve squeezed into p 0..0.5 and output 0..0.5, and the second half
    // mirrors it; both halves give 0.5 at p = 0.5 (2 * 0.25 and 1 - 2 * 0.25), so the curve has no
    // jump.
    if (p < 0.5f) return 2.0f * p * p;
    return 1.0f - 2.0f * Squared(p - 1.0f);
}

float TIntAniCollection::CubicIn(float p) {
    return p * p * p;
}
float TIntAniCollection::CubicOut(float p) {
    const float q = 1.0f - p;
    return 1.0f - q * q * q;
}
float TIntAniCollection::CubicInOut(float p) {
    // The factor 4 makes both halves meet at 0.5: 4 * 0.125 on the left, and 4 * (-0.125) + 1 on
    // the right.
    if (p < 0.5f) return 4.0f * p * p * p;
    const float q = p - 1.0f;
    return 4.0f * q * q * q + 1.0f;
}

float TIntAniCollection::QuarticIn(float p) {
    return Squared(p * p);
}
float TIntAniCollection::QuarticOut(float p) {
    return 1.0f - Squared(Squared(1.0f - p));
}
float TIntAniCollection::QuarticInOut(float p) {
    // The factor 8 joins the halves at 8 * 0.0625 = 0.5.
    if (p < 0.5f) return 8.0f * Squared(p * p);
    return 1.0f - 8.0f * Squared(Squared(p - 1.0f));
}

float TIntAniCollection::QuinticIn(float p) {
    return Squared(p * p) * p;
}
float TIntAniCollection::QuinticOut(float p) {
    const float q = 1.0f - p;
    return 1.0f - Squared(q * q) * q;
}
float TIntAniCollection::QuinticInOut(float p) {
    // The factor 16 joins the halves at 16 / 32 = 0.5.
    if (p < 0.5f) return 16.0f * Squared(p * p) * p;
    const float q = p - 1.0f;
    return 16.0f * Squared(q * q) * q + 1.0f;
}

float TIntAniCollection::BackIn(float p) {
    // The result is 0 at p = 0 and 1 at p = 1, because (Overshoot + 1) - Overshoot = 1. Between
    // them it goes below 0 while p < Overshoot / (Overshoot + 1), pulling back before it moves
    // forward.
    return p * p * ((Overshoot + 1.0f) * p - Overshoot);
}
float TIntAniCollection::BackOut(float p) {
    const float q = p - 1.0f;
    // q runs from -1 to 0. At p = 0 this gives -(Overshoot + 1) + Overshoot + 1 = 0. The curve
    // passes above 1 before it settles at 1.
    return q * q * ((Overshoot + 1.0f) * q + Overshoot) + 1.0f;
}
float TIntAniCollection::BackInOut(float p) {
    float a = 2.0f * p;
    // The test on a / 2 is the test p < 0.5. Both halves use the larger OvershootInOut and meet at
    // 0.5: on the left a = 1 gives 0.5 * 1, and on the right a = -1 gives 0.5 * (-1) + 1.
    if (a / 2.0f < 0.5f) return 0.5f * (a * a * ((OvershootInOut + 1.0f) * a - OvershootInOut));
    a = 2.0f * p - 2.0f;
    return 0.5f * (a * a * ((OvershootInOut + 1.0f) * a + OvershootInOut)) + 1.0f;
}

// Four parabolic arcs, each resting on a higher floor (0.75, 0.9375, 0.984375) and narrower than
// the one before. At p = 1 the last arc gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 +
// 0.984375 = 1.
float TIntAniCollection::BounceOut(float p) {
    constexpr float k = 7.5625f;
    if (p < 1.0f / 2.75f) return k * p * p;
    if (p < 2.0f / 2.75f) return k * Squared(p - 1.5f / 2.75f) + 0.75f;
    if (p < 2.5f / 2.75f) return k * Squared(p - 2.25f / 2.75f) + 0.9375f;
    return k * Squared(p - 2.625f / 2.75f) + 0.984375f;
}
float TIntAniCollection::BounceIn(float p) {
    // BounceOut mirrored through the point (0.5, 0.5), so the bounces come at the start.
    return 1.0f - BounceOut(1.0f - p);
}
float TIntAniCollection::BounceInOut(float p) {
    // Each half plays a whole BounceOut in half the time at half the height; at p = 0.5 both
    // halves give 0.5.
    if (p < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * p));
    return 0.5f * (BounceOut(2.0f * p - 1.0f) + 1.0f);
}

float TIntAniCollection::ExpoIn(float p) {
    // This curve does not start at exactly 0: p = 0 gives 2^-10, about 0.001. ExpoOut likewise
    // ends at 1 - 2^-10 for p = 1.
    return std::pow(2.0f, 10.0f * (p - 1.0f));
}
float TIntAniCollection::ExpoOut(float p) {
    return 1.0f - std::pow(2.0f, -10.0f * p);
}
float TIntAniCollection::ExpoInOut(float p) {
    const float a = 2.0f * p;
    // Both halves give 0.5 at p = 0.5: 0.5 * 2^0 on the left and 0.5 * (2 - 1) on the right.
    if (a / 2.0f < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (a - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (a - 1.0f)));
}

float TIntAniCollection::SineIn(float p) {
    // A quarter of a cosine wave; p = 0.5 gives 1 - cos(pi / 4), about 0.29.
    return 1.0f - std::cos(p * Pi / 2.0f);
}
float TIntAniCollection::SineOut(float p) {
    return std::sin(p * Pi / 2.0f);
}
float TIntAniCollection::SineInOut(float p) {
    // Half a cosine wave, symmetric about p = 0.5, where it gives exactly 0.5.
    return 0.5f * (1.0f - std::cos(p * Pi));
}

float TIntAniCollection::CircleIn(float p) {
    // A quarter circle. For p outside -1..1 the root is taken of a negative number, and std::sqrt
    // then returns NaN.
    return 1.0f - std::sqrt(1.0f - p * p);
}
float TIntAniCollection::CircleOut(float p) {
    return std::sqrt(1.0f - Squared(p - 1.0f));
}
float TIntAniCollection::CircleInOut(float p) {
    float a = 2.0f * p;
    // The same two halves of a circle, each scaled to half the time and half the height, meeting
    // at 0.5.
    if (a / 2.0f < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - a * a));
    a = 2.0f * p - 2.0f;
    return 0.5f * (std::sqrt(1.0f - a * a) + 1.0f);
}

TAniFunction TIntAniCollection::Select(TAniFunctionKind Family, TAniKind Kind) {
    using F = float (*)(float);
    // The rows follow the numbering of TAniFunctionKind and the columns that of TAniKind. The
    // Linear row repeats one function, so every variant of afkLinear is linear. Being static
    // constexpr, the table is built once.
    static constexpr F Curves[10][3] = {
        {Linear, Linear, Linear},
        {QuadraticIn, QuadraticOut, QuadraticInOut},
        {CubicIn, CubicOut, CubicInOut},
        {QuarticIn, QuarticOut, QuarticInOut},
        {QuinticIn, QuinticOut, QuinticInOut},
        {BackIn, BackOut, BackInOut},
        {BounceIn, BounceOut, BounceInOut},
        {ExpoIn, ExpoOut, ExpoInOut},
        {SineIn, SineOut, SineInOut},
        {CircleIn, CircleOut, CircleInOut},
    };
    // The enumerations index the table directly: Select(afkCubic, akOut) gives Curves[2][1],
    // CubicOut. A value cast from an integer outside either range fails the check and gives an
    // empty std::function. Calling that empty function throws std::bad_function_call.
    const auto family = std::size_t(Family);
    const auto kind = std::size_t(Kind);
    if (family >= std::size(Curves) || kind >= 3) return {};
    return Curves[family][kind];
}
