#pragma once

#include <string>

namespace kp {

/// How the bridge writes secrets into its log: never whole, yet so that a reader can tell two apart.
namespace SecretMask {

/// Stars in place of all but the last four characters; a secret of eight or fewer is all stars.
std::string Masked(const std::string& secret);

/// A sign-in answer for the log. In a JSON text, every text under a member whose name speaks of a token, a
/// secret, a password, a credential or an authorization code is masked, at any depth, and the rest stays
/// readable. Any other text is masked whole, since it may be a bare token.
std::string MaskedLogin(const std::string& payload);

} // namespace SecretMask
} // namespace kp
