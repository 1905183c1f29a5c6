// Guards the voucher model against lines lost or misplaced between pages,
// line numbers that do not run over the whole voucher, sums that drift, and
// comparisons that see a change where there is none or miss a real one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CertificInfo.h"
#include "FrmPrtCom.h"
#include "MakeCertific.h"
#include "MxPath.h"
#include "MxCodePage.h"
#include "MxDispatch.h"
#include "MxMessageBox.h"
#include "UiTestSupport.h"

namespace {

// The struct is zeroed first, so an unset field such as nRow or sStlNum compares equal between two
// lines built here. Money is given raw in CY units of 1/10000: 10000 means 1.00. snprintf cuts a
// summary too long for sDigest and still ends it with a terminator.
_UnregSubInfo SubLine(LONG lId, const char* pszDigest, LONG lCodeId, bool bDebit, std::int64_t money)
{
    _UnregSubInfo l{};
    l.lId = lId;
    l.lCodeId = lCodeId;
    l.bDirect = bDebit ? 1 : 0;
    l.mMoney.int64 = money;
    std::snprintf(l.sDigest, sizeof l.sDigest, "%s", pszDigest);
    return l;
}

// A voucher of pages holding the given numbers of lines (ids 1, 2, 3 ...).
CCertificInfo* Voucher(const std::vector<int>& pages)
{
    // The caller owns the voucher; the tests below hold it in a unique_ptr.
    auto* p = new CCertificInfo;
    p->m_lCertificId = 7;
    p->m_byState = kCertificStored;
    p->m_mainInfo.lRegId = 12;
    std::strcpy(p->m_mainInfo.sSign, "记");
    LONG lId = 0;
    for (int n : pages) {
        auto* page = new CCertificSubPageInfo;
        for (int i = 0; i < n; ++i) {
            auto* line = new CCertificSubItemInfo;
            ++lId;
            line->m_subInfo = SubLine(lId, "提现", 100 + lId, lId % 2 == 1, lId * 10000);
            page->Add(line);
        }
        p->Add(page);
    }
    return p;
}

// An empty page shows as 0, which tells a voucher with one empty page, {0}, from a voucher with no
// page, {}.
std::vector<int> PageSizes(const CCertificInfo& v)
{
    std::vector<int> out;
    for (int i = 0; i < v.GetSize(); ++i)
        out.push_back(v.GetAt(i)->GetSize());
    return out;
}

// Ids run in page order without page borders. Checked together with PageSizes, they show both that
// no line was lost and where the pages break.
std::vector<LONG> LineIds(const CCertificInfo& v)
{
    std::vector<LONG> out;
    for (int p = 0; p < v.GetSize(); ++p)
        for (int i = 0; i < v.GetAt(p)->GetSize(); ++i)
            out.push_back(v.GetAt(p)->GetAt(i)->m_subInfo.lId);
    return out;
}

TEST(ModelTest, AddingLinesOpensAPageEveryFiveAndNumberingRunsOverAllPages)
{
    CMakeCertific model(nullptr, nullptr);
    for (LONG i = 1; i <= 6; ++i)
        ASSERT_NE(model.AddItemToPage(SubLine(i, "购料", 10, true, 10000)), nullptr);
    CCertificInfo* v = model.GetCurrentCertific();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{5, 1}));
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(1));
    // Lines handed in with their data get kLineFresh, while the blank lines of
    // AddNewLineItemToSubPage get kLineNew.
    EXPECT_EQ(v->GetAt(0)->GetAt(0)->m_byState, kLineFresh);
    EXPECT_EQ(LineIds(*v), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));

    model.AddItemToPage(SubLine(7, "购料", 10, false, 70000));
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{5, 2}));
    // SubLine leaves nRow at 0, so the numbers checked below come from the model. The seventh line
    // is second on its page, yet must get 7, not 2.
    v->ArrangeSubLine();
    std::vector<int> rows;
    for (int p = 0; p < v->GetSize(); ++p)
        for (int i = 0; i < v->GetAt(p)->GetSize(); ++i)
            rows.push_back(v->GetAt(p)->GetAt(i)->m_subInfo.nRow);
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ModelTest, ANewVoucherHasOneEmptyPageAndPagesTakeAtMostFiveNewLines)
{
    CMakeCertific model(nullptr, nullptr);
    CCertificInfo* v = model.CreateCertific();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_byState, kCertificNew);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{0}));
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(0));
    EXPECT_EQ(model.CanBuildNewPageForCurrentPage(), 0);  // not full yet
    for (int i = 0; i < 5; ++i) {
        CCertificSubItemInfo* line = model.AddNewLineItemToSubPage(model.GetCurrentSubPage());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_byState, kLineNew);
    }
    // A sixth blank line is refused with nullptr. Unlike AddItemToPage, this call opens no page by
    // itself; CanBuildNewPageForCurrentPage does that.
    EXPECT_EQ(model.AddNewLineItemToSubPage(model.GetCurrentSubPage()), nullptr);
    EXPECT_EQ(model.AddNewLineItemToSubPage(nullptr), nullptr);

    // The last page is full: a new page with one empty line follows it.
    EXPECT_EQ(model.CanBuildNewPageForCurrentPage(), 1);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{5, 1}));
    EXPECT_EQ(v->GetAt(1)->GetAt(0)->m_byState, kLineNew);
    // Building the page doesn't move to it. The current page stays the first, which is why the
    // next call returns 0.
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(0));
    EXPECT_EQ(model.CanBuildNewPageForCurrentPage(), 0);  // the current page is no longer the last
}

