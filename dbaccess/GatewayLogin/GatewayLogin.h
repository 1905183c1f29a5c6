// The operator password functions: the stored form is a libsodium password
// hash (crypto_pwhash_str, interactive limits) of the typed text's system
// code-page bytes; a check verifies against it and never accepts a stored
// value that is not such a hash.
#pragma once

#include <string>

namespace gatewaylogin {

// The hash of the typed text (NULL: the empty text); "" when hashing failed.
std::string HashPassword(const char* typed);
// True when stored is a hash of the typed text (NULL: the empty text).
bool CheckPassword(const char* stored, const char* typed);

}  // namespace gatewaylogin
