/*
 * Times a scrolled frame over 100,000 items against the same frame over 1,000, so a ratio near one
 * means that a frame's cost does not grow with the item count. ScrollingList builds its own view,
 * content and cell under a shared canvas, and ScrollFrames then moves the content and runs the
 * frames. Both lists stay in the scene while either is timed, so what the still one costs falls on
 * both sides.
 */
#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "canvas/scroll_rect.h"
#include "host/window.h"
#include "measure.h"
#include "reflect/type_of.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "ui/lists/infinite_list.h"

#include <benchmark/benchmark.h>

namespace Bench {
namespace {

using namespace Engine;

constexpr int FramesPerRun = 20;
// The cell height of 50 plus the spacing of 10 set in the constructor; change them together, or a
// step is no longer one line.
constexpr float LineLength = 60;
/// The lists turn back after this many lines, well inside the shorter one.
constexpr int TurnAfterLines = 400;

/// A vertical list of 100 by 50 cells with 10 between lines, in a view of 100 by 400, that scrolls a line a
/// frame, back and forth.
class ScrollingList {
public:
    ScrollingList(Transform& parent, int count) {
        auto view = New<SceneObject>("View", parent);
        auto viewRect = view->AddComponent<RectTransform>();
        viewRect->SetSizeDelta({100, 400});
        view->AddComponent<Image>();
        auto scroll = view->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        auto contentObject = New<SceneObject>("Content", view->transform());
        _content = contentObject->AddComponent<RectTransform>();
        _content->SetAnchorMin({0, 1});
        _content->SetAnchorMax({0, 1});
        _content->SetPivot({0, 1});
        scroll->SetContent(_content);
        auto cellObject = New<SceneObject>("Cell", parent);
        auto cell = cellObject->AddComponent<RectTransform>();
        cell->SetSizeDelta({100, 50});
        cellObject->AddComponent<Image>();
        cellObject->SetActive(false);
        _list = view->AddComponent<ZqFrame::InfiniteList>();
        _list->m_Cell = cell;
        _list->m_Page = {7, 1};
        _list->m_BufferNo = 2;
        _list->m_ItemSpacing = {0, 10};
        _list->itemType = &TypeOf<Image>();
        // The callback keeps `this`, so a ScrollingList must stay at the address where it was
        // built.
        _list->UpdateItemCB = [this](int index, Value, Ref<SceneObject>) { _filled += index & 1; };
        std::vector<Value> data;
        for (int i = 0; i < count; ++i) {
            data.push_back(Value::From(i));
        }
        _list->Data(std::move(data));
    }

    void ScrollFrames() {
        for (int frame = 0; frame < FramesPerRun; ++frame) {
            _line += _step;
            // Tested after the step, so the start at 0 does not count as a turn. At 400 the step
            // becomes -1, back at 0 it becomes 1, and the place carries over from run to run.
            if (_line == TurnAfterLines || _line == 0) {
                _step = -_step;
            }
            _content->SetAnchoredPosition({0, static_cast<float>(_line) * LineLength});
            FrameLoop::RunFrame();
        }
        benchmark::DoNotOptimize(_filled);
    }

private:
    Ref<RectTransform> _content;
    Ref<ZqFrame::InfiniteList> _list;
    int _line = 0;
    int _step = 1;
    int _filled = 0;
};

/// A scrolling frame of an infinite list of 100,000 items, against the same list of 1,000.
Comparison MeasureList() {
    Window::EnsureOpen(720, 1280);
    auto root = New<SceneObject>("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    ScrollingList large(root->transform(), 100'000);
    ScrollingList small(root->transform(), 1'000);
    // One frame before the clock starts keeps the new lists' first frame out of the timing.
    FrameLoop::RunFrame();
    return Compare(FramesPerRun, [&] { large.ScrollFrames(); }, [&] { small.ScrollFrames(); });
}

const bool registered = Register("list", MeasureList);

} // namespace
} // namespace Bench