TEST(ModelTest, DeletingALineReflowsThePagesAndKeepsACurrentPage)
{
    CMakeCertific model(nullptr, nullptr);
    for (LONG i = 1; i <= 7; ++i)
        model.AddItemToPage(SubLine(i, "费用", 10, true, 10000));
    CCertificInfo* v = model.GetCurrentCertific();
    model.GetFirstSubPage(FALSE);
    ASSERT_EQ(model.GetCurrentSubPage(), v->GetAt(0));

    // The index is zero-based within the current page, so 1 removes id 2. Id 6 then moves up from
    // the second page to refill the first, turning {5, 2} into {5, 1}.
    EXPECT_EQ(model.DeleteLine(1), 1);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{5, 1}));
    EXPECT_EQ(LineIds(*v), (std::vector<LONG>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(0));
    EXPECT_EQ(model.DeleteLine(5), 0);  // beyond the page
    EXPECT_EQ(model.DeleteLine(-1), 0);

    // On the last page: when it empties, the last remaining page is current.
    model.GetLastSubPage(FALSE);
    // The last page holds just id 7. Deleting it drops the page too, and the current page must
    // move to one that still exists.
    EXPECT_EQ(model.DeleteLine(0), 1);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{5}));
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(0));
    // Index 0 works five times because the remaining lines move up after each deletion. The last
    // deletion empties the page but keeps it, so a voucher without lines still has a current page.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(model.DeleteLine(0), 1);
    EXPECT_EQ(PageSizes(*v), (std::vector<int>{0}));
    EXPECT_EQ(model.GetCurrentSubPage(), v->GetAt(0));
}

TEST(ModelTest, SumsKeepEachAmountOnItsSideAndRunOverThePages)
{
    CCertificInfo v;
    auto* p1 = new CCertificSubPageInfo;
    auto* p2 = new CCertificSubPageInfo;
    auto* p3 = new CCertificSubPageInfo;
    // In units of 1/10000 both sides come to 1000001: 1000000 + 1 debit and 999999 + 2 credit. The
    // odd last unit would be lost if the sums were rounded to cents.
    const std::pair<bool, std::int64_t> lines1[] = {{true, 1000000}, {true, 1}, {false, 999999}, {false, 2}};
    for (auto [debit, money] : lines1) {
        auto* l = new CCertificSubItemInfo;
        l->m_subInfo = SubLine(1, "", 1, debit, money);
        p1->Add(l);
    }
    auto* neg = new CCertificSubItemInfo;
    neg->m_subInfo = SubLine(2, "红字", 1, false, -500000);  // a negative credit lowers the credit sum
    p2->Add(neg);
    v.Add(p1);
    v.Add(p3);  // an empty page in between keeps the running totals it had
    v.Add(p2);
    // A marker value set before the calculation: it must still be there afterwards, which shows
    // that the empty page was passed over.
    p3->m_cyRunDebit.int64 = 42;

    EXPECT_EQ(v.CalculateTotalSum(), 1);
    EXPECT_EQ(p1->m_cyPageDebit.int64, 1000001);
    EXPECT_EQ(p1->m_cyPageCredit.int64, 1000001);
    // Running totals carry over the empty page: credit 1000001 from the first page less 500000
    // gives 500001, while debit stays at 1000001.
    EXPECT_EQ(p2->m_cyRunCredit.int64, 1000001 - 500000);
    EXPECT_EQ(p2->m_cyRunDebit.int64, 1000001);
    EXPECT_EQ(p3->m_cyRunDebit.int64, 42);
    EXPECT_EQ(v.m_cyDebit.int64, 1000001);
    EXPECT_EQ(v.m_cyCredit.int64, 500001);

    CCertificInfo empty;
    empty.Add(new CCertificSubPageInfo);
    // A stale total. With no lines the calculation returns 0, but it must still clear both voucher
    // sums.
    empty.m_cyDebit.int64 = 9;
    EXPECT_EQ(empty.CalculateTotalSum(), 0);
    EXPECT_EQ(empty.m_cyDebit.int64, 0);
    EXPECT_EQ(empty.m_cyCredit.int64, 0);
}

