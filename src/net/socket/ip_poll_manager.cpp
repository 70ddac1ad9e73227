#include "net/socket/ip_poll_manager.h"

#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/utils/time/time_util.h"
#include "platform_bridge/native/native.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ZqFrame {
namespace {

/// The cache file's fields: little-endian numbers, and texts as their UTF-8 length in 7-bit groups, least
/// significant first with the top bit on all but the last, then the bytes.
class CacheReader {
public:
    explicit CacheReader(std::string bytes) : _bytes(std::move(bytes)) {}

    template <class Number>
    Number Read() {
        Need(sizeof(Number));
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < sizeof(Number); ++index) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(_bytes[_position++]))
                     << (8 * index);
        }
        return static_cast<Number>(value);
    }

    std::string ReadText() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                throw Engine::FormatError("a text length runs past five bytes");
            }
            const auto group = Read<std::uint8_t>();
            length |= static_cast<std::uint32_t>(group & 0x7F) << shift;
            if ((group & 0x80) == 0) {
                break;
            }
        }
        Need(length);
        std::string text = _bytes.substr(_position, length);
        _position += length;
        return text;
    }

private:
    void Need(std::size_t count) const {
        if (_bytes.size() - _position < count) {
            throw Engine::IoError("the cache file ends early, at byte " + std::to_string(_position));
        }
    }

    std::string _bytes;
    std::size_t _position = 0;
};

template <class Number>
void WriteNumber(std::string& out, Number number) {
    const auto value = static_cast<std::uint64_t>(number);
    for (std::size_t index = 0; index < sizeof(Number); ++index) {
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    }
}

void WriteText(std::string& out, const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out += text;
}

bool SameAddress(const IpPort& a, const std::string& ip, int port) {
    return a.ip == ip && a.port == port;
}

} // namespace

const Engine::Ref<IpPollManager>& IpPollManager::Instance() {
    static const Engine::Ref<IpPollManager> instance = Engine::New<IpPollManager>();
    return instance;
}

void IpPollManager::Init(std::string hostUrl, int port, const std::optional<IpPortList>& ipPortList,
                         std::string cacheFilePath, bool needSaveCache) {
    const bool isSamePath = cacheFilePath == _cacheFilePath;
    _hostUrl = std::move(hostUrl);
    _cacheFilePath = std::move(cacheFilePath);
    _port = port;
    _beNeedSaveInCache = needSaveCache;
    if (!_vecPollIpPortList) {
        _vecPollIpPortList.emplace();
    }
    _vecPollIpPortList->clear();
    if (ipPortList) {
        for (const Engine::Ref<IpPort>& entry : *ipPortList) {
            _vecPollIpPortList->push_back(entry);
        }
    }
    if (!_vecCachedIpPortList || !isSamePath) {
        LoadCache();
    }
}

Engine::Ref<IpPort> IpPollManager::GetNextIpPort() {
    if (!_vecPollIpPortList || _curIpPortIndex >= static_cast<int>(_vecPollIpPortList->size())) {
        return Engine::New<IpPort>();
    }
    const Engine::Ref<IpPort> next = (*_vecPollIpPortList)[_curIpPortIndex];
    _curIpPortIndex = (_curIpPortIndex + 1) % static_cast<int>(_vecPollIpPortList->size());
    return next ? next : Engine::New<IpPort>();
}

void IpPollManager::SetIpPortConnectSuccess(const std::string& ip, int port) {
    _curIpPortIndex = 0;
    if (ip.empty()) {
        return;
    }
    _connSucIpPort = Engine::New<IpPort>(ip, port);
    if (!_vecPollIpPortList) {
        _vecPollIpPortList.emplace();
    }
    const int index = SearchIpPortIndex(_connSucIpPort);
    if (index >= 0) {
        _curIpPortIndex = index;
        return;
    }
    _vecPollIpPortList->push_back(Engine::New<IpPort>(ip, port));
}

void IpPollManager::SetCurrConnectIpPort(const std::string& ip, int port) {
    if (!ip.empty()) {
        _connSucIpPort = Engine::New<IpPort>(ip, port);
    }
}

Engine::Ref<IpPort> IpPollManager::GetCacheMatchIpPort() {
    if (!_beNeedSaveInCache || !_vecCachedIpPortList) {
        return Engine::New<IpPort>();
    }
    const std::string netWorkType = Native::GetNetWorkType();
    const std::int64_t now = TimeUtil::GetLocationTimeStamp();
    for (const Engine::Ref<IpPort>& entry : *_vecCachedIpPortList) {
        if (entry && entry->netWorkType == netWorkType && entry->apnType == 0 &&
            now - entry->saveTime < CACHE_EXPIRE_TIME) {
            return entry;
        }
    }
    return Engine::New<IpPort>();
}

