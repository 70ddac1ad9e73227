/*
 * Works out a device class and a top inset, keeps both in one store shared by all adapters, and
 * lets each adapter move, resize or scale its rectangle by them. AdaptScreen gets both through
 * getters that fill the store on first use, adds the object's own offsets and calls
 * ProcessSpecialScreen, which each kind of adapter defines. SetScreenType goes the other way: it
 * stores a new class and calls the adapters it finds directly.
 */
#include "ui/adapt/special_screen_adapter.h"

#include "core/callbacks/debug_open_handlers.h"
#include "core/log/diagnostic.h"
#include "host/screen.h"
#include "host/system_info.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame {
namespace {

// Insets are converted from pixels to a layout of this width.
constexpr float DesignWidth = 720;
// 16:9 as height over width, matching the ScreenAspect of this namespace.
constexpr float WideAspect = 1.7777778f;

struct ModelClass {
    const char* id;
    SpecialScreenAdapter::SpecialScreenType type;
};

// The ids are searched for as substrings of the device model, and the first hit wins.
constexpr ModelClass ModelClasses[] = {
    {"iPhone10,3", SpecialScreenAdapter::SpecialScreenType::iPhone_X},
    {"iPhone10,6", SpecialScreenAdapter::SpecialScreenType::iPhone_X},
    {"iPhone11,2", SpecialScreenAdapter::SpecialScreenType::iPhone_XS},
    {"iPhone11,4", SpecialScreenAdapter::SpecialScreenType::iPhone_XS_MAX},
    {"iPhone11,6", SpecialScreenAdapter::SpecialScreenType::iPhone_XS_MAX},
};

/// Measured once a run; the class changes only when it is set.
struct SharedScreen {
    SpecialScreenAdapter::SafeArea screenSafeArea;
    bool initSafeArea = false;
    // Unknow means not determined yet; a device that matches no id becomes Normal.
    SpecialScreenAdapter::SpecialScreenType screenType = SpecialScreenAdapter::SpecialScreenType::Unknow;
};

using ScreenType = SpecialScreenAdapter::SpecialScreenType;

SharedScreen& Shared() {
    static SharedScreen shared;
    // The static's initialiser runs once, so the toggles are registered once however often the
    // store is used. Toggles assigned after the first call are not picked up here.
    static const bool hasDebugToggles = [] {
        if (SpecialScreenAdapter::debugToggles) {
            Extensions::GameDebug::DebugOpenHandlers::Add(SpecialScreenAdapter::debugToggles);
        }
        return true;
    }();
    (void)hasDebugToggles;
    return shared;
}

// Height over width, the inverse of the ratio in screen_aspect.h: a 720 by 1560 screen gives 2.17.
float ScreenAspect() {
    return static_cast<float>(Engine::Screen::Height()) / static_cast<float>(Engine::Screen::Width());
}

} // namespace

std::string SpecialScreenAdapter::SafeArea::ToString() const {
    return Engine::Format("[SafeArea] leftTop {0}, rightBottom {1}", leftTop, rightBottom);
}

SpecialScreenAdapter::SpecialScreenType SpecialScreenAdapter::GetScreenType() {
    SpecialScreenType& screenType = Shared().screenType;
    if (screenType != SpecialScreenType::Unknow) {
        return screenType;
    }
    // Stored before the search, so that an unmatched model is not searched for again. The
    // reference makes this a write to the shared store.
    screenType = SpecialScreenType::Normal;
    const std::string& model = Engine::SystemInfo::DeviceModel();
    for (const ModelClass& entry : ModelClasses) {
        if (model.find(entry.id) != std::string::npos) {
            screenType = entry.type;
            break;
        }
    }
    return screenType;
}

SpecialScreenAdapter::SafeArea SpecialScreenAdapter::GetScreenSafeArea() {
    SharedScreen& shared = Shared();
    if (shared.initSafeArea) {
        return shared.screenSafeArea;
    }
    shared.initSafeArea = true;
    const float ratio = DesignWidth / static_cast<float>(Engine::Screen::Width());
    const Engine::Rect area = Engine::Screen::SafeArea();
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    Diagnostic::Level_Log("safe area ({0}, {1}, {2}, {3}) ratio {4} top {5} height {6} screen height {7}",
                          {Engine::Value(area.x), Engine::Value(area.y), Engine::Value(area.width),
                           Engine::Value(area.height), Engine::Value(ratio), Engine::Value(area.YMax()),
                           Engine::Value(area.height), Engine::Value(screenHeight)});
    // The whole height outside the safe area counts as top inset. With a screen of 1125 by 2436
    // and an area 2202 high, it is 234 * 0.64 = 149.76, then capped at `maxOffset`.
    shared.screenSafeArea.leftTop = std::clamp((screenHeight - area.height) * ratio, 0.0f, maxOffset);
    shared.screenSafeArea.rightBottom = 0;
    return shared.screenSafeArea;
}

void SpecialScreenAdapter::SetScreenType(SpecialScreenType type) {
    // GetScreenType settles the class first, so setting the class that was detected changes
    // nothing.
    if (type == GetScreenType()) {
        return;
    }
    Shared().screenType = type;
    const SafeArea safeArea = GetScreenSafeArea();
    for (const Engine::Ref<Engine::Component>& component :
         Engine::SceneObject::FindComponents(Engine::TypeOf<SpecialScreenAdapter>())) {
        component.As<SpecialScreenAdapter>()->ProcessSpecialScreen(type, safeArea);
    }
}

