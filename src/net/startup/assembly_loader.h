#pragma once

#include "reflect/type.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "scene/behaviour.h"

#include <optional>

namespace ZqPlugins {

/// Offers the downloaded code file that the start-up check kept to the code loader, and says what start
/// type it found. Downloaded code never runs here: its only warrant would be a CRC that came with it, so
/// every load takes the failure path and the packaged application starts.
class ZQ_CLASS AssemblyLoader : public Engine::ScriptBehaviour {
public:
    /// Called once a start: with the start type, or with none after a failure.
    Engine::Delegate<void(Engine::TypeRef), struct AssemblyLoadedTag> AssemblyLoadedCb;

    ZQ_PROPERTY Engine::TypeRef GameType() const { return _gameType; }
    ZQ_PROPERTY const std::string& AssemblyError() const { return _assemblyError; }

    /// Whether the downloaded code file exists, and where it would be.
    static bool CheckAssemblyStoragePath(std::string& path);
    /// What the read of the code file brought: an error ends the start here, bytes go to `LoadAssembly`.
    void OnLoadAssemblyData(const std::optional<Engine::Bytes>& bytes, const std::string& error);
    /// Refuses every module: false, with " load game  assembly failed...".
    bool LoadAssembly(const Engine::Bytes& bytes);
    /// The streaming assets location as a URL.
    static std::string GetRelativePath();
    /// Adds the start-up check and waits until it has decided which downloaded files stay.
    Engine::Steps WaitAssetCheck();

protected:
    void OnFirstFrame() override;

private:
    Engine::Steps Start();
    void Fail(std::string error);

    Engine::TypeRef _gameType;
    std::string _assemblyError;
};

} // namespace ZqPlugins
