/*
 * Checks that UI lists stay consistent when a cell's switch-on or switch-off handler edits or
 * destroys the list from within. Probes on the cells pass each switch to one shared handler, which
 * `Run` sets once the list is built and clears before it returns. `Sweep` counts the switches of
 * an undisturbed run, then repeats the run on a fresh page for each pair of edit and switch. Each
 * test describes its list through the closures of a `ListKind`, which share local variables and
 * reach the list weakly, so steps after its destruction do nothing.
 */
#include "canvas/layout_group.h"
#include "canvas/scroll_rect.h"
#include "render/drawing_fixture.h"
#include "scene/engine_object.h"
#include "ui/base/game_object_list.h"
#include "ui/lists/flexible_list.h"
#include "ui/lists/infinite_list.h"
#include "ui/lists/list.h"
#include "ui/lists/table_page.h"
#include "ui/lists/unlimited_list.h"
#include "ui_toolkit/switch_probe.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Testing {

namespace {

// One handler serves all probes. As a function-local static it is empty until set and outlives
// each test; it is returned by reference so that `SetHandler` can replace it.
std::function<void(SwitchProbe&, bool)>& Handler() {
    static std::function<void(SwitchProbe&, bool)> handler;
    return handler;
}

} // namespace

void SwitchProbe::SetHandler(std::function<void(SwitchProbe&, bool)> handler) {
    Handler() = std::move(handler);
}

void SwitchProbe::OnActivate() {
    // The handler is copied before the call, so one that calls `SetHandler` from inside does not
    // destroy the function that is running. An empty handler tests false, and the switch goes
    // unreported.
    if (const auto handler = Handler()) {
        handler(*this, true);
    }
}

void SwitchProbe::OnDeactivate() {
    // Copied for the same reason as in `OnActivate`.
    if (const auto handler = Handler()) {
        handler(*this, false);
    }
}

namespace {

using namespace Engine;
using namespace ZqFrame;

// Gives the values 0 to `count` - 1: `Numbers(3)` holds 0, 1 and 2, and `Numbers(0)` is empty.
// Each value equals its index, which lets a test name an item by its value.
std::vector<Value> Numbers(int count) {
    std::vector<Value> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(Value::From(i));
    }
    return numbers;
}

/// Runs what it is given on the list while the list lives.
template <class T>
auto CallerOf(const Weak<T>& list) {
    // The weak reference is captured by reference. The caller can therefore be made before any
    // list exists and follows each new list that `build` assigns, but the variable must outlive
    // it.
    return [&list](const std::function<void(T&)>& use) {
        // The reference is held until `use` returns, even when a handler destroys the list during
        // the call. Once the list is gone, the call does nothing.
        if (const Ref<T> alive = list.Lock()) {
            use(*alive);
        }
    };
}

/// One list of a kind, built on a page of its own: how it is made, used and edited, and what it must
/// still hold after any of its cells' handlers did any of the edits.
struct ListKind {
    /// Builds the list on the page.
    std::function<void(Transform& page)> build;
    /// Uses the list as a screen does: data, scrolls, a refill, a clear, with frames between.
    std::function<void()> drive;
    /// What a handler may do to the list, by name.
    std::vector<std::pair<std::string, std::function<void()>>> edits;
    /// Fails the test where the list breaks its word; called only while the list lives.
    std::function<void(const std::string& where)> check;
    /// Whether the list still lives.
    std::function<bool()> alive;
};

/// Sweeps a list kind: for every switch of a cell that a plain run makes, and every edit, a fresh list whose
/// handler makes that edit at that switch, and also the cell, the list or the page destroyed there. Each
/// run must end without an error and leave a list that keeps its word.
class ListCellHandlerTest : public DrawingTest {
protected:
    // The canvas is made once for the test and shared by all its runs; only the page on it is
    // replaced.
    ListCellHandlerTest() : canvas(MakeOverlay()) {}
    // The handler is static and may refer to locals of a test, so it must not remain set for the
    // next one.
    ~ListCellHandlerTest() override { SwitchProbe::SetHandler({}); }

