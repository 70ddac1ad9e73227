#pragma once

#include "runtime/object.h"

#include <string>

namespace ZqFrame {

/// A host address and a port.
class ZQ_CLASS IPEndPoint final : public Engine::Object {
public:
    IPEndPoint(std::string address, int port) : _address(std::move(address)), _port(port) {}

    ZQ_PROPERTY const std::string& Address() const { return _address; }
    ZQ_PROPERTY int Port() const { return _port; }

    /// "127.0.0.1:8080".
    std::string ToString() const override { return _address + ":" + std::to_string(_port); }

private:
    std::string _address;
    int _port;
};

} // namespace ZqFrame
