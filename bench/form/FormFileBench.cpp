// Prints the time to write and read a 4000-cell form (the packed image of
// .tbl files and memory blocks), to write and read a whole-form snapshot and
// to paint the form, beside zlib deflating and inflating the same bytes in
// the same run, and their ratios. A figure printer: nothing fails on time.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DC.h"
#include "EditCell.h"
#include "FormFile.h"
#include "TableCtrl.h"
#include "UiApp.h"

namespace {

// 100 rows by 40 columns make the 4000 cells. The label of the paint row spells that number out as
// text, so it has to follow a change here.
constexpr int kRows = 100, kCols = 40, kRuns = 5;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

template <class Fn>
double Best(Fn fn)
{
    // Keeps the smallest of kRuns times, as other load on the machine can only add to a run. fn is
    // called five times, so it must be repeatable, and what it leaves behind comes from the last
    // call.
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        best = std::min(best, Ms(t0, std::chrono::steady_clock::now()));
    }
    return best;
}

void Fill(CTableCtrl* ctrl)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            CString text;
            text.Format("%d-%d 内容", r, c);
            // Cells lie edge to edge, 90 wide and 30 high: row 2, column 3 gets the rectangle
            // (270, 60, 360, 90).
            auto* cell = new CEditCell(ctrl, ctrl->NextCellId(), text, CRect(90 * c, 30 * r, 90 * (c + 1), 30 * (r + 1)));
            cell->m_sName.Format("C%d_%d", r, c);
            cell->m_mapCode["Click"] = "x = x + 1";
            ctrl->AddCell(cell);
        }
}

std::string Deflate(const std::string& in)
{
    // compressBound gives the worst case, so compress2 cannot run out of room. n goes in as the
    // capacity and comes back as the length written, to which the string is then cut.
    uLongf n = compressBound(static_cast<uLong>(in.size()));
    std::string out(n, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()),
              static_cast<uLong>(in.size()), 6);
    out.resize(n);
    return out;
}

std::string Inflate(const std::string& in, size_t size)
{
    // A zlib stream does not tell its inflated length, so the caller has to pass the size of the
    // original bytes.
    std::string out(size, '\0');
    uLongf n = static_cast<uLongf>(size);
    uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(in.data()),
               static_cast<uLong>(in.size()));
    out.resize(n);
    return out;
}

void Row(const char* what, double ms, double baseMs, const char* baseWhat)
{
    // A ratio above 1 means the form code took longer than zlib: 12 ms against 4 ms prints 3.00.
    std::printf("%-34s %9.2f ms   %-22s %8.2f ms   ratio %6.2f\n", what, ms, baseWhat, baseMs,
                baseMs > 0 ? ms / baseMs : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    mx::ui::InitApplication(&argc, argv);
    CTableCtrl* form = new CTableCtrl;
    Fill(form);

    std::string image, packed;
    // Has to run first: image and packed, as its last run leaves them, are the input of the
    // deflate, read and inflate steps.
    const double tWrite = Best([&] {
        form->WriteImage(image);
        PackFormBytes(image, packed);
    });
    const double tDeflate = Best([&] { Deflate(image); });

    // Reading goes into a second control, so that form keeps its filled cells for the snapshot and
    // paint steps.
    CTableCtrl* reader = new CTableCtrl;
    const double tRead = Best([&] { reader->ReadImage(reinterpret_cast<const BYTE*>(packed.data()), packed.size(), TRUE); });
    const double tInflate = Best([&] { Inflate(packed, image.size()); });

    std::string snap;
    const double tSnapWrite = Best([&] { snap = form->WriteSnapshot(); });
    const double tSnapRead = Best([&] { reader->ReadSnapshot(reinterpret_cast<const BYTE*>(snap.data()), snap.size()); });
    // Packed once outside the clock, only to give the inflate step its input.
    const std::string snapPacked = Deflate(snap);
    const double tSnapDeflate = Best([&] { Deflate(snap); });
    const double tSnapInflate = Best([&] { Inflate(snapPacked, snap.size()); });

    CDC dc;
    dc.CreateRecordingDC(90 * kCols, 30 * kRows);
    dc.ClearRecord();
    // The record is cleared in each run, so that no run paints onto the record of the one before.
    const double tPaint = Best([&] {
        dc.ClearRecord();
        form->DrawCells(&dc);
    });

    std::printf("FormFileBench: %d cells, image %zu bytes, packed %zu bytes, snapshot %zu bytes; best of %d\n",
                kRows * kCols, image.size(), packed.size(), snap.size(), kRuns);
    Row("write + pack image (level 6)", tWrite, tDeflate, "zlib deflate image");
    Row("unpack + read image", tRead, tInflate, "zlib inflate image");
    Row("write snapshot", tSnapWrite, tSnapDeflate, "zlib deflate snapshot");
    Row("read snapshot", tSnapRead, tSnapInflate, "zlib inflate snapshot");
    // Painting has no zlib counterpart; the inflate time of the image serves only as a yardstick
    // from the same run.
    Row("paint 4000 cells (recording DC)", tPaint, tInflate, "zlib inflate image");
    reader->Release();
    form->Release();
    return 0;
}
