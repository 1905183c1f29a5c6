// Printing a form on the virtual PDF printer: PrintHDC at a ratio and
// centred, PrintDirect as shown on the screen, both read back with
// pdftotext and rendered to PNG; handles that name no device context, the
// missing print component reported, print data records stepped through
// message 0x800, the cell data text, and the control's IObjectSafety answers.
#include <gtest/gtest.h>
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "DC.h"
#include "EditCell.h"
#include "MxCodePage.h"
#include "MxEventLog.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "MxPath.h"
#include "TableCtrl.h"
#include "UiPrint.h"
#include "UiTestSupport.h"

namespace {

struct PrintForm
{
    CTableCtrl* ctrl = new CTableCtrl;
    ~PrintForm() { ctrl->Release(); }
    CTableCtrl* operator->() const { return ctrl; }
    // A row of cells printing content and border, names A0.., texts given.
    void Fill(const std::vector<std::string>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            const int x = 120 * static_cast<int>(i);
            auto* c = new CEditCell(ctrl, ctrl->NextCellId(), texts[i].c_str(), CRect(x, 0, x + 120, 40));
            c->m_sName.Format("A%d", static_cast<int>(i));
            c->m_dwPrint |= CELLPRINT_CONTENT | CELLPRINT_BORDER;
            c->m_dwBorders = 0x1111;
            ctrl->AddCell(c);
        }
        ctrl->m_wMetricX = ctrl->m_wMetricY = 0;
        ctrl->MeasureScreen();
    }
};

std::string Shell(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// True when the text pdftotext gave (UTF-8) holds the system text.
bool Has(const std::string& utf8, const char* gb) { return utf8.find(mx::ToUtf8(gb)) != std::string::npos; }

// The newest PDF of a folder.
std::string NewestPdf(const std::string& dir)
{
    return Shell("ls -t '" + dir + "'/*.pdf 2>/dev/null | head -1 | tr -d '\\n'");
}

// xMin of the first word of the PDF equal to word, from pdftotext -bbox.
double WordLeft(const std::string& pdf, const std::string& word)
{
    std::istringstream in(Shell("pdftotext -bbox '" + pdf + "' -"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(">" + word + "<") == std::string::npos)
            continue;
        const size_t at = line.find("xMin=\"");
        if (at != std::string::npos)
            return std::atof(line.c_str() + at + 6);
    }
    return -1;
}

// The page width in points, from pdfinfo.
double PageWidth(const std::string& pdf)
{
    const std::string info = Shell("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Page size:");
    return at == std::string::npos ? 0 : std::atof(info.c_str() + at + 10);
}

class FormPrintTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_dir = TmpDir("formprint");
        Shell("rm -f '" + m_dir + "'/*.pdf");
        ::setenv("MX_PRINT_FOLDER", m_dir.c_str(), 1);
    }
    // PrintHDC on one page of the virtual printer; the PDF written.
    std::string PrintOnPdf(CTableCtrl* ctrl, float fRatio, BOOL* pResult)
    {
        DEVMODE mode{};
        mx::ui::DefaultDevMode(&mode);
        CDC dc;
        EXPECT_TRUE(dc.CreateDC(nullptr, mx::ui::VirtualPrinterName().c_str(), nullptr, &mode));
        EXPECT_GT(dc.StartDoc("CorvForm test"), 0);
        EXPECT_GT(dc.StartPage(), 0);
        *pResult = ctrl->PrintHDC(dc.m_hDC, fRatio);
        dc.EndPage();
        dc.EndDoc();
        const std::string pdf = mx::ui::LastPrintedFile(dc.m_hDC);
        dc.DeleteDC();
        return pdf;
    }
    std::string m_dir;
};

