// libFuzzer driver of the form readers: any bytes, read as a bare form
// stream, a form image, packed data, a snapshot, a "FormData" blob, a drag
// payload and CreateNewPage2 records, must be refused or read whole and
// never read past the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FormFile.h"
#include "TableCell.h"
#include "UiApp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mx::ui::InitApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each reader gets its own copy of exactly the input's bytes, so that
    // reading one byte past them is seen.
    auto run = [&](auto&& read) {
        std::vector<BYTE> copy(data, data + size);
        read(copy.empty() ? nullptr : copy.data(), copy.size());
    };
    run([](const BYTE* p, size_t n) {
        CFormContent c;
        ReadFormData(p, n, nullptr, c);
    });
    run([](const BYTE* p, size_t n) {
        // The stream behind its header, so that mutations reach the fields.
        std::string bare("CorvTable", 10);
        bare.append(reinterpret_cast<const char*>(p), n);
        std::vector<BYTE> exact(bare.begin(), bare.end());
        CFormContent c;
        ReadFormStream(exact.data(), exact.size(), nullptr, c);
    });
    run([](const BYTE* p, size_t n) {
        CFormContent c;
        ReadFormImage(p, n, nullptr, c);
    });
    run([](const BYTE* p, size_t n) {
        CFormContent c;
        ReadSnapshotStream(p, n, nullptr, c);
    });
    run([](const BYTE* p, size_t n) {
        std::string packed;
        UnwrapFormBlob(p, n, packed);
    });
    run([](const BYTE* p, size_t n) {
        DWORD token = 0;
        ReadDragPayload(p, n, nullptr, &token);
    });
    run([](const BYTE* p, size_t n) {
        std::vector<std::unique_ptr<CTableCell>> cells;
        ReadPageRecords(p, static_cast<LONG>(n), FORM_PAGE_VERSION, nullptr, cells);
    });
    return 0;
}
