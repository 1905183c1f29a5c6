// The reader and writer of the control's snapshot stream, which the undo
// records of whole forms hold. The form stream code registers its
// SerializeSnapshot here; until one is registered a snapshot record holds
// no bytes and restoring it only empties the form.
#pragma once

#include "MxExport.h"

class CTableCtrl;
class CFormArchive;

// Stores the control's state into a storing archive, or reads it from a
// loading one into a form the layout has just emptied (throws the
// archive's exception on a broken stream).
using LayoutSnapshotFn = void (*)(CTableCtrl& ctrl, CFormArchive& ar);

MX_API void SetLayoutSnapshotFn(LayoutSnapshotFn fn);
MX_API LayoutSnapshotFn GetLayoutSnapshotFn();

// Registers a snapshot function while the library loads.
struct MX_API CLayoutSnapshotRegistrar
{
    explicit CLayoutSnapshotRegistrar(LayoutSnapshotFn fn) { SetLayoutSnapshotFn(fn); }
};