TEST_F(FormPrintTest, PrintHdcHalvesTheScalesAndCentresByThePrintedWidth)
{
    PrintForm f;
    f.Fill({"左格", "Middle", "右格"});
    f->m_fPrintRatioX = f->m_fPrintRatioY = 1.0f;
    BOOL ok = FALSE;
    const std::string full = PrintOnPdf(f.ctrl, 1.0f, &ok);
    ASSERT_TRUE(ok);
    const float fullScale = f->m_fScaleX;
    const std::string half = PrintOnPdf(f.ctrl, 0.5f, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(f->m_fScaleX, fullScale * 0.5f, 1e-4);
    EXPECT_NEAR(f->m_fScaleY, fullScale * 0.5f, 1e-3);
    f->m_dwFormOptions |= 0x02;
    const std::string centred = PrintOnPdf(f.ctrl, 0.5f, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(f->m_fScaleX, fullScale * 0.5f, 1e-4);

    for (const std::string& pdf : {full, half, centred}) {
        ASSERT_FALSE(pdf.empty());
        const std::string text = Shell("pdftotext '" + pdf + "' -");
        EXPECT_TRUE(Has(text, "左格")) << pdf;
        EXPECT_TRUE(Has(text, "右格")) << pdf;
    }
    // At half size the middle cell starts at half the distance; centred,
    // the printed width (3 x 120 px at half scale) sits mid-page.
    const double xFull = WordLeft(full, "Middle"), xHalf = WordLeft(half, "Middle");
    const double xCentred = WordLeft(centred, "Middle");
    ASSERT_GT(xFull, 0);
    EXPECT_NEAR(xHalf, xFull / 2, 6.0);
    const double page = PageWidth(centred);
    const double printedPt = 360.0 * fullScale * 0.5 * 72.0 / 96.0;
    EXPECT_NEAR(xCentred - xHalf, (page - printedPt) / 2, 6.0);

    Shell("pdftoppm -r 50 -png -singlefile '" + centred + "' '" + OutPath("print-centred-half") + "'");
    std::ifstream png(OutPath("print-centred-half") + ".png");
    EXPECT_TRUE(png.good());
}

TEST_F(FormPrintTest, HandlesNamingNoDeviceContextAreRefused)
{
    PrintForm f;
    f.Fill({"x"});
    EXPECT_FALSE(f->PrintHDC(nullptr, 1.0f));
    EXPECT_FALSE(f->PrintHDC(reinterpret_cast<HDC>(static_cast<intptr_t>(0x7FFF1234)), 1.0f));
}

TEST_F(FormPrintTest, PrintDirectAsShownWritesThePageAndACancelledDialogPrintsNothing)
{
    PrintForm f;
    f.Fill({"所见", "即所得"});
    HGLOBAL hMode = GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODE));
    auto* mode = static_cast<DEVMODE*>(GlobalLock(hMode));
    mx::ui::DefaultDevMode(mode);
    std::snprintf(reinterpret_cast<char*>(mode->dmDeviceName), sizeof mode->dmDeviceName, "%s",
                  mx::ui::VirtualPrinterName().c_str());
    GlobalUnlock(hMode);

    ASSERT_TRUE(f->PrintDirect(FALSE, TRUE, 1.0f, hMode));
    const std::string pdf = NewestPdf(m_dir);
    ASSERT_FALSE(pdf.empty());
    const std::string text = Shell("pdftotext '" + pdf + "' -");
    EXPECT_TRUE(Has(text, "所见"));
    EXPECT_TRUE(Has(text, "即所得"));
    EXPECT_FALSE(f->m_bPrinting);
    Shell("pdftoppm -r 50 -png -singlefile '" + pdf + "' '" + OutPath("print-direct-wysiwyg") + "'");
    EXPECT_TRUE(std::ifstream(OutPath("print-direct-wysiwyg") + ".png").good());
    EXPECT_GT(GlobalSize(hMode), 0u) << "the caller's DEVMODE stays the caller's";

    // Not as shown: printed as PrintHDC does.
    Shell("rm -f '" + m_dir + "'/*.pdf");
    ASSERT_TRUE(f->PrintDirect(FALSE, FALSE, 1.0f, hMode));
    EXPECT_TRUE(Has(Shell("pdftotext '" + NewestPdf(m_dir) + "' -"), "即所得"));

    Shell("rm -f '" + m_dir + "'/*.pdf");
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) { return static_cast<INT_PTR>(IDCANCEL); });
    EXPECT_FALSE(f->PrintDirect(TRUE, TRUE, 1.0f, hMode));
    mx::ui::test::SetCommonDialogAnswer(nullptr);
    EXPECT_TRUE(NewestPdf(m_dir).empty());
    GlobalFree(hMode);
}

TEST_F(FormPrintTest, MissingPrintComponentIsReportedByMessageAndEventLog)
{
    PrintForm f;
    f.Fill({"x"});
    std::vector<std::string> logged;
    mx::SetEventSink([&](const std::string& source, WORD type, const std::string& text) {
        if (type == EVENTLOG_ERROR_TYPE)
            logged.push_back(source + ": " + text);
    });
    mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << LPCSTR(why); });
    boxes.Push(IDOK);
    // A program folder without the component's library: it cannot be made.
    const std::string empty = TmpPath("no-print-component");
    std::filesystem::create_directories(empty);
    mx::SetProgramFolderForTest(mx::FromUtf8(empty));
    EXPECT_FALSE(f->Print(nullptr, 1.0f));
    mx::SetProgramFolderForTest("");
    mx::SetEventSink(nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(std::string(boxes.Boxes()[0].text).find("FrmPrtCom.FrmPrtCom.1"), std::string::npos);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("FrmPrtCom.FrmPrtCom.1"), std::string::npos);
}

