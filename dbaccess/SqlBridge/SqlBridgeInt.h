// Private parts of SqlBridge shared between its sources.
#pragma once

#include <cstdint>
#include <vector>

// Table locks (DbeLocks.cpp); the shared block must be attached.
int BridgeLock(int32_t h, const char* list, int mode);
int BridgeUnLock(int32_t h, const char* list, int mode);
void BridgeReleaseAll(int32_t h);
// Every session holding one of the names, each once.
std::vector<int32_t> BridgeHolders(const char* list);
