#pragma once

#include "actions/base/cc_action.h"
#include "actions/colors/cc_colors.h"

#include <cstdint>

namespace ZqAction {

/// Fades a colour node in from opacity 0 to 255. Other nodes are left alone, though it takes its time.
class ZQ_CLASS CCFadeIn : public CCActionInterval {
public:
    explicit CCFadeIn(float d) : CCActionInterval(d) {}

    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Fades a colour node out from opacity 255 to 0.
class ZQ_CLASS CCFadeOut : public CCActionInterval {
public:
    explicit CCFadeOut(float d) : CCActionInterval(d) {}

    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Fades a colour node from its opacity to a goal.
class ZQ_CLASS CCFadeTo : public CCActionInterval {
public:
    CCFadeTo(float duration, std::uint8_t opacity) : CCActionInterval(duration), m_toOpacity(opacity) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    std::uint8_t m_fromOpacity = 0;
    std::uint8_t m_toOpacity = 0;
};

/// Tints a colour node from its colour to a goal.
class ZQ_CLASS CCTintTo : public CCActionInterval {
public:
    CCTintTo(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : CCActionInterval(duration), m_to(red, green, blue) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCColor3B m_from;
    CCColor3B m_to;
};

/// Tints a colour node by signed changes; channels wrap around past 255 and below 0.
class ZQ_CLASS CCTintBy : public CCActionInterval {
public:
    CCTintBy(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
        : CCActionInterval(duration), m_deltaB(deltaBlue), m_deltaG(deltaGreen), m_deltaR(deltaRed) {}

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    std::int16_t m_deltaB = 0;
    std::int16_t m_deltaG = 0;
    std::int16_t m_deltaR = 0;
    std::int16_t m_fromB = 0;
    std::int16_t m_fromG = 0;
    std::int16_t m_fromR = 0;
};

} // namespace ZqAction
