/*
 * Supplies vector arithmetic, interpolation, comparison and hashing to several vector types from
 * one template. A vector type V derives from CCVectorOps<V, N> and provides a default constructor,
 * At(i) for the indices 0 to N - 1 and operator==; the base reaches these through Self(), with no
 * virtual calls. Per-component work runs through Each or a plain loop over At, and the curve
 * functions hand each component to MathHelper. The by-reference forms call the value forms, so
 * there is one place to change a formula.
 */
#pragma once

#include "actions/math/math_helper.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/value.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ZqAction {

/// What the vectors of two, three and four components share, told once: every operation works per component.
/// The by-reference forms write only their result.
template <class V, int N>
struct CCVectorOps {
    static V Add(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return x + y; });
    }
    // Add builds a separate V before the assignment, so result may be the same object as a or b.
    // The other by-reference forms rely on the same order.
    static void Add(const V& a, const V& b, V& result) { result = Add(a, b); }
    static V Subtract(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return x - y; });
    }
    static void Subtract(const V& a, const V& b, V& result) { result = Subtract(a, b); }
    // The component-wise product, giving a vector; Dot gives the scalar one.
    static V Multiply(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return x * y; });
    }
    static V Multiply(const V& a, float factor) {
        // The capture by reference is fine because Each calls the function before it returns and
        // does not store it.
        return Each(a, [&](float x) { return x * factor; });
    }
    static void Multiply(const V& a, const V& b, V& result) { result = Multiply(a, b); }
    static void Multiply(const V& a, float factor, V& result) { result = Multiply(a, factor); }
    // A zero component in the divisor gives an infinity or NaN in that component under IEEE
    // arithmetic; nothing is thrown, unlike the integer Point division.
    static V Divide(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return x / y; });
    }
    static V Divide(const V& a, float divisor) {
        // Divides each component directly, where Normalize multiplies by a reciprocal, so the two
        // may differ in the last bit.
        return Each(a, [&](float x) { return x / divisor; });
    }
    static void Divide(const V& a, const V& b, V& result) { result = Divide(a, b); }
    static void Divide(const V& a, float divisor, V& result) { result = Divide(a, divisor); }
    static V Negate(const V& value) {
        return Each(value, [](float x) { return -x; });
    }
    static void Negate(const V& value, V& result) { result = Negate(value); }

    // The lengths, the distances and Normalize all rest on this sum. It is kept in float, so
    // components beyond about 1.8e19 overflow to infinity when squared.
    static float Dot(const V& a, const V& b) {
        float sum = 0;
        for (int i = 0; i < N; ++i) {
            sum += a.At(i) * b.At(i);
        }
        return sum;
    }
    static void Dot(const V& a, const V& b, float& result) { result = Dot(a, b); }
    static float Distance(const V& a, const V& b) { return std::sqrt(DistanceSquared(a, b)); }
    static void Distance(const V& a, const V& b, float& result) { result = Distance(a, b); }
    // Spares the square root, which is enough for comparing distances: (0,0) and (3,4) give 25
    // here and 5 from Distance. A radius compared with it must be squared too.
    static float DistanceSquared(const V& a, const V& b) {
        const V d = Subtract(a, b);
        return Dot(d, d);
    }
    static void DistanceSquared(const V& a, const V& b, float& result) { result = DistanceSquared(a, b); }
    /// Without a guard for the zero vector.
    static V Normalize(const V& value) { return Multiply(value, 1 / std::sqrt(Dot(value, value))); }
    // A zero vector turns into NaN components here: the reciprocal of its length is infinite, and
    // zero times infinity is NaN.
    static void Normalize(const V& value, V& result) { result = Normalize(value); }

    static V Lerp(const V& a, const V& b, float amount) {
        // The same amount goes to every component, so the vector form follows whatever rule the
        // scalar helper has for amounts outside 0 to 1.
        return Each(a, b, [&](float x, float y) { return MathHelper::Lerp(x, y, amount); });
    }
    static void Lerp(const V& a, const V& b, float amount, V& result) { result = Lerp(a, b, amount); }
    // Differs from Lerp only in the scalar helper it calls.
    static V LerpPrecise(const V& a, const V& b, float amount) {
        return Each(a, b, [&](float x, float y) { return MathHelper::LerpPrecise(x, y, amount); });
    }
    static void LerpPrecise(const V& a, const V& b, float amount, V& result) {
        result = LerpPrecise(a, b, amount);
    }
    static V SmoothStep(const V& a, const V& b, float amount) {
        return Each(a, b, [&](float x, float y) { return MathHelper::SmoothStep(x, y, amount); });
    }
    static void SmoothStep(const V& a, const V& b, float amount, V& result) {
        result = SmoothStep(a, b, amount);
    }
    // Needs three inputs per component, more than Each takes, so it loops by itself, as do the
    // other functions with three or more vectors.
    static V Barycentric(const V& a, const V& b, const V& c, float amount1, float amount2) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) = MathHelper::Barycentric(a.At(i), b.At(i), c.At(i), amount1, amount2);
        }
        return result;
    }
    static void Barycentric(const V& a, const V& b, const V& c, float amount1, float amount2, V& result) {
        result = Barycentric(a, b, c, amount1, amount2);
    }
    // The amount is shared by all components, so each traces its own scalar curve at the same
    // parameter.
    static V CatmullRom(const V& a, const V& b, const V& c, const V& d, float amount) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) = MathHelper::CatmullRom(a.At(i), b.At(i), c.At(i), d.At(i), amount);
        }
        return result;
    }
    static void CatmullRom(const V& a, const V& b, const V& c, const V& d, float amount, V& result) {
        result = CatmullRom(a, b, c, d, amount);
    }
    // Each value is followed by its own tangent. All four parameters have the same type, so the
    // compiler will not notice a swap.
    static V Hermite(const V& value1, const V& tangent1, const V& value2, const V& tangent2, float amount) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) =
                MathHelper::Hermite(value1.At(i), tangent1.At(i), value2.At(i), tangent2.At(i), amount);
        }
        return result;
    }
    static void Hermite(const V& value1, const V& tangent1, const V& value2, const V& tangent2, float amount,
                        V& result) {
        result = Hermite(value1, tangent1, value2, tangent2, amount);
    }
    // Limits each component by its own pair of bounds, which confines the vector to a box and not
    // to a maximum length.
    static V Clamp(const V& value, const V& min, const V& max) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) = MathHelper::Clamp(value.At(i), min.At(i), max.At(i));
        }
        return result;
    }
    static void Clamp(const V& value, const V& min, const V& max, V& result) {
        result = Clamp(value, min, max);
    }
    // Chooses per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static V Min(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return MathHelper::Min(x, y); });
    }
    static void Min(const V& a, const V& b, V& result) { result = Min(a, b); }
    static V Max(const V& a, const V& b) {
        return Each(a, b, [](float x, float y) { return MathHelper::Max(x, y); });
    }
    static void Max(const V& a, const V& b, V& result) { result = Max(a, b); }

    float Length() const { return std::sqrt(LengthSquared()); }
    // Costs no square root, which makes it the cheaper choice for comparing lengths.
    float LengthSquared() const { return Dot(Self(), Self()); }
    /// In place, without a guard for the zero vector.
    void Normalize() { Self() = Normalize(Self()); }

    // Uses the operator== of the vector type itself, so that operator must not call Equals in
    // turn, or the two would recurse without end.
    bool Equals(const V& other) const { return Self() == other; }
    /// False for nothing or a value of another type.
    bool Equals(const Engine::Value& other) const { return other.Is<V>() && other.As<V>() == Self(); }
    int GetHashCode() const {
        int hash = 17;
        for (int i = 0; i < N; ++i) {
            const float value = Self().At(i);
            // 0 and -0 compare equal, so both must contribute the same part; this fixes it at 0.
            const int part = value == 0 ? 0 : static_cast<int>(std::hash<float>()(value));
            // Multiplying before each addition makes the order of components count. The zero
            // vector of two components goes from 17 to 527 to 16337. Plain int arithmetic could
            // overflow here, which is undefined in C++, hence the wrapping helpers.
            hash = Engine::WrapAdd(Engine::WrapMultiply(hash, 31), part);
        }
        return hash;
    }
    ZQ_PROPERTY std::string DebugDisplayString() const {
        std::string text;
        for (int i = 0; i < N; ++i) {
            // Two spaces go before every component except the first, so the text has none at
            // either end.
            text += (i ? "  " : "") + Engine::Format("{0}", Self().At(i));
        }
        return text;
    }

