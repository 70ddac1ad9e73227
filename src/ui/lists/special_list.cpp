/*
 * Lays items out on a row of markers and keeps a target position and scale for each child of the
 * content. SetItem places the items and calls Init, which lists the children, finds the middle
 * marker and works out the slopes used while dragging; before that the drag handlers return at
 * once, as _middlePos is empty. onDrag moves the items directly, while onEndDrag only fills in the
 * targets and leaves the movement to RunActionMoving. ActionEnd counts the arrivals and reports
 * the middle item after the last one.
 */
#include "ui/lists/special_list.h"

#include "actions/composite/cc_sequence.h"
#include "actions/instant/cc_call_func.h"
#include "actions/interval/cc_move.h"
#include "actions/interval/cc_scale.h"
#include "actions/nodes/cc_node.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "scene/scene_object.h"
#include "ui/base/game_object_list.h"
#include "ui/lists/list_item_behaviour.h"

#include <algorithm>
#include <cmath>

namespace ZqFrame::Item {

namespace {

// Markers 1 and 2 are read by index to get the spacing and the slopes, so SetItem does nothing
// with fewer than three.
constexpr int MinMarkers = 3;
constexpr float SettleTime = 0.1f;

} // namespace

void SpecialList::OnCreate() {
    ZqBehaviour::OnCreate();
    _posList.clear();
    items.clear();
    _endPos.clear();
    _endScale.clear();
    const Engine::Ref<GameObjectList> objects = GetComponent<GameObjectList>();
    if (!objects || objects->GameObjectLst.size() < 2) {
        Engine::Console::LogError("SpecialList :: OnCreate : (GameObjectLst.Count < 2)");
        return;
    }
    _content = objects->GameObjectLst[0];
    _posContent = objects->GameObjectLst[1];
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    // Drags reach the list through this component on the content, so one is added when the
    // template has none; Init subscribes to it.
    if (content && !content->GetComponent<ListItemBehaviour>()) {
        content->AddComponent<ListItemBehaviour>();
    }
    if (const Engine::Ref<Engine::SceneObject> markers = _posContent.Lock()) {
        // The child order becomes the marker order, and later steps rely on it running from left
        // to right: marker 0 and the last one bound the range in which items swell.
        for (int child = 0; child < markers->transform().ChildCount(); ++child) {
            _posList.emplace_back(&markers->transform().GetChild(child));
        }
    }
}

// The index is not checked here; each caller keeps it from 0 to ItemCount() - 1.
Engine::Ref<Engine::Transform> SpecialList::ItemAt(int index) const {
    const Engine::Ref<Engine::SceneObject> item = items[static_cast<std::size_t>(index)].Lock();
    return item ? Engine::Ref<Engine::Transform>(&item->transform()) : nullptr;
}

void SpecialList::SetItem(const std::vector<Engine::Ref<Engine::SceneObject>>& given, int offset) {
    const int markers = static_cast<int>(_posList.size());
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    if (markers < MinMarkers || !content) {
        return;
    }
    if (offset < 0) {
        throw Engine::ArgumentError("SpecialList :: SetItem : (offset < 0)");
    }
    const float spacing = Marker(2).LocalPosition().x - Marker(1).LocalPosition().x;
    const Engine::Transform& last = Marker(markers - 1);
    for (int index = 0; index < static_cast<int>(given.size()); ++index) {
        const Engine::Ref<Engine::SceneObject>& item = given[static_cast<std::size_t>(index)];
        // An empty entry still uses up its slot, so the items after it keep the places that their
        // indexes give them.
        if (!item) {
            continue;
        }
        // Wide enough that an offset near the largest int does not overflow.
        const long long slot = static_cast<long long>(offset) + index;
        Engine::Transform& place = item->transform();
        place.SetParent(Engine::Ref<Engine::Transform>(&content->transform()), false);
        if (slot < markers) {
            place.SetLocalPosition(Marker(static_cast<int>(slot)).LocalPosition());
            place.SetLocalScale(Marker(static_cast<int>(slot)).LocalScale());
        } else {
            // With 5 markers 100 apart and the last at x = 200, slot 5 lands at 200 + 100 * (5 + 1
            // - 5) = 300 and slot 6 at 400. The scale is left as the item had it.
            const Engine::Vector3 end = last.LocalPosition();
            place.SetLocalPosition({end.x + spacing * static_cast<float>(slot + 1 - markers), end.y, end.z});
        }
        // The item that starts in the middle is reported at once, as no move will end there to
        // report it. At this point Init has not yet refilled `items`.
        if (slot == MiddleIndex() && StopMiddleCallBack) {
            StopMiddleCallBack(index, item);
        }
    }
    Init();
}

void SpecialList::Init() {
    const Engine::Ref<Engine::SceneObject> content = _content.Lock();
    if (!content) {
        return;
    }
    // Every child counts, including items of an earlier SetItem that are still under the content.
    // The targets are sized together with `items`, so that one index fits both.
    const int count = content->transform().ChildCount();
    _endPos.assign(static_cast<std::size_t>(count), Engine::Vector3());
    _endScale.assign(static_cast<std::size_t>(count), Engine::Vector3::One());
    items.clear();
    for (int child = 0; child < count; ++child) {
        items.emplace_back(&content->transform().GetChild(child).sceneObject());
    }
    _middlePos = Engine::Ref<Engine::Transform>(&Marker(MiddleIndex()));
    const Engine::Transform& one = Marker(1);
    const Engine::Transform& two = Marker(2);
    // Markers on top of each other give no slope rather than an endless one.
    const float span = two.LocalPosition().x - one.LocalPosition().x;
    // The slopes say how depth and scale change for each unit of x. With marker 1 at x = -100, z =
    // -50, scale 0.8 and marker 2 at x = 0, z = -100, scale 1, the depth slope is 50 / 100 = 0.5
    // and the scale slope 0.2 / 100 = 0.002.
    _ZPosDeta = span != 0 ? (one.LocalPosition().z - two.LocalPosition().z) / span : 0;
    _scaleDeta = span != 0 ? (two.LocalScale().x - one.LocalScale().x) / span : 0;
    const Engine::Ref<ListItemBehaviour> relay = content->GetComponent<ListItemBehaviour>();
    if (!relay) {
        return;
    }
    // Each SetItem comes through here. Subscribing only while the event is empty keeps a second
    // call from making one drag move the items twice.
    if (!relay->OnItemDrag) {
        relay->OnItemDrag += ListItemObjectEvent::Listener(this, &SpecialList::onDrag);
    }
    if (!relay->OnItemEndDrag) {
        relay->OnItemEndDrag += ListItemObjectEvent::Listener(this, &SpecialList::onEndDrag);
    }
}

// Needs a live _middlePos, which onDrag checks first. With the middle at x = 0, z = -100 and a
// slope of 0.5, an item at x = 100 gets -50, and one at x = 300 would get 50 and is held at 0.
float SpecialList::GetPosZByPosX(float x) const {
    const Engine::Transform& middle = *_middlePos.Lock();
    const float depth = middle.LocalPosition().z + std::abs(x - middle.LocalPosition().x) * _ZPosDeta;
    return std::min(depth, 0.0f);
}

// Falls off equally on both sides: with a middle scale of 1 and a slope of 0.002, an item 50 away
// gets 1 - 0.1 = 0.9.
float SpecialList::GetScaleByPosX(float x) const {
    const Engine::Transform& middle = *_middlePos.Lock();
    return middle.LocalScale().x - std::abs(x - middle.LocalPosition().x) * _scaleDeta;
}

void SpecialList::onDrag(Engine::Ref<Engine::SceneObject> /*dragged*/,
                         Engine::Ref<Engine::PointerEventData> eventData) {
    if (!isCanSroll || !_middlePos || !eventData) {
        return;
    }
    const Engine::Vector3 first = Marker(0).LocalPosition();
    const float lastX = Marker(static_cast<int>(_posList.size()) - 1).LocalPosition().x;
    for (int index = 0; index < ItemCount(); ++index) {
        const Engine::Ref<Engine::Transform> item = ItemAt(index);
        if (!item) {
            continue;
        }
        const Engine::Vector3 at = item->LocalPosition();
        const float x = at.x + _screenScalerFactor * eventData->delta.x;
        // Beyond the end markers an item lies in a flat row at the height and depth of the first
        // marker and keeps its last scale; the slopes apply only between them.
        if (x < first.x || x > lastX) {
            item->SetLocalPosition({x, first.y, first.z});
            continue;
        }
        const bool inside = at.z < 0 || (first.x < x && x < lastX);
        if (inside) {
            const float scale = GetScaleByPosX(x);
            item->SetLocalPosition({x, at.y, GetPosZByPosX(x)});
            item->SetLocalScale({scale, scale, scale});
        }
    }
}

// The vectors keep the size that Init gave them, and an index outside it is dropped. The one scale
// is used for all three axes.
void SpecialList::SetTarget(int item, Engine::Vector3 position, float scale) {
    if (item < 0 || item >= static_cast<int>(_endPos.size())) {
        return;
    }
    _endPos[static_cast<std::size_t>(item)] = position;
    _endScale[static_cast<std::size_t>(item)] = {scale, scale, scale};
}

bool SpecialList::SettleOnNearest(float spacing) {
    const Engine::Transform& middle = *_middlePos.Lock();
    const float middleX = middle.LocalPosition().x;
    const int middleIndex = MiddleIndex();
    const int markers = static_cast<int>(_posList.size());
    // An item exactly half a spacing off is a neighbour of the middle, not past the strip's end.
    int chosen = -1;
    // The first match wins: with a spacing of 100 and items 50 to the left and 50 to the right of
    // the middle, both pass the test and the lower index is taken.
    for (int index = 0; index < ItemCount() && chosen < 0; ++index) {
        const Engine::Ref<Engine::Transform> item = ItemAt(index);
        if (item && std::abs(item->LocalPosition().x - middleX) <= spacing / 2) {
            chosen = index;
        }
    }
    if (chosen < 0) {
        return false;
    }
    const Engine::Ref<Engine::Transform> centre = ItemAt(chosen);
    StopMiddleIndex = chosen;
    StopMiddleObject = Engine::Ref<Engine::SceneObject>(&centre->sceneObject());
    // Items left without a marker move by this same distance, so they stay in line with the chosen
    // one.
    const float shift = middleX - centre->LocalPosition().x;
    SetTarget(chosen, middle.LocalPosition(), middle.LocalScale().x);
    const int count = std::min(ItemCount(), static_cast<int>(_endPos.size()));
    // Walks outwards from the chosen item, one marker for each item. With item 3 chosen and marker
    // 2 in the middle, item 2 goes to marker 1, item 1 to marker 0, and item 0 has no marker left
    // and is shifted. A destroyed item still uses up its marker.
    for (const int direction : {-1, 1}) {
        for (int item = chosen + direction, marker = middleIndex + direction; item >= 0 && item < count;
             item += direction, marker += direction) {
            const Engine::Ref<Engine::Transform> place = ItemAt(item);
            if (!place) {
                continue;
            }
            if (marker >= 0 && marker < markers) {
                SetTarget(item, Marker(marker).LocalPosition(), Marker(marker).LocalScale().x);
            } else {
                const Engine::Vector3 at = place->LocalPosition();
                SetTarget(item, {at.x + shift, at.y, 0}, place->LocalScale().x);
            }
        }
    }
    return true;
}

void SpecialList::onEndDrag(Engine::Ref<Engine::SceneObject> /*dragged*/,
                            Engine::Ref<Engine::PointerEventData> /*eventData*/) {
    if (!isCanSroll || !_middlePos || items.empty()) {
        return;
    }
    // The end items tell which end was dragged past the middle; if either is gone, the strip stays
    // where it was released.
    const Engine::Ref<Engine::Transform> first = ItemAt(0);
    const Engine::Ref<Engine::Transform> last = ItemAt(ItemCount() - 1);
    if (!first || !last) {
        return;
    }
    const float spacing = Marker(2).LocalPosition().x - Marker(1).LocalPosition().x;
    const Engine::Transform& middle = *_middlePos.Lock();
    const float middleX = middle.LocalPosition().x;
    const int middleIndex = MiddleIndex();
    const int markers = static_cast<int>(_posList.size());
    if (SettleOnNearest(spacing)) {
        RunActionMoving();
        return;
    }
    if (first->LocalPosition().x > middleX) {
        // Dragged past its right end: the first item comes to the middle.
        const float shift = first->LocalPosition().x - middleX;
        const float scale = Marker(markers - 1).LocalScale().x;
        // With 5 markers, items 0, 1 and 2 take markers 2, 3 and 4. From item 3 on there is no
        // marker, so they move left by `shift` and take the scale of the last marker.
        for (int item = 0; item < ItemCount(); ++item) {
            const Engine::Ref<Engine::Transform> place = ItemAt(item);
            if (!place) {
                continue;
            }
            const int marker = middleIndex + item;
            if (marker < markers) {
                SetTarget(item, Marker(marker).LocalPosition(), Marker(marker).LocalScale().x);
            } else {
                const Engine::Vector3 at = place->LocalPosition();
                SetTarget(item, {at.x - shift, at.y, 0}, scale);
            }
        }
        StopMiddleIndex = 0;
        StopMiddleObject = Engine::Ref<Engine::SceneObject>(&first->sceneObject());
    } else {
        // Dragged past its left end: the last item comes to the middle.
        const int lastIndex = ItemCount() - 1;
        const float shift = middleX - last->LocalPosition().x;
        const float scale = Marker(0).LocalScale().x;
        // The same from the other end: with 6 items and 5 markers, items 5, 4 and 3 take markers
        // 2, 1 and 0, and items 2 to 0 move right by `shift` with the scale of the first marker.
        for (int item = lastIndex; item >= 0; --item) {
            const Engine::Ref<Engine::Transform> place = ItemAt(item);
            if (!place) {
                continue;
            }
            const int marker = middleIndex - (lastIndex - item);
            if (marker >= 0) {
                SetTarget(item, Marker(marker).LocalPosition(), Marker(marker).LocalScale().x);
            } else {
                const Engine::Vector3 at = place->LocalPosition();
                SetTarget(item, {at.x + shift, at.y, 0}, scale);
            }
        }
        StopMiddleIndex = lastIndex;
        StopMiddleObject = Engine::Ref<Engine::SceneObject>(&last->sceneObject());
    }
    RunActionMoving();
}

void SpecialList::RunActionMoving() {
    using namespace ZqAction;
    for (int index = 0; index < ItemCount() && index < static_cast<int>(_endPos.size()); ++index) {
        const Engine::Ref<Engine::Transform> item = ItemAt(index);
        if (!item) {
            // A destroyed item runs no action and so never reaches ActionEnd. Without this count
            // the total would fall short of ItemCount() and the stop would go unreported: with 4
            // items, one of them destroyed, counting starts at 1 and the third arrival completes
            // it.
            ++movendNum;
            continue;
        }
        const Engine::Vector3 target = _endPos[static_cast<std::size_t>(index)];
        const float scale = _endScale[static_cast<std::size_t>(index)].x;
        const auto node = Engine::New<CCNode>();
        node->CombineGameObject(Engine::Ref<Engine::SceneObject>(&item->sceneObject()));
        // The move is given the distance still to go, the scale its final value. Both run side by
        // side, and the sequence calls ActionEnd once they are done.
        const auto together =
            Engine::New<CCSpawn>(Engine::New<CCMoveBy3D>(SettleTime, target - item->LocalPosition()),
                                 Engine::New<CCScaleTo3D>(SettleTime, scale));
        const auto done = Engine::New<CCCallFuncN>(CCCallFuncN::Callback(this, &SpecialList::ActionEnd));
        node->RunAction(Engine::New<CCSequence>(together, done));
    }
    const std::size_t children = _endPos.size();
    // The actions have been given their values by now, so the targets can be blanked. Their number
    // must stay, since SetTarget drops an index outside it.
    _endPos.assign(children, Engine::Vector3());
    _endScale.assign(children, Engine::Vector3::One());
}

void SpecialList::ActionEnd(const Engine::Ref<ZqAction::CCNode>& /*node*/) {
    ++movendNum;
    if (movendNum != ItemCount()) {
        return;
    }
    // Cleared before the callback, so that a settling move started from there counts from 0.
    movendNum = 0;
    if (StopMiddleCallBack) {
        StopMiddleCallBack(StopMiddleIndex, StopMiddleObject.Lock());
    }
}

} // namespace ZqFrame::Item
