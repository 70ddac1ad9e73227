/*
 * Runs pop-up layouts through the stack that shows them and through the queue that opens them one
 * after another. A layout is given its content, shown in a PopManager, and later disposed, which
 * takes it off the stack and lets the one beneath reappear. PopLayoutStackMgr sits on top: it
 * keeps factories, calls them in later frames and moves on when the layout it opened is disposed.
 * Many tests interfere from inside a callback, by disposing, closing everything or throwing,
 * because stack and queue must stay consistent then too.
 */
#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "core/system/system_manager.h"
#include "lua_host/lua_host_test.h"
#include "runtime/errors.h"
#include "ui/base/pointer_forwarding_listeners.h"
#include "ui/notice_layout.h"
#include "ui/popups/dialog.h"
#include "ui/popups/pop_layout_stack_mgr.h"
#include "ui/popups/pop_manager.h"

#include <functional>
#include <stdexcept>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// A stage's pop-up root over a package whose bundle "tests" holds the panel templates.
class PopStackTest : public LuaHostTest {
protected:
    PopStackTest() : LuaHostTest({"tests/ui/panels"}) {
        Spawn<SystemManager>("SystemManager")->SetEnabled(false);
        const auto root = New<SceneObject>("PopList");
        // The size gives the mask test a known area: its press at 399, 399 lies in the far corner,
        // away from the panel.
        root->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        root->AddComponent<Canvas>();
        // Blur is switched off before the stack is initialized.
        stack->isOpenBlur = false;
        stack->Initialize(Ref<Transform>(root->transform()));
    }

    void SetUp() override { ASSERT_TRUE(Boot()); }

    /// A layout of the template "Menu", shown in the stack.
    Ref<PopLayout> Open(bool modal = false, int priority = 0) {
        const Ref<PopLayout> layout = New<PopLayout>(modal, false);
        layout->priority = priority;
        // The content comes before show, because setContent can already dispose the layout when
        // loading fails at once, and show then has to leave it out.
        layout->setContent(TypeOf<UIPanel>(), New<PanelDescriptor>("tests", "Menu"), stack);
        layout->show(stack);
        return layout;
    }

    // Lists the priorities from the bottom of the stack to the top.
    static std::vector<int> Priorities(const PopManager& stack) {
        std::vector<int> order;
        for (const Ref<PopLayout>& layout : stack.popPanelList) {
            order.push_back(layout->priority);
        }
        return order;
    }

    Ref<PopManager> stack = New<PopManager>();
};

TEST_F(PopStackTest, LayoutsStackByPriorityNewerAboveOlder) {
    // The values arrive unsorted, with 0 twice, so each insertion has to find its own place.
    for (const int priority : {5, 20, 0, 10, 1, 0}) {
        const Ref<PopLayout> layout = New<PopLayout>(false, false);
        layout->priority = priority;
        stack->AddPopPanel(layout);
    }
    EXPECT_EQ(Priorities(*stack), (std::vector<int>{0, 0, 1, 5, 10, 20}));
    EXPECT_EQ(stack->GetTopPopLayout()->priority, 20);
    // The index is where a new layout of that priority would go. In 0, 0, 1, 5, 10, 20 the
    // existing 5 is at index 3, and a newer 5 belongs above it, at 4.
    EXPECT_EQ(stack->PriorityToLayoutIndex(5), 4);
}

TEST_F(PopStackTest, APressOnTheMaskOutsideTheTopDisposesItUnlessModalAndTheLowerComesBack) {
    const Ref<PopLayout> lower = Open();
    ASSERT_TRUE(RunUntil([&] { return lower->IsInited(); }));
    const Ref<PopLayout> modal = Open(true);
    ASSERT_TRUE(RunUntil([&] { return modal->IsInited(); }));
    EXPECT_TRUE(lower->isFakeHide()) << "hidden by the newer dialog";

    const auto press = New<PointerEventData>();
    press->position = {399, 399};
    // The listener on the layout's own object acts as the mask, and calling it directly skips the
    // raycast.
    const Ref<PointerDownListener> mask = modal->layoutObject->GetComponent<PointerDownListener>();
    ASSERT_TRUE(mask);
    mask->OnPointerDown(*press);
    EXPECT_FALSE(modal->IsDisposed()) << "a modal layout stays";

    // The lower layout is brought back within this call, before any frame runs.
    modal->Dispose();
    EXPECT_FALSE(lower->isFakeHide());
    EXPECT_EQ(stack->GetTopPopLayout().Get(), lower.Get());
    // The same press that the modal layout ignored now disposes the lower one.
    lower->layoutObject->GetComponent<PointerDownListener>()->OnPointerDown(*press);
    EXPECT_TRUE(lower->IsDisposed());
    EXPECT_EQ(stack->getPopCount(), 0);
    // The stack's count drops at once, but the objects are looked for after a frame has passed.
    RunFrames();
    EXPECT_EQ(stack->PopRoot()->ChildCount(), 0) << "their objects are gone";
}