protected:
    // Applies a function to matching components of two vectors. The results go into a new V, so
    // neither input changes. It is protected, so only deriving types can pass in their own
    // functions.
    template <class Function>
    static V Each(const V& a, const V& b, Function function) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) = function(a.At(i), b.At(i));
        }
        return result;
    }
    // The form for one vector; the number of arguments tells it from the one above.
    template <class Function>
    static V Each(const V& a, Function function) {
        V result;
        for (int i = 0; i < N; ++i) {
            result.At(i) = function(a.At(i));
        }
        return result;
    }
    /// Checks the array forms of the transforms before anything is written.
    template <class Source, class Destination>
    static void CheckArrays(const std::vector<Source>& source, int sourceIndex,
                            const std::vector<Destination>& destination, int destinationIndex, int length) {
        // Negatives are refused first, so the size checks below deal only with sums that are zero
        // or more.
        if (sourceIndex < 0 || destinationIndex < 0 || length < 0) {
            throw Engine::RangeError("An index or length of an array transform is negative");
        }
        // The sum is made in 64 bits because an index near the int maximum plus a length would
        // overflow an int and could slip past the check. With 10 elements, index 7 and length 3
        // pass, while length 4 throws. A zero length is accepted even with the index at the very
        // end.
        if (static_cast<std::int64_t>(source.size()) < static_cast<std::int64_t>(sourceIndex) + length) {
            throw Engine::ArgumentError("Source array length is lesser than sourceIndex + length");
        }
        // The destination must already be large enough; it is taken as const here and is not
        // grown.
        if (static_cast<std::int64_t>(destination.size()) <
            static_cast<std::int64_t>(destinationIndex) + length) {
            throw Engine::ArgumentError("Destination array length is lesser than destinationIndex + length");
        }
    }