    /// A 100 by 200 scroll view on the page, whose content becomes `content`.
    Ref<ScrollRect> MakeScroll(Transform& page) {
        const Ref<RectTransform> view = MakeRect(page, {0, 0}, {100, 200}, "View");
        // With the pivot at the top left, a position of y 200 and a height of 200 put the bottom
        // edge at 0.
        view->SetPivot({0, 1});
        view->SetAnchoredPosition({0, 200});
        const Ref<ScrollRect> scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Unrestricted movement without inertia means the view neither pulls the content back nor
        // lets it glide, so it stays where `ScrollThrough` puts it.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        const Ref<RectTransform> content = MakeRect(*view, {0, 0}, {100, 0}, "Content");
        // Anchored and pivoted at the top left, the content grows downwards from height 0, and a
        // positive y position moves it up to reveal later rows.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        // The local variable hides the member of the same name, hence `this->`. The member is
        // weak, so it reads as empty after a handler has destroyed the page.
        this->content = content;
        return scroll;
    }
    /// A switched-off cell template of 100 by 50 with a probe, on the page.
    static Ref<RectTransform> MakeCell(Transform& page) {
        const Ref<RectTransform> cell = MakeRect(page, {0, 0}, {100, 50}, "Cell");
        cell->SetAnchorMin({0, 1});
        cell->SetAnchorMax({0, 1});
        cell->SetPivot({0.5f, 0.5f});
        cell->sceneObject().AddComponent<SwitchProbe>();
        // Templates are made during `build`, while no handler is set, so this switch is not
        // counted.
        cell->sceneObject().SetActive(false);
        return cell;
    }
    /// Moves the content down in steps, one a frame, and back up, while it lives.
    static void ScrollThrough(const Weak<RectTransform>& content, float to, int steps) {
        // The content is looked up again at each step because a handler may destroy it in any of
        // the frames. The frame runs even when it is gone. With `to` 400 and 4 steps the positions
        // are 100, 200, 300, 400, then 300, 200, 100, 0.
        const auto moveTo = [&](int step) {
            if (const Ref<RectTransform> moved = content.Lock()) {
                moved->SetAnchoredPosition({0, to * static_cast<float>(step) / static_cast<float>(steps)});
            }
            RunFrames();
        };
        for (int step = 1; step <= steps; ++step) {
            moveTo(step);
        }
        // Starts one step short of the end so that the far position is not visited twice.
        for (int step = steps - 1; step >= 0; --step) {
            moveTo(step);
        }
    }

    // The number of runs is the number of edits times the number of switches: 5 edits of a kind
    // plus the 3 added here, over 20 switches, would make 8 * 20 = 160 runs.
    void Sweep(ListKind& kind) {
        const int plain = Run(kind, [](SwitchProbe&, bool) {});
        // The loops below take their length from this count, so with no switches they would pass
        // without testing anything.
        ASSERT_GT(plain, 4) << "the plain run switches cells";
        std::vector<std::pair<std::string, std::function<void(SwitchProbe&)>>> edits;
        for (const auto& [name, edit] : kind.edits) {
            // Edits of the list ignore the cell; the wrapper gives them the same signature as the
            // edit that destroys it.
            edits.emplace_back(name, [edit](SwitchProbe&) { edit(); });
        }
        // Destroys the cell while its own handler is still running.
        edits.emplace_back("destroy the cell", [](SwitchProbe& cell) {
            DestroyImmediate(Ref<SceneObject>(&cell.sceneObject()));
        });
        // The object is looked up when the edit fires, not when it is stored, so it is the one
        // that the current run has built.
        edits.emplace_back("destroy the list", [this](SwitchProbe&) { DestroyImmediate(listObject.Lock()); });
        edits.emplace_back("destroy the page", [this](SwitchProbe&) { DestroyImmediate(page.Lock()); });
        int runs = 0;
        for (const auto& [name, edit] : edits) {
            // Switches are numbered from 1, to match the counter that is raised before it is
            // compared.
            for (int at = 1; at <= plain; ++at) {
                const std::string where = name + " at switch " + std::to_string(at);
                int seen = 0;
                Run(kind, [&](SwitchProbe& cell, bool) {
                    // The counter equals `at` once in a run. Switches that the edit itself causes
                    // count on past it, so the edit is not made again from within itself.
                    if (++seen == at) {
                        edit(cell);
                    }
                });
                // A list that was destroyed has nothing left to check, but errors are looked for
                // below in either case.
                if (kind.alive()) {
                    kind.check(where);
                }
                EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << where;
                ++runs;
            }
        }
        std::printf("swept %d runs over %d switches\n", runs, plain);
    }

