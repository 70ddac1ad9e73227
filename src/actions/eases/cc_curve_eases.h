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
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<Reversed>(InnerReverse()); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        const Engine::Ref<CCAction> copy = CopyAs(static_cast<const Self&>(*this), zone);
        static_cast<CCActionEase&>(*copy).InitWithAction(m_pInner->Copy().template As<CCActionInterval>());
        return copy;
    }
};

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

#define ZQ_CURVE_EASE(Name, ReversedName, curve)                                                             \
    class ZQ_CLASS Name : public CCCurveEase<Name, ReversedName> {                                           \
    public:                                                                                                  \
        using CCCurveEase::CCCurveEase;                                                                      \
                                                                                                             \
        ZQ_NATIVE static float Curve(float t) {                                                              \
            return curve;                                                                                    \
        }                                                                                                    \
    }

ZQ_CURVE_EASE(CCEaseSineIn, CCEaseSineOut, CCEaseMath::SineIn(t));
ZQ_CURVE_EASE(CCEaseSineOut, CCEaseSineIn, CCEaseMath::SineOut(t));
ZQ_CURVE_EASE(CCEaseSineInOut, CCEaseSineInOut, CCEaseMath::SineInOut(t));
ZQ_CURVE_EASE(CCEaseExponentialIn, CCEaseExponentialOut, CCEaseMath::ExponentialIn(t));
ZQ_CURVE_EASE(CCEaseExponentialOut, CCEaseExponentialIn, CCEaseMath::ExponentialOut(t));
ZQ_CURVE_EASE(CCEaseExponentialInOut, CCEaseExponentialInOut, CCEaseMath::ExponentialInOut(t));
ZQ_CURVE_EASE(CCEaseCubicIn, CCEaseCubicOut, Detail::Power(t, 3));
ZQ_CURVE_EASE(CCEaseCubicOut, CCEaseCubicIn, Detail::Power(t - 1, 3) + 1);
ZQ_CURVE_EASE(CCEaseCubicHermite, CCEaseCubicOut, CCEaseMath::CubicHermite(t));
ZQ_CURVE_EASE(CCEaseBackIn, CCEaseBackOut, CCEaseMath::BackIn(t));
ZQ_CURVE_EASE(CCEaseBackOut, CCEaseBackIn, CCEaseMath::BackOut(t));
ZQ_CURVE_EASE(CCEaseBackInOut, CCEaseBackInOut, CCEaseMath::BackInOut(t));
ZQ_CURVE_EASE(CCEaseBounceIn, CCEaseBounceOut, CCEaseMath::BounceIn(t));
ZQ_CURVE_EASE(CCEaseBounceOut, CCEaseBounceIn, CCEaseMath::BounceOut(t));
ZQ_CURVE_EASE(CCEaseBounceInOut, CCEaseBounceInOut, CCEaseMath::BounceInOut(t));

#undef ZQ_CURVE_EASE

} // namespace ZqAction
