/*
 * Defines the concrete eases by pairing a curve with the ease that plays it backwards. Two
 * templates hold the shared work, one for fixed curves and one for curves with a rate or period;
 * they call the static Curve of the class passed as Self, so no virtual call is needed to find it.
 * On an update the linear time goes through Curve and the result goes to the inner action. Two
 * macros stamp out the classes whose bodies differ only in names and curve.
 */
#pragma once

#include "actions/base/kit_numbers.h"
#include "actions/eases/cc_action_ease.h"
#include "actions/eases/cc_ease_math.h"

namespace ZqAction {

/// The eases that reshape time by a fixed curve: each names its curve and the ease that reverses it.
template <class Self, class Reversed>
class CCCurveEase : public CCActionEase {
public:
    explicit CCCurveEase(const Engine::Ref<CCActionInterval>& pAction) : CCActionEase(pAction) {}

    void Update(float time) override { m_pInner->Update(Self::Curve(time)); }
    // Playing f backwards over an action equals playing 1 - f(1 - t) over the action's reverse,
    // which is the curve the partner should have. For sine in, 1 - cos(t * pi / 2), that gives
    // sin(t * pi / 2), which is sine out.
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<Reversed>(InnerReverse()); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        // The cast to Self makes CopyAs work with the concrete class; with the template's own type
        // the copy would lose its curve.
        const Engine::Ref<CCAction> copy = CopyAs(static_cast<const Self&>(*this), zone);
        // The copy gets its own inner action, so running it does not move the inner action of the
        // original.
        static_cast<CCActionEase&>(*copy).InitWithAction(m_pInner->Copy().template As<CCActionInterval>());
        return copy;
    }
};

/// The eases whose curve takes a parameter, a rate or a period: each names its curve, the ease that reverses
/// it and the parameter of that reverse.
template <class Base, class Self, class Reversed>
class CCParameterEase : public Base {
public:
    using Base::Base;

    // The parameter is read on each update, so SetRate or SetPeriod takes effect at the next one,
    // even in the middle of a run.
    void Update(float time) override { this->m_pInner->Update(Self::Curve(time, this->Parameter())); }
    Engine::Ref<CCFiniteTimeAction> Reverse() override {
        // Self decides how its parameter turns around: the plain power eases invert the rate, the
        // others here keep what they have.
        return Engine::New<Reversed>(this->InnerReverse(), Self::ReversedParameter(this->Parameter()));
    }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        const Engine::Ref<CCAction> copy = CCAction::CopyAs(static_cast<const Self&>(*this), zone);
        // The cast picks the one-argument InitWithAction of CCActionEase. The overloads in the
        // rate and elastic bases hide it, and the elastic one would reset the period.
        static_cast<CCActionEase&>(*copy).InitWithAction(
            this->m_pInner->Copy().template As<CCActionInterval>());
        return copy;
    }
};

/// t to the power of the rate.
class ZQ_CLASS CCEaseIn : public CCParameterEase<CCEaseRateAction, CCEaseIn, CCEaseIn> {
public:
    CCEaseIn(const Engine::Ref<CCActionInterval>& pAction, float fRate) : CCParameterEase(pAction, fRate) {}

    // With a rate of 2, t = 0.5 gives 0.25: a slow start for rates above 1, a fast one for rates
    // below.
    ZQ_NATIVE static float Curve(float t, float rate) { return Detail::Power(t, rate); }
    // The inverse rate undoes the curve: with 2 turned into 0.5, the 0.25 above maps back to 0.5.
    ZQ_NATIVE static float ReversedParameter(float rate) { return 1 / rate; }
};

/// t to the power of 1 / rate.
class ZQ_CLASS CCEaseOut : public CCParameterEase<CCEaseRateAction, CCEaseOut, CCEaseOut> {
public:
    CCEaseOut(const Engine::Ref<CCActionInterval>& pAction, float fRate) : CCParameterEase(pAction, fRate) {}

    // With a rate of 2, t = 0.25 gives 0.5, so rates above 1 start fast and slow down.
    ZQ_NATIVE static float Curve(float t, float rate) { return Detail::Power(t, 1 / rate); }
    ZQ_NATIVE static float ReversedParameter(float rate) { return 1 / rate; }
};

/// The power curve in the first half and its mirror in the second.
class ZQ_CLASS CCEaseInOut : public CCParameterEase<CCEaseRateAction, CCEaseInOut, CCEaseInOut> {
public:
    CCEaseInOut(const Engine::Ref<CCActionInterval>& pAction, float fRate)
        : CCParameterEase(pAction, fRate) {}

    ZQ_NATIVE static float Curve(float t, float rate) {
        // Stretches each half of the time to a length of 1, so u runs from 0 to 2.
        const float u = t * 2;
        // With a rate of 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 =
        // 0.875. Both halves meet at 0.5, and using 2 - u keeps the base from going negative while
        // t is within 0 to 1.
        return u < 1 ? 0.5f * Detail::Power(u, rate) : 1 - 0.5f * Detail::Power(2 - u, rate);
    }
    // The curve is its own mirror, 1 - f(1 - t) = f(t), so the rate stays as it is.
    ZQ_NATIVE static float ReversedParameter(float rate) { return rate; }
};

