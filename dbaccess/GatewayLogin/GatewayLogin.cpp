#include "GatewayLogin.h"

#include <sodium.h>

#include <cstring>

namespace gatewaylogin {

namespace {

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::string HashPassword(const char* typed)
{
    const char* text = typed ? typed : "";
    char out[crypto_pwhash_STRBYTES] = {};
    if (!SodiumReady() || crypto_pwhash_str(out, text, strlen(text), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::string();
    return std::string(out);
}

bool CheckPassword(const char* stored, const char* typed)
{
    // A hash string ends inside its buffer; anything longer is no hash.
    if (!stored || !*stored || strnlen(stored, crypto_pwhash_STRBYTES) >= crypto_pwhash_STRBYTES || !SodiumReady())
        return false;
    const char* text = typed ? typed : "";
    return crypto_pwhash_str_verify(stored, text, strlen(text)) == 0;
}

}  // namespace gatewaylogin