// What a copy of the voucher must and must not count as a change.
TEST(ModelTest, ComparisonSeesRealChangesOnly)
{
    struct Case
    {
        const char* name;
        std::function<void(CCertificInfo&)> change;
        bool equal;
    };
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the changes made through it would never reach the voucher.
    auto line = [](CCertificInfo& v, int p, int i) -> _UnregSubInfo& { return v.GetAt(p)->GetAt(i)->m_subInfo; };
    const Case cases[] = {
        {"unchanged", [](CCertificInfo&) {}, true},
        {"line state only", [](CCertificInfo& v) { v.GetAt(0)->GetAt(0)->m_byState = kLineChanged; }, true},
        {"voucher state only", [](CCertificInfo& v) { v.m_byState = kCertificChanged; }, true},
        {"bytes after the summary's end",
         [&](CCertificInfo& v) { std::memset(line(v, 0, 1).sDigest + 5, 'x', 20); }, true},
        {"bytes after the header texts' end",
         [](CCertificInfo& v) {
             // Both bytes lie past the terminator, so the comparison has to stop at the end of the
             // text and not compare the whole array.
             v.m_mainInfo.sFlag[3] = 'Z';
             v.m_mainInfo.sFlag[9] = 'Q';
         },
         true},
        {"page sums only", [](CCertificInfo& v) { v.GetAt(0)->m_cyPageDebit.int64 = 5; }, true},
        {"an empty page more", [](CCertificInfo& v) { v.Add(new CCertificSubPageInfo); }, true},
        {"a text's terminator overwritten", [](CCertificInfo& v) { v.m_mainInfo.sSign[2] = 'Q'; }, false},
        {"summary text", [&](CCertificInfo& v) { std::strcpy(line(v, 0, 1).sDigest, "提款"); }, false},
        {"amount by 1/10000", [&](CCertificInfo& v) { line(v, 1, 0).mMoney.int64 += 1; }, false},
        {"side", [&](CCertificInfo& v) { line(v, 0, 0).bDirect = 0; }, false},
        {"two lines swapped",
         [](CCertificInfo& v) {
             // Only the pointers change places. Both lines are still on the page, with ids now
             // running 2, 1, 3, so order alone must count as a change.
             void* a = v.GetAt(0)->m_arrItems[0];
             v.GetAt(0)->m_arrItems[0] = v.GetAt(0)->m_arrItems[1];
             v.GetAt(0)->m_arrItems[1] = a;
         },
         false},
        {"pages swapped",
         [](CCertificInfo& v) {
             void* a = v.m_arrPages[0];
             v.m_arrPages[0] = v.m_arrPages[1];
             v.m_arrPages[1] = a;
         },
         false},
        {"a page with a line more",
         [](CCertificInfo& v) {
             // The counterpart of the empty page above: an additional page is ignored only while
             // it holds no line, and even a blank line makes a difference.
             auto* p = new CCertificSubPageInfo;
             p->Add(new CCertificSubItemInfo);
             v.Add(p);
         },
         false},
        {"a line removed", [](CCertificInfo& v) { delete v.GetAt(1)->RemoveAt(1); }, false},
        {"spare id", [](CCertificInfo& v) { v.m_lCertificId = 8; }, false},
        {"auditor", [](CCertificInfo& v) { v.m_mainInfo.lUCheck = 3; }, false},
        {"settlement number", [&](CCertificInfo& v) { std::strcpy(line(v, 0, 3).sStlNum, "123"); }, false},
    };
    std::unique_ptr<CCertificInfo> saved(Voucher({5, 2}));
    for (const Case& c : cases) {
        // Each case starts from a new copy, so changes don't add up from one case to the next.
        CCertificInfo copy;
        copy = *saved;
        c.change(copy);
        EXPECT_EQ(copy == *saved, c.equal ? 1 : 0) << c.name;
        // Compared both ways, since a walk over the lines of one side alone could miss additional
        // lines on the other.
        EXPECT_EQ(*saved == copy, c.equal ? 1 : 0) << c.name << " (reversed)";
        EXPECT_EQ(copy != *saved, c.equal ? 0 : 1) << c.name;
    }
}

