#pragma once

#include "core/objects/ref_disposable.h"

#include <optional>
#include <vector>

namespace ZqFrame {

using ReleaseList = std::vector<Engine::Ref<IRefDisposable>>;

/// An owner of counted objects that it releases all together when it goes away.
class ZQ_CLASS IReleaseList {
public:
    virtual ~IReleaseList() = default;

    /// None until the first entry is added.
    ZQ_PROPERTY virtual const std::optional<ReleaseList>& AutoReleaseList() const = 0;
    ZQ_PROPERTY virtual void SetAutoReleaseList(std::optional<ReleaseList> list) = 0;

    /// The list itself, for the operations of `ExtendReleaseList`.
    ZQ_NATIVE virtual std::optional<ReleaseList>& EditReleaseList() = 0;
};

/// The release-list operations. Each takes the owner first and ignores an empty owner.
class ZQ_CLASS ExtendReleaseList {
public:
    /// Appends the object, which may already be listed, and names the owner as its holder. The count stays.
    static void addToReleaseList(const Engine::Ref<IReleaseList>& t, const Engine::Ref<IRefDisposable>& obj);
    static void addToReleaseListAndRetain(const Engine::Ref<IReleaseList>& t,
                                          const Engine::Ref<IRefDisposable>& obj);
    /// Removes the first entry of the object. The count stays.
    static void removeFromReleaseList(const Engine::Ref<IReleaseList>& t,
                                      const Engine::Ref<IRefDisposable>& obj);
    /// Releases the object, which may dispose it, then removes its first entry.
    static void removeFromReleaseListAndRelease(const Engine::Ref<IReleaseList>& t,
                                                const Engine::Ref<IRefDisposable>& obj);

    /// Releases the entries from the last to the first and leaves the list empty. What a release adds to the
    /// list is released too, and what it removes is not released again.
    static void DisposeReleaseList(const Engine::Ref<IReleaseList>& t);
};

} // namespace ZqFrame
