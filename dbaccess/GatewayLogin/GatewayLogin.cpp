// The operator password hashing and checking, and the names of the databases the login rules depend on.
#include "GatewayLogin.h"

#include <sodium.h>

#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace gatewaylogin {

namespace {

// Hashes and checks operator passwords with libsodium, gives the fixed database names, and splits
// a year database's name into set code and year. Both password calls ask this gate first, so when
// the library cannot start, hashing gives "" and checking gives false. The parser takes its base
// from YearBaseName, so the two agree by construction.
bool SodiumReady()
{
    // sodium_init answers 1 when the library is already set up, hence >= 0; the static keeps the
    // first result for the whole process.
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

namespace gatewaylogin {

const char* SettingsDbName() { return "Corvenda_MqzwSet_Vesk2003"; }
const char* ModelDbName() { return "Corvenda_Model_Vesk2003"; }
const char* TemplateDbName() { return "Corvenda_MqZw"; }
const char* YearBaseName() { return "Corvenda_MqZw_Vesk2003"; }
const char* YearFormat() { return "Corvenda_MqZw_Vesk2003_%s_%d"; }

bool ParseYearName(const std::string& name, std::string& sAccId, int& year)
{
    const std::string base = YearBaseName();
    // The 7 is the shortest tail: '_', one code character, '_' and four digits.
    if (name.size() < base.size() + 7 || strncasecmp(name.c_str(), base.c_str(), base.size()) != 0 ||
        name[base.size()] != '_')
        return false;
    const std::string rest = name.substr(base.size() + 1);
    const size_t cut = rest.rfind('_');
    // For "A01_2024" cut is 3 and 8 - 3 - 1 leaves the four digits.
    if (cut == std::string::npos || cut == 0 || cut > 8 || rest.size() - cut - 1 != 4)
        return false;
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // An underscore before the cut is neither digit nor letter, so "A_1_2024" is refused.
        if (i == cut ? c != '_' : i > cut ? !digit
                                          : !(digit || letter))
            return false;
    }
    sAccId = rest.substr(0, cut);
    year = std::atoi(rest.c_str() + cut + 1);
    return true;
}

}  // namespace gatewaylogin
