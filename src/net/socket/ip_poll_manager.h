#pragma once

#include "net/socket/ip_port.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// The server addresses that the scripts try in turn for their game connection, the one that last
/// connected, and a small file of recently good addresses, one for each kind of network, so that the next
/// start on the same kind of network can try first the one that worked. The scripts call all of it; the
/// cache file's problems are logged and never reach them. Main thread only.
class ZQ_CLASS IpPollManager final : public Engine::Object {
public:
    using IpPortList = std::vector<Engine::Ref<IpPort>>;

    static constexpr int MAX_CACHE_IP_PORT = 20;
    static constexpr int CACHE_EXPIRE_TIME = 86400;

    ZQ_PROPERTY static const Engine::Ref<IpPollManager>& Instance();

    /// Replaces the rotation with the list's own entries, keeping the position. The cache file is read
    /// again only when its path changed, or when it was never read.
    void Init(std::string hostUrl, int port, const std::optional<IpPortList>& ipPortList,
              std::string cacheFilePath, bool needSaveCache);

    /// The next address of the rotation, or the empty one when the position lies past its end.
    Engine::Ref<IpPort> GetNextIpPort();
    void reset() { _curIpPortIndex = 0; }
    /// Remembers the address and makes the rotation answer it next, adding it to the end when it is not
    /// there. An empty ip only restarts the rotation.
    void SetIpPortConnectSuccess(const std::string& ip, int port);
    /// Remembers the address unless the ip is empty.
    void SetCurrConnectIpPort(const std::string& ip, int port);

    /// The cached address of the current kind of network when it is less than a day old, else the empty one.
    Engine::Ref<IpPort> GetCacheMatchIpPort();
    /// Records the address for the current kind of network and writes the file, unless the same address is
    /// there and less than a day old.
    void SaveIpPortToCache(const Engine::Ref<IpPort>& ipPort);
    /// The first cached entry of the kind, or none.
    Engine::Ref<IpPort> CheckNetWorkTypeHasCacheIpPort(const std::string& netWorkType) const;
    /// -1 when the rotation has no such address.
    int SearchIpPortIndex(const Engine::Ref<IpPort>& ipPort) const;

    const std::string& GetHostUrl() const { return _hostUrl; }
    int GetHostPort() const { return _port; }
    const std::string& GetConnSuccessIp() const { return _connSucIpPort->ip; }
    int GetConnSuccessPort() const { return _connSucIpPort->port; }

    ZQ_PROPERTY const std::string& HostUrl() const { return _hostUrl; }
    ZQ_PROPERTY void SetHostUrl(std::string url) { _hostUrl = std::move(url); }
    ZQ_PROPERTY int Port() const { return _port; }
    ZQ_PROPERTY void SetPort(int port) { _port = port; }
    /// None until `Init`.
    ZQ_PROPERTY const std::optional<IpPortList>& vecPollIpPortList() const { return _vecPollIpPortList; }
    ZQ_PROPERTY void SetvecPollIpPortList(std::optional<IpPortList> list) {
        _vecPollIpPortList = std::move(list);
    }
    /// None until the cache file is read.
    ZQ_PROPERTY const std::optional<IpPortList>& vecCachedIpPortList() const { return _vecCachedIpPortList; }
    ZQ_PROPERTY void SetvecCachedIpPortList(std::optional<IpPortList> list) {
        _vecCachedIpPortList = std::move(list);
    }

private:
    void LoadCache();
    void WriteCache() const;

    std::string _hostUrl;
    int _port = 0;
    std::optional<IpPortList> _vecPollIpPortList;
    std::optional<IpPortList> _vecCachedIpPortList;
    std::string _cacheFilePath;
    int _curIpPortIndex = 0;
    Engine::Ref<IpPort> _connSucIpPort = Engine::New<IpPort>();
    bool _beNeedSaveInCache = false;
};

} // namespace ZqFrame
