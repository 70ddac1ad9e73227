/*
 * Checks how framework objects live and die: holder counts, release lists that drop their entries
 * with their owner, the census of tracked objects, pools, weak references and singletons.
 * Retaining and releasing change an object's count, and the release that brings it to zero
 * disposes it; a release list holds one count for each time an object was added. The static census
 * list and instance count are shared by the whole process, so tests clear the one and measure the
 * other from a starting value.
 */
#include "actions/composite/cc_timing_actions.h"
#include "actions/driver/zq_action_behaviour.h"
#include "actions/interval/cc_move.h"
#include "actions/nodes/cc_node_rgba.h"
#include "core/log/diagnostic.h"
#include "core/objects/common_pool.h"
#include "core/objects/singleton.h"
#include "core/objects/weak_reference.h"
#include "core/objects/zq_behaviour.h"
#include "core/objects/zq_object.h"
#include "support/engine_test.h"

#include <limits>
#include <sstream>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

struct Foo : ZqObject {
    int disposals = 0;
    std::function<void()> onDispose;

    // The base runs before the hook, so a hook sees the object as already disposed. The counter
    // catches a second disposal.
    void Dispose() override {
        ++disposals;
        ZqObject::Dispose();
        if (onDispose) {
            onDispose();
        }
    }
};

/// A plain owner of a release list, named P.
struct Owner : Object, IReleaseList {
    std::optional<ReleaseList> list;

    const std::optional<ReleaseList>& AutoReleaseList() const override { return list; }
    void SetAutoReleaseList(std::optional<ReleaseList> value) override { list = std::move(value); }
    std::optional<ReleaseList>& EditReleaseList() override { return list; }
    std::string ToString() const override { return "P"; }
};

struct Holder : ZqBehaviour {};

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, ObjectsCountTheirHoldersAndDisposeAtExactlyZero) {
    const auto foo = New<Foo>();
    ExtendRefCount::Retain(*foo);
    ExtendRefCount::Retain(*foo);
    // Two holders less one leaves a count of 1, so nothing is disposed until the next release.
    ExtendRefCount::Release(*foo);
    EXPECT_EQ(foo->disposals, 0);
    ExtendRefCount::Release(*foo);
    EXPECT_EQ(foo->disposals, 1);
    EXPECT_TRUE(foo->IsDisposed());

    const auto unheld = New<Foo>();
    // These releases give -1 and -2. Disposal needs a release that lands exactly on zero, so an
    // object that was never held is not disposed.
    ExtendRefCount::Release(*unheld);
    ExtendRefCount::Release(*unheld);
    EXPECT_EQ(unheld->RefCount(), -2);
    EXPECT_EQ(unheld->disposals, 0);

    // A script may set any count: the counts wrap at their limits and never dispose there.
    const auto extreme = New<Foo>();
    // One more than the largest int wraps to the smallest, and one less wraps back. Zero is not
    // reached on either step.
    extreme->SetRefCount(std::numeric_limits<int>::max());
    ExtendRefCount::Retain(*extreme);
    EXPECT_EQ(extreme->RefCount(), std::numeric_limits<int>::min());
    ExtendRefCount::Release(*extreme);
    EXPECT_EQ(extreme->RefCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(extreme->disposals, 0);
}

using ObjectThreads = EngineTest;

TEST_F(ObjectThreads, IdsAreUniqueAcrossThreads) {
    // The count covers the whole process and earlier objects have used up numbers, so the checks
    // start from here.
    const std::int64_t before = ZqObject::InstanceCount();
    std::vector<std::int64_t> ids(800);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < 100; ++i) {
                // A thread writes its own hundred places, thread 3 taking 300 to 399, so the
                // vector needs no lock.
                ids[t * 100 + i] = New<ZqObject>()->Id();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::ranges::sort(ids);
    // Unique drops equal neighbours only, which is why the ids are sorted first. It returns the
    // leftover range, which starts at the end when there were no duplicates.
    EXPECT_EQ(std::ranges::unique(ids).begin(), ids.end());
    EXPECT_EQ(ids.front(), before + 1);
    EXPECT_EQ(ids.back(), before + 800);
    EXPECT_EQ(ZqObject::InstanceCount(), before + 800);
}

TEST_F(ObjectsTest, TheTextFormShowsHolderCountAndDisposal) {
    const auto foo = New<Foo>();
    const std::string id = std::to_string(foo->Id());
    EXPECT_EQ(foo->ToString(), "Foo[Id:" + id + "]");

    const auto owner = New<Owner>();
    ExtendReleaseList::addToReleaseListAndRetain(owner, foo);
    EXPECT_EQ(foo->ToString(), "Foo[Id:" + id + " P Ref:1]");

    ExtendReleaseList::DisposeReleaseList(owner);
    EXPECT_EQ(foo->ToString(), "Foo[Id:" + id + " P false]");
    // The census covers objects put into its list, and none was added here, so it has no rows
    // although foo is still alive.
    EXPECT_EQ(ZqObject::ToStructString(), "ZqObject AliveCount:0\n");
}

TEST_F(ObjectsTest, TheCensusListsLiveTrackedObjectsNewestFirstUpToNinetyNine) {
    std::vector<Ref<Foo>> alive;
    for (int i = 0; i < 100; ++i) {
        alive.push_back(New<Foo>());
        ZqObject::weakReferenceList.emplace_back(alive.back());
        // The temporary object dies at the end of the statement, which leaves a dead entry between
        // the last two live ones. If it were counted, the numbers below would shift by one.
        if (i == 98) {
            // A dead entry among them is dropped and not counted.
            ZqObject::weakReferenceList.emplace_back(New<Foo>());
        }
    }
    const std::string census = ZqObject::ToStructString();
    ZqObject::weakReferenceList.clear();

    std::vector<std::string> lines;
    std::istringstream reader(census);
    for (std::string line; std::getline(reader, line);) {
        lines.push_back(line);
    }
    // One heading, 99 objects and one closing line.
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front(), "ZqObject AliveCount:0");
    EXPECT_EQ(lines[1], "0)" + alive[99]->ToString());
    // The newest object is row 0, so row 98 is alive[99 - 98], which is alive[1]. The oldest,
    // alive[0], is left out, and the closing line still gives the full 100.
    EXPECT_EQ(lines[99], "98)" + alive[1]->ToString());
    EXPECT_EQ(lines.back(), "......(refCount:100)");
}

