#pragma once

#include "core/objects/zq_behaviour.h"
#include "input/pointer_event_data.h"
#include "math/vector.h"
#include "runtime/delegate.h"

#include <vector>

namespace ZqAction {
class CCNode;
}

namespace ZqFrame::Item {

/// A horizontal carousel. The template lays out a row of invisible slot markers whose positions and scales
/// say where an item rests and how large it is; the middle one is the focus. Dragged, the items follow the
/// pointer and swell and come forward as they near the middle; released, the item nearest the middle settles
/// on it and its neighbours on the markers beside it, and scripts are told which item stopped there.
class ZQ_CLASS SpecialList : public ZqBehaviour {
public:
    using StopMiddleAction = Engine::Delegate<void(int, Engine::Ref<Engine::SceneObject>)>;

    /// Told the item that settled in the middle, by index and object.
    ZQ_TRANSIENT StopMiddleAction StopMiddleCallBack;

    ZQ_PROPERTY float ScreenScalerFactor() const { return _screenScalerFactor; }
    ZQ_PROPERTY void SetScreenScalerFactor(float factor) { _screenScalerFactor = factor; }
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> content() const { return _content.Lock(); }

    /// Places the items on the markers from marker `offset` on, those past the last in a row after it, and
    /// starts following drags. Needs three markers.
    void SetItem(const std::vector<Engine::Ref<Engine::SceneObject>>& items, int offset);
    void DisableScroll() { isCanSroll = false; }
    void EnableScroll() { isCanSroll = true; }

protected:
    void OnCreate() override;

private:
    void Init();
    void onDrag(Engine::Ref<Engine::SceneObject> dragged, Engine::Ref<Engine::PointerEventData> eventData);
    void onEndDrag(Engine::Ref<Engine::SceneObject> dragged, Engine::Ref<Engine::PointerEventData> eventData);
    /// Never above 0.
    float GetPosZByPosX(float x) const;
    float GetScaleByPosX(float x) const;
    void RunActionMoving();
    void ActionEnd(const Engine::Ref<ZqAction::CCNode>& node);

    /// Fills the targets when an item lies within half a spacing of the middle; answers whether one did.
    bool SettleOnNearest(float spacing);
    Engine::Transform& Marker(int index) const { return *_posList[static_cast<std::size_t>(index)].Lock(); }
    int MiddleIndex() const { return (static_cast<int>(_posList.size()) - 1) / 2; }
    int ItemCount() const { return static_cast<int>(items.size()); }
    /// None once a script destroyed it.
    Engine::Ref<Engine::Transform> ItemAt(int index) const;
    void SetTarget(int item, Engine::Vector3 position, float scale);

    int StopMiddleIndex = 0;
    Engine::Weak<Engine::SceneObject> StopMiddleObject;
    /// Settling moves finished so far.
    int movendNum = 0;
    bool isCanSroll = true;
    float _screenScalerFactor = 1;
    Engine::Weak<Engine::SceneObject> _content;
    Engine::Weak<Engine::SceneObject> _posContent;
    std::vector<Engine::Weak<Engine::Transform>> _posList;
    Engine::Weak<Engine::Transform> _middlePos;
    float _ZPosDeta = 0;
    float _scaleDeta = 0;
    std::vector<Engine::Weak<Engine::SceneObject>> items;
    std::vector<Engine::Vector3> _endPos;
    std::vector<Engine::Vector3> _endScale;
};

} // namespace ZqFrame::Item
