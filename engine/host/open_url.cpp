#include "host/application.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

/// Web pages alone are opened: any other scheme, from a link text that other players wrote, could reach local
/// files, other apps' data, or a handler that runs what the address says.
constexpr std::array OpenedSchemes = {"http", "https"};

std::function<void(const std::string&)>& Handler() {
    return Immortal<std::function<void(const std::string&)>>();
}

/// The scheme in lower case, or empty when the address has none.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    for (std::size_t at = 0; at < colon; ++at) {
        const auto c = static_cast<unsigned char>(url[at]);
        const bool allowed =
            std::isalpha(c) || (at > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) {
            return {};
        }
    }
    return ToLower(url.substr(0, colon));
}

void OpenOnDesktop(const std::string& url) {
    std::string program = "xdg-open";
    std::array<char*, 3> arguments = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (failed != 0) {
        Console::LogWarning("Application.OpenURL: the desktop has no address handler");
        return;
    }
    // The handler may stay until what it opened closes: its exit is collected off the main thread, so that
    // the frame goes on and no zombie is left.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

} // namespace

bool Application::IsOpenableUrl(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    return std::ranges::any_of(OpenedSchemes, [&](const char* opened) { return scheme == opened; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Console::LogWarning("Application.OpenURL: refused to open \"" + url + "\"");
        return false;
    }
    if (const auto& handler = Handler()) {
        handler(url);
    } else {
        OpenOnDesktop(url);
    }
    return true;
}

void Application::SetUrlHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

} // namespace Engine
