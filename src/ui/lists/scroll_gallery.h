#pragma once

#include "actions/nodes/cc_node.h"
#include "canvas/scroll_rect.h"
#include "input/event_handlers.h"
#include "runtime/event.h"
#include "scene/behaviour.h"

/// Turns a horizontal scroll view into a paged strip of images, the children of its content. It shows
/// `imgNumPerPage` images at once and moves one image at a time: a released drag settles on the nearest
/// image, a fling moves one on, and with auto-scroll the strip moves on by itself five seconds after each
/// stop, wrapping from the last image to the first.
class ZQ_CLASS ScrollGallery : public Engine::Behaviour, public Engine::IEndDragHandler {
public:
    using ScrollFinishHandler = Engine::Delegate<void(int)>;

    Engine::Weak<Engine::ScrollRect> scrollRect;
    /// Seconds that a move to an image takes.
    static constexpr float runningTime = 0.3f;
    /// The horizontal speed, in content units a second, beyond which a release moves one image on.
    static constexpr float velocityThreshold = 100;
    /// How close, in normalised position, counts as arrived.
    static constexpr float distanceThreshold = 0.00001f;
    bool isRunning = false;
    int imgNum = 0;
    /// The right-most image shown.
    int currentImg = 0;
    float destPos = 0;
    /// Normalised position a second.
    float currentVelocity = 0;
    int imgNumPerPage = 1;
    bool isAutoScroll = false;
    /// Told the image shown when a move arrives.
    Engine::Event<void(int)> ScrollFinishCallBack;

    /// Counts the images now: images added later count only after the next call.
    void initGallery(int numPerPage, bool autoScroll);
    /// Moves to the image without making it the current one.
    void moveToImgByIndex(int index);
    /// Wraps to the first image after the last.
    void goToNextImg();
    void goToPrevImg();
    bool canGoToNextImg() const { return static_cast<std::int64_t>(currentImg) + 1 < imgNum; }
    bool canGoToPrevImg() const { return currentImg >= imgNumPerPage; }
    ScrollFinishHandler AddScrollFinishCallBack(const ScrollFinishHandler& listener);

    /// The normalised position at which the image is the right-most one shown, from 0 to 1.
    float SnapPosition(int index) const;

    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Tick() override;
    void OnTeardown() override;

private:
    void OnWaitingForNextScrollTimeOut(float dt);
    void ScheduleAutoAdvance();
    ZqAction::CCTimer::Selector AutoAdvance();
    /// Half a step between two neighbouring images.
    float HalfStep() const;

    Engine::Ref<ZqAction::CCNode> _timerNode;
};