void SpecialScreenAdapter::AdaptScreen() {
    SafeArea safeArea = GetScreenSafeArea();
    // The object's offsets count only where there is an inset. They go into a local copy, which
    // leaves the shared area as measured for the other adapters.
    if (safeArea.leftTop > 0) {
        safeArea.leftTop += fullScreenAdapterOffsetTop;
        safeArea.rightBottom += fullScreenAdapterOffsetBottom;
    }
    ProcessSpecialScreen(GetScreenType(), safeArea);
}

void SpecialScreenAdapter::OnCreate() {
    AdaptScreen();
}

void SpecialScreenAdapter::OnActivate() {
    if (fullScreenAdapterUpdate == ScreenAdapterUpdateType::OnActivate) {
        AdaptScreen();
    }
}

void SpecialScreenAdapter::OnFirstFrame() {
    if (fullScreenAdapterUpdate == ScreenAdapterUpdateType::OnFirstFrame) {
        AdaptScreen();
    }
}

void SafeAreaRootAdapter::ProcessSpecialScreen(SpecialScreenType, SafeArea safeArea) {
    // The object's own setting decides here, not the class passed in.
    if (fullScreenAdapterType == SpecialScreenType::NotAdapter) {
        return;
    }
    const Engine::Ref<Engine::RectTransform> rect = OwnRect();
    rect->SetOffsetMin({0, safeArea.rightBottom});
    // A negative maximum pulls the top edge down by the inset; the side offsets become 0.
    rect->SetOffsetMax({0, -safeArea.leftTop});
}

void ScreenElementAdapter::ProcessSpecialScreen(SpecialScreenType, SafeArea safeArea) {
    const Engine::Ref<Engine::RectTransform> rect = OwnRect();
    // The inset moves the element down, makes it taller or moves it up. Each case starts from the
    // current position or size, not from a stored original.
    switch (adapteType) {
    case ElementAdapterType::AnchorOffset:
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Engine::Vector2(0, safeArea.leftTop));
        break;
    case ElementAdapterType::RectSize:
        rect->SetSizeDelta(rect->SizeDelta() + Engine::Vector2(0, safeArea.leftTop));
        break;
    case ElementAdapterType::AnchorOffsetReverse:
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2(0, safeArea.leftTop));
        break;
    }
}

void ScreenBgScaler::ProcessSpecialScreen(SpecialScreenType type, SafeArea safeArea) {
    if (type == SpecialScreenType::NotAdapter) {
        return;
    }
    switch (adapteType) {
    case BgScalerAdapterType::Tile:
        SetupBgTile(safeArea);
        break;
    case BgScalerAdapterType::Scale:
        SetupBgScale(safeArea);
        break;
    case BgScalerAdapterType::RootOffsetScale:
        SetRootOffsetScale(safeArea);
        break;
    case BgScalerAdapterType::SpriteMask:
        SetSpriteMaskScale(safeArea);
        break;
    }
}

void ScreenBgScaler::SetupBgTile(SafeArea safeArea) {
    const Engine::Ref<Engine::RectTransform> rect = OwnRect();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // Read after the anchors are set, because offsets are relative to them; RestoreBgScale keeps
    // the same order when it writes these back.
    offsetMin_old = rect->OffsetMin();
    offsetMax_old = rect->OffsetMax();
    // Both edges move outward, so the background also covers the strips outside the safe area.
    rect->SetOffsetMin({offsetMin_old.x, offsetMin_old.y - safeArea.rightBottom});
    rect->SetOffsetMax({offsetMax_old.x, offsetMax_old.y + safeArea.leftTop});
}

// Enlarges the background evenly when the screen is taller in shape, and never shrinks it. A 720
// by 1280 rectangle on a 720 by 1560 screen gets k = 2.167 / 1.778 = 1.22.
void ScreenBgScaler::SetupBgScale(SafeArea) {
    const Engine::Rect size = OwnRect()->GetRect();
    const float shape = size.height / size.width;
    const float aspect = ScreenAspect();
    // A rectangle without height has no shape to keep; scaling it would only make it endless.
    if (shape > 0 && aspect > shape) {
        const float k = aspect / shape;
        transform().SetLocalScale({k, k, 1});
    }
}

void ScreenBgScaler::SetRootOffsetScale(SafeArea safeArea) {
    const Engine::Ref<Engine::RectTransform> rect = OwnRect();
    // Lowering the top edge of a root by the inset lowers its centre by half of that, which this
    // shift makes up for.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2(0, safeArea.leftTop * 0.5f));
    SetupBgScale(safeArea);
}

void ScreenBgScaler::SetSpriteMaskScale(SafeArea) {
    // Unlike SetupBgScale, this can also shrink: a 720 by 960 screen gives 1.333 / 1.778 = 0.75.
    const float k = ScreenAspect() / WideAspect;
    transform().SetLocalScale({k, k, 1});
}

// Undoes SetupBgTile, which must have run before to store the offsets. A local scale set by the
// other modes stays as it is.
void ScreenBgScaler::RestoreBgScale() {
    const Engine::Ref<Engine::RectTransform> rect = OwnRect();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin(offsetMin_old);
    rect->SetOffsetMax(offsetMax_old);
}

} // namespace ZqFrame
