/*
 * Runs a Python script as a child process that plays the other end of a WebSocket connection. Each
 * constructor hands a command line to Launch, which forks and, for a server, blocks until the
 * child has printed its port. After that the two sides share only the log file in the scratch
 * folder, which Lines reads afresh on every call.
 */
#include "net/web_socket_peer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Testing {

WebSocketPeer::WebSocketPeer() {
    Launch({"serve", (_folder / "log").string()}, true);
}

WebSocketPeer::WebSocketPeer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : _isSecure(true) {
    Launch({"serve", (_folder / "log").string(), certificate.string(), key.string()}, true);
}

WebSocketPeer::WebSocketPeer(const ClientOf& client) {
    Launch({"connect", client.url, (_folder / "log").string()}, false);
}

WebSocketPeer::~WebSocketPeer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        // Waiting reaps the child, and it is gone before _folder is destroyed, since members go
        // after this body.
        waitpid(_pid, nullptr, 0);
    }
}

void WebSocketPeer::Launch(const std::vector<std::string>& arguments, bool waitForPort) {
    const std::string script = (SourceFolder() / "tests/net/scripts/web_socket_peer.py").string();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe for the WebSocket peer");
    }
    _pid = fork();
    if (_pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. Unlike exit, _exit leaves the copied stdio buffers and exit
        // handlers of the parent alone.
        _exit(127);
    }
    // With this copy of the write end open, read would never see the end of the pipe when the
    // child dies early, and the loop below would hang.
    close(pipeEnds[1]);
    if (!waitForPort) {
        close(pipeEnds[0]);
        return;
    }
    std::string output;
    char buffer[64];
    // The line may arrive in pieces, so reading goes on until its newline is there.
    while (output.find('\n') == std::string::npos) {
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count <= 0) {
            close(pipeEnds[0]);
            throw std::runtime_error("the WebSocket peer did not start: " + output);
        }
        output.append(buffer, count);
    }
    close(pipeEnds[0]);
    // The port follows the first space, and stoi stops at the newline. With no space, npos + 1
    // wraps to 0 and the whole output is parsed.
    _port = std::stoi(output.substr(output.find(' ') + 1));
}

std::string WebSocketPeer::Url(std::string_view path) const {
    return std::string(_isSecure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(_port) +
           std::string(path);
}

std::vector<std::string> WebSocketPeer::Lines() const {
    std::vector<std::string> lines;
    if (!std::filesystem::exists(_folder / "log")) {
        return lines;
    }
    std::istringstream text(ReadFile(_folder / "log"));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace Testing
