// One open registry key with typed value access, for the settings the shell
// and the account-set maintenance keep under the product's key.
#pragma once

#include <string>

#include "MxExport.h"
#include "MxRegistry.h"

// Results are 1 for success, 0 for failure. Copying copies the handle.
class MX_API CKeyRun
{
public:
    CKeyRun() = default;
    ~CKeyRun();
    // Opens an existing key and holds it (a key held before is closed).
    int Open(HKEY root, const char* subKey);
    // Opens or creates the key and holds it.
    int Create(HKEY root, const char* subKey);
    void Close();
    // REG_SZ with its terminating zero.
    int SetStringValue(const char* text, const char* valueName);
    // Empties text, then reads the value up to its first zero byte.
    int GetStringValue(std::string& text, const char* valueName);
    int SetBinData(const unsigned char* data, DWORD length, const char* valueName);
    // data = a new[] buffer of the value's bytes (the caller deletes it),
    // length its size; null and 0 on failure.
    int GetBinData(unsigned char*& data, DWORD& length, const char* valueName);

    HKEY m_hKey = nullptr;
};