TEST_F(ObjectsTest, ReleasingAListReleasesEachEntryLastFirst) {
    const auto owner = New<Owner>();
    const auto twice = New<Foo>();
    const auto kept = New<Foo>();
    std::vector<Foo*> order;
    twice->onDispose = [&] { order.push_back(twice.Get()); };
    kept->onDispose = [&] { order.push_back(kept.Get()); };

    // Without an owner the call does nothing, not even retain, as an object held by nobody's list
    // would not be released again.
    ExtendReleaseList::addToReleaseListAndRetain(nullptr, twice);
    EXPECT_EQ(twice->RefCount(), 0);

    // This extra hold makes kept's count 2 once it is listed, so releasing the list leaves 1 and
    // does not dispose it. The other object is listed twice, goes from 2 to 0 and is disposed
    // once.
    ExtendRefCount::Retain(*kept);
    ExtendReleaseList::addToReleaseListAndRetain(owner, twice);
    ExtendReleaseList::addToReleaseListAndRetain(owner, twice);
    ExtendReleaseList::addToReleaseListAndRetain(owner, kept);
    ExtendReleaseList::DisposeReleaseList(owner);

    EXPECT_EQ(twice->RefCount(), 0);
    EXPECT_EQ(twice->disposals, 1);
    EXPECT_EQ(kept->RefCount(), 1);
    EXPECT_EQ(kept->disposals, 0);
    // Releasing empties the list but keeps it in place, so the owner can go on using it.
    ASSERT_TRUE(owner->list.has_value());
    EXPECT_TRUE(owner->list->empty());
}

TEST_F(ObjectsTest, AListMayChangeWhileItIsReleased) {
    const auto owner = New<Owner>();
    const auto first = New<Foo>();
    const auto second = New<Foo>();
    const auto third = New<Foo>();
    const auto late = New<Foo>();
    // Releasing the last entry releases the first one itself and adds another.
    third->onDispose = [&] {
        ExtendReleaseList::removeFromReleaseListAndRelease(owner, first);
        ExtendReleaseList::addToReleaseListAndRetain(owner, late);
    };
    for (const auto& foo : {first, second, third}) {
        ExtendReleaseList::addToReleaseListAndRetain(owner, foo);
    }
    // Entries are released from the last, so third goes first. Its hook takes first out and puts
    // late in, and the release must then reach second and late without touching first again.
    ExtendReleaseList::DisposeReleaseList(owner);

    for (const auto& foo : {first, second, third, late}) {
        EXPECT_EQ(foo->RefCount(), 0);
        EXPECT_EQ(foo->disposals, 1);
    }
    EXPECT_TRUE(owner->list->empty());
}

TEST_F(ObjectsTest, AComponentReleasesItsListWhenTornDown) {
    const Ref<Holder> holder = Spawn<Holder>("Table");
    const auto foo = New<Foo>();
    // The list is missing until the first object is added to it.
    EXPECT_FALSE(holder->AutoReleaseList().has_value());
    ExtendReleaseList::addToReleaseListAndRetain(holder, foo);
    EXPECT_EQ(foo->RefName(), "Table");
    EXPECT_EQ(holder->ToString(), "Table");

    holder->SetEnabled(false);
    EXPECT_EQ(holder->ToString(), "Table[false]");

    // Destruction is carried out in a frame, so one has to run before the checks. Afterwards the
    // component is reached through Stored().
    Destroy(holder->sceneObject());
    RunFrames();
    EXPECT_TRUE(holder.Stored()->Destroyed());
    EXPECT_TRUE(foo->IsDisposed());
    EXPECT_EQ(holder.Stored()->ToString(), "Table[Destroyed][false]");
}

