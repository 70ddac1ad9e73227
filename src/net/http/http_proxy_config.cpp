#include "net/http/http_proxy_config.h"

#include "runtime/text.h"

#include <algorithm>

namespace ZqFrame {
namespace {

constexpr std::string_view SchemeMark = "://";

/// Where the domain ends: the first "/" after the scheme mark and one more character, or the end.
std::optional<std::pair<std::size_t, std::size_t>> DomainPlace(const std::string& url) {
    const std::size_t mark = url.find(SchemeMark);
    if (mark == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t slash = url.find('/', std::min(mark + 4, url.size()));
    return std::pair{mark, slash == std::string::npos ? url.size() : slash};
}

} // namespace

std::optional<std::string> Detail::HostDomain::Of(const std::string& url) {
    const auto place = DomainPlace(url);
    if (!place) {
        return std::nullopt;
    }
    const std::size_t start = place->first + SchemeMark.size();
    return url.substr(start, place->second - std::min(start, place->second));
}

std::optional<std::string> Detail::SchemeAndHostDomain::Of(const std::string& url) {
    const auto place = DomainPlace(url);
    if (!place) {
        return std::nullopt;
    }
    return url.substr(0, place->second);
}

template <class Domain>
bool ProxyTable<Domain>::isProxyable(const std::string& Url) {
    return std::ranges::any_of(ProxyPathList,
                               [&](const std::string& part) { return Url.find(part) != std::string::npos; });
}

template <class Domain>
std::string ProxyTable<Domain>::GetProxyUrl(const std::string& Url, int ProxyIndex) {
    if (ProxyIndex < 0 || ProxyServerList.empty()) {
        return Url;
    }
    const std::string& entry = ProxyServerList[ProxyIndex % ProxyServerList.size()];
    if (entry.empty() || Url.find(entry) != std::string::npos) {
        return Url;
    }
    return GetProxyUrl(Url, entry);
}

template <class Domain>
std::string ProxyTable<Domain>::GetProxyUrl(const std::string& Url, const std::string& proxy) {
    const std::optional<std::string> domain = GetDomain(Url);
    if (!domain || domain->empty() || proxy.empty()) {
        return Url;
    }
    return Engine::Replace(Url, *domain, proxy);
}

template <class Domain>
std::string ProxyTable<Domain>::GetHightPriorityUrl(const std::string& Url) {
    return ProxyServerList.empty() ? Url : GetProxyUrl(Url, ProxyServerList.front());
}

template class ProxyTable<Detail::HostDomain>;
template class ProxyTable<Detail::SchemeAndHostDomain>;

} // namespace ZqFrame
