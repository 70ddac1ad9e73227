#pragma once

#include "reflect/markers.h"

namespace Engine {

/// What a check of a server's certificate found wrong, as flags; none for a certificate that passed.
enum class ZQ_ENUM SslPolicyErrors {
    None = 0,
    RemoteCertificateNotAvailable = 1,
    RemoteCertificateNameMismatch = 2,
    RemoteCertificateChainErrors = 4,
};

} // namespace Engine