private:
    // The cast is valid only while V really derives from this base and the object is a whole V; a
    // class that names some other type as V would make it undefined behaviour.
    const V& Self() const { return static_cast<const V&>(*this); }
    // The writable form, which the in-place Normalize needs to assign over the whole vector.
    V& Self() { return static_cast<V&>(*this); }
};

/// The members of `CCVectorOps` that a vector registers for scripts.
#define ZQ_VECTOR_OPS                                                                                        \
    using CCVectorOps::Add;                                                                                  \
    using CCVectorOps::Subtract;                                                                             \
    using CCVectorOps::Multiply;                                                                             \
    using CCVectorOps::Divide;                                                                               \
    using CCVectorOps::Negate;                                                                               \
    using CCVectorOps::Dot;                                                                                  \
    using CCVectorOps::Distance;                                                                             \
    using CCVectorOps::DistanceSquared;                                                                      \
    using CCVectorOps::Normalize;                                                                            \
    using CCVectorOps::Lerp;                                                                                 \
    using CCVectorOps::LerpPrecise;                                                                          \
    using CCVectorOps::SmoothStep;                                                                           \
    using CCVectorOps::Barycentric;                                                                          \
    using CCVectorOps::CatmullRom;                                                                           \
    using CCVectorOps::Hermite;                                                                              \
    using CCVectorOps::Clamp;                                                                                \
    using CCVectorOps::Min;                                                                                  \
    using CCVectorOps::Max;                                                                                  \
    using CCVectorOps::Length;                                                                               \
    using CCVectorOps::LengthSquared;                                                                        \
    using CCVectorOps::Equals;                                                                               \
    using CCVectorOps::GetHashCode;                                                                          \
    using CCVectorOps::DebugDisplayString

} // namespace ZqAction
