// The one pair of operator password functions: the stored form is a
// libsodium password hash (crypto_pwhash_str, interactive limits) of the
// typed text's system code-page bytes; a check verifies against it and
// never accepts a stored value that is not such a hash.
#include <sodium.h>

#include <cstring>

#include "MxERPLogin.h"

namespace {

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

CString MxHashPassword(const char* lpszTyped)
{
    const char* typed = lpszTyped ? lpszTyped : "";
    char out[crypto_pwhash_STRBYTES] = {};
    if (!SodiumReady() || crypto_pwhash_str(out, typed, strlen(typed), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                            crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return CString();
    return CString(out);
}

BOOL MxCheckPassword(const char* lpszStored, const char* lpszTyped)
{
    // A hash string ends inside its buffer; anything longer is no hash.
    if (!lpszStored || !*lpszStored || strnlen(lpszStored, crypto_pwhash_STRBYTES) >= crypto_pwhash_STRBYTES ||
        !SodiumReady())
        return FALSE;
    const char* typed = lpszTyped ? lpszTyped : "";
    return crypto_pwhash_str_verify(lpszStored, typed, strlen(typed)) == 0 ? TRUE : FALSE;
}

extern "C" {
CString* MxHashPasswordA(const char* lpszTyped, CString* pOut)
{
    if (pOut)
        *pOut = MxHashPassword(lpszTyped);
    return pOut;
}

BOOL MxCheckPasswordA(const char* lpszStored, const char* lpszTyped) { return MxCheckPassword(lpszStored, lpszTyped); }
}
