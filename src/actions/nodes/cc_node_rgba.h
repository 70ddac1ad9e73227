/*
 * Declares an interface for colour and opacity, a node that implements it, and a sprite on top of
 * that node. Setting the colour or opacity updates the real and the displayed value together and
 * then notifies the bound object, while the getters only read fields. The cascade and flip flags
 * are stored and read back, with no effect on the object.
 */
#pragma once

#include "actions/colors/cc_colors.h"
#include "actions/nodes/cc_node.h"

namespace ZqAction {

/// What a node with opacity and colour offers.
class ZQ_CLASS ICCRGBAProtocol {
public:
    // Virtual, so that an implementer can be deleted through a pointer to this interface.
    virtual ~ICCRGBAProtocol() = default;

    ZQ_PROPERTY virtual CCColor3B Color() const = 0;
    ZQ_PROPERTY virtual void SetColor(const CCColor3B& color) = 0;
    ZQ_PROPERTY virtual CCColor3B DisplayedColor() const = 0;
    ZQ_PROPERTY virtual std::uint8_t Opacity() const = 0;
    ZQ_PROPERTY virtual void SetOpacity(std::uint8_t opacity) = 0;
    ZQ_PROPERTY virtual std::uint8_t DisplayedOpacity() const = 0;
    ZQ_PROPERTY virtual bool IsOpacityModifyRGB() const = 0;
    ZQ_PROPERTY virtual void SetIsOpacityModifyRGB(bool modify) = 0;
    ZQ_PROPERTY virtual bool CascadeColorEnabled() const = 0;
    ZQ_PROPERTY virtual void SetCascadeColorEnabled(bool enabled) = 0;
    ZQ_PROPERTY virtual bool CascadeOpacityEnabled() const = 0;
    ZQ_PROPERTY virtual void SetCascadeOpacityEnabled(bool enabled) = 0;
};

/// A node with opacity and colour, which it writes into its object's group alpha and UI renderers.
class ZQ_CLASS CCNodeRGBA : public CCNode, public ICCRGBAProtocol {
public:
    // Puts the fields back to opaque white without notifying, so the bound object keeps its
    // present look until a setter runs.
    bool Init() override;

    CCColor3B Color() const override { return _realColor; }
    void SetColor(const CCColor3B& color) override;
    CCColor3B DisplayedColor() const override { return _displayedColor; }
    std::uint8_t Opacity() const override { return _realOpacity; }
    void SetOpacity(std::uint8_t opacity) override;
    std::uint8_t DisplayedOpacity() const override { return _displayedOpacity; }
    // Fixed at false: the setter below ignores its argument, so passing true changes nothing.
    bool IsOpacityModifyRGB() const override { return false; }
    void SetIsOpacityModifyRGB(bool /*modify*/) override {}
    bool CascadeColorEnabled() const override { return _cascadeColorEnabled; }
    void SetCascadeColorEnabled(bool enabled) override { _cascadeColorEnabled = enabled; }
    bool CascadeOpacityEnabled() const override { return _cascadeOpacityEnabled; }
    void SetCascadeOpacityEnabled(bool enabled) override { _cascadeOpacityEnabled = enabled; }

private:
    // The defaults match what Init sets, so a node is opaque and white before Init too. The
    // displayed and real values stay equal, since Init and the setters write them in pairs.
    std::uint8_t _displayedOpacity = 255;
    std::uint8_t _realOpacity = 255;
    CCColor3B _displayedColor = CCColor3B::White();
    CCColor3B _realColor = CCColor3B::White();
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;
};

/// A colour node with two flip flags, which only it keeps.
class ZQ_CLASS CCSprite : public CCNodeRGBA {
public:
    ZQ_PROPERTY bool FlipX() const { return m_bFlipX; }
    ZQ_PROPERTY void SetFlipX(bool flip) { m_bFlipX = flip; }
    ZQ_PROPERTY bool FlipY() const { return m_bFlipY; }
    ZQ_PROPERTY void SetFlipY(bool flip) { m_bFlipY = flip; }

private:
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

} // namespace ZqAction
