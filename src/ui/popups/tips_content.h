#pragma once

#include "scene/behaviour.h"

#include <string>

namespace ZqFrame {

/// Where a tip stands from the pointer. There is no member of value 4.
enum class ZQ_ENUM TipsAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
    Center = 9,
    AutoAnchor = 10,
    MiddleCenter = 11,
};

/// The text and anchor of a tip.
class ZQ_CLASS ITipsContent {
public:
    virtual ~ITipsContent() = default;
    ZQ_PROPERTY virtual const std::string& TipsText() const = 0;
    ZQ_PROPERTY virtual void SetTipsText(std::string text) = 0;
    ZQ_PROPERTY virtual TipsAnchor Anchor() const = 0;
    ZQ_PROPERTY virtual void SetAnchor(TipsAnchor anchor) = 0;
};

/// A tip's text and anchor, set in a template.
class ZQ_CLASS CommonTipsContent : public Engine::Behaviour, public ITipsContent {
public:
    ZQ_PROPERTY const std::string& TipsText() const override { return TipsContent; }
    ZQ_PROPERTY void SetTipsText(std::string text) override { TipsContent = std::move(text); }
    ZQ_PROPERTY TipsAnchor Anchor() const override { return tipsAnchor; }
    ZQ_PROPERTY void SetAnchor(TipsAnchor anchor) override { tipsAnchor = anchor; }

    std::string TipsContent;
    TipsAnchor tipsAnchor = TipsAnchor::UpperLeft;
};

} // namespace ZqFrame
