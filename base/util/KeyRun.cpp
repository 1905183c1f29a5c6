// CKeyRun over the platform registry stores (MxRegistry.h).
#include "KeyRun.h"

#include <new>

CKeyRun::~CKeyRun() { Close(); }

int CKeyRun::Open(HKEY root, const char* subKey)
{
    Close();
    HKEY h = nullptr;
    if (RegOpenKeyEx(root, subKey, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS)
        return 0;
    m_hKey = h;
    return 1;
}

int CKeyRun::Create(HKEY root, const char* subKey)
{
    Close();
    HKEY h = nullptr;
    if (RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return 0;
    m_hKey = h;
    return 1;
}

void CKeyRun::Close()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

int CKeyRun::SetStringValue(const char* text, const char* valueName)
{
    if (!m_hKey || !text)
        return 0;
    const DWORD n = static_cast<DWORD>(std::char_traits<char>::length(text) + 1);
    return RegSetValueEx(m_hKey, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), n) == ERROR_SUCCESS;
}

int CKeyRun::GetStringValue(std::string& text, const char* valueName)
{
    text.clear();
    unsigned char* data = nullptr;
    DWORD length = 0;
    if (!GetBinData(data, length, valueName))
        return 0;
    const char* p = reinterpret_cast<const char*>(data);
    text.assign(p, std::char_traits<char>::find(p, length, '\0') ? std::char_traits<char>::length(p) : length);
    delete[] data;
    return 1;
}

int CKeyRun::SetBinData(const unsigned char* data, DWORD length, const char* valueName)
{
    if (!m_hKey || (!data && length))
        return 0;
    return RegSetValueEx(m_hKey, valueName, 0, REG_BINARY, data, length) == ERROR_SUCCESS;
}

int CKeyRun::GetBinData(unsigned char*& data, DWORD& length, const char* valueName)
{
    data = nullptr;
    length = 0;
    if (!m_hKey)
        return 0;
    DWORD size = 0;
    if (RegQueryValueEx(m_hKey, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return 0;
    unsigned char* buf = new (std::nothrow) unsigned char[size ? size : 1];
    if (!buf)
        return 0;
    if (RegQueryValueEx(m_hKey, valueName, nullptr, nullptr, buf, &size) != ERROR_SUCCESS) {
        delete[] buf;
        return 0;
    }
    data = buf;
    length = size;
    return 1;
}
