/*
 * Keeps `popPanelList` and the scene in step as layouts come and go. Adding runs from the priority
 * lookup through sibling order and depth to the background and the owner's callbacks; removing
 * takes the layout out and brings the new top back. Both paths share `_curStageShowState`, so the
 * stage is hidden once for however many blurred layouts are stacked. The blurred background
 * arrives through its own load callback and is one object for the whole stack, while an alpha mask
 * belongs to one layout. Touches on either end in `TouchOutOfBounds`.
 */
#include "ui/popups/pop_manager.h"

#include "canvas/rect_transform.h"
#include "core/services/services.h"
#include "media/camera/zq_camera_manager.h"
#include "render/camera.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"
#include "ui/base/pointer_click_listener.h"
#include "ui/base/pointer_forwarding_listeners.h"
#include "ui/base/ui_event_listener_mgr.h"
#include "ui/popups/alpha_back_ground_util.h"
#include "ui/popups/blur_back_ground_util.h"

#include <algorithm>

namespace ZqFrame {

void PopManager::Initialize(const Engine::Ref<Engine::Transform>& root) {
    _popRoot = root;
    // `_blurLoading` is not reset, so a second call changes the root but starts no second load,
    // even if the first one brought no template.
    if (isOpenBlur && !_blurBG && !_blurLoading) {
        _blurLoading = true;
        BlurBackGroundUtil::LoadBlurPrefab(Engine::Ref<PopManager>(this));
    }
}

void PopManager::OnBlurPrefabLoaded(const Engine::Ref<Engine::SceneObject>& prefab) {
    const Engine::Ref<Engine::Transform> root = PopRoot();
    if (!prefab || _blurBG) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> made = Engine::Clone(*prefab, root, false);
    made->transform().SetAsFirstSibling();
    Engine::Ref<BlurBackground> component = made->GetComponent<BlurBackground>();
    if (!component) {
        component = made->AddComponent<BlurBackground>();
    }
    component->Init();
    made->SetActive(false);
    if (const Engine::Ref<ZqCameraManager> cameras = Services::GetService<ZqCameraManager>()) {
        if (const Engine::Ref<ZqCameraController> controller = cameras->CameraController()) {
            if (const Engine::Ref<Engine::Camera> camera = controller->Cam()) {
                component->targetCameraObj = Engine::Weak<Engine::SceneObject>(&camera->sceneObject());
            }
        }
    }
    _blurBG = made;
    _blur = component;
}

// Walks down from the top, which puts a new layout above its equals. With priorities 0, 0 and 5, a
// new 0 passes the 5, stops at index 1 and gets 2; a new -1 passes them all and gets 0.
int PopManager::PriorityToLayoutIndex(int priority) const {
    for (int index = static_cast<int>(popPanelList.size()) - 1; index >= 0; --index) {
        const Engine::Ref<PopLayout>& layout = popPanelList[static_cast<std::size_t>(index)];
        if (layout && layout->priority <= priority) {
            return index + 1;
        }
    }
    return 0;
}

bool PopManager::IsTop(const Engine::Ref<PopLayout>& layout) const {
    return !popPanelList.empty() && popPanelList.back() == layout;
}

Engine::Ref<PopLayout> PopManager::AddPopPanel(const Engine::Ref<PopLayout>& layout) {
    if (!layout) {
        return nullptr;
    }
    const int index = PriorityToLayoutIndex(layout->priority);
    // Inserted before the other steps, since the depth sums, `IsTop` and the layout count for the
    // mask all read the list with the new layout in it.
    popPanelList.insert(popPanelList.begin() + index, layout);
    layout->SetLayoutSiblingIndex(index);
    ResetLayoutDepth(index);
    CreateMaskBG(layout);
    if (NotifyAddPopLayout) {
        NotifyAddPopLayout(layout);
    }
    return layout;
}

void PopManager::ResetLayoutDepth(int index) {
    if (popPanelList.size() <= 1) {
        return;
    }
    for (std::size_t position = static_cast<std::size_t>(std::max(index, 0)); position < popPanelList.size();
         ++position) {
        const Engine::Ref<PopLayout>& layout = popPanelList[position];
        if (!layout) {
            continue;
        }
        // With depths 10 and 20 below it, a layout at position 2 is moved by 30 against its
        // forward axis, starting from where it stands; an empty entry counts as 0.
        float sum = 0;
        for (std::size_t below = 0; below < position; ++below) {
            sum += popPanelList[below] ? popPanelList[below]->Depth() : 0;
        }
        if (const Engine::Ref<Engine::SceneObject> object = layout->layoutObject.Lock()) {
            Engine::Transform& moved = object->transform();
            moved.SetPosition(moved.Position() + moved.Forward() * -sum);
        }
    }
}

void PopManager::CreateMaskBG(const Engine::Ref<PopLayout>& layout) {
    CreateMask(layout);
    if (IsTop(layout) && PopToTopCallBack) {
        PopToTopCallBack(layout);
    }
    // The flag changes even without a delegate, and further blurred layouts skip this step until
    // `RemovePopPanel` sets it back.
    if (isOpenBlur && _curStageShowState && layout->isBlurBackGround()) {
        if (HideCurStageDelegate) {
            HideCurStageDelegate();
        }
        _curStageShowState = false;
    }
}

void PopManager::CreateMask(const Engine::Ref<PopLayout>& layout) {
    // Held weakly, so that the listeners on the scene objects do not keep the stack alive.
    const Engine::Weak<PopManager> self(this);
    const EventListenerDeleg onMask(
        [self](Engine::Ref<Engine::SceneObject> target, Engine::Ref<Engine::BaseEventData> data) {
            if (const Engine::Ref<PopManager> manager = self.Lock()) {
                manager->OnMaskClick(target, data);
            }
        });
    // Blur wins when a layout asks for both. With `isOpenBlur` off, a layout that wants blur falls
    // through to the alpha mask, if it has that flag.
    if (isOpenBlur && layout->isBlurBackGround()) {
        // The shared blur serves; until its template has loaded a blurred layout has no background.
        const Engine::Ref<Engine::SceneObject> blurObject = _blurBG.Lock();
        BlurBackGroundUtil::CreateBlurMask(blurObject, popPanelList, layout, Engine::Ref<PopManager>(this));
        // The shared object gets one listener: a second would run `OnMaskClick` twice for one
        // click, and the second run could close the next layout too.
        if (blurObject && !_blurListens) {
            _blurListens = true;
            UIEventListenerMgr::RegisterEventListener<PointerClickListener>(blurObject, onMask);
        }
        return;
    }
    if (!layout->isAlphaMask()) {
        return;
    }
    AlphaBackGroundUtil::CreateAlphaMask(layout, GetPoplayoutCount());
    if (const Engine::Ref<Engine::SceneObject> object = layout->layoutObject.Lock()) {
        UIEventListenerMgr::RegisterEventListener<PointerDownListener>(object, onMask);
    }
}

void PopManager::OnMaskClick(const Engine::Ref<Engine::SceneObject>&,
                             const Engine::Ref<Engine::BaseEventData>& data) {
    TouchOutOfBounds(data);
}

void PopManager::TouchOutOfBounds(const Engine::Ref<Engine::BaseEventData>& eventData) {
    const Engine::Ref<Engine::PointerEventData> pointer = eventData.As<Engine::PointerEventData>();
    if (!pointer || popPanelList.empty()) {
        return;
    }
    const Engine::Ref<PopLayout> top = popPanelList.back();
    if (!top || top->mode) {
        return;
    }
    // Until the template has loaded, the rectangle of the layout object decides what counts as
    // outside; with no object or no rectangle the touch does nothing.
    Engine::Ref<Engine::SceneObject> target = top->templateObject.Lock();
    if (!target) {
        target = top->layoutObject.Lock();
    }
    const Engine::Ref<Engine::RectTransform> rect =
        target ? target->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    if (!rect->Contains(pointer->position, pointer->PressEventCamera().Get())) {
        top->DisposeOutTouch();
    }
}

void PopManager::RemovePopPanel(const Engine::Ref<PopLayout>& layout) {
    if (!layout) {
        return;
    }
    const auto found = std::ranges::find(popPanelList, layout);
    if (found != popPanelList.end()) {
        const bool wasBlurred = layout->isBlurBackGround();
        const Engine::Ref<Engine::SceneObject> object = layout->layoutObject.Lock();
        if (object) {
            // Detached at once, so the layout is gone from the root while the callbacks run,
            // though its object is destroyed only after the hide callback.
            object->transform().SetParent(nullptr);
        }
        // Erased before the callbacks run: one that changes the list would leave `found` invalid,
        // and `HasPopPanel` now answers false for this layout.
        popPanelList.erase(found);
        layout->OnFakeHide();
        if (layout->OnHideCB()) {
            layout->OnHideCB()();
        }
        if (object) {
            Engine::Destroy(object);
        }
        if (wasBlurred && isOpenBlur) {
            BlurBackGroundUtil::RemoveBlurMask(_blurBG.Lock(), popPanelList, Engine::Ref<PopManager>(this));
        }
        if (popPanelList.empty()) {
            if (PopEmptyCallBack) {
                PopEmptyCallBack();
            }
        } else {
            const Engine::Ref<PopLayout> top = popPanelList.back();
            // Also reached when the removed layout was not the top. The unchanged top then gets
            // its show callback and `PopToTopCallBack` again, while `OnFakeShow` does nothing for
            // a layout that is not hidden.
            if (top && top->layoutObject) {
                top->OnFakeShow();
                top->OnZOrderChanged(true);
                if (top->OnShowCB()) {
                    top->OnShowCB()();
                }
            }
            if (PopToTopCallBack) {
                PopToTopCallBack(top);
            }
        }
        // Counts only blurred layouts that have a template object; one that has not loaded yet
        // does not keep the stage hidden.
        const bool blurredLeft = std::ranges::any_of(popPanelList, [](const Engine::Ref<PopLayout>& left) {
            return left && left->isBlurBackGround() && left->templateObject;
        });
        if (!blurredLeft && !_curStageShowState) {
            if (ShowCurStageDelegate) {
                ShowCurStageDelegate();
            }
            _curStageShowState = true;
        }
    }
    if (NotifyRemovePopLayout) {
        NotifyRemovePopLayout(layout);
    }
}

Engine::Ref<PopLayout> PopManager::GetTopPopLayout() const {
    return popPanelList.empty() ? nullptr : popPanelList.back();
}

Engine::Ref<PopLayout> PopManager::GetPopLayoutByType(const Engine::Type& type) const {
    for (const Engine::Ref<PopLayout>& layout : popPanelList) {
        if (layout && &layout->GetType() == &type) {
            return layout;
        }
    }
    return nullptr;
}

Engine::Ref<PopLayout> PopManager::FindFirstPopLayoutByName(const std::string& name) const {
    for (const Engine::Ref<PopLayout>& layout : popPanelList) {
        if (layout && layout->Name() == name) {
            return layout;
        }
    }
    return nullptr;
}

bool PopManager::HasPopPanel(const Engine::Ref<PopLayout>& layout) const {
    return std::ranges::find(popPanelList, layout) != popPanelList.end();
}

void PopManager::HandPreDialogState() {
    if (popPanelList.size() < 2) {
        return;
    }
    // The hide callbacks may close layouts: walk a copy and pass over those gone meanwhile.
    const std::vector<Engine::Ref<PopLayout>> layouts = popPanelList;
    for (int index = static_cast<int>(layouts.size()) - 2; index >= 0; --index) {
        const Engine::Ref<PopLayout>& layout = layouts[static_cast<std::size_t>(index)];
        if (!layout || !HasPopPanel(layout)) {
            continue;
        }
        if (layout->HideWhenNewDialog()) {
            const Engine::Ref<Engine::SceneObject> content = layout->templateObject.Lock();
            // `OnFakeHide` acts once, so a layout already marked hidden whose template is active
            // again is switched off directly, and its hide callback runs once more.
            if (!layout->isFakeHide()) {
                layout->OnFakeHide();
                if (layout->OnHideCB()) {
                    layout->OnHideCB()();
                }
            } else if (content && content->ActiveSelf()) {
                content->SetActive(false);
                if (layout->OnHideCB()) {
                    layout->OnHideCB()();
                }
            }
        }
        layout->OnZOrderChanged(false);
    }
}

void PopManager::RemoveAllDialog() {
    for (int index = static_cast<int>(popPanelList.size()) - 1; index >= 0; --index) {
        // Disposing one layout may take others with it. If the top of four takes two more along,
        // one is left: indexes 2 and 1 are passed over and 0 is disposed.
        if (index >= static_cast<int>(popPanelList.size())) {
            continue;
        }
        const Engine::Ref<PopLayout> layout = popPanelList[static_cast<std::size_t>(index)];
        if (!layout) {
            continue;
        }
        // An error from a layout's `DisposeCallback` ends here and is dropped. The index goes down
        // regardless, so a layout still in the list is not tried again at the same place.
        try {
            layout->Dispose();
        } catch (const std::exception&) {
        }
    }
}

} // namespace ZqFrame
