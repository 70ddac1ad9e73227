/*
 * Implements the point arithmetic that needs more than one expression: lengths, angles, clamping,
 * line intersection and text. The intersection functions build on each other. LineIntersect solves
 * for the positions S and T along two lines, SegmentIntersect checks that these fall within the
 * segments, and IntersectPoint turns S into a point.
 */
#include "actions/geometry/cc_geometry.h"
#include "actions/geometry/number_text.h"
#include "runtime/format.h"
#include "runtime/numbers.h"

#include <cmath>
#include <limits>

namespace ZqAction {
namespace {

/// The smallest normal float, which stands for zero.
constexpr float Epsilon = std::numeric_limits<float>::min();

// The cross product of the directions A-B and C-D, which is 0 when they are parallel.
float Denominator(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    return (B.X - A.X) * (D.Y - C.Y) - (B.Y - A.Y) * (D.X - C.X);
}

/// Where a point lies along A-B, in lengths of A-B.
float ParameterAlong(const CCPoint& A, const CCPoint& B, const CCPoint& point) {
    // Needs A and B to differ, or the division is by 0. SegmentIntersect meets this because
    // LineIntersect has already rejected A == B.
    const CCPoint line = B - A;
    return CCPoint::Dot(point - A, line) / line.LengthSQ();
}

} // namespace

float CCPoint::Length() const {
    return std::sqrt(X * X + Y * Y);
}

float CCPoint::Normalize() {
    const float length = Length();
    if (length < Epsilon) {
        return 0;
    }
    const float inverse = 1 / length;
    X *= inverse;
    Y *= inverse;
    return length;
}

CCPoint CCPoint::Normalize(const CCPoint& p) {
    // For the zero point the factor is infinite, and 0 times infinity makes both coordinates NaN.
    return p * (1 / std::sqrt(p.X * p.X + p.Y * p.Y));
}

int CCPoint::GetHashCode() const {
    // A plain sum, so (1, 2) and (2, 1) share a hash.
    return Engine::WrapAdd(Detail::HashOf(X), Detail::HashOf(Y));
}

std::string CCPoint::ToString() const {
    return Engine::Format("CCPoint : (x={0}, y={1})", X, Y);
}

CCPoint CCPoint::ComputationOperation(const CCPoint& p, const ComputationOperationDelegate& del) {
    const float x = del(p.X);
    return {x, del(p.Y)};
}

CCPoint CCPoint::Lerp(const CCPoint& a, const CCPoint& b, float alpha) {
    // alpha is not limited to 0..1; values outside it extrapolate beyond a or b.
    return a * (1 - alpha) + b * alpha;
}

bool CCPoint::FuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) {
    return a.X - variance <= b.X && b.X <= a.X + variance && a.Y - variance <= b.Y && b.Y <= a.Y + variance;
}

CCPoint CCPoint::RotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    const auto c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float dx = v.X - pivot.X;
    const float dy = v.Y - pivot.Y;
    return {pivot.X + dx * c - dy * s, pivot.Y + dx * s + dy * c};
}

CCPoint CCPoint::ForAngle(float a) {
    return {std::cos(a), std::sin(a)};
}

float CCPoint::ToAngle(const CCPoint& v) {
    return std::atan2(v.Y, v.X);
}

float CCPoint::AngleSigned(const CCPoint& a, const CCPoint& b) {
    const CCPoint a2 = Normalize(a);
    const CCPoint b2 = Normalize(b);
    // Cross product over dot product gives the turn from a to b, positive when counter-clockwise:
    // (1, 0) to (0, 1) yields atan2(1, 0), a quarter turn. A zero vector makes the result NaN.
    const float angle = std::atan2(a2.X * b2.Y - a2.Y * b2.X, Dot(a2, b2));
    return std::abs(angle) < Epsilon ? 0.0f : angle;
}

float CCPoint::Clamp(float value, float min_inclusive, float max_inclusive) {
    const float lower = std::min(min_inclusive, max_inclusive);
    const float upper = std::max(min_inclusive, max_inclusive);
    if (value < lower) {
        return lower;
    }
    // A NaN value fails both comparisons and comes out as the upper bound.
    return value < upper ? value : upper;
}

CCPoint CCPoint::Clamp(const CCPoint& p, const CCPoint& from, const CCPoint& to) {
    return {Clamp(p.X, from.X, to.X), Clamp(p.Y, from.Y, to.Y)};
}

bool CCPoint::LineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float& S,
                            float& T) {
    // A line needs two distinct points. S and T are not written on this path, so callers set them
    // beforehand.
    if (A == B || C == D) {
        return false;
    }
    // For A (0, 0), B (4, 0), C (1, -1), D (1, 1) the numerators are S = 2 and T = 4 and the
    // denominator is 8. So S = 0.25 and T = 0.5, and the lines meet at (1, 0).
    S = (A.Y - C.Y) * (D.X - C.X) - (A.X - C.X) * (D.Y - C.Y);
    T = (B.X - A.X) * (A.Y - C.Y) - (B.Y - A.Y) * (A.X - C.X);
    const float denom = Denominator(A, B, C, D);
    if (denom == 0) {
        return S == 0 || T == 0;
    }
    S /= denom;
    T /= denom;
    return true;
}

bool CCPoint::SegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float S = 0;
    float T = 0;
    if (!LineIntersect(A, B, C, D, S, T)) {
        return false;
    }
    // Tests the denominator again because LineIntersect also returns true for coinciding lines,
    // where S and T are no fractions.
    if (Denominator(A, B, C, D) != 0) {
        return S >= 0 && S <= 1 && T >= 0 && T <= 1;
    }
    const float tC = ParameterAlong(A, B, C);
    const float tD = ParameterAlong(A, B, D);
    // Overlap of C-D with the range 0..1 of A-B. For A-B from 0 to 4 and C-D from 3 to 6 on one
    // axis, tC = 0.75 and tD = 1.5, and 0.75 <= 1 holds.
    return std::max(std::min(tC, tD), 0.0f) <= std::min(std::max(tC, tD), 1.0f);
}

// Works on unbounded lines, so the point may lie outside both segments. Zero means no
// intersection, but is also the answer for lines that cross at the origin.
CCPoint CCPoint::IntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float S = 0;
    float T = 0;
    if (LineIntersect(A, B, C, D, S, T)) {
        return A + (B - A) * S;
    }
    return Zero();
}

CCPoint CCPoint::Parse(std::string_view text) {
    const auto [x, y] = Detail::ReadNumbers<2>(text, "CCPoint");
    return {x, y};
}

} // namespace ZqAction
