// SqlRelay's exports: the dispatcher that runs a compressed packed request
// on SqlBridge and fills a compressed reply, the matching release of the
// reply's buffers, and the server's settings for it.
#pragma once

#include "MxExport.h"
#include "PackStream.h"

// Limits and logging a server installs before its first request.
struct RelayOptions {
    int maxInflated;      // largest decompressed request in bytes (<= 0: 256 MiB)
    int idleSeconds;      // bridge sessions idle this long are destroyed (<= 0: never)
    int replayEntries;    // replies kept per session for resent request ids
    // Receives refusals and other events; error is 1 for errors. NULL: silent.
    void (*log)(int error, const char* text);
    // 1: requests come from the network, so opens are confined to the
    // gateway's own settings and data folders (SqlBridge's DBEConfineOpens).
    int confineOpens;
};

extern "C" {

// Runs every call of the request; returns 1 when a compressed reply exists
// in reply (its buffers belong to SqlRelay: hand it to ClearPackStream).
MX_API int CallFunc(PackStream* reply, const BYTE* request, int length);
// The same, answering a resent request id from the session's replay cache
// instead of running the request again. id may be NULL or empty.
MX_API int CallFuncEx(PackStream* reply, const BYTE* request, int length, const char* requestId);
MX_API void ClearPackStream(PackStream* reply);
MX_API void RelayConfigure(const RelayOptions* options);

}  // extern "C"