    /// Builds a fresh list, drives it with the handler, lets it settle and answers how many switches the
    /// handler saw.
    int Run(ListKind& kind, const std::function<void(SwitchProbe&, bool)>& onSwitch) {
        // The last run's handler is cleared by now, so tearing down its page counts nothing. If a
        // handler already destroyed the page, the weak reference is empty.
        if (const Ref<SceneObject> old = page.Lock()) {
            DestroyImmediate(old);
        }
        SwitchProbe::SetHandler({});
        const Ref<RectTransform> made = MakeRect(canvas->transform(), {0, 0}, {200, 200}, "Page");
        page = Ref<SceneObject>(&made->sceneObject());
        // Built before the handler is set: switches made while building are neither counted nor
        // edited, which keeps switch 1 the first one that `drive` causes.
        kind.build(*made);
        int seen = 0;
        // This handler refers to `seen` and `onSwitch` on this call's stack, so it has to be
        // cleared before `Run` returns.
        SwitchProbe::SetHandler([&](SwitchProbe& cell, bool on) {
            ++seen;
            onSwitch(cell, on);
        });
        kind.drive();
        // The handler stays set while the list settles, so switches that come in later frames are
        // counted and edited too.
        RunFrames(3);
        SwitchProbe::SetHandler({});
        return seen;
    }

    Ref<Canvas> canvas;
    Weak<SceneObject> page;
    /// The content of the list's scroll view, which `MakeScroll` sets.
    Weak<RectTransform> content;
    /// The list's own object, which the kind sets when it builds one.
    Weak<SceneObject> listObject;
};

TEST_F(ListCellHandlerTest, AnInfiniteListSurvivesCellHandlersThatEditOrDestroyIt) {
    Weak<InfiniteList> list;
    ListKind kind;
    kind.build = [&](Transform& on) {
        const Ref<ScrollRect> scroll = MakeScroll(on);
        scroll->Content()->sceneObject().SetName("Content");
        const Ref<InfiniteList> made = scroll->sceneObject().AddComponent<InfiniteList>();
        made->ContentGo = Ref<SceneObject>(&scroll->Content()->sceneObject());
        made->m_Cell = MakeCell(on);
        // A row takes 50 + 10 = 60 units, so 4 rows span 240 and cover the view's 200. The 4 by 1
        // page and the buffer of 2 add up to the 6 cells that the check allows.
        made->m_Page = {4, 1};
        made->m_BufferNo = 2;
        made->m_ItemSpacing = {0, 10};
        made->itemType = &TypeOf<SwitchProbe>();
        list = made;
        listObject = Ref<SceneObject>(&made->sceneObject());
        // A frame passes before any data arrives, still without a handler.
        RunFrames();
    };
    const auto call = CallerOf(list);
    kind.drive = [&] {
        call([](InfiniteList& it) { it.Data(Numbers(10)); });
        RunFrames();
        // Ten rows of 60 are 600 high, and less the view's 200 that leaves 400 to scroll, so this
        // reaches the end. Each step of 100 is longer than a row.
        ScrollThrough(content, 400, 4);
        // These four calls run with no frame between them, so each meets the list as the one
        // before left it.
        call([](InfiniteList& it) { it.Data(Numbers(3)); });
        call([](InfiniteList& it) { it.ResetContentSize(0); });
        call([](InfiniteList& it) { it.DelListItem(nullptr); });
        call([](InfiniteList& it) { it.RefreshItemUI(); });
        RunFrames();
        call([](InfiniteList& it) { it.Clear(); });
        call([](InfiniteList& it) { it.Data(Numbers(3)); });
    };
    // An edit can enter the list again while the call that switched the cell is still on the
    // stack.
    kind.edits = {{"clear", [&] { call([](InfiniteList& it) { it.Data({}); }); }},
                  {"empty the data", [&] { call([](InfiniteList& it) { it.UpdateData({}); }); }},
                  {"shrink the data", [&] { call([](InfiniteList& it) { it.UpdateData(Numbers(1)); }); }},
                  {"refill", [&] { call([](InfiniteList& it) { it.Data(Numbers(20)); }); }},
                  {"clear the cells", [&] { call([](InfiniteList& it) { it.Clear(); }); }}};
    kind.alive = [&] { return static_cast<bool>(list); };
    // A cell that was filled before a handler replaced the data keeps what it showed, as a replacement
    // promises; the cells stay one set, each showing a data index of its own.
    kind.check = [&](const std::string& where) {
        // Not tested for null: `Sweep` has just seen the list alive, and no frame has run since.
        const Ref<InfiniteList> it = list.Lock();
        std::set<int> shown;
        for (const Ref<RectTransform>& cell : it->InstantiateItems()) {
            if (cell && cell->sceneObject().ActiveSelf()) {
                const int index = cell->GetComponent<SwitchProbe>()->Index;
                // 20 is the largest amount of data that the drive or an edit hands over.
                EXPECT_TRUE(index >= 0 && index < 20) << where;
                // `insert` reports false for an index already seen, so two active cells that both
                // show 3 fail here.
                EXPECT_TRUE(shown.insert(index).second) << where;
            }
        }
        EXPECT_LE(it->InstantiateItems().size(), 6u) << where;
    };
    Sweep(kind);
}

