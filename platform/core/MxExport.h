// Export marker for the project's shared libraries. Every library is built
// with hidden visibility; what it means to export carries MX_API.
#pragma once

#define MX_API __attribute__((visibility("default")))
#define MX_EXTERN_C extern "C" MX_API
// The system's extension libraries export whole classes.
#define AFX_EXT_CLASS MX_API
