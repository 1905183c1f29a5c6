// Prints how long the registry store takes to set and query values (each set
// rewrites and syncs the store file), how long INI lookups take in a file of
// 50 sections by 40 keys, and how long an atomic 1 MB replace takes, in a
// temporary folder. A figure printer, not a test.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MxFile.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"

namespace {

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main()
{
    // An empty TMPDIR counts as unset and falls back to /tmp. The process id in the folder name
    // keeps concurrent runs apart.
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/OsFilesBench." + std::to_string(::getpid());
    const CString sysDir = mx::SysPath(dir);
    // The registry variable is set before the first Reg call, so the keys below go to a store
    // inside this folder.
    mx::CreateDirectories(sysDir);
    ::setenv("CORVENDA_REGISTRY", (dir + "/registry").c_str(), 1);

    constexpr int kValues = 200;
    HKEY h = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Corvenda\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kValues; ++i) {
        const std::string name = "Value" + std::to_string(i);
        const DWORD v = static_cast<DWORD>(i);
        RegSetValueEx(h, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    }
    auto t1 = std::chrono::steady_clock::now();
    // Reads each of the 200 names ten times: i = 200 wraps round to Value0 and i = 1999 ends on
    // Value199.
    for (int i = 0; i < kValues * 10; ++i) {
        const std::string name = "Value" + std::to_string(i % kValues);
        // cb carries the buffer size in and the data size out, so it is set afresh for every
        // query.
        DWORD v = 0, cb = sizeof v;
        RegQueryValueEx(h, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb);
    }
    // Taken before the key is closed, so the close counts in neither figure.
    auto t2 = std::chrono::steady_clock::now();
    RegCloseKey(h);
    std::printf("registry: %d sets %.1f ms (%.2f ms each), %d queries %.1f ms\n", kValues, Ms(t0, t1),
                Ms(t0, t1) / kValues, kValues * 10, Ms(t1, t2));

    std::string ini;
    for (int s = 0; s < 50; ++s) {
        ini += "[Section" + std::to_string(s) + "]\r\n";
        // k stays below 100, so every value in the file is distinct: section 49, key 39 holds
        // 值4939.
        for (int k = 0; k < 40; ++k)
            ini += "Key" + std::to_string(k) + "=值" + std::to_string(s * 100 + k) + "\r\n";
    }
    const CString iniFile = sysDir + "/Bench.ini";
    mx::WriteFile(iniFile, ini);
    char buf[64];
    // The lookup asks for the last key of the last section, in a different letter case from the
    // file's, so it depends on names matching without regard to case.
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        GetPrivateProfileString("section49", "KEY39", "", buf, sizeof buf, iniFile);
    t1 = std::chrono::steady_clock::now();
    // Key20 of Section25 starts as 值2520 and then takes "0" to "99", so every write changes the
    // stored text.
    for (int i = 0; i < 100; ++i)
        WritePrivateProfileString("Section25", "Key20", std::to_string(i).c_str(), iniFile);
    t2 = std::chrono::steady_clock::now();
    std::printf("ini (%zu bytes): 1000 lookups %.1f ms, 100 writes %.1f ms\n", ini.size(), Ms(t0, t1), Ms(t1, t2));

    // 1 << 20 is 1,048,576 bytes. The first of the 20 writes creates the file and the other 19
    // replace it.
    const std::string big(1 << 20, 'x');
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        mx::WriteFile(sysDir + "/big.bin", big);
    t1 = std::chrono::steady_clock::now();
    std::printf("atomic replace of 1 MB: %.2f ms each\n", Ms(t0, t1) / 20);

    DeleteFile(sysDir + "/big.bin");
    DeleteFile(iniFile);
    return 0;
}
