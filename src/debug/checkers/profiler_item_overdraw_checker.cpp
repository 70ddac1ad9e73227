/*
 * Swaps the materials of the scene's renderers and UI graphics for overdraw ones and later puts
 * the former ones back. The toggle calls `doSwitch`, which runs `ApplySettings` or
 * `revertSettings` and updates the label. What was replaced waits in the saved lists and
 * `_savedCamera`, which hold their targets weakly, so one destroyed meanwhile is passed over on
 * the way back. The cloned materials outlive a switch-off and serve the next switch-on, until
 * teardown destroys them.
 */
#include "debug/checkers/profiler_item_overdraw_checker.h"

#include "canvas/canvas.h"
#include "canvas/graphic.h"
#include "debug/checkers/active_components.h"

#include <algorithm>

namespace ZqFrame::Extensions::GameDebug {

void ProfilerItemOverdrawChecker::doSwitch(bool b) {
    const Engine::Ref<Engine::Text> label = text.Lock();
    if (b) {
        const std::int32_t count = ApplySettings();
        if (label) {
            // Built from `itemName` rather than from the shown text, so counts do not pile up: the
            // name "Overdraw" with 12 materials reads "Overdraw" and, on the next line, 12.
            label->SetText(itemName + "\n" + std::to_string(count));
        }
        return;
    }
    revertSettings();
    if (label) {
        label->SetText(itemName);
    }
}

void ProfilerItemOverdrawChecker::SaveLowestCamera() {
    std::vector<Engine::Ref<Engine::Camera>> cameras = Engine::Camera::AllCameras();
    std::erase_if(cameras,
                  [](const Engine::Ref<Engine::Camera>& camera) { return !camera->IsActiveAndEnabled(); });
    // A plain comparison of depths: ranking by their difference in thousandths, cut to a whole number, makes
    // near depths equal without being a strict weak order.
    const auto lowest = std::ranges::min_element(
        cameras, [](const auto& x, const auto& y) { return x->Depth() < y->Depth(); });
    // Without an active camera nothing is saved, and `revertSettings` then leaves the cameras
    // alone.
    if (lowest == cameras.end()) {
        return;
    }
    const Engine::Ref<Engine::Camera>& camera = *lowest;
    // The former colour and flags must be read before the two setters below overwrite them.
    _savedCamera = SavedCamera{camera, camera->BackgroundColor(), camera->ClearFlags()};
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0, 0, 0, 1});
}

std::int32_t ProfilerItemOverdrawChecker::ApplySettings() {
    // A second switch-on would otherwise save the overdraw materials as the originals.
    revertSettings();
    SaveLowestCamera();
    const Engine::Ref<Engine::Toggle> toggle = tog.Lock();
    // The canvas to leave out is found through the toggle's own graphic, so that the switch itself
    // keeps its look.
    const Engine::Ref<Engine::Graphic> switchGraphic = toggle ? toggle->TargetGraphic() : nullptr;
    const Engine::Ref<Engine::Canvas> leftOut = switchGraphic ? switchGraphic->GetCanvas() : nullptr;
    _matSetCache.clear();
    for (const Engine::Ref<Engine::Renderer>& renderer : ActiveComponents<Engine::Renderer>()) {
        std::vector<Engine::Ref<Engine::Material>> former = renderer->SharedMaterials();
        std::vector<Engine::Ref<Engine::Material>> replaced;
        replaced.reserve(former.size());
        for (const Engine::Ref<Engine::Material>& material : former) {
            // The set compares addresses, so a shared material counts once: renderers with A, B
            // and B, C give 3.
            _matSetCache.insert(material.Get());
            replaced.push_back(material ? getOverdrawMat(material) : nullptr);
        }
        // The new list has the length and order of `former`, with null slots kept null, so that
        // each submaterial slot is replaced in place.
        renderer->SetSharedMaterials(std::move(replaced));
        _savedRenderMats.emplace_back(renderer, std::move(former));
    }
    for (const Engine::Ref<Engine::Graphic>& graphic : ActiveComponents<Engine::Graphic>()) {
        if (graphic->GetCanvas() == leftOut) {
            continue;
        }
        const Engine::Ref<Engine::CanvasRenderer> renderer = graphic->GetCanvasRenderer();
        if (!renderer) {
            continue;
        }
        // A renderer without materials of its own draws with its graphic's, which the view then replaces.
        std::vector<Engine::Ref<Engine::Material>> former;
        for (int index = 0; index < renderer->MaterialCount(); ++index) {
            former.push_back(renderer->GetMaterial(index));
        }
        // At least one slot is written, since a renderer with a count of 0 must get the view's
        // material too. `former` stays empty for it.
        const int slots = std::max(renderer->MaterialCount(), 1);
        for (int index = 0; index < slots; ++index) {
            const Engine::Ref<Engine::Material> current = renderer->GetMaterial(index);
            _matSetCache.insert(current ? current.Get() : graphic->GetMaterial().Get());
            renderer->SetMaterial(matUI, index);
        }
        _savedUIMats.emplace_back(renderer, std::move(former));
    }
    return static_cast<std::int32_t>(_matSetCache.size());
}

