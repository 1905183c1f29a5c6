// The saved login of a template's properties section. The user name keeps
// the format's reversible scramble (a shift of 0x80, stored bytes upper-cased
// on reading, results below the space moved up by 0x20): it is no secret.
// The password is sealed with libsodium's secretbox under a 32-byte key made
// on first use and kept in the per-user store, so only the same user on the
// same machine opens it; the counted string holds the mark, nonce and box.
#include <sodium.h>

#include <cstring>

#include "GridStore.h"
#include "MxRegistry.h"

namespace mxgrid::store {

namespace {

constexpr BYTE kShift = 0x80;
constexpr char kSealMark[4] = {'M', 'X', 'S', '1'};
constexpr const char* kKeyPath = "SOFTWARE\\Corvenda\\MxGrid";
constexpr const char* kKeyValue = "LoginKey";

// The per-user key; made and stored when none exists (bCreate). False when
// the store cannot give or keep one.
bool LoginKey(BYTE key[crypto_secretbox_KEYBYTES], bool bCreate)
{
    if (sodium_init() < 0)
        return false;
    HKEY h = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = crypto_secretbox_KEYBYTES;
    bool ok = RegQueryValueEx(h, kKeyValue, nullptr, &type, key, &size) == ERROR_SUCCESS && type == REG_BINARY &&
              size == crypto_secretbox_KEYBYTES;
    if (!ok && bCreate) {
        randombytes_buf(key, crypto_secretbox_KEYBYTES);
        ok = RegSetValueEx(h, kKeyValue, 0, REG_BINARY, key, crypto_secretbox_KEYBYTES) == ERROR_SUCCESS;
    }
    RegCloseKey(h);
    if (!ok)
        sodium_memzero(key, crypto_secretbox_KEYBYTES);
    return ok;
}

}  // namespace

std::string ScrambleSavedLogin(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(BYTE(BYTE(c) + kShift));
    return out;
}

std::string UnscrambleSavedLogin(std::string_view stored)
{
    std::string out(stored);
    for (char& c : out) {
        BYTE b = BYTE(c);
        if (b >= 'a' && b <= 'z')
            b = BYTE(b - 'a' + 'A');
        b = BYTE(b - kShift);
        if (b < 0x20)
            b = BYTE(b + 0x20);
        c = char(b);
    }
    return out;
}

std::string SealSavedPassword(std::string_view password)
{
    BYTE key[crypto_secretbox_KEYBYTES];
    if (!LoginKey(key, true))
        return {};
    std::string out(sizeof kSealMark + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
    auto* p = reinterpret_cast<BYTE*>(out.data());
    std::memcpy(p, kSealMark, sizeof kSealMark);
    BYTE* nonce = p + sizeof kSealMark;
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const BYTE*>(password.data()),
                          password.size(), nonce, key);
    sodium_memzero(key, sizeof key);
    return out;
}

// A field without the mark is the older scrambled form; a sealed field that
// does not open (another user, another machine, changed bytes) reads empty.
std::string OpenSavedPassword(std::string_view stored)
{
    if (stored.size() < sizeof kSealMark || std::memcmp(stored.data(), kSealMark, sizeof kSealMark) != 0)
        return UnscrambleSavedLogin(stored);
    const size_t head = sizeof kSealMark + crypto_secretbox_NONCEBYTES;
    if (stored.size() < head + crypto_secretbox_MACBYTES)
        return {};
    BYTE key[crypto_secretbox_KEYBYTES];
    if (!LoginKey(key, false))
        return {};
    const auto* p = reinterpret_cast<const BYTE*>(stored.data());
    std::string out(stored.size() - head - crypto_secretbox_MACBYTES, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<BYTE*>(out.data()), p + head, stored.size() - head,
                                              p + sizeof kSealMark, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) {
        WipeText(out);
        return {};
    }
    return out;
}

}  // namespace mxgrid::store
