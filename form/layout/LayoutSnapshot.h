// The writer and reader of the control's snapshot stream, which the undo
// records of whole forms hold. The form stream code registers them here
// (CTableCtrl::WriteSnapshot and ReadSnapshot); until they are registered
// a snapshot record holds no bytes and restoring it changes nothing.
#pragma once

#include <cstddef>
#include <string>

#include "MxExport.h"
#include "MxWinTypes.h"

class CTableCtrl;

struct LayoutSnapshotIo
{
    // The control's state as snapshot bytes.
    using WriteFn = std::string (*)(CTableCtrl& ctrl);
    // Replaces the form's content by the snapshot's, keeping the undo
    // records; a broken snapshot is reported and changes nothing (FALSE).
    using ReadFn = BOOL (*)(CTableCtrl& ctrl, const BYTE* p, std::size_t n);
    WriteFn write = nullptr;
    ReadFn read = nullptr;
};

MX_API void SetLayoutSnapshotIo(const LayoutSnapshotIo& io);
MX_API const LayoutSnapshotIo& GetLayoutSnapshotIo();

// Registers the snapshot stream while the library loads.
struct MX_API CLayoutSnapshotRegistrar
{
    explicit CLayoutSnapshotRegistrar(const LayoutSnapshotIo& io) { SetLayoutSnapshotIo(io); }
};
