/*
 * Moves a horizontal strip between stops that lie one image apart in normalised scroll position.
 * Until initGallery has counted the images, imgNum is 0 and moves are refused. The next, previous
 * and drag-end paths choose currentImg and hand it to moveToImgByIndex, which sets destPos and a
 * speed and switches the scroll view off. Tick then carries the view there, switches it on again,
 * starts the wait for the next automatic step if there is one, and tells the listeners.
 */
#include "ui/lists/scroll_gallery.h"

#include "canvas/rect_transform.h"
#include "runtime/numbers.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <algorithm>
#include <cmath>

namespace {

/// Seconds that the strip rests before it moves on by itself.
constexpr float AutoAdvanceDelay = 5;

} // namespace

void ScrollGallery::initGallery(int numPerPage, bool autoScroll) {
    isAutoScroll = autoScroll;
    imgNumPerPage = numPerPage;
    if (!scrollRect) {
        scrollRect = GetComponent<Engine::ScrollRect>();
    }
    if (!_timerNode) {
        _timerNode = Engine::New<ZqAction::CCNode>();
    }
    const Engine::Ref<Engine::ScrollRect> scroll = scrollRect.Lock();
    const Engine::Ref<Engine::RectTransform> content = scroll ? scroll->Content() : nullptr;
    imgNum = content ? content->ChildCount() : 0;
    if (imgNumPerPage < imgNum) {
        // Drops the wait of an earlier call, so that the delay is counted afresh from this one.
        _timerNode->Unschedule(AutoAdvance());
        if (isAutoScroll) {
            ScheduleAutoAdvance();
        }
        // A call during a move would otherwise leave the view as the move left it: switched off.
        if (scroll) {
            scroll->SetEnabled(true);
        }
    } else if (scroll) {
        scroll->SetEnabled(false);
    }
    if (scroll) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
    isRunning = false;
    currentImg = Engine::WrapSubtract(imgNumPerPage, 1);
}

// Callers first make sure that there are more images than fit a page, or this would divide by 0.
// With 5 images, 3 to a page, two steps lie between 0 and 1, so half a step is 1 / (2 * 2) = 0.25.
float ScrollGallery::HalfStep() const {
    return 1.0f / (2 * (static_cast<float>(imgNum) - static_cast<float>(imgNumPerPage)));
}

float ScrollGallery::SnapPosition(int index) const {
    if (imgNumPerPage >= imgNum) {
        return 0;
    }
    // With 5 images, 3 to a page, image 3 lies at 0.25 * (2 * (3 - 3) + 2) = 0.5 and image 4 at 1.
    // Images 0 and 1 come out below 0 and are clamped to the first page.
    const float position =
        HalfStep() * (2 * (static_cast<float>(index) - static_cast<float>(imgNumPerPage)) + 2);
    return std::clamp(position, 0.0f, 1.0f);
}

void ScrollGallery::moveToImgByIndex(int index) {
    if (_timerNode) {
        _timerNode->Unschedule(AutoAdvance());
    }
    const Engine::Ref<Engine::ScrollRect> scroll = scrollRect.Lock();
    if (scroll) {
        scroll->StopMovement();
    }
    if (imgNumPerPage >= imgNum || !scroll) {
        return;
    }
    destPos = SnapPosition(index);
    isRunning = true;
    // One speed serves the whole move, so that any distance takes runningTime: from 0 to 0.5 it is
    // 0.5 / 0.3, about 1.67 a second.
    currentVelocity = (destPos - scroll->HorizontalNormalizedPosition()) / runningTime;
    scroll->SetEnabled(false);
}

// With 5 images, 3 to a page, currentImg goes 2, 3, 4 and then back to 2.
void ScrollGallery::goToNextImg() {
    if (imgNumPerPage >= imgNum) {
        return;
    }
    // Counts that a script set may be anywhere in the range of an int.
    currentImg = static_cast<std::int64_t>(currentImg) + 1 < imgNum ? currentImg + 1
                                                                    : Engine::WrapSubtract(imgNumPerPage, 1);
    moveToImgByIndex(currentImg);
}