TEST_F(ListCellHandlerTest, AnUnlimitedListSurvivesCellHandlersThatEditOrDestroyIt) {
    Weak<UnlimitedList> list;
    // Mirrors the size of the data last given to the list, as the upper bound for the indices in
    // the check.
    int count = 0;
    ListKind kind;
    kind.build = [&](Transform& on) {
        const Ref<ScrollRect> scroll = MakeScroll(on);
        const Ref<RectTransform> item = MakeCell(on);
        item->SetPivot({0, 1});
        item->sceneObject().AddComponent<UnlimitedItem>();
        const Ref<UnlimitedList> made = scroll->sceneObject().AddComponent<UnlimitedList>();
        // A failed assertion returns from this lambda only and leaves `list` without the new list.
        ASSERT_TRUE(made->Init(Ref<SceneObject>(&item->sceneObject()), 10, [](Value) { return 50.0f; }));
        list = made;
        listObject = Ref<SceneObject>(&made->sceneObject());
    };
    const auto call = CallerOf(list);
    const auto setData = [&](int items) {
        // Set before the list is called. If a handler refills with 40 in the middle of
        // `setData(30)`, `count` ends at 40; set afterwards, it would go back to 30.
        count = items;
        call([&](UnlimitedList& it) { it.SetItemDataList(Numbers(items), true, true); });
    };
    kind.drive = [&] {
        setData(30);
        RunFrames();
        ScrollThrough(content, 600, 6);
        call([](UnlimitedList& it) { it.GoTail(); });
        RunFrames(2);
        call([](UnlimitedList& it) { it.ResetSize(); });
        // Cuts 30 items to 2 just after the list went to its tail, so the indices shown there lie
        // beyond the new end.
        setData(2);
        RunFrames();
        call([&](UnlimitedList& it) {
            // Zeroed before the clear for the same reason as in `setData`: a refill made by a
            // handler during it must have the last word.
            count = 0;
            it.ClearAll();
        });
        setData(5);
    };
    kind.edits = {{"clear",
                   [&] {
                       call([&](UnlimitedList& it) {
                           count = 0;
                           it.ClearAll();
                       });
                   }},
                  {"set no data", [&] { setData(0); }},
                  {"shrink", [&] { setData(1); }},
                  {"refill", [&] { setData(40); }}};
    kind.alive = [&] { return static_cast<bool>(list); };
    kind.check = [&](const std::string& where) {
        // `Run` has cleared the handler, so these frames let the list catch up without another
        // edit. The list is tested again afterwards.
        RunFrames(2);
        const Ref<UnlimitedList> it = list.Lock();
        if (!it) {
            return;
        }
        // Starting at -1 makes 0 the lowest index allowed. Each index must then exceed the one
        // before, which rules out duplicates and disorder: 2, 3, 4 passes and 2, 2, 3 fails.
        int previous = -1;
        for (const Ref<UnlimitedItem>& item : it->_showItemList()) {
            ASSERT_TRUE(item) << where;
            EXPECT_TRUE(item->sceneObject().ActiveSelf()) << where;
            EXPECT_LT(item->Index, count) << where;
            EXPECT_GT(item->Index, previous) << where;
            previous = item->Index;
        }
    };
    Sweep(kind);
}

