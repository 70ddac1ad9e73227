#pragma once

#include "net/local_servers.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// One server on the loopback address that misbehaves in one way on every answer, the way a bad network
/// or a broken proxy does. The first part of a path names the way ("/cut/package.zip"), the rest the file.
/// It serves byte ranges, and notes the first byte and the body bytes sent of each answer.
class HostileServer {
public:
    enum class Case { Cut, Stall, Drip, Reset, WrongLength, WholeFile, OtherRange, RedirectLoop, HugeHeader };
    static constexpr std::array AllCases = {Case::Cut,        Case::Stall,        Case::Drip,
                                            Case::Reset,      Case::WrongLength,  Case::WholeFile,
                                            Case::OtherRange, Case::RedirectLoop, Case::HugeHeader};

    /// Its name in paths and tables.
    static std::string_view NameOf(Case way);
    /// What the server does, for the table.
    static std::string_view WhatItDoes(Case way);

    /// Files by name.
    explicit HostileServer(std::map<std::string, std::string> files);

    std::string Url(Case way, std::string_view file) const;

    struct Answer {
        std::int64_t first = 0;
        std::int64_t sent = 0;
    };
    std::vector<Answer> Answers(Case way, std::string_view file);
    /// Connections still being answered.
    int OpenConnections() const { return _server.OpenCount(); }

private:
    void Serve(ScriptedConnection& connection);
    void Misbehave(ScriptedConnection& connection, Case way, const std::string& file,
                   const std::string& range);
    void Note(Case way, const std::string& file, std::int64_t first, std::int64_t sent);

    std::map<std::string, std::string> _files;
    std::mutex _lock;
    std::map<std::pair<Case, std::string>, std::vector<Answer>> _answers;
    ScriptedServer _server;
};

} // namespace Testing
