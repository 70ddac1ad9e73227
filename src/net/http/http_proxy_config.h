#pragma once

#include "reflect/markers.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// Alternate hosts for requests whose URL holds one of the path parts: attempt k of a request goes to host k,
/// modulo the list. Scripts fill both lists.
template <class Domain>
class ProxyTable {
public:
    static inline std::vector<std::string> ProxyServerList;
    static inline std::vector<std::string> ProxyPathList;

    static bool isProxyable(const std::string& Url);
    /// Unchanged for a negative index, an empty host list, an empty entry or a URL that holds it already.
    static std::string GetProxyUrl(const std::string& Url, int ProxyIndex);
    /// Every occurrence of the URL's domain replaced by `proxy`.
    static std::string GetProxyUrl(const std::string& Url, const std::string& proxy);
    static std::optional<std::string> GetDomain(const std::string& Url) { return Domain::Of(Url); }
    /// The first host, even for a URL that holds it already.
    static std::string GetHightPriorityUrl(const std::string& Url);
};

namespace Detail {

/// Host and port.
struct HostDomain {
    static std::optional<std::string> Of(const std::string& url);
};

/// Scheme, "://", host and port.
struct SchemeAndHostDomain {
    static std::optional<std::string> Of(const std::string& url);
};

} // namespace Detail

/// The members of `ProxyTable` that a table registers for scripts.
#define ZQ_PROXY_TABLE                                                                                       \
    using ProxyTable::ProxyServerList;                                                                       \
    using ProxyTable::ProxyPathList;                                                                         \
    using ProxyTable::isProxyable;                                                                           \
    using ProxyTable::GetProxyUrl;                                                                           \
    using ProxyTable::GetDomain;                                                                             \
    using ProxyTable::GetHightPriorityUrl

/// The table of GET requests, the pooled client and ranged downloads. Its hosts are bare hosts.
class ZQ_CLASS HttpProxyConfig final : public ProxyTable<Detail::HostDomain> {
public:
    ZQ_PROXY_TABLE;
};

/// The table of POST requests. Its hosts carry the scheme.
class ZQ_CLASS HttpPostProxyConfig final : public ProxyTable<Detail::SchemeAndHostDomain> {
public:
    ZQ_PROXY_TABLE;
};

extern template class ProxyTable<Detail::HostDomain>;
extern template class ProxyTable<Detail::SchemeAndHostDomain>;

} // namespace ZqFrame
