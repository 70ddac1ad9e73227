#pragma once

#include "runtime/numbers.h"
#include "runtime/ref.h"

#include <string>

namespace ZqFrame {

/// A shared object that counts its holders and can be disposed. The count is bookkeeping: disposing marks
/// the object and lets it drop what it holds, while its memory stays as long as anything refers to it.
class ZQ_CLASS IRefDisposable {
public:
    virtual ~IRefDisposable() = default;

    ZQ_PROPERTY virtual int RefCount() const = 0;
    ZQ_PROPERTY virtual void SetRefCount(int count) = 0;
    /// Who holds it, for diagnostics.
    ZQ_PROPERTY virtual const std::string& RefName() const = 0;
    ZQ_PROPERTY virtual void SetRefName(std::string name) = 0;
    virtual void Dispose() = 0;
};

/// Retaining and releasing counted objects. A script may set any count, so the counts wrap at their limits.
class ZQ_CLASS ExtendRefCount {
public:
    static void Retain(IRefDisposable& t) { t.SetRefCount(Engine::WrapAdd(t.RefCount(), 1)); }

    /// Disposes the object when the count comes down to exactly 0; a count below 0 never disposes.
    static void Release(IRefDisposable& t) {
        const int count = Engine::WrapSubtract(t.RefCount(), 1);
        t.SetRefCount(count);
        if (count == 0) {
            t.Dispose();
        }
    }
};

} // namespace ZqFrame