void IpPollManager::SaveIpPortToCache(const Engine::Ref<IpPort>& ipPort) {
    if (!_beNeedSaveInCache || !ipPort) {
        return;
    }
    const std::string netWorkType = Native::GetNetWorkType();
    const std::int64_t now = TimeUtil::GetLocationTimeStamp();
    if (!_vecCachedIpPortList) {
        _vecCachedIpPortList.emplace();
    }
    if (static_cast<int>(_vecCachedIpPortList->size()) >= MAX_CACHE_IP_PORT) {
        _vecCachedIpPortList->clear();
    }
    if (const Engine::Ref<IpPort> cached = CheckNetWorkTypeHasCacheIpPort(netWorkType)) {
        if (SameAddress(*cached, ipPort->ip, ipPort->port) && now - cached->saveTime < CACHE_EXPIRE_TIME) {
            return;
        }
        cached->ip = ipPort->ip;
        cached->port = ipPort->port;
        cached->netWorkType = netWorkType;
        cached->saveTime = now;
        cached->apnType = 0;
    } else {
        ipPort->saveTime = now;
        ipPort->netWorkType = netWorkType;
        ipPort->apnType = 0;
        _vecCachedIpPortList->push_back(ipPort);
        Log::Info(Engine::Format("SaveIpPort ip={0}, port={1}, networkType={2}, vecsize={3}", ipPort->ip,
                                 ipPort->port, netWorkType, static_cast<int>(_vecCachedIpPortList->size())));
    }
    WriteCache();
}

Engine::Ref<IpPort> IpPollManager::CheckNetWorkTypeHasCacheIpPort(const std::string& netWorkType) const {
    if (_vecCachedIpPortList) {
        for (const Engine::Ref<IpPort>& entry : *_vecCachedIpPortList) {
            if (entry && entry->netWorkType == netWorkType) {
                return entry;
            }
        }
    }
    return nullptr;
}

int IpPollManager::SearchIpPortIndex(const Engine::Ref<IpPort>& ipPort) const {
    if (!_vecPollIpPortList || !ipPort) {
        return -1;
    }
    for (std::size_t index = 0; index < _vecPollIpPortList->size(); ++index) {
        const Engine::Ref<IpPort>& entry = (*_vecPollIpPortList)[index];
        if (entry && SameAddress(*entry, ipPort->ip, ipPort->port)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void IpPollManager::LoadCache() {
    if (!_vecCachedIpPortList) {
        _vecCachedIpPortList.emplace();
    }
    std::error_code missing;
    if (_cacheFilePath.empty() || !std::filesystem::is_regular_file(_cacheFilePath, missing)) {
        _vecCachedIpPortList->clear();
        return;
    }
    try {
        std::ifstream file(_cacheFilePath, std::ios::binary);
        CacheReader reader(std::string(std::istreambuf_iterator<char>(file), {}));
        const auto count = reader.Read<std::int32_t>();
        _vecCachedIpPortList->clear();
        if (count > MAX_CACHE_IP_PORT) {
            Diagnostic::Log("LoadIpPort cache IpPort > 20", true);
            return;
        }
        for (std::int32_t index = 0; index < count; ++index) {
            const auto entry = Engine::New<IpPort>();
            entry->ip = reader.ReadText();
            entry->port = reader.Read<std::int32_t>();
            entry->saveTime = reader.Read<std::int64_t>();
            entry->apnType = reader.Read<std::int32_t>();
            entry->netWorkType = reader.ReadText();
            _vecCachedIpPortList->push_back(entry);
        }
    } catch (const std::exception& failure) {
        Engine::Console::LogError("IpPollManager LoadCache " + _cacheFilePath + ": " + failure.what());
    }
}

void IpPollManager::WriteCache() const {
    if (_cacheFilePath.empty()) {
        return;
    }
    std::string bytes;
    WriteNumber(bytes, static_cast<std::int32_t>(_vecCachedIpPortList->size()));
    for (const Engine::Ref<IpPort>& entry : *_vecCachedIpPortList) {
        WriteText(bytes, entry->ip);
        WriteNumber(bytes, static_cast<std::int32_t>(entry->port));
        WriteNumber(bytes, entry->saveTime);
        WriteNumber(bytes, static_cast<std::int32_t>(entry->apnType));
        WriteText(bytes, entry->netWorkType);
    }
    try {
        std::filesystem::remove(_cacheFilePath);
        std::ofstream file(_cacheFilePath, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        if (!file) {
            throw Engine::IoError("cannot write " + _cacheFilePath);
        }
    } catch (const std::exception& failure) {
        Engine::Console::LogError("IpPollManager SaveIpPortToCache " + _cacheFilePath + ": " +
                                  failure.what());
    }
}

} // namespace ZqFrame
