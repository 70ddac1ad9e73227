#pragma once

#include "canvas/rect_transform.h"
#include "scene/behaviour.h"

#include <string>

namespace ZqFrame::Extensions::GameDebug {
class DebugCanvas;
}

namespace ZqFrame {

/// The base of the components that keep UI out of a notch. It measures the reserved height once a run, in
/// units of a design 720 wide, knows the device's class, and adapts each component when it is created and,
/// as its setting says, at each activation or at its first frame.
class ZQ_CLASS SpecialScreenAdapter : public Engine::ScriptBehaviour {
public:
    enum class SpecialScreenType { Unknow, Normal, iPhone_X, iPhone_XS, iPhone_XS_MAX, NotAdapter };
    enum class ScreenAdapterUpdateType { OnCreate, OnActivate, OnFirstFrame };

    /// The insets at the top and at the bottom.
    struct SafeArea {
        float leftTop = 0;
        float rightBottom = 0;

        std::string ToString() const;
        bool operator==(const SafeArea&) const = default;
    };

    static inline const std::string node_screen_masks = "screen_masks";
    static constexpr float maxOffset = 85;

    /// `NotAdapter` switches a `SafeAreaRootAdapter` off.
    SpecialScreenType fullScreenAdapterType = SpecialScreenType::Normal;
    /// Added to the insets when the screen has a top inset.
    float fullScreenAdapterOffsetTop = 0;
    float fullScreenAdapterOffsetBottom = 0;
    ScreenAdapterUpdateType fullScreenAdapterUpdate = ScreenAdapterUpdateType::OnCreate;

    /// Found from the device model at first use.
    static SpecialScreenType GetScreenType();
    /// The whole reserved height goes into `leftTop`, at most `maxOffset`.
    static SafeArea GetScreenSafeArea();
    /// Adapts every active component again, with the shared insets alone. Nothing for the current class.
    static void SetScreenType(SpecialScreenType type);
    /// The debug overlay's toggles that try the notched classes on any screen. The overlay sets it when the
    /// program starts; the first measure of the screen registers it as an open handler.
    ZQ_NATIVE static inline void (*debugToggles)(const Engine::Ref<Extensions::GameDebug::DebugCanvas>&) =
        nullptr;

    /// Adapts with the shared insets and this component's extra offsets.
    void AdaptScreen();
    virtual void ProcessSpecialScreen(SpecialScreenType type, SafeArea safeArea) = 0;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;

    Engine::Ref<Engine::RectTransform> OwnRect() const { return GetComponent<Engine::RectTransform>(); }
};

/// Insets a panel's template root by the reserved heights.
class ZQ_CLASS SafeAreaRootAdapter : public SpecialScreenAdapter {
public:
    void ProcessSpecialScreen(SpecialScreenType type, SafeArea safeArea) override;
};

/// Moves or grows one element by the top inset. Each adaptation moves it again.
class ZQ_CLASS ScreenElementAdapter : public SpecialScreenAdapter {
public:
    enum class ElementAdapterType { AnchorOffset, RectSize, AnchorOffsetReverse };

    ElementAdapterType adapteType = ElementAdapterType::AnchorOffset;

    void ProcessSpecialScreen(SpecialScreenType type, SafeArea safeArea) override;
};

/// Makes a background cover the whole screen in spite of its inset parent.
class ZQ_CLASS ScreenBgScaler : public SpecialScreenAdapter {
public:
    enum class BgScalerAdapterType { Tile, Scale, RootOffsetScale, SpriteMask };

    BgScalerAdapterType adapteType = BgScalerAdapterType::Tile;
    /// The offsets that the tile step found.
    Engine::Vector2 offsetMin_old;
    Engine::Vector2 offsetMax_old;

    void ProcessSpecialScreen(SpecialScreenType type, SafeArea safeArea) override;

    /// Stretches over the parent and reaches out over the insets.
    void SetupBgTile(SafeArea safeArea);
    /// Scales up evenly where the screen is taller than the rectangle's shape.
    void SetupBgScale(SafeArea safeArea);
    void SetRootOffsetScale(SafeArea safeArea);
    /// Scales evenly by how much taller than 16:9 the screen is.
    void SetSpriteMaskScale(SafeArea safeArea);
    /// Undoes the tile step.
    void RestoreBgScale();
};

} // namespace ZqFrame