TEST_F(ObjectsTest, ANodeOfAFinishedActionLeavesTheReleaseList) {
    Spawn<ZqAction::ZqActionBehaviour>("Driver");
    const Ref<Holder> holder = Spawn<Holder>("Table");
    const auto dice = New<SceneObject>("Dice");
    const Ref<ZqAction::CCNode> once =
        holder->RunAction(dice, New<ZqAction::CCMoveBy>(0.1f, ZqAction::CCPoint(3, 0)), false);
    const Ref<ZqAction::CCNodeRGBA> looped =
        holder->RunActionRGBA(dice, New<ZqAction::CCDelayTime>(0.1f), true);
    ASSERT_THAT(*holder->AutoReleaseList(), testing::SizeIs(2));
    EXPECT_EQ(once->RefCount(), 1);

    // Six frames outlast the 0.1 seconds of both actions. The one that ended is disposed and
    // leaves the list; the looped one starts over and stays.
    RunFrames(6);
    EXPECT_TRUE(once->IsDisposed());
    EXPECT_EQ(once->RefCount(), 0);
    EXPECT_FLOAT_EQ(dice->transform().LocalPosition().x, 3);
    EXPECT_THAT(*holder->AutoReleaseList(), testing::ElementsAre(Ref<IRefDisposable>(looped.Get())));
    EXPECT_FALSE(looped->IsDisposed());

    // Destroying just the component is enough to release its list, which ends the looped action.
    Destroy(holder);
    RunFrames(1);
    EXPECT_TRUE(looped->IsDisposed());
}

struct Counter : Object {
    int uses = 0;
};

TEST_F(ObjectsTest, APoolCountsWhatItMakesAndRefusesASecondRelease) {
    int gets = 0;
    ObjectPool<Counter> pool([&](Ref<Counter>& counter) { ++counter->uses, ++gets; }, {});
    const Ref<Counter> made = pool.Get();
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(made->uses, 1);
    EXPECT_EQ(pool.countAll, 1);
    EXPECT_EQ(pool.countActive(), 1);

    // Alloc adds two idle objects to the one in use, so 3 made less 2 idle leaves 1 active.
    pool.Alloc(2);
    EXPECT_EQ(pool.countAll, 3);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countActive(), 1);

    pool.Release(made);
    // The second release is reported and changes nothing. Had it been stored, the pool could hand
    // one object to two users.
    pool.Release(made);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("already released to pool")));
    EXPECT_EQ(pool.countInactive(), 3);
    // The object returned last comes out first, and the callback runs again on it.
    EXPECT_EQ(pool.Get(), made);
    EXPECT_EQ(made->uses, 2);

    pool.Dispose();
    EXPECT_TRUE(pool.IsDisposed());
    // A disposed pool takes the release quietly but does not keep the object.
    pool.Release(made);
    EXPECT_EQ(pool.countInactive(), 0);
}

TEST_F(ObjectsTest, AWeakReferenceLetsItsTargetGo) {
    EXPECT_THROW(WeakReference<Foo>::From(nullptr), ArgumentError);

    auto foo = New<Foo>();
    WeakReference<Foo> weak = WeakReference<Foo>::From(foo);
    EXPECT_EQ(Ref<Foo>(weak), foo);
    const auto counter = New<Counter>();
    weak.SetTarget(counter);
    // SetTarget accepts an object of another type, and the mismatch shows up when the target is
    // read.
    EXPECT_THROW(weak.Target(), InvalidCastError);
    weak.SetTarget(foo);
    // This was the last counted reference, so the object goes and the weak one reads as null.
    foo = nullptr;
    EXPECT_EQ(weak.Target(), nullptr);
}

struct Registry : Singleton<Registry> {
    int entries = 0;
};

TEST_F(ObjectsTest, ASecondSingletonIsLoggedAndNotKept) {
    // This first use makes the kept instance, and the 3 marks it, so a later check can tell it
    // from the stray one.
    Registry::Instance().entries = 3;
    const Registry stray;
    EXPECT_EQ(Registry::Instance().entries, 3);
    // The stray's constructor logged one error, which lowers the count from 1000 to 999.
    EXPECT_EQ(Diagnostic::MaxErrorCount(), 999);
    EXPECT_THAT(ReadFile(Diagnostic::CurrentFilePath()), testing::HasSubstr("must be singleton: Testing."));
}

} // namespace
} // namespace Testing
