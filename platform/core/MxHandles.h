// Handle types the system passes around. Every handle is an opaque number
// handed out by a table of the platform layer, never a pointer to memory.
#pragma once

#include <memory>

#include "MxExport.h"
#include "MxWinTypes.h"

using HANDLE = void*;
using LPHANDLE = HANDLE*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HWND__;
using HWND = HWND__*;
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
// void (*)() is the generic function pointer that casts to any function type
// without a -Wcast-function-type warning, as the callers of GetProcAddress do.
using FARPROC = void (*)();
using LPSECURITY_ATTRIBUTES = void*;

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000
#define WAIT_ABANDONED 0x00000080
#define WAIT_ABANDONED_0 WAIT_ABANDONED
#define WAIT_TIMEOUT 0x00000102
#define WAIT_FAILED 0xFFFFFFFF

namespace mx {

// A kernel object behind a HANDLE: processes, mutexes, file mappings, event
// sources. Wait follows WaitForSingleObject's contract.
class MX_API CKernelObject
{
public:
    virtual ~CKernelObject();
    virtual DWORD Wait(DWORD dwMilliseconds);
};

// Handle numbers are multiples of 4 from 4 up, never reused while the process
// lives, so a stale handle fails instead of reaching another object.
MX_API HANDLE AddKernelObject(CKernelObject* pObject);  // takes ownership
// Object of a handle (kept alive by the shared pointer even if closed meanwhile).
MX_API std::shared_ptr<CKernelObject> FindKernelObject(HANDLE h);
template <class T> std::shared_ptr<T> FindKernelObjectAs(HANDLE h)
{
    return std::dynamic_pointer_cast<T>(FindKernelObject(h));
}

}  // namespace mx

MX_API BOOL CloseHandle(HANDLE hObject);
MX_API DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
