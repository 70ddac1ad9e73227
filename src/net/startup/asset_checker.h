#pragma once

#include "scene/behaviour.h"

#include <cstdint>

namespace ZqPlugins {

/// Before anything loads downloaded files, compares the downloaded manifest with the resources in force and
/// with the downloaded code file, and deletes what does not belong together. It runs once, when it starts.
class ZQ_CLASS AssetChecker : public Engine::ScriptBehaviour {
public:
    static constexpr std::size_t ReadBlock = 1'048'576;

    ZQ_PROPERTY bool Complete() const { return _complete; }

protected:
    void OnFirstFrame() override;

private:
    /// Reads the manifest's first two lines and the code file's CRC-32.
    void Init();
    Engine::Steps Check();

    bool _complete = false;
    std::int32_t _version = 0;
    std::int64_t _crc = 0;
    std::int64_t _assemblyCrc = 0;
};

} // namespace ZqPlugins