TEST_F(PopStackTest, DisposingTwiceRunsTheCallbackOnceAndACallbackThatDisposesEndsIt) {
    int removals = 0;
    stack->NotifyRemovePopLayout = [&](Ref<PopLayout>) { ++removals; };
    const Ref<PopLayout> layout = Open();
    int disposals = 0;
    layout->SetDisposeCallback([&] {
        // Counting comes first and the nested Dispose second. If the layout were not marked as
        // disposed before its callback runs, this would recurse without end.
        ++disposals;
        layout->Dispose();
    });
    layout->Dispose();
    layout->Dispose();
    EXPECT_EQ(disposals, 1);
    // The three requests are the first Dispose, the one nested in its callback, and the second
    // outer call.
    EXPECT_EQ(removals, 3) << "the stack is asked every time";
    // The template was still loading when the layout was disposed; these frames give that load
    // time to finish.
    RunFrames(10);
    EXPECT_FALSE(layout->uiPanel() && layout->uiPanel()->Loaded()) << "its load is ignored";
}

TEST_F(PopStackTest, AHideCallbackThatClosesEveryLayoutEndsTheHidingPass) {
    const Ref<PopLayout> bottom = Open();
    ASSERT_TRUE(RunUntil([&] { return bottom->IsInited(); }));
    const Ref<PopLayout> middle = Open();
    ASSERT_TRUE(RunUntil([&] { return middle->IsInited(); }));
    int middleHidden = 0;
    middle->SetOnHideCB([&] {
        // The callback runs a second time when RemoveAllDialog disposes this same layout, so just
        // the first run may close everything.
        if (++middleHidden == 1) {
            stack->RemoveAllDialog();
        }
    });
    // Showing this layout starts the pass that hides the ones beneath it. The callback empties the
    // stack in the middle of that pass, the new top included, so the pass must not go on with the
    // list it started from.
    const Ref<PopLayout> top = Open();
    ASSERT_TRUE(RunUntil([&] { return top->IsDisposed(); }));
    EXPECT_EQ(middleHidden, 2) << "hidden under the top, then on its way out";
    EXPECT_TRUE(bottom->IsDisposed());
    EXPECT_EQ(stack->getPopCount(), 0);
}

TEST_F(PopStackTest, RemovingAllGoesPastDisposeCallbacksThatThrowAndLeavesEveryLayoutDisposed) {
    // A standard exception, one of the engine's own and a callback that returns normally: the
    // removal has to get past both kinds of failure.
    const std::vector<std::function<void()>> throwers = {
        [] { throw std::out_of_range("no seat"); },
        [] { throw ArgumentError("no table"); },
        [] {},
    };
    std::vector<Ref<PopLayout>> layouts;
    std::vector<int> callbacks(throwers.size());
    for (std::size_t index = 0; index < throwers.size(); ++index) {
        const Ref<PopLayout> layout = Open();
        layout->SetDisposeCallback([&callbacks, &throwers, index] {
            // The count is raised before the throw, so a callback that fails is counted as well.
            ++callbacks[index];
            throwers[index]();
        });
        layouts.push_back(layout);
    }
    ASSERT_TRUE(RunUntil([&] { return layouts.back()->IsInited(); }));

    EXPECT_NO_THROW(stack->RemoveAllDialog());
    EXPECT_EQ(stack->getPopCount(), 0);
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        EXPECT_TRUE(layouts[index]->IsDisposed()) << index;
        EXPECT_FALSE(layouts[index]->Holder()) << index;
        // Disposing again must not repeat the callback, even where its first run ended in an
        // exception.
        layouts[index]->Dispose();
        EXPECT_EQ(callbacks[index], 1) << index;
    }
    RunFrames();
    EXPECT_EQ(stack->PopRoot()->ChildCount(), 0);
}

TEST_F(PopStackTest, ADisposeCallbackThatThrowsReachesTheCallerOfAFinishedDispose) {
    const Ref<PopLayout> layout = Open();
    layout->SetDisposeCallback([] { throw std::out_of_range("no seat"); });
    // A single Dispose passes the exception on, unlike RemoveAllDialog, but not before the layout
    // is marked as disposed and off the stack.
    EXPECT_THROW(layout->Dispose(), std::out_of_range);
    EXPECT_TRUE(layout->IsDisposed());
    EXPECT_EQ(stack->getPopCount(), 0);
}

TEST_F(PopStackTest, ALayoutThatItsLoadErrorDisposedIsNotStacked) {
    const Ref<PopLayout> broken = New<PopLayout>(false, false);
    // A missing descriptor fails inside this call, and a layout by default disposes itself on a
    // load error.
    broken->setContent(TypeOf<UIPanel>(), nullptr, stack);
    EXPECT_TRUE(broken->IsDisposed());
    broken->show(stack);
    EXPECT_EQ(stack->getPopCount(), 0);
}