TEST_F(ListCellHandlerTest, AFlexibleListSurvivesCellHandlersThatEditOrDestroyIt) {
    Weak<FlexibleList> list;
    ListKind kind;
    kind.build = [&](Transform& on) {
        const Ref<ScrollRect> scroll = MakeScroll(on);
        const Ref<RectTransform> prefab = MakeCell(on);
        prefab->SetPivot({0, 1});
        const Ref<FlexibleList> made = scroll->sceneObject().AddComponent<FlexibleList>();
        // The prefab is captured by value because the list calls this after `build` has returned.
        made->SetProviderFunc([prefab](Value) { return Ref<Component>(prefab); }, [](Value) { return 50.0f; },
                              [](Ref<Component>, Value) {}, [](Value) { return 0.0f; });
        list = made;
        listObject = Ref<SceneObject>(&made->sceneObject());
    };
    const auto call = CallerOf(list);
    kind.drive = [&] {
        call([](FlexibleList& it) { it.AddList(Numbers(20)); });
        RunFrames(2);
        ScrollThrough(content, 500, 5);
        call([](FlexibleList& it) { it.UpdateAllItemData(); });
        // Removal goes by value, so this names the first of the 20 numbers.
        call([](FlexibleList& it) { it.RemoveItem(Value::From(0)); });
        RunFrames();
        call([](FlexibleList& it) { it.ClearAll(); });
        call([](FlexibleList& it) { it.AddList(Numbers(3)); });
    };
    kind.edits = {{"clear", [&] { call([](FlexibleList& it) { it.ClearAll(); }); }},
                  {"shrink",
                   [&] {
                       call([](FlexibleList& it) {
                           // Of the numbers 0 to 19 this leaves 19. After a smaller fill, such as
                           // the 3 at the end of the drive, it also asks for values that the list
                           // does not hold.
                           for (int i = 0; i < 19; ++i) {
                               it.RemoveItem(Value::From(i));
                           }
                       });
                   }},
                  {"refill", [&] {
                       call([](FlexibleList& it) {
                           // The check finds items by their data, so the values must be unique;
                           // clearing first keeps 0 to 4 from joining older copies.
                           it.ClearAll();
                           it.AddList(Numbers(5));
                       });
                   }}};
    kind.alive = [&] { return static_cast<bool>(list); };
    kind.check = [&](const std::string& where) {
        RunFrames(2);
        const Ref<FlexibleList> it = list.Lock();
        if (!it) {
            return;
        }
        for (const Ref<FlexibleItem>& item : it->itemsList()) {
            // Looking up an item's data must lead back to that same item, which fails if a lookup
            // entry is stale or doubled.
            EXPECT_EQ(it->GetFlexibleItem(item->data), item) << where;
            // Only shown items need a component; in other states it may be missing.
            if (item->state == ItemState::Show) {
                EXPECT_TRUE(item->component) << where;
            }
        }
    };
    Sweep(kind);
}

TEST_F(ListCellHandlerTest, AListOfGivenItemsSurvivesItemHandlersThatEditOrDestroyIt) {
    Weak<Item::List> list;
    Weak<SceneObject> holder;
    // Items wait switched off under a holder, and are switched on as the list takes them under its content.
    const auto makeItems = [&](int count) {
        std::vector<Ref<SceneObject>> items;
        const Ref<SceneObject> under = holder.Lock();
        // The holder goes with the page, so after the page is destroyed this makes no items and
        // answers an empty vector.
        for (int i = 0; under && i < count; ++i) {
            const auto item = New<SceneObject>("Item", under->transform());
            item->AddComponent<RectTransform>();
            item->AddComponent<SwitchProbe>();
            items.push_back(item);
        }
        return items;
    };
    ListKind kind;
    kind.build = [&](Transform& on) {
        const Ref<ScrollRect> scroll = MakeScroll(on);
        scroll->Content()->sceneObject().AddComponent<GridLayoutGroup>()->SetCellSize({100, 50});
        scroll->sceneObject().AddComponent<GameObjectList>()->GameObjectLst.push_back(
            scroll->Content()->sceneObject());
        const auto waiting = New<SceneObject>("Holder", on);
        waiting->SetActive(false);
        holder = waiting;
        const Ref<Item::List> made = scroll->sceneObject().AddComponent<Item::List>();
        list = made;
        listObject = Ref<SceneObject>(&made->sceneObject());
    };
    const auto call = CallerOf(list);
    kind.drive = [&] {
        const std::vector<Ref<SceneObject>> items = makeItems(6);
        call([&](Item::List& it) { it.SetList(items, true, true); });
        RunFrames();
        const std::vector<Ref<SceneObject>> more = makeItems(2);
        // `more` is empty if a handler destroyed the page, but then the list is gone too and the
        // lambda that indexes it does not run.
        call([&](Item::List& it) { it.AddItemBasedIndex(more[0], 1); });
        call([&](Item::List& it) { it.ResetItemIndex(more[1], 0); });
        // A handler may have cleared the list or destroyed this item by now, so removal is also
        // tried on an item that the list no longer has.
        call([&](Item::List& it) { it.RemoveListItem(items[2]); });
        RunFrames();
        call([&](Item::List& it) { it.SetList(makeItems(3), true, false); });
    };
    kind.edits = {{"clear", [&] { call([](Item::List& it) { it.Clear(false); }); }},
                  {"clear and destroy", [&] { call([](Item::List& it) { it.Clear(true); }); }},
                  {"shrink",
                   [&] {
                       call([](Item::List& it) {
                           // The list may be empty at the switch where this edit fires, and then
                           // there is no index 0 to remove.
                           if (it.GetListItemCount() > 0) {
                               it.RemoveListItem(it.GetListItemByIndex(0));
                           }
                       });
                   }},
                  {"refill", [&] { call([&](Item::List& it) { it.SetList(makeItems(4), true, true); }); }}};
    kind.alive = [&] { return static_cast<bool>(list); };
    kind.check = [&](const std::string& where) {
        const Ref<Item::List> it = list.Lock();
        const Ref<RectTransform> under = content.Lock();
        for (int index = 0; index < it->GetListItemCount(); ++index) {
            // Empty slots are skipped; each item that is present must sit directly under the
            // scroll view's content.
            if (const Ref<SceneObject> item = it->GetListItemByIndex(index)) {
                EXPECT_EQ(item->transform().Parent().Get(), static_cast<Transform*>(under.Get()))
                    << where << ", item " << index;
            }
        }
    };
    Sweep(kind);
}

