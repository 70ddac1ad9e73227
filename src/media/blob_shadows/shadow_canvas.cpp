/*
 * Lays flat shadow images under the renderers of a target. An update gathers the renderers' boxes,
 * merges those that lie close into footprints, matches the number of images to them, and then
 * places, sizes and fades one image per footprint. The timed routine only raises a flag; the late
 * pass does the work, so several requests in a frame cost one update.
 */
#include "media/blob_shadows/shadow_canvas.h"

#include "canvas/rect_transform.h"
#include "scene/routine.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>

namespace ZqLua {

namespace {

/// A merge must save at least this share of the newcomer's volume.
constexpr float MergeSlack = 0.1f;

} // namespace

// References that are already set are kept. The template is looked up through the canvas, so the
// canvas has to be found first.
void ShadowCanvas::OnCreate() {
    if (!canvas) {
        canvas = GetComponent<Engine::Canvas>();
    }
    if (!shadowItemTemplate) {
        if (const Engine::Ref<Engine::Canvas> holder = canvas) {
            shadowItemTemplate = holder->GetComponentInChildren<Engine::Image>();
        }
    }
}

void ShadowCanvas::LateTick() {
    if (needUpdateShadows || alwaysUpdate) {
        updateShadows();
        needUpdateShadows = false;
    }
}

// The earlier routine is stopped first, so that two of them do not request updates side by side.
void ShadowCanvas::StartUpdateShadows(float duration, float interval) {
    StopUpdateShadows();
    _updateThread = StartRoutine(UpdateShadowThread(duration, interval));
}

void ShadowCanvas::StopUpdateShadows() {
    if (_updateThread) {
        StopRoutine(_updateThread);
        _updateThread = nullptr;
    }
}

// A negative duration runs until it is stopped, and 0 ends before the first request. An interval
// of 0 or less asks for an update every frame.
Engine::Steps ShadowCanvas::UpdateShadowThread(float duration, float interval) {
    const float start = Engine::Time::RealtimeSinceStartup();
    for (;;) {
        if (duration >= 0 && Engine::Time::RealtimeSinceStartup() >= start + duration) {
            co_return;
        }
        needUpdateShadows = true;
        if (interval > 0) {
            co_yield Engine::WaitSeconds(interval);
        } else {
            co_yield Engine::NextFrame;
        }
    }
}

float ShadowCanvas::calcuValue(Engine::Vector3 position) const {
    return position.x * orderRatio.x + position.y * orderRatio.y + position.z * orderRatio.z;
}

// Puts the larger weighted position first. With an orderRatio of (0, 1, 0), a renderer at height 3
// comes before one at height 1.
int ShadowCanvas::renderOrder(const Engine::Ref<Engine::Renderer>& first,
                              const Engine::Ref<Engine::Renderer>& second) const {
    const float a = calcuValue(first->transform().Position());
    const float b = calcuValue(second->transform().Position());
    return a > b ? -1 : a < b ? 1 : 0;
}

int ShadowCanvas::renderOrderY(const Engine::Ref<Engine::Renderer>& first,
                               const Engine::Ref<Engine::Renderer>& second) const {
    const auto value = [&](const Engine::Ref<Engine::Renderer>& renderer) {
        const Engine::Vector3 place = renderer->transform().Position();
        return (place.y - coordPos.y) + (place.x * 10000 - coordPos.x);
    };
    const float a = value(first);
    const float b = value(second);
    return a > b ? -1 : a < b ? 1 : 0;
}

// A renderer without a material counts as queue 0, so it passes only if the range includes 0.
bool ShadowCanvas::filterRender(const Engine::Ref<Engine::Renderer>& renderer) const {
    const auto material = renderer->SharedMaterial();
    const int queue = material ? material->RenderQueue() : 0;
    return queue >= RenderQueueMin && queue <= RenderQueueMax;
}

// Without a target the footprint list stays empty, which makes the next step hide the images.
void ShadowCanvas::updateRect() {
    boundsList.clear();
    renders.clear();
    coordPos = transform().Position();
    const Engine::Ref<Engine::SceneObject> root = target;
    if (!root) {
        return;
    }
    renders = root->GetComponentsInChildren<Engine::Renderer>();
    // The order matters because putIn merges greedily: which boxes end up together depends on
    // which came first. Equal values keep the order in which they were found.
    std::ranges::stable_sort(renders, [this](const auto& a, const auto& b) { return renderOrder(a, b) < 0; });
    for (const auto& renderer : renders) {
        putIn(renderer);
    }
}

void ShadowCanvas::putIn(const Engine::Ref<Engine::Renderer>& renderer) {
    const Engine::Bounds box = renderer->GetBounds();
    if (box.Min().y > coordPos.y + calcuHeight || !filterRender(renderer)) {
        return;
    }
    const float own = volume(box.size);
    for (auto& footprint : boundsList) {
        Engine::Bounds merged = footprint;
        merged.Encapsulate(box);
        // Merges when the joint box is larger than both together by less than a tenth of the
        // newcomer. With volumes of 2 and 3 the bound is 5.2, so a joint box of 5.1 is accepted
        // and one of 5.3 is not. The first footprint that fits takes the box, and footprints are
        // not merged with each other afterwards.
        if (own + volume(footprint.size) + MergeSlack * own > volume(merged.size)) {
            footprint = merged;
            return;
        }
    }
    boundsList.push_back(box);
}

void ShadowCanvas::updateShadowItems() {
    const Engine::Ref<Engine::Canvas> holder = canvas;
    const Engine::Ref<Engine::Image> original = shadowItemTemplate;
    if (!holder || !original) {
        return;
    }
    // Images are reused between updates, so copies are made only when there are more footprints
    // than before; spare ones are hidden below, not destroyed.
    while (shadowItems.size() < boundsList.size()) {
        const auto copy =
            Engine::Clone(original->sceneObject(), Engine::Ref<Engine::Transform>(holder->transform()));
        copy->SetActive(true);
        shadowItems.emplace_back(copy->GetComponent<Engine::Image>());
    }
    for (std::size_t i = boundsList.size(); i < shadowItems.size(); ++i) {
        if (const Engine::Ref<Engine::Image> unused = shadowItems[i]) {
            unused->sceneObject().SetActive(false);
        }
    }
}

void ShadowCanvas::updateShadows() {
    updateRect();
    updateShadowItems();
    const Engine::Ref<Engine::Canvas> holder = canvas;
    const Engine::Ref<Engine::Image> original = shadowItemTemplate;
    // The scale is a divisor further down, so zero, negative and NaN values stop here.
    if (!holder || !original || !(canvasScale > 0)) {
        return;
    }
    const float ground = holder->transform().Position().y;
    const Engine::Color color = original->GetColor();
    for (std::size_t i = 0; i < boundsList.size() && i < shadowItems.size(); ++i) {
        const Engine::Ref<Engine::Image> image = shadowItems[i];
        if (!image) {
            continue;
        }
        const Engine::Bounds& footprint = boundsList[i];
        // The image may have been hidden by an earlier update, as a spare or for being too high.
        image->sceneObject().SetActive(true);
        // The local scale below divides by canvasScale again. At 100, a footprint of 1.5 with an
        // extent of 0.5 gives 200, which is scaled by 0.01 to 2.
        const float w = canvasScale * (footprint.size.x + shadowExtents.x);
        const float h = canvasScale * (footprint.size.z + shadowExtents.y);
        Engine::Transform& place = image->transform();
        place.SetPosition({footprint.center.x, ground, footprint.center.z});
        auto& rect = image->rectTransform();
        // The gap between the canvas and the underside of the footprint. The factor falls from 1
        // at the canvas to 0 at maxHeight; with no maxHeight, only footprints within epsilon show
        // a shadow.
        const float r = footprint.Min().y - ground;
        const float f = maxHeight > 0 ? 1 - r / maxHeight : 0;
        if (r <= epsilon) {
            image->SetColor(color);
            place.SetLocalScale(Engine::Vector3{1, 1, 1} / canvasScale);
            rect.SetSizeDelta({w, h});
        } else if (r <= calcuHeight && f > 0) {
            image->SetColor({color.r, color.g, color.b, color.a * f});
            // The size shrinks by f while the scale grows by its square, so the shadow widens by 1
            // / f as it fades. With a maxHeight of 4 and a gap of 1, f is 0.75: the alpha is three
            // quarters and the width about 1.33 times. The test for f above 0 also keeps this
            // division valid.
            place.SetLocalScale(Engine::Vector3{1, 1, 1} / (f * f) / canvasScale);
            rect.SetSizeDelta({w * f, h * f});
        } else {
            image->sceneObject().SetActive(false);
            rect.SetSizeDelta({w, h});
        }
    }
}

} // namespace ZqLua