TEST_F(PopStackTest, TheQueueOpensOneAtATimeAndPassesOverADisposedLayout) {
    const Ref<PopLayoutStackMgr> queue = Spawn<PopLayoutStackMgr>("Stage");
    std::vector<std::string> done;
    Ref<PopLayout> first;
    queue->PushPopLayout(
        [&] {
            const Ref<PopLayout> broken = New<PopLayout>(false, false);
            broken->setContent(TypeOf<UIPanel>(), nullptr, stack);
            return broken;
        },
        [&] { done.push_back("broken"); });
    queue->PushPopLayout([&] { return first = Open(); }, [&] { done.push_back("first"); });
    // Pushing does not call the factory; the opening happens in a later frame.
    EXPECT_FALSE(first);
    RunFrames(3);
    ASSERT_TRUE(first) << "a disposed layout does not stall the queue";
    EXPECT_TRUE(queue->IsShowing());
    // The completion of the broken layout has not run yet while the next one is open. Both
    // completions run in push order once first is disposed.
    EXPECT_TRUE(done.empty());
    first->Dispose();
    EXPECT_EQ(done, (std::vector<std::string>{"broken", "first"}));
    EXPECT_FALSE(queue->IsShowing());
}

TEST_F(PopStackTest, AfterClearTheQueueStillOpensOneAtATime) {
    const Ref<PopLayoutStackMgr> queue = Spawn<PopLayoutStackMgr>("Stage");
    std::vector<Ref<PopLayout>> opened;
    // Opens a layout and keeps a reference to it, so the size of opened tells how often the queue
    // has called the factory.
    const PopLayoutFactory open = [&] { return opened.emplace_back(Open()); };
    const auto openCount = [&] {
        return std::ranges::count_if(opened,
                                     [](const Ref<PopLayout>& layout) { return !layout->IsDisposed(); });
    };

    queue->PushPopLayout(open);
    RunFrames(2);
    ASSERT_EQ(opened.size(), 1u);
    // The layout that is already open stays open; the queue merely stops following it.
    queue->Clear();
    queue->PushPopLayout(open);
    // The push before this has scheduled an opening, which must lapse together with the entry it
    // was meant for.
    queue->Clear();
    EXPECT_EQ(queue->StackCount(), 0);
    // Two entries go in after the clear, and one may open. With the layout from the first push,
    // that makes two in opened.
    queue->PushPopLayout(open);
    queue->PushPopLayout(open);
    RunFrames(3);
    EXPECT_EQ(opened.size(), 2u) << "the open scheduled before the clear opened nothing";

    opened[0]->Dispose();
    RunFrames(3);
    EXPECT_EQ(opened.size(), 2u) << "the layout from before the clear does not move the queue on";
    EXPECT_EQ(openCount(), 1);
    // This one was opened after the clear, so its end does move the queue on, and the second
    // waiting entry becomes the third layout.
    opened[1]->Dispose();
    RunFrames(3);
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(openCount(), 1);
}

TEST_F(PopStackTest, APushByClassMakesTheLayoutOrIsRefusedWithItsCallback) {
    const Ref<PopLayoutStackMgr> queue = Spawn<PopLayoutStackMgr>("Stage");
    // A layout made from its class alone has no stack handed to it and asks this static hook for
    // one. The lambda holds on to the fixture, so the hook is emptied at the end; otherwise it
    // would outlive the stack it returns.
    PopLayout::StackFor = [this](bool) { return stack; };
    std::vector<std::string> done;
    queue->PushPopLayout(TypeOf<NoticeLayout>(), [&] { done.push_back("notice"); });
    RunFrames(2);
    ASSERT_EQ(stack->getPopCount(), 1);
    const Ref<PopLayout> notice = stack->GetTopPopLayout();
    EXPECT_EQ(&notice->GetType(), &TypeOf<NoticeLayout>());

    // Dialog cannot be made from its class alone, so the push itself throws, and neither an entry
    // nor its completion stays in the queue.
    EXPECT_THROW(queue->PushPopLayout(TypeOf<Dialog>(), [&] { done.push_back("dialog"); }), ArgumentError);
    EXPECT_EQ(queue->StackCount(), 0);
    notice->Dispose();
    EXPECT_EQ(done, std::vector<std::string>{"notice"}) << "the refused push left nothing behind";
    PopLayout::StackFor = {};
}

TEST_F(PopStackTest, AFactoryThatFailsRunsItsCompletionAndLetsTheQueueGoOn) {
    const Ref<PopLayoutStackMgr> queue = Spawn<PopLayoutStackMgr>("Stage");
    std::vector<std::string> done;
    // The return type is written out because a body that just throws would deduce void, which does
    // not fit a factory.
    queue->PushPopLayout([]() -> Ref<PopLayout> { throw std::runtime_error("no layout today"); },
                         [&] { done.push_back("failed"); });
    RunFrames(2);
    EXPECT_EQ(done, std::vector<std::string>{"failed"}) << "not held back for the next push";
    // The exception is logged instead of leaving the frame loop.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("no layout today")));

    Ref<PopLayout> opened;
    // A later push opens as usual, so the failed factory has not left the queue waiting for a
    // layout that does not exist.
    queue->PushPopLayout([&] { return opened = Open(); }, [&] { done.push_back("next"); });
    RunFrames(2);
    ASSERT_TRUE(opened);
    opened->Dispose();
    EXPECT_EQ(done, (std::vector<std::string>{"failed", "next"}));
}

} // namespace
} // namespace Testing