TEST_F(ListCellHandlerTest, ATablePageSurvivesItemHandlersThatEditOrDestroyIt) {
    Weak<Item::TablePage> tablePage;
    Ref<SceneObject> prefab;
    int filled = 0;
    ListKind kind;
    kind.build = [&](Transform& on) {
        prefab = Ref<SceneObject>(&MakeCell(on)->sceneObject());
        // This kind has no scroll view; the page object itself carries the component and is what
        // "destroy the list" destroys.
        const auto pageObject = New<SceneObject>("Items", on);
        const Ref<Item::TablePage> made = pageObject->AddComponent<Item::TablePage>();
        made->Init(prefab, [&](Ref<SceneObject>, int, int) { ++filled; }, {}, {}, {}, {});
        tablePage = made;
        listObject = pageObject;
    };
    const auto call = CallerOf(tablePage);
    kind.drive = [&] {
        call([](Item::TablePage& it) { it.SetPageItemsCount(4); });
        // The update runs as a routine on the page itself, so a handler may change the item count
        // or destroy the page before the routine has finished.
        call([&](Item::TablePage& it) { it.StartRoutine(it.UpdateAllItems()); });
        RunFrames(2);
        // Grows to 6 and shrinks to 1 with no frame between.
        call([](Item::TablePage& it) { it.SetPageItemsCount(6); });
        call([](Item::TablePage& it) { it.SetPageItemsCount(1); });
        RunFrames();
        call([](Item::TablePage& it) { it.SetPageItemsCount(0); });
        call([](Item::TablePage& it) { it.SetPageItemsCount(3); });
    };
    kind.edits = {{"empty", [&] { call([](Item::TablePage& it) { it.SetPageItemsCount(0); }); }},
                  {"shrink", [&] { call([](Item::TablePage& it) { it.SetPageItemsCount(2); }); }},
                  {"grow", [&] { call([](Item::TablePage& it) { it.SetPageItemsCount(8); }); }}};
    kind.alive = [&] { return static_cast<bool>(tablePage); };
    kind.check = [&](const std::string& where) {
        const Ref<Item::TablePage> it = tablePage.Lock();
        const std::vector<Ref<SceneObject>> items = it->GetPageItemGos();
        for (int index = 0; index < static_cast<int>(items.size()); ++index) {
            if (const Ref<SceneObject>& item = items[static_cast<std::size_t>(index)]) {
                // Surplus items may stay but must be off: with a count of 2 and 6 objects, items 0
                // and 1 are on and 2 to 5 are off.
                EXPECT_EQ(item->ActiveSelf(), index < it->GetPageItemsCount()) << where << ", item " << index;
            }
        }
    };
    Sweep(kind);
}

} // namespace
} // namespace Testing
