/*
 * Keeps an owner's list of counted objects in step with their holder counts. The plain add and
 * remove touch only the list, while the other two also retain or release, so each retain needs one
 * matching release, by removal or by `DisposeReleaseList`.
 */
#include "core/objects/release_list.h"

#include "runtime/containers.h"

namespace ZqFrame {

using namespace Engine;

void ExtendReleaseList::addToReleaseList(const Ref<IReleaseList>& t, const Ref<IRefDisposable>& obj) {
    if (!t.Stored()) {
        return;
    }
    if (!obj.Stored()) {
        throw ArgumentError("Only an object can be added to a release list.");
    }
    std::optional<ReleaseList>& list = t.Stored()->EditReleaseList();
    if (!list) {
        list.emplace();
    }
    list->push_back(obj);
    // Stores the owner's text as it is now; adding the object to another owner later replaces it.
    obj.Stored()->SetRefName(Detail::ObjectOf(t.Stored())->ToString());
}

void ExtendReleaseList::addToReleaseListAndRetain(const Ref<IReleaseList>& t,
                                                  const Ref<IRefDisposable>& obj) {
    if (!t.Stored()) {
        return;
    }
    // Checked here as well because `Retain` dereferences the object before `addToReleaseList` can
    // refuse it.
    if (!obj.Stored()) {
        throw ArgumentError("Only an object can be added to a release list.");
    }
    ExtendRefCount::Retain(*obj.Stored());
    addToReleaseList(t, obj);
}

void ExtendReleaseList::removeFromReleaseList(const Ref<IReleaseList>& t, const Ref<IRefDisposable>& obj) {
    if (!t.Stored()) {
        return;
    }
    if (std::optional<ReleaseList>& list = t.Stored()->EditReleaseList()) {
        RemoveFirst(*list, obj);
    }
}

void ExtendReleaseList::removeFromReleaseListAndRelease(const Ref<IReleaseList>& t,
                                                        const Ref<IRefDisposable>& obj) {
    if (!t.Stored() || !obj.Stored()) {
        return;
    }
    ExtendRefCount::Release(*obj.Stored());
    removeFromReleaseList(t, obj);
}

void ExtendReleaseList::DisposeReleaseList(const Ref<IReleaseList>& t) {
    if (!t.Stored()) {
        return;
    }
    // The entry leaves the list before it is released, since releasing may dispose objects that change it.
    for (;;) {
        // Fetched anew on each turn, since a release may have changed or replaced the list. With
        // entries A, B, A and counts of 2 and 1, A drops to 1, B is disposed, then A is disposed.
        std::optional<ReleaseList>& list = t.Stored()->EditReleaseList();
        if (!list || list->empty()) {
            return;
        }
        const Ref<IRefDisposable> entry = std::move(list->back());
        list->pop_back();
        if (entry.Stored()) {
            ExtendRefCount::Release(*entry.Stored());
        }
    }
}

} // namespace ZqFrame