TEST_F(FormPrintTest, PrintDataRecordsAreSteppedByTheMessageCodes)
{
    const std::string src = TmpPath("records.txt");
    std::ofstream(src) << "[1]\r\nA0=x\r\nB0=y\r\n[2]\r\nA0 =z\r\n";
    PrintForm f;
    f.Fill({"", ""});
    f->m_layout.m_cells[1]->m_sName = "B0";
    f->m_strDataFile = src.c_str();
    f->LoadPrintData();
    const LRESULT self = 0x801;
    struct Step
    {
        WPARAM code;
        LRESULT result;
        const char* a0;
        const char* b0;
    } steps[] = {
        {0xFFFF, 2, "", ""},
        {1, self, "x", "y"},
        {3, self, "x", "y"},
        {2, self, "z", "y"},
        {2, self, "z", "y"},
        {0xEEEE, self, "z", "y"},
        {7, 0, "z", "y"},
        {4, self, "z", "y"},
        {1, self, "x", "y"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        EXPECT_EQ(f->OnPrintDataMessage(s.code, self), s.result);
        EXPECT_EQ(f->m_layout.m_cells[0]->m_sContent, s.a0);
        EXPECT_EQ(f->m_layout.m_cells[1]->m_sContent, s.b0);
    }

    // Value lines parted only by empty lines are one record; no source,
    // no record, one page.
    std::ofstream(src) << "A0=1\n\n\nB0=2\n\nA0=3\n";
    f->LoadPrintData();
    EXPECT_EQ(f->OnPrintDataMessage(0xFFFF, self), 1);
    f->m_strDataFile.Empty();
    f->LoadPrintData();
    EXPECT_EQ(f->OnPrintDataMessage(0xFFFF, self), 1);
    EXPECT_EQ(f->OnPrintDataMessage(2, self), self);
}

TEST_F(FormPrintTest, CellDataTextFromMemoryTakesTheBlock)
{
    PrintForm f;
    f.Fill({"", ""});
    const std::string text = "A1=乙\nnothing\nA0=甲";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(h), text.data(), text.size());
    GlobalUnlock(h);
    EXPECT_EQ(f->ReadDataFromMem(h), 1);
    EXPECT_EQ(f->m_layout.m_cells[0]->m_sContent, "甲");
    EXPECT_EQ(f->m_layout.m_cells[1]->m_sContent, "乙");
    EXPECT_EQ(GlobalSize(h), 0u) << "the control freed the block";
    EXPECT_EQ(f->ReadDataFromMem(nullptr), 0);
}

TEST_F(FormPrintTest, ObjectSafetyClaimsNothingAndRefusesToClaim)
{
    PrintForm f;
    // Reached as containers reach it: through QueryInterface.
    IObjectSafety* safety = nullptr;
    ASSERT_EQ(f->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
    DWORD supported = 0, enabled = 7;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 0u);
    const IID unknownIid{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(f->GetInterfaceSafetyOptions(unknownIid, &supported, &enabled), E_NOINTERFACE);
    struct Case
    {
        DWORD mask, enabled;
        HRESULT hr;
    } cases[] = {{1, 1, E_FAIL}, {3, 3, E_FAIL}, {2, 2, E_FAIL}, {1, 0, E_FAIL}, {0, 0, S_OK}};
    for (const Case& c : cases)
        EXPECT_EQ(f->SetInterfaceSafetyOptions(IID_IDispatch, c.mask, c.enabled), c.hr) << c.mask << "/" << c.enabled;
    EXPECT_EQ(f->SetInterfaceSafetyOptions(unknownIid, 1, 1), E_NOINTERFACE);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IObjectSafety, 3, 3), E_FAIL);
    safety->Release();
}

}  // namespace

namespace {

// A stand-in for the form print component: records the calls it gets.
struct FakePrinter final : IDispatch
{
    static inline std::vector<std::string> calls;
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        const ULONG n = --refs;
        if (n == 0) {
            calls.push_back("released");
            delete this;
        }
        return n;
    }
    HRESULT GetIDsOfNames(LPOLESTR*, UINT, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::string call = std::to_string(id) + (flags & DISPATCH_PROPERTYPUT ? " put" : " call");
        for (UINT i = p ? p->cArgs : 0; i-- > 0;) {
            const VARIANT& v = p->rgvarg[i];
            call += " " + std::to_string(v.vt == VT_BOOL ? (v.boolVal ? 1 : 0) : v.vt == VT_I4 ? v.lVal
                                                                                               : -99);
        }
        calls.push_back(call);
        return S_OK;
    }
    static IDispatch* Create() { return new FakePrinter; }
};

TEST_F(FormPrintTest, PrintComponentGetsTheSeparateModeAndTheWindowToAsk)
{
    ASSERT_TRUE(mx::RegisterClassFactory("{5A6C1E3B-9D41-4B7E-8F20-3C0D6E7A9B11}", "FrmPrtCom.FrmPrtCom.1", FakePrinter::Create));
    FakePrinter::calls.clear();
    PrintForm f;
    f.Fill({"x"});
    EXPECT_TRUE(f->Print(nullptr, 1.0f));
    mx::UnregisterClassFactory("{5A6C1E3B-9D41-4B7E-8F20-3C0D6E7A9B11}");
    const std::vector<std::string> expected = {"17 put 1", "1 call 0 1", "released"};
    EXPECT_EQ(FakePrinter::calls, expected);
}

}  // namespace