TEST(ModelTest, CopiesAreDeepAndLineStatesFollowTheSavedCopy)
{
    std::unique_ptr<CCertificInfo> saved(Voucher({5, 2}));
    CCertificInfo v;
    v = *saved;
    ASSERT_EQ(LineIds(v), LineIds(*saved));
    EXPECT_NE(v.GetAt(0), saved->GetAt(0));
    EXPECT_NE(v.GetAt(0)->GetAt(0), saved->GetAt(0)->GetAt(0));
    EXPECT_EQ(v.m_lCertificId, 7);

    std::strcpy(v.GetAt(0)->GetAt(1)->m_subInfo.sDigest, "改");
    auto* added = new CCertificSubItemInfo;
    added->m_subInfo.lId = 99;
    v.GetAt(1)->Add(added);
    // A repeated Add reports success but leaves the size at 3, the two copied lines and this one.
    // Holding the pointer twice would count the line twice.
    EXPECT_EQ(v.GetAt(1)->Add(added), 1);  // the same line is not added twice
    EXPECT_EQ(v.GetAt(1)->GetSize(), 3);
    EXPECT_STRNE(saved->GetAt(0)->GetAt(1)->m_subInfo.sDigest, "改");

    // States come from comparing with the saved copy: an equal line becomes stored, an edited one
    // changed, and one the saved copy lacks new.
    v.ConfirmCertificState(*saved);
    EXPECT_EQ(v.GetAt(0)->GetAt(0)->m_byState, kLineStored);
    EXPECT_EQ(v.GetAt(0)->GetAt(1)->m_byState, kLineChanged);
    EXPECT_EQ(v.GetAt(1)->GetAt(2)->m_byState, kLineNew);
    EXPECT_EQ(v.Find(99), added);
    EXPECT_EQ(v.Find(1234), nullptr);

    // Page look-ups by position and neighbour.
    EXPECT_EQ(v.GetPrev_OR_NextSubPage(v.GetAt(0), 1), v.GetAt(1));
    EXPECT_EQ(v.GetPrev_OR_NextSubPage(v.GetAt(0), -1), nullptr);
    // A page of another voucher has no neighbour here, even though it sits at the same position
    // there.
    EXPECT_EQ(v.GetPrev_OR_NextSubPage(saved->GetAt(0), 1), nullptr);
    EXPECT_EQ(v.GetAt(2), nullptr);
    EXPECT_EQ(v.GetAt(0)->GetAt(-1), nullptr);
    EXPECT_EQ(v.GetAt(0)->RemoveAt(9), nullptr);
    EXPECT_EQ(v.GetAt(0)->InsertAt(-1, nullptr), 0);
    // No null line and no holes: an index past the end appends.
    EXPECT_EQ(v.GetAt(0)->InsertAt(0, nullptr), 0);
    auto* tail = new CCertificSubItemInfo;
    // Index 40 on a page of five lines puts the line at position 5, directly after the last.
    EXPECT_EQ(v.GetAt(0)->InsertAt(40, tail), 1);
    EXPECT_EQ(v.GetAt(0)->GetSize(), 6);
    EXPECT_EQ(v.GetAt(0)->Find(tail), 5);
}

