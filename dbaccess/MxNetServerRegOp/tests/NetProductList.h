// Test support: puts a product into the product list of the test registry.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "MxNetServerRegOp.h"
#include "MxRegistry.h"

// Writes the value "name" = data ("display,n,settings key") as the tools do.
inline void AddProduct(const char* name, const char* data)
{
    HKEY list = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &list, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(list, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                                           static_cast<DWORD>(std::strlen(data))));
    RegCloseKey(list);
}
