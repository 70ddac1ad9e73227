#pragma once

#include "runtime/object.h"

namespace Engine {

/// A handle of a record that an engine object keeps, such as the state of one clip of a clip player. Once its
/// owner drops the record, references to the handle test false, as those to a destroyed object do, and
/// scripts get nil for it.
class ZQ_CLASS TrackedReference : public Object {
public:
    /// Whether its owner still keeps it.
    ZQ_PROPERTY bool IsTracked() const { return !HasBeenDestroyed(); }

protected:
    /// For the owner, as it drops the record.
    void Untrack() { MarkDestroyed(); }
};

} // namespace Engine
