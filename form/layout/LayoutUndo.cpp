// The undo and redo stacks: trimming, spilling the older whole-form
// snapshots into "~Tbl" temporary files and bringing them back.
#include "LayoutUndo.h"

#include <algorithm>
#include <cstring>

#include "MxFile.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "TableCell.h"

namespace {

// The limit is tested after the new record is in, so the 73rd push drops the 8 oldest and leaves
// 65.
constexpr int kMaxRecords = 72;
constexpr int kTrimCount = 8;
constexpr int kMaxMemorySnapshots = 8;
// The ninth memory snapshot spills five and leaves four; reloading waits until two or fewer
// remain. That gap keeps alternating pushes and pops from moving the same bytes to disk and back
// each time.
constexpr int kSpillBatch = 5;
constexpr int kReloadBelow = 2;
constexpr UINT kBlock = 1024;

// Takes over the exception and frees it through Delete(), so a caller must not use e afterwards.
void ShowFileError(CException* e)
{
    char msg[512] = {};
    e->GetErrorMessage(msg, sizeof msg);
    ::MessageBox(nullptr, msg, nullptr, MB_OK | MB_ICONEXCLAMATION);
    e->Delete();
}

// A file record holding a copy of the memory record's bytes, or nullptr
// (after telling the user) when the file cannot be made.
CLayoutUndoRecord* SpillToFile(const CLayoutUndoRecord& rec, const char* pszDir)
{
    char path[MAX_PATH] = {};
    // With 0 as the unique number Windows creates the file at once, which is why the failure paths
    // below must also delete it from disk.
    if (::GetTempFileName(pszDir, "~Tbl", 0, path) == 0) {
        ShowFileError(new CFileException(CFileException::genericException, -1, "~Tbl"));
        return nullptr;
    }
    auto* pFile = new CFile;
    // Open fills this object instead of throwing. On failure ShowFileError frees it, on success
    // the Delete() below does.
    CFileException* pError = new CFileException;
    if (!pFile->Open(path, CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary, pError)) {
        delete pFile;
        ::DeleteFile(path);
        ShowFileError(pError);
        return nullptr;
    }
    pError->Delete();
    try {
        const std::string& bytes = *rec.m_pMemFile;
        // Writes 1024 bytes at a time: 2500 bytes go out as 1024, 1024 and 452. An empty snapshot
        // writes nothing.
        for (size_t at = 0; at < bytes.size(); at += kBlock)
            pFile->Write(bytes.data() + at, static_cast<UINT>(std::min<size_t>(kBlock, bytes.size() - at)));
        // Flushed inside the try, so that a late write error is still caught while the caller
        // holds the memory record.
        pFile->Flush();
    } catch (CFileException* e) {
        pFile->Abort();
        delete pFile;
        ::DeleteFile(path);
        ShowFileError(e);
        return nullptr;
    }
    auto* pRec = new CLayoutUndoRecord(LUR_SNAPSHOT_FILE);
    pRec->m_pTempFile = pFile;
    pRec->m_sTempPath = path;
    return pRec;
}

}  // namespace

CLayoutUndoRecord::~CLayoutUndoRecord()
{
    for (CTableCell* p : m_pCells)
        delete p;
    delete m_pCell;
    delete m_pMemFile;
    if (m_pTempFile) {
        // The file is open for exclusive use, so it has to be closed before DeleteFile can remove
        // it.
        m_pTempFile->Abort();
        delete m_pTempFile;
        ::DeleteFile(m_sTempPath);
    }
}

BOOL CLayoutUndoRecord::ReadSnapshot(std::string& bytes) const
{
    bytes.clear();
    if (m_pMemFile) {
        bytes = *m_pMemFile;
        return TRUE;
    }
    if (!m_pTempFile)
        return FALSE;
    try {
        // After spilling, the file position stands at the end of the data; without the seek the
        // first Read would return 0.
        m_pTempFile->SeekToBegin();
        char buf[kBlock];
        for (UINT n; (n = m_pTempFile->Read(buf, kBlock)) > 0;)
            bytes.append(buf, n);
    } catch (CFileException* e) {
        e->Delete();
        // Drops blocks read before the error, so a caller never sees half a snapshot.
        bytes.clear();
        return FALSE;
    }
    return TRUE;
}

CLayoutUndoStack::CLayoutUndoStack() { ::GetTempPath(sizeof m_szTempDir, m_szTempDir); }

CLayoutUndoStack::~CLayoutUndoStack() { DeleteAll(); }

void CLayoutUndoStack::DeleteAll()
{
    for (CLayoutUndoRecord* p : m_records)
        delete p;
    m_records.clear();
}

int CLayoutUndoStack::CountKind(WORD nKind) const
{
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(), [nKind](const CLayoutUndoRecord* p) { return p->m_nKind == nKind; }));
}

void CLayoutUndoStack::Push(CLayoutUndoRecord* pRecord)
{
    m_records.push_front(pRecord);
    if (GetCount() > kMaxRecords) {
        for (int i = 0; i < kTrimCount; ++i) {
            delete m_records.back();
            m_records.pop_back();
        }
    }
    if (CountKind(LUR_SNAPSHOT) > kMaxMemorySnapshots)
        SpillSnapshots();
}

CLayoutUndoRecord* CLayoutUndoStack::Pop()
{
    if (m_records.empty())
        return nullptr;
    CLayoutUndoRecord* p = m_records.front();
    // Taken off before the reload, so a popped file record stays a file record and its reader goes
    // through ReadSnapshot.
    m_records.pop_front();
    ReloadSnapshots();
    return p;
}

void CLayoutUndoStack::SpillSnapshots()
{
    int moved = 0;
    for (auto it = m_records.rbegin(); it != m_records.rend() && moved < kSpillBatch; ++it) {
        if ((*it)->m_nKind != LUR_SNAPSHOT)
            continue;
        // Failed attempts count too, so a full disk causes at most five messages per push.
        ++moved;
        // The memory record is deleted only once its file copy exists; on failure it stays in
        // place.
        if (CLayoutUndoRecord* pFileRec = SpillToFile(**it, m_szTempDir)) {
            delete *it;
            *it = pFileRec;
        }
    }
}

void CLayoutUndoStack::ReloadSnapshots()
{
    if (CountKind(LUR_SNAPSHOT) > kReloadBelow)
        return;
    for (CLayoutUndoRecord*& p : m_records) {
        if (p->m_nKind != LUR_SNAPSHOT_FILE)
            continue;
        std::string bytes;
        if (!p->ReadSnapshot(bytes))
            continue;
        auto* pMem = new CLayoutUndoRecord(LUR_SNAPSHOT);
        pMem->m_pMemFile = new std::string(std::move(bytes));
        // Deleting the file record also removes its temporary file, so the bytes must already be
        // in pMem.
        delete p;
        p = pMem;
    }
}