// In and out name each other as their reverse, so both names must be known before either class is
// defined.
class CCEaseElasticIn;
class CCEaseElasticOut;

// Here curve is the name of a function taking the time and the period. The reverse keeps the
// period, since the mirrored wave swings at the same pace.
#define ZQ_ELASTIC_EASE(Name, ReversedName, curve)                                                           \
    class ZQ_CLASS Name : public CCParameterEase<CCEaseElastic, Name, ReversedName> {                        \
    public:                                                                                                  \
        explicit Name(const Engine::Ref<CCActionInterval>& pAction) : CCParameterEase(pAction) {}            \
        Name(const Engine::Ref<CCActionInterval>& pAction, float fPeriod)                                    \
            : CCParameterEase(pAction, fPeriod) {}                                                           \
                                                                                                             \
        ZQ_NATIVE static float Curve(float t, float period) {                                                \
            return curve(t, period);                                                                         \
        }                                                                                                    \
        ZQ_NATIVE static float ReversedParameter(float period) {                                             \
            return period;                                                                                   \
        }                                                                                                    \
    }

/// Springs in with growing swings.
ZQ_ELASTIC_EASE(CCEaseElasticIn, CCEaseElasticOut, CCEaseMath::ElasticIn);
/// Overshoots and settles with shrinking swings.
ZQ_ELASTIC_EASE(CCEaseElasticOut, CCEaseElasticIn, CCEaseMath::ElasticOut);
/// Springs in, then settles.
ZQ_ELASTIC_EASE(CCEaseElasticInOut, CCEaseElasticInOut, CCEaseMath::ElasticInOut);

#undef ZQ_ELASTIC_EASE

// Declared ahead because the classes below name one another as template arguments.
class CCEaseSineIn;
class CCEaseSineOut;
class CCEaseSineInOut;
class CCEaseExponentialIn;
class CCEaseExponentialOut;
class CCEaseExponentialInOut;
class CCEaseCubicIn;
class CCEaseCubicOut;
class CCEaseCubicHermite;
class CCEaseBackIn;
class CCEaseBackOut;
class CCEaseBackInOut;
class CCEaseBounceIn;
class CCEaseBounceOut;
class CCEaseBounceInOut;

// Here curve is an expression, pasted into the body of Curve, and it must use the name t for the
// time. Commas are fine inside its parentheses.
#define ZQ_CURVE_EASE(Name, ReversedName, curve)                                                             \
    class ZQ_CLASS Name : public CCCurveEase<Name, ReversedName> {                                           \
    public:                                                                                                  \
        using CCCurveEase::CCCurveEase;                                                                      \
                                                                                                             \
        ZQ_NATIVE static float Curve(float t) {                                                              \
            return curve;                                                                                    \
        }                                                                                                    \
    }

// An in curve and its out curve point at each other, while an in-out curve, being its own mirror,
// names itself.
ZQ_CURVE_EASE(CCEaseSineIn, CCEaseSineOut, CCEaseMath::SineIn(t));
ZQ_CURVE_EASE(CCEaseSineOut, CCEaseSineIn, CCEaseMath::SineOut(t));
ZQ_CURVE_EASE(CCEaseSineInOut, CCEaseSineInOut, CCEaseMath::SineInOut(t));
ZQ_CURVE_EASE(CCEaseExponentialIn, CCEaseExponentialOut, CCEaseMath::ExponentialIn(t));
ZQ_CURVE_EASE(CCEaseExponentialOut, CCEaseExponentialIn, CCEaseMath::ExponentialOut(t));
ZQ_CURVE_EASE(CCEaseExponentialInOut, CCEaseExponentialInOut, CCEaseMath::ExponentialInOut(t));
ZQ_CURVE_EASE(CCEaseCubicIn, CCEaseCubicOut, Detail::Power(t, 3));
// The cubic of t - 1 runs from -1 to 0 and is lifted by 1: t = 0.5 gives -0.125 + 1 = 0.875, the
// mirror of the 0.125 that cubic in gives.
ZQ_CURVE_EASE(CCEaseCubicOut, CCEaseCubicIn, Detail::Power(t - 1, 3) + 1);
ZQ_CURVE_EASE(CCEaseCubicHermite, CCEaseCubicOut, CCEaseMath::CubicHermite(t));
// The back curves leave the range 0 to 1, so the inner action must cope with such times: back in
// at t = 0.5 gives about -0.088.
ZQ_CURVE_EASE(CCEaseBackIn, CCEaseBackOut, CCEaseMath::BackIn(t));
ZQ_CURVE_EASE(CCEaseBackOut, CCEaseBackIn, CCEaseMath::BackOut(t));
ZQ_CURVE_EASE(CCEaseBackInOut, CCEaseBackInOut, CCEaseMath::BackInOut(t));
ZQ_CURVE_EASE(CCEaseBounceIn, CCEaseBounceOut, CCEaseMath::BounceIn(t));
ZQ_CURVE_EASE(CCEaseBounceOut, CCEaseBounceIn, CCEaseMath::BounceOut(t));
ZQ_CURVE_EASE(CCEaseBounceInOut, CCEaseBounceInOut, CCEaseMath::BounceInOut(t));

#undef ZQ_CURVE_EASE

} // namespace ZqAction
