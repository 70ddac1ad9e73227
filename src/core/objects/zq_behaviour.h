#pragma once

#include "core/objects/release_list.h"
#include "scene/behaviour.h"

namespace ZqFrame {

/// The base of the framework's components. It releases its release list when it is torn down, and tells
/// asynchronous callbacks through `Destroyed` that it is gone.
class ZQ_CLASS ZqBehaviour : public Engine::ScriptBehaviour, public IReleaseList {
public:
    ZQ_PROPERTY const std::optional<ReleaseList>& AutoReleaseList() const override {
        return _autoReleaseList;
    }
    ZQ_PROPERTY void SetAutoReleaseList(std::optional<ReleaseList> list) override {
        _autoReleaseList = std::move(list);
    }
    ZQ_NATIVE std::optional<ReleaseList>& EditReleaseList() override { return _autoReleaseList; }

    /// Set once it has been torn down.
    ZQ_PROPERTY bool Destroyed() const { return _destroyed; }

    /// Its object's name, then "[Destroyed]" once torn down and "[false]" while not active and enabled.
    std::string ToString() const override;

protected:
    /// Releases the list, then sets `Destroyed`. Overrides call it.
    void OnTeardown() override;

private:
    std::optional<ReleaseList> _autoReleaseList;
    bool _destroyed = false;
};

} // namespace ZqFrame