// A print component that records its calls to Print and its release.
struct CFakePrintComponent final : IDispatch
{
    // Static, because the component deletes itself on its last release and the test reads the
    // records afterwards.
    static inline int s_nReleased = 0;
    static inline std::vector<std::pair<LONG, LONG>> s_prints;  // window, preview flag
    // The first reference belongs to whoever called Create.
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
        // The count is kept in a local because refs is gone once the object has deleted itself.
        const ULONG n = --refs;
        if (n == 0) {
            ++s_nReleased;
            delete this;
        }
        return n;
    }
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT, DISPID* ids) override
    {
        if (std::string(names[0]) != "Print")
            return DISP_E_UNKNOWNNAME;
        ids[0] = 1;
        return S_OK;
    }
    // Only a call with id 1, the one given out for "Print", and two arguments is recorded. Other
    // calls succeed without a trace, so the test has to check the number of records.
    HRESULT Invoke(DISPID id, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // Arguments arrive last first.
        if (id == 1 && p != nullptr && p->cArgs == 2)
            s_prints.emplace_back(p->rgvarg[1].lVal, p->rgvarg[0].lVal);
        return S_OK;
    }
    static IDispatch* Create() { return new CFakePrintComponent; }
};

TEST(ModelTest, PrintingIsRefusedWithoutTheComponentOrThePrintWindow)
{
    EnsureUiApp();
    // The component's library is linked into this program: its class goes
    // for the test and comes back after it.
    ASSERT_TRUE(mx::fprint::UnregisterFrmPrtCom());
    // Registers the real class again in its destructor, so it returns even when a failed ASSERT
    // leaves the test early.
    struct CRegisterAgain
    {
        ~CRegisterAgain() { mx::fprint::RegisterFrmPrtCom(); }
    } again;
    CWnd host;  // outlives the model: the print window goes first
    CMakeCertific model(nullptr, nullptr);
    {
        // No host: no print window, nothing made.
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << why.GetString(); });
        EXPECT_EQ(model.OnPrintPreview(nullptr, TRUE, 0, 0), -1);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_FALSE(model.m_bPrinting);
    }
    ASSERT_TRUE(host.CreateEx(0, nullptr, "凭证", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    {
        // A program folder without the component's library: it cannot be made.
        const std::string empty = TmpPath("no-print-component");
        std::filesystem::create_directories(empty);
        mx::SetProgramFolderForTest(mx::FromUtf8(empty));
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << why.GetString(); });
        boxes.Push(IDOK);
        EXPECT_EQ(model.OnPrintPreview(&host, TRUE, 0, 0), -1);
        // Reset before the ASSERT below, which would leave the function on failure and keep the
        // empty folder set for later tests.
        mx::SetProgramFolderForTest("");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(std::string(boxes.Boxes()[0].text.GetString()).find("FrmPrtCom.FrmPrtCom.1"), std::string::npos);
        EXPECT_FALSE(model.m_bPrinting);
    }
    const char* clsid = "{6B7D2F4C-0E52-4C8F-9A31-4D1E7F8BAC22}";
    // The fake takes the same program id that the message box named, so the model finds it by its
    // usual lookup.
    ASSERT_TRUE(mx::RegisterClassFactory(clsid, "FrmPrtCom.FrmPrtCom.1", CFakePrintComponent::Create));
    {
        // The component prints from the print window, a child of the host.
        mx::CMessageBoxResponder boxes([](const CString& why) { ADD_FAILURE() << why.GetString(); });
        EXPECT_EQ(model.OnPrintPreview(&host, FALSE, 1, 0), 0);
        EXPECT_TRUE(boxes.Boxes().empty());
        // Released exactly once, and already when the call returns: the model doesn't keep the
        // component until its own end.
        EXPECT_EQ(CFakePrintComponent::s_nReleased, 1);
        ASSERT_EQ(CFakePrintComponent::s_prints.size(), 1u);
        ASSERT_NE(model.m_pPrintWnd, nullptr);
        // The window handle travels as a 32-bit lVal, so the expected handle is narrowed the same
        // way before comparing.
        EXPECT_EQ(CFakePrintComponent::s_prints[0].first,
                  static_cast<LONG>(reinterpret_cast<LONG_PTR>(model.m_pPrintWnd->m_hWnd)));
        EXPECT_EQ(CFakePrintComponent::s_prints[0].second, 0);
        EXPECT_EQ(::GetParent(model.m_pPrintWnd->m_hWnd), host.m_hWnd);
        EXPECT_EQ(model.m_pPrintWnd->GetDlgCtrlID(), 101);
        EXPECT_FALSE(model.m_bPrinting);
    }
    CLSID id{};
    ASSERT_TRUE(SUCCEEDED(CLSIDFromString(clsid, &id)));
    // The fake's registration goes before the guard's destructor puts the real class back at the
    // end of the test.
    mx::UnregisterClassFactory(id);
}

}  // namespace