void ScrollGallery::goToPrevImg() {
    // Below imgNumPerPage the first page is showing; going back does not wrap.
    if (currentImg < imgNumPerPage) {
        return;
    }
    currentImg = Engine::WrapSubtract(currentImg, 1);
    moveToImgByIndex(currentImg);
}

ScrollGallery::ScrollFinishHandler
ScrollGallery::AddScrollFinishCallBack(const ScrollFinishHandler& listener) {
    ScrollFinishCallBack += listener;
    return listener;
}

void ScrollGallery::OnEndDrag(Engine::PointerEventData& /*eventData*/) {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollRect.Lock();
    if (isRunning || imgNumPerPage >= imgNum || !scroll) {
        return;
    }
    const float position = scroll->HorizontalNormalizedPosition();
    const float step = HalfStep();
    int target = imgNum - 1;
    const std::int64_t first = static_cast<std::int64_t>(imgNumPerPage) - 1;
    // Takes the first image whose upper boundary, half a step past its stop, has not been passed.
    // With 5 images, 3 to a page, the boundaries are 0.25, 0.75 and 1.25: a release at 0.3 goes to
    // image 3, one at exactly 0.25 to image 2.
    for (std::int64_t image = first; image < imgNum; ++image) {
        if (step * static_cast<float>(2 * (image - first) + 1) >= position) {
            target = static_cast<int>(image);
            break;
        }
    }
    if (target != currentImg) {
        currentImg = target;
    } else {
        // A fling counts only when the drag settles on the image it started from, so one release
        // does not add a fling to an image already gained. Leftward speed is negative and leads to
        // the next image.
        const float velocity = scroll->Velocity().x;
        if (velocity < -velocityThreshold && currentImg < imgNum - 1) {
            ++currentImg;
        } else if (velocity > velocityThreshold && currentImg >= imgNumPerPage) {
            --currentImg;
        }
    }
    moveToImgByIndex(currentImg);
}

void ScrollGallery::Tick() {
    const Engine::Ref<Engine::ScrollRect> scroll = scrollRect.Lock();
    if (!isRunning || !scroll) {
        return;
    }
    const float position =
        scroll->HorizontalNormalizedPosition() + Engine::Time::DeltaTime() * currentVelocity;
    // A long frame may jump past destPos, so passing it in the direction of travel counts as
    // arrival. A speed of 0 meets one of the first two tests on either side, so a move to the
    // present place ends at once.
    const bool arrived = (currentVelocity >= 0 && position >= destPos) ||
                         (currentVelocity <= 0 && position <= destPos) ||
                         std::abs(position - destPos) <= distanceThreshold;
    if (!arrived) {
        scroll->SetHorizontalNormalizedPosition(position);
        return;
    }
    // A listener may drop the last reference to the gallery, and destPos is still read after the
    // event.
    const Engine::Ref<ScrollGallery> keepAlive(this);
    isRunning = false;
    scroll->SetEnabled(true);
    if (isAutoScroll) {
        ScheduleAutoAdvance();
    }
    ScrollFinishCallBack(currentImg);
    scroll->SetHorizontalNormalizedPosition(destPos);
}

void ScrollGallery::OnTeardown() {
    if (_timerNode) {
        _timerNode->Unschedule(AutoAdvance());
    }
    Behaviour::OnTeardown();
}

// Scheduling and unscheduling must name the same target and method, so both take the selector from
// here.
ZqAction::CCTimer::Selector ScrollGallery::AutoAdvance() {
    return ZqAction::CCTimer::Selector(this, &ScrollGallery::OnWaitingForNextScrollTimeOut);
}

void ScrollGallery::ScheduleAutoAdvance() {
    if (_timerNode) {
        _timerNode->ScheduleOnce(AutoAdvance(), AutoAdvanceDelay);
    }
}

void ScrollGallery::OnWaitingForNextScrollTimeOut(float /*dt*/) {
    goToNextImg();
}
