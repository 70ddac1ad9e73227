#pragma once

#include "canvas/scroll_rect.h"
#include "core/objects/zq_behaviour.h"
#include "input/event_handlers.h"
#include "runtime/event.h"

namespace ZqFrame {

/// What a list cell reports of a drag or a press: the cell's object and the event.
using ListItemObjectEvent =
    Engine::Event<void(Engine::Ref<Engine::SceneObject>, Engine::Ref<Engine::PointerEventData>)>;
/// What a list cell reports of a pointer that entered, was released, clicked or held.
using ListItemPointerEvent = Engine::Event<void(Engine::Ref<Engine::PointerEventData>)>;

/// Lets a cell of a scrolling list report presses, clicks, long presses and drags while its drags still
/// move the list. A press stops the list; a release after a drag makes it glide on twice as fast. The cell's
/// button keeps its pressed grey only while the press still counts as a click.
class ZQ_CLASS ListItemBehaviour : public ZqBehaviour,
                                   public Engine::IDragHandler,
                                   public Engine::IBeginDragHandler,
                                   public Engine::IEndDragHandler,
                                   public Engine::IPointerDownHandler,
                                   public Engine::IPointerUpHandler,
                                   public Engine::IPointerClickHandler,
                                   public Engine::IPointerEnterHandler {
public:
    ListItemObjectEvent OnItemBeginDrag;
    ListItemObjectEvent OnItemDrag;
    ListItemObjectEvent OnItemEndDrag;
    ListItemPointerEvent OnItemPointEnter;
    ListItemObjectEvent OnItemPointerDown;
    ListItemPointerEvent OnItemPointerUp;
    ListItemPointerEvent OnItemPointerClick;
    ListItemPointerEvent OnItemLongDown;

    /// How long a press may last and still be a click, taken when the cell is made.
    float DEFAULT_CLICK_TIME;
    /// The current drag has left the click tolerance.
    bool _isOutLimit = false;
    /// A press is under way and its time is being counted.
    bool _isPointerDown = false;
    float _pointerDownTimePassed = 0;

    ListItemBehaviour();

    /// The scroll view that receives the cell's drags. May be empty.
    ZQ_PROPERTY Engine::Ref<Engine::ScrollRect> ScrollView() const { return _scrollView.Lock(); }
    ZQ_PROPERTY void SetScrollView(const Engine::Ref<Engine::ScrollRect>& scrollView) {
        _scrollView = scrollView;
    }

    /// The scroll background: its own `ListItemBehaviour`, when it has one, also hears this cell's drags.
    void SetScrollBG(const Engine::Ref<Engine::SceneObject>& content) { _content = content; }

    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;

    /// The grey of the button's pressed state while a press still counts as a click.
    static constexpr float PressedGrey = 0.78f;

protected:
    void LateTick() override;

private:
    bool StillAClick() const { return _pointerDownTimePassed < DEFAULT_CLICK_TIME; }
    /// Sets the pressed colour of a colour-tint button on the cell's object to the grey.
    void SetBtnPressColor(float grey);
    /// The scroll background's own behaviour, when it has one.
    Engine::Ref<ListItemBehaviour> Background() const;

    Engine::Weak<Engine::ScrollRect> _scrollView;
    Engine::Weak<Engine::SceneObject> _content;
    float _screenWidth;
    float _screenHeight;
    Engine::Vector2 _beginDragPointer;
    bool _isDrag = false;
    float _color = PressedGrey;
    Engine::Ref<Engine::PointerEventData> _pointerEvent;
};

} // namespace ZqFrame