// Empties each saved list once it is put back, so a second call in a row changes nothing.
// `ApplySettings` and `OnTeardown` rely on this and call it whether or not the view is on.
void ProfilerItemOverdrawChecker::revertSettings() {
    if (_savedCamera) {
        if (const Engine::Ref<Engine::Camera> camera = _savedCamera->camera.Lock()) {
            camera->SetBackgroundColor(_savedCamera->color);
            camera->SetClearFlags(_savedCamera->flags);
        }
        _savedCamera.reset();
    }
    for (auto& [weak, materials] : _savedRenderMats) {
        if (const Engine::Ref<Engine::Renderer> renderer = weak.Lock()) {
            renderer->SetSharedMaterials(std::move(materials));
        }
    }
    _savedRenderMats.clear();
    for (const auto& [weak, materials] : _savedUIMats) {
        if (const Engine::Ref<Engine::CanvasRenderer> renderer = weak.Lock()) {
            // The count goes back first, as it may have grown: an empty list sets it to 0, and the
            // renderer draws with its graphic's material again.
            renderer->SetMaterialCount(static_cast<int>(materials.size()));
            for (std::size_t index = 0; index < materials.size(); ++index) {
                renderer->SetMaterial(materials[index], static_cast<int>(index));
            }
        }
    }
    _savedUIMats.clear();
}

Engine::Ref<Engine::Material>
ProfilerItemOverdrawChecker::getOverdrawMat(const Engine::Ref<Engine::Material>& material) {
    // The material's own queue, or its shader's when it has none.
    const std::int32_t queue = material->RenderQueue();
    // One clone serves a whole queue: materials with queues 2000, 2000 and 3000 share two clones.
    // The lookup adds an empty entry for a new queue, which is filled through the reference.
    Engine::Ref<Engine::Material>& clone = _overdrawMats[queue];
    if (!clone && matRender) {
        clone = Engine::New<Engine::Material>(*matRender);
        clone->SetRenderQueue(queue);
    }
    return clone;
}

void ProfilerItemOverdrawChecker::OnFirstFrame() {
    BuiltinItem::OnFirstFrame();
    if (const Engine::Ref<Engine::Text> label = text.Lock()) {
        // Read before the listener is added, since `doSwitch` writes the label from this name.
        itemName = label->GetText();
    }
    if (const Engine::Ref<Engine::Toggle> toggle = tog.Lock()) {
        toggle->OnValueChanged().AddListener(
            Engine::Delegate<void(bool)>(this, &ProfilerItemOverdrawChecker::doSwitch));
    }
}

void ProfilerItemOverdrawChecker::OnTeardown() {
    // The originals go back first; otherwise renderers would be left with clones that the loop
    // below destroys.
    revertSettings();
    for (const auto& [queue, clone] : _overdrawMats) {
        if (clone) {
            Engine::DestroyImmediate(clone);
        }
    }
    _overdrawMats.clear();
    BuiltinItem::OnTeardown();
}

} // namespace ZqFrame::Extensions::GameDebug
