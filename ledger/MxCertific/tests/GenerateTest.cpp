// Guards vouchers built from data against lines merged on the wrong keys or
// to the wrong amount, reversals that lose keys, pages or signs, and frequent
// vouchers stored half, twice or read back changed.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HandlerTestSupport.h"
#include "OleDateTime.h"
#include "SqlTestSupport.h"

namespace handlertest {
namespace {

// One line record handed to the generation, amounts in cents.
struct GenLine
{
    // Account code as text; the tests turn it into an id with CodeId, so it has to exist in the
    // ledger that Make sets up.
    const char* code;
    bool debit;
    LONGLONG cents;
    // Stays 0 for a line in home currency only. The record then carries neither foreign amount nor
    // rate.
    LONGLONG foreignCents = 0;
    double rate = 0;
    LONG dept = 0;
    // The project class goes to sItemId and the project number below to lItemId. Both count when
    // lines are compared for merging, so equal numbers in classes 01 and 02 are different
    // projects.
    const char* itemClass = "";
    LONG item = 0;
    const char* digest = "结转";
};

// One line expected on the voucher.
struct WantLine
{
    const char* code;
    bool debit;
    // Signed: a merged line stays on the side of its first record and goes negative when the other
    // side was larger.
    LONGLONG cents;
    LONGLONG foreignCents = 0;
    double rate = 0;
};

// Fixture shared by the tests, each run per database engine through GetParam. The helpers look at
// the model's current voucher, so their results describe whatever was built last.
class GenerateTest : public CHandlerTest
{
protected:
    // Every line of the current voucher, page by page.
    std::vector<const CCertificSubItemInfo*> Lines()
    {
        // The pointers lead into the current voucher and are not owned here. Fetch the list again
        // after building another voucher.
        std::vector<const CCertificSubItemInfo*> out;
        CCertificInfo* v = m_model->GetCurrentCertific();
        // With no current voucher the loop does not start and the list is empty, so callers see a
        // wrong size instead of a null access.
        for (int p = 0; v && p < v->GetSize(); ++p)
            for (int i = 0; i < v->GetAt(p)->GetSize(); ++i)
                out.push_back(v->GetAt(p)->GetAt(i));
        return out;
    }
    std::vector<int> PageSizes()
    {
        // One entry per page. A voucher with a single empty page gives {0}, while no voucher at
        // all gives {}, so the two can be told apart.
        std::vector<int> out;
        CCertificInfo* v = m_model->GetCurrentCertific();
        for (int p = 0; v && p < v->GetSize(); ++p)
            out.push_back(v->GetAt(p)->GetSize());
        return out;
    }
    // atol yields 0 for text that does not begin with a number, so a query that finds nothing
    // usable shows up as id 0.
    LONG Number(const std::string& sql) { return static_cast<LONG>(std::atol(Cell(sql).c_str())); }

    // The frequent-voucher tables and their counters as text.
    std::string FreqSnapshot()
    {
        // The last ids from ABIdTable are part of the text on purpose: a store that is undone but
        // still uses up an id changes the snapshot too. The ORDER BY clauses make two snapshots
        // comparable as plain strings.
        std::string out;
        for (const char* sql : {"SELECT lId, sId, sCapt, sSign FROM FreqMain ORDER BY lId",
                                "SELECT lId, sId, lCodeId, mDebt, mCredit, sDigest FROM FreqSub ORDER BY lId",
                                "SELECT sTable, lLastId FROM ABIdTable WHERE sTable IN ('FreqMain', 'FreqSub') "
                                "ORDER BY sTable"}) {
            char** cells = nullptr;
            int cols = 0, rows = 0;
            EXPECT_EQ(0, m_set.Year().GetData(sql, cells, cols, rows)) << sql;
            // Cells come row after row in one array. With 4 columns, cells 0 to 2 are followed by
            // a bar and cell 3 by a line break. A null cell is written as NULL, which keeps it
            // distinct from an empty text.
            for (int i = 0; i < cols * rows; ++i)
                out += std::string(cells[i] ? cells[i] : "NULL") + ((i + 1) % cols ? "|" : "\n");
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        }
        return out;
    }

    // A refusing trigger on the inserts of a table, and its removal.
    void Refuse(const char* table)
    {
        // The table name is part of the trigger name, so Allow can find it again and triggers on
        // two tables do not collide.
        const std::string name = std::string("refuse_") + table;
        // SQLite takes the refusal in the trigger body, PostgreSQL needs a function for the
        // trigger to call. That function is shared by all tables and created with OR REPLACE, so a
        // second call does not fail on it.
        if (GetParam() == EngineKind::Sqlite) {
            Exec("CREATE TRIGGER " + name + " BEFORE INSERT ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            Exec("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                 "END $$ LANGUAGE plpgsql");
            Exec("CREATE TRIGGER " + name + " BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse_write()");
        }
    }
    void Allow(const char* table)
    {
        // PostgreSQL requires ON and the table name when a trigger is dropped, SQLite does not
        // accept them. The PostgreSQL function stays behind, which does no harm without a trigger.
        Exec(std::string("DROP TRIGGER refuse_") + table + (GetParam() == EngineKind::Sqlite ? "" : " ON ") +
             (GetParam() == EngineKind::Sqlite ? "" : table));
    }

    // Puts lines on a new current voucher, as the entry window holds them.
    void FillCurrent(const std::vector<GenLine>& lines, const char* sign)
    {
        // Starts from a new voucher, so lines of an earlier one do not mix in. Only account, side,
        // amounts, rate and summary are carried over; department and project of a GenLine are
        // ignored here.
        CCertificInfo* v = m_model->CreateCertific();
        std::snprintf(v->m_mainInfo.sSign, sizeof v->m_mainInfo.sSign, "%s", sign);
        for (const GenLine& g : lines) {
            _UnregSubInfo s{};
            s.lCodeId = CodeId(g.code);
            s.bDirect = g.debit ? 1 : 0;
            // The currency type counts ten-thousandths of a unit, so cents are multiplied by 100:
            // 12000 cents, which is 120.00, become 1200000.
            s.mMoney.int64 = g.cents * 100;
            s.mForeign.int64 = g.foreignCents * 100;
            s.dFrat = g.rate;
            std::snprintf(s.sDigest, sizeof s.sDigest, "%s", g.digest);
            m_model->AddItemToPage(s);
        }
    }
};

// Feeds line records to the generation and compares the voucher with the expected lines, one by
// one and in order. Records with the same account, department and project become one line at the
// place of the first; a record on the other side is subtracted.
TEST_P(GenerateTest, LinesOfEqualKeysMergeOnTheFirstLinesSide)
{
    Make();
    struct Case
    {
        const char* name;
        std::vector<GenLine> in;
        std::vector<WantLine> out;
        // A merged record leaves the list, so three records with one merge keep 2. A key whose
        // amounts cancel still keeps its first record, which is why the last case expects 2
        // records but no voucher line.
        size_t leftInList;  // records the caller's list keeps
    };
    // Worked amounts: 100 debit less 30 credit is 70 debit; 30 debit less 100 credit is -70, still
    // debit. With projects, 20 less 1 gives 19, while the line of class 02 and the line of
    // department 2 stay apart. In foreign currency 680 + 350 = 1030 over 100 + 50 = 150 gives
    // 6.8667, rounded to four places; the credit line has department 1, so it is not merged, and
    // 700 over 100 gives its rate 7.0.
    const std::vector<Case> cases = {
        {"debit 100 and credit 30", {{"1001", true, 10000}, {"6602", true, 500}, {"1001", false, 3000}}, {{"1001", true, 7000}, {"6602", true, 500}}, 2},
        {"debit 30 and credit 100", {{"1001", true, 3000}, {"1001", false, 10000}}, {{"1001", true, -7000}}, 1},
        {"project classes differ",
         {{"5001", true, 2000, 0, 0, 1, "01", 1}, {"5001", true, 500, 0, 0, 1, "02", 1}, {"5001", false, 100, 0, 0, 1, "01", 1}, {"5001", true, 300, 0, 0, 2, "01", 1}},
         {{"5001", true, 1900}, {"5001", true, 500}, {"5001", true, 300}},
         3},
        // Amounts at two rates give the rate of the sums; a line without a
        // rate gets the rate of its amounts.
        {"foreign amounts",
         {{"100202", true, 68000, 10000, 6.8}, {"100202", true, 35000, 5000, 7.0}, {"100202", false, 70000, 10000, 0, 1}},
         {{"100202", true, 103000, 15000, 6.8667}, {"100202", false, 70000, 10000, 7.0}},
         2},
        {"seven accounts on two pages",
         {{"1001", true, 100}, {"100201", true, 200}, {"1122", true, 300}, {"1221", true, 400}, {"140501", true, 500}, {"6602", true, 600}, {"4001", false, 2100}},
         {{"1001", true, 100}, {"100201", true, 200}, {"1122", true, 300}, {"1221", true, 400}, {"140501", true, 500}, {"6602", true, 600}, {"4001", false, 2100}},
         7},
        {"all cancel", {{"1001", true, 5000}, {"6602", true, 2000}, {"1001", false, 5000}, {"6602", false, 2000}}, {}, 2},
    };
    Run([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Marks the form before the call. After it, A1 shows whether the form was redrawn with
            // the new voucher or, when everything cancelled, left alone.
            Put("A1", "原摘要");
            CPtrList mains, subs;
            auto* head = new _UnregMainInfo{};
            // Number, period and document count get different values, so a header field copied
            // into the wrong place is noticed.
            head->lRegId = 7;
            head->byPeroid = 3;
            head->nDocu = 2;
            std::snprintf(head->sSign, sizeof head->sSign, "%s", "转");
            mains.AddTail(head);
            for (const GenLine& g : c.in) {
                // Allocated one by one because the generation takes merged records out of the
                // list; the loop at the end frees those that remain in it.
                auto* s = new _UnregSubInfo{};
                s->lCodeId = CodeId(g.code);
                s->bDirect = g.debit ? 1 : 0;
                s->mMoney.int64 = g.cents * 100;
                s->mForeign.int64 = g.foreignCents * 100;
                s->dFrat = g.rate;
                s->lDeptId = g.dept;
                s->lItemId = g.item;
                std::snprintf(s->sItemId, sizeof s->sItemId, "%s", g.itemClass);
                std::snprintf(s->sDigest, sizeof s->sDigest, "%s", g.digest);
                subs.AddTail(s);
            }
            EXPECT_EQ(1, m_handler->InintCertificGenerate(g_pDB, g_lpszMqZwDBName, &mains, &subs));
            EXPECT_EQ(c.leftInList, static_cast<size_t>(subs.GetCount()));

            CCertificInfo* v = m_model->GetCurrentCertific();
            ASSERT_NE(nullptr, v);
            EXPECT_EQ(kCertificNew, v->m_byState);
            EXPECT_EQ(7, v->m_mainInfo.lRegId);
            EXPECT_EQ(3, v->m_mainInfo.byPeroid);
            EXPECT_EQ(2, v->m_mainInfo.nDocu);
            EXPECT_STREQ("转", v->m_mainInfo.sSign);
            const auto lines = Lines();
            // Has to stop the case on a mismatch, since the loop below indexes the expected lines
            // by the actual count.
            ASSERT_EQ(c.out.size(), lines.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(i);
                const _UnregSubInfo& s = lines[i]->m_subInfo;
                EXPECT_EQ(CodeId(c.out[i].code), s.lCodeId);
                EXPECT_EQ(c.out[i].debit, s.bDirect != 0);
                EXPECT_EQ(c.out[i].cents * 100, s.mMoney.int64);
                EXPECT_EQ(c.out[i].foreignCents * 100, s.mForeign.int64);
                // The tolerance is far below the fourth decimal, so an unrounded 6.86666... would
                // fail against 6.8667.
                EXPECT_NEAR(c.out[i].rate, s.dFrat, 1e-9);
                EXPECT_STREQ("结转", s.sDigest);
            }
            // A page holds five lines, so seven lines must give pages of 5 and 2.
            if (c.out.size() > 5) {
                EXPECT_EQ((std::vector<int>{5, static_cast<int>(c.out.size()) - 5}), PageSizes());
            }
            // Shown when it has lines; else the form keeps what it showed.
            EXPECT_EQ(c.out.empty() ? "原摘要" : "结转", Text("A1"));
            for (POSITION p = subs.GetHeadPosition(); p;)
                delete static_cast<_UnregSubInfo*>(subs.GetNext(p));
            delete head;
        }
    });
}

// A posted voucher of six lines with every kind of key: its reversal has the
// lines on two pages, the keys and summaries kept, amounts, foreign amounts
// and quantities negated, settlement data off.
TEST_P(GenerateTest, ReversalNegatesAPostedVoucherAndKeepsItsKeys)
{
    Make();
    // The debits 100 + 50 + 30 + 20 + 10.5 equal the credit of 210.5. Six lines are one more than
    // a page holds, so the reversal has to open a second page.
    Voucher("2003-02-10 记 1221 借 100 个人=001 / 6602 借 50 部门=01 / 1122 借 30 单位=001 / "
            "5001 借 20 部门=01 项目=01:001 / 140501 借 10.5 数量=2 / 100202 贷 210.5 外币=30 posted");
    // Summary, bill and name differ by row, so swapped lines are noticed. Settlement data is
    // filled in, otherwise finding it empty on the reversal would prove nothing. The rate is set
    // on every row, also those without a foreign amount.
    Exec("UPDATE RegSub SET sDigest = 'r' || nRow, sBill = 'B' || nRow, sName = 'N' || nRow, sStlId = '2', "
         "sStlNum = '123', dFrat = 7.0166");
    // lTieId links the header to its lines, while lRegId is the voucher number that the reversal
    // is asked for.
    const LONG tie = Number("SELECT lTieId FROM RegMain WHERE byPeroid = 2");
    const LONG regId = Number("SELECT lRegId FROM RegMain WHERE byPeroid = 2");
    // The posted rows, read apart from the voucher module.
    char** cells = nullptr;
    int cols = 0, rows = 0;
    // The column order fixes the indexes p[0] to p[13] used further down, so a new column belongs
    // at the end. Ordering by nRow makes posted row i the counterpart of voucher line i.
    ASSERT_EQ(0, m_set.Year().GetData(("SELECT lCodeId, sDigest, bDirect, mMoney, mForeign, dFrat, lDeptId, lPersonId, "
                                       "lEnterId, lItemId, sItemId, sName, sBill, dAmount FROM RegSub WHERE lTieId = " +
                                       std::to_string(tie) + " ORDER BY nRow")
                                          .c_str(),
                                      cells, cols, rows));
    // The cells are copied into strings before the buffer is released. A null becomes an empty
    // text, on which the number conversions below would throw.
    std::vector<std::vector<std::string>> posted;
    for (int r = 0; r < rows; ++r) {
        posted.emplace_back();
        for (int c = 0; c < cols; ++c)
            posted.back().push_back(cells[r * cols + c] ? cells[r * cols + c] : "");
    }
    m_set.Year().ReleaseBuffer(cells, cols, rows);
    ASSERT_EQ(6u, posted.size());
    // Totals are taken per side, because the reversal must negate each side and not exchange them.
    const LONGLONG debits = m_set.MoneyCell("SELECT SUM(mMoney) FROM RegSub WHERE bDirect = 1 AND lTieId = " +
                                            std::to_string(tie));
    const LONGLONG credits = m_set.MoneyCell("SELECT SUM(mMoney) FROM RegSub WHERE bDirect = 0 AND lTieId = " +
                                             std::to_string(tie));

    Run([&] {
        ASSERT_EQ(1, m_handler->CreateExpendCertific("记", regId, 2, "2003-02-20"));
        CCertificInfo* v = m_model->GetCurrentCertific();
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(kCertificNew, v->m_byState);
        EXPECT_STREQ("记", v->m_mainInfo.sSign);
        EXPECT_EQ(2, v->m_mainInfo.byPeroid);
        // Compared exactly: the date is a day count with the time as fraction, and midnight has no
        // fraction.
        EXPECT_EQ(COleDateTime(2003, 2, 20, 0, 0, 0).m_dt, v->m_mainInfo.dtBill);
        EXPECT_EQ(g_lpLogonUserInfo->lUserId, v->m_mainInfo.lUBill);
        EXPECT_EQ((std::vector<int>{5, 1}), PageSizes());
        const auto lines = Lines();
        ASSERT_EQ(6u, lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<std::string>& p = posted[i];
            const _UnregSubInfo& s = lines[i]->m_subInfo;
            EXPECT_EQ(kLineNew, lines[i]->m_byState);
            EXPECT_EQ(std::stol(p[0]), s.lCodeId);
            EXPECT_EQ(p[1], s.sDigest);
            // The side stays as posted and only the sign turns: 100 debit becomes -100 debit, not
            // 100 credit.
            EXPECT_EQ(std::stoi(p[2]) != 0, s.bDirect != 0);
            COleCurrency money, foreign;
            ASSERT_TRUE(money.ParseCurrency(p[3].c_str()));
            ASSERT_TRUE(foreign.ParseCurrency(p[4].c_str()));
            EXPECT_EQ(-money.m_cur.int64, s.mMoney.int64);
            EXPECT_EQ(-foreign.m_cur.int64, s.mForeign.int64);
            // The rate is kept only where there is a foreign amount. The last line expects 7.0166,
            // the other five expect 0 although their posted rows hold 7.0166 as well.
            EXPECT_NEAR(foreign.m_cur.int64 ? std::stod(p[5]) : 0.0, s.dFrat, 1e-9);
            EXPECT_EQ(std::stol(p[6]), s.lDeptId);
            EXPECT_EQ(std::stol(p[7]), s.lPersonId);
            EXPECT_EQ(std::stol(p[8]), s.lEnterId);
            EXPECT_EQ(std::stol(p[9]), s.lItemId);
            EXPECT_EQ(p[10], s.sItemId);
            EXPECT_EQ(p[11], s.sName);
            EXPECT_EQ(p[12], s.sBill);
            EXPECT_NEAR(-std::stod(p[13]), s.dAmount, 1e-9);
            EXPECT_STREQ("", s.sStlId);
            EXPECT_STREQ("", s.sStlNum);
            EXPECT_EQ(0.0, s.dtDate);
        }
        // The totals are computed by this call, so it comes before the two sums are read.
        EXPECT_EQ(1, v->CalculateTotalSum());
        EXPECT_EQ(-debits, v->m_cyDebit.int64);
        EXPECT_EQ(-credits, v->m_cyCredit.int64);

        // Nothing posted by that number, type or month (an unposted voucher
        // does not count), a quote in the type, or a date that is none: a
        // new voucher of one empty page.
        Voucher("2003-02-11 转 6602 借 20 / 1001 贷 20");
        // Looked up in the unposted table, so the number is a real one and the refusal is due to
        // the voucher not being posted.
        const LONG unposted = Number("SELECT lRegId FROM UnregMain WHERE sSign = '转'");
        // Each row spoils one thing about a request that would otherwise succeed. The type with
        // quotes must be compared as plain text; taken as part of the condition it would match the
        // posted voucher and the call would return 1.
        const struct
        {
            const char* sign;
            LONG regId;
            int period;
            const char* date;
        } none[] = {{"记", regId, 3, "2003-03-20"}, {"转", unposted, 2, "2003-02-20"}, {"记' OR '1'='1", regId, 2, "2003-02-20"}, {"记", regId, 2, "二月"}};
        for (const auto& n : none) {
            SCOPED_TRACE(n.sign);
            EXPECT_EQ(0, m_handler->CreateExpendCertific(n.sign, n.regId, n.period, n.date));
            // One page without lines, so the reversal built before must be gone.
            EXPECT_EQ((std::vector<int>{0}), PageSizes());
        }
    });
}

// The current voucher stored as a frequent voucher and read back into a new
// one; a second store under the same id and a store that fails keep the
// tables as they were.
TEST_P(GenerateTest, FrequentVoucherIsStoredWholeOnceAndReadBack)
{
    Make();
    // The debits 120.00 + 30.50 + 1.00 + 2.50 + 681.00 equal the credit of 835.00. Six lines again
    // fill one page and start a second.
    const std::vector<GenLine> lines = {
        {"6602", true, 12000, 0, 0, 0, "", 0, "办公费"},
        {"1221", true, 3050, 0, 0, 0, "", 0, "借支"},
        {"1122", true, 100, 0, 0, 0, "", 0, "零头"},
        {"5001", true, 250, 0, 0, 0, "", 0, "材料"},
        {"100202", true, 68100, 10000, 6.81, 0, "", 0, "外币"},
        {"1001", false, 83500, 0, 0, 0, "", 0, "付现"},
    };
    // The rate expected on reading back is the one stored for the logon month, not the 6.81
    // entered on the line.
    const double rate = std::stod(Cell("SELECT dCount FROM ExchgFix WHERE byExchId = 1 AND byPeroid = " +
                                       std::to_string(g_tmLogonTime.wMonth)));
    Run([&] {
        FillCurrent(lines, "付");
        // The quotes in id and caption check that both reach the table unchanged; the query below
        // doubles the quote to find the same id.
        ASSERT_EQ(1, m_handler->CreateFreqCertific("Q'1", "月末'结转"));
        EXPECT_EQ("Q'1|月末'结转|付", Cell("SELECT sId || '|' || sCapt || '|' || sSign FROM FreqMain"));
        EXPECT_EQ("6", Cell("SELECT COUNT(*) FROM FreqSub WHERE sId = 'Q''1'"));
        EXPECT_EQ(83500 * 100, m_set.MoneyCell("SELECT SUM(mDebt) FROM FreqSub"));
        EXPECT_EQ(83500 * 100, m_set.MoneyCell("SELECT SUM(mCredit) FROM FreqSub"));
        // Each stored line uses either the debit or the credit column. The two sums alone would
        // not show a line that fills both.
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM FreqSub WHERE mDebt <> 0 AND mCredit <> 0"));

        // The same id again: refused, nothing written.
        const std::string stored = FreqSnapshot();
        // The answer to the message box is queued before the call that raises it. The list of
        // boxes keeps growing during the test, hence one entry here and two after the next
        // failure.
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CreateFreqCertific("Q'1", "另一个"));
        ASSERT_EQ(1u, m_boxes->Boxes().size());
        EXPECT_STREQ("该常用凭证编号已经存在！", m_boxes->Boxes().back().text.GetString());
        EXPECT_EQ(stored, FreqSnapshot());

        // A line refused by the database: neither the header nor the lines
        // before it stay.
        Refuse("FreqSub");
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CreateFreqCertific("Q2", "失败"));
        ASSERT_EQ(2u, m_boxes->Boxes().size());
        EXPECT_STREQ("保存数据出错", m_boxes->Boxes().back().text.GetString());
        EXPECT_EQ(stored, FreqSnapshot());
        Allow("FreqSub");
        // Now the header insert itself is refused, before any line can be written.
        Refuse("FreqMain");
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CreateFreqCertific("Q2", "失败"));
        EXPECT_EQ(stored, FreqSnapshot());
        Allow("FreqMain");

        // Another workstation's header of the same id appearing while this
        // one stores (a trigger stands in for it): refused, nothing kept.
        if (GetParam() == EngineKind::Sqlite) {
            // The trigger adds a second header with the same id and lId raised by 1000. The limit
            // keeps it from firing on its own row: 2 leads to 1002, and 1002 is not below 1000.
            // The row appears only with the insert, so a look at the table beforehand cannot find
            // it; the duplicate has to be noticed afterwards and both rows undone.
            Exec("CREATE TRIGGER twin AFTER INSERT ON FreqMain WHEN NEW.lId < 1000 BEGIN INSERT INTO FreqMain (lId, sId, "
                 "sCapt, sSign) VALUES (NEW.lId + 1000, NEW.sId, 'twin', NEW.sSign); END");
        } else {
            // Same twin for PostgreSQL, with the limit tested inside the function. Without it the
            // insert would fire the trigger again without end.
            Exec("CREATE OR REPLACE FUNCTION twin_row() RETURNS trigger AS $$ BEGIN IF NEW.lId < 1000 THEN INSERT INTO "
                 "FreqMain (lId, sId, sCapt, sSign) VALUES (NEW.lId + 1000, NEW.sId, 'twin', NEW.sSign); END IF; "
                 "RETURN NEW; END $$ LANGUAGE plpgsql");
            Exec("CREATE TRIGGER twin AFTER INSERT ON FreqMain FOR EACH ROW EXECUTE FUNCTION twin_row()");
        }
        m_boxes->Push(IDOK);
        EXPECT_EQ(0, m_handler->CreateFreqCertific("Q3", "同时"));
        EXPECT_STREQ("该常用凭证编号已经存在！", m_boxes->Boxes().back().text.GetString());
        EXPECT_EQ(stored, FreqSnapshot());
        // Must go before the tests continue with the table, and again only PostgreSQL names the
        // table.
        Exec(GetParam() == EngineKind::Sqlite ? "DROP TRIGGER twin" : "DROP TRIGGER twin ON FreqMain");

        // Read back in both conversion modes of the currency.
        for (int multiply : {1, 0}) {
            SCOPED_TRACE(multiply);
            Exec("UPDATE Cyrency SET bCal = " + std::to_string(multiply));
            // A blank voucher first, so the lines checked below come from this pass and not from
            // the one before.
            m_model->CreateCertific();
            ASSERT_EQ(1, m_handler->CreateCertificFromFreq("Q'1"));
            CCertificInfo* v = m_model->GetCurrentCertific();
            EXPECT_EQ(kCertificNew, v->m_byState);
            EXPECT_STREQ("付", v->m_mainInfo.sSign);
            // The frequent voucher keeps no date of its own in what is checked here: period and
            // date are expected from the logon time.
            EXPECT_EQ(g_tmLogonTime.wMonth, v->m_mainInfo.byPeroid);
            EXPECT_EQ(COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).m_dt,
                      v->m_mainInfo.dtBill);
            EXPECT_EQ(g_lpLogonUserInfo->lUserId, v->m_mainInfo.lUBill);
            EXPECT_EQ((std::vector<int>{5, 1}), PageSizes());
            const auto read = Lines();
            ASSERT_EQ(lines.size(), read.size());
            for (size_t i = 0; i < read.size(); ++i) {
                SCOPED_TRACE(lines[i].digest);
                const _UnregSubInfo& s = read[i]->m_subInfo;
                EXPECT_EQ(kLineNew, read[i]->m_byState);
                EXPECT_EQ(CodeId(lines[i].code), s.lCodeId);
                EXPECT_STREQ(lines[i].digest, s.sDigest);
                EXPECT_EQ(lines[i].debit, s.bDirect != 0);
                EXPECT_EQ(lines[i].cents * 100, s.mMoney.int64);
                if (lines[i].foreignCents) {
                    EXPECT_NEAR(rate, s.dFrat, 1e-9);
                    const double home = lines[i].cents / 100.0;
                    // The foreign amount is worked out anew from the home amount and rounded to
                    // whole cents. If the rate were 7, 681.00 would give 97.29 by division (mode
                    // 1) and 4767.00 by multiplication (mode 0).
                    const double want = std::round((multiply ? home / rate : home * rate) * 100.0);
                    EXPECT_EQ(static_cast<LONGLONG>(want) * 100, s.mForeign.int64);
                } else {
                    EXPECT_EQ(0, s.mForeign.int64);
                    EXPECT_EQ(0.0, s.dFrat);
                }
            }
        }
    });
}

// What each road builds is saved whole by the voucher save, as the period-end
// module saves it (the voucher as its own saved copy); an unbalanced one is
// refused and writes nothing.
TEST_P(GenerateTest, BuiltVouchersSaveWholeAndUnbalancedOnesAreRefused)
{
    Make();
    // The debits 100 + 20 + 10 equal the credit of 130, so the reversal of this voucher balances
    // too and can be saved.
    Voucher("2003-01-10 记 1221 借 100 个人=001 / 5001 借 20 部门=01 项目=01:001 / 140501 借 10 数量=2 / "
            "100202 贷 130 外币=20 posted");
    const LONG postedTie = Number("SELECT lTieId FROM RegMain WHERE byPeroid = 1");
    const LONG postedNo = Number("SELECT lRegId FROM RegMain WHERE byPeroid = 1");
    // Saves whatever voucher is current and hands back the result, 1 for saved and 0 for refused.
    // The state is set to new each time, whichever way the voucher was built.
    const auto save = [&] {
        CCertificInfo* v = m_model->GetCurrentCertific();
        v->m_byState = kCertificNew;
        return m_model->SaveACertific(v, v);
    };
    // Header and line counts in one text, so a header left without lines changes it just as extra
    // lines do.
    const auto unposted = [&] { return Cell("SELECT COUNT(*) FROM UnregMain") + "/" + Cell("SELECT COUNT(*) FROM UnregSub"); };
    Run([&] {
        // Generated: merged lines, saved with the header's date and type.
        CPtrList mains, subs;
        // This header lives on the stack and the list only points to it, so it must not be deleted
        // like the line records.
        _UnregMainInfo head{};
        head.dtBill = COleDateTime(2003, 1, 31, 0, 0, 0).m_dt;
        head.byPeroid = 1;
        head.lUBill = g_lpLogonUserInfo->lUserId;
        std::snprintf(head.sSign, sizeof head.sSign, "%s", "转");
        mains.AddTail(&head);
        // The debit is 123.45 less 0.45, the credit 100.00 plus 23.00. Both come to 123.00, so
        // four records give two lines that balance.
        const GenLine in[] = {{"6602", true, 12345}, {"1001", false, 10000}, {"6602", false, 45}, {"1001", false, 2300}};
        for (const GenLine& g : in) {
            auto* r = new _UnregSubInfo{};
            r->lCodeId = CodeId(g.code);
            r->bDirect = g.debit ? 1 : 0;
            r->mMoney.int64 = g.cents * 100;
            subs.AddTail(r);
        }
        ASSERT_EQ(1, m_handler->InintCertificGenerate(g_pDB, g_lpszMqZwDBName, &mains, &subs));
        ASSERT_EQ(1, save());
        // Read after the save, because the stored rows are looked up by it.
        const LONG tie = m_model->GetCurrentCertific()->m_mainInfo.lTieId;
        const std::string lines = " FROM UnregSub WHERE lTieId = " + std::to_string(tie);
        EXPECT_EQ("2", Cell("SELECT COUNT(*)" + lines));
        EXPECT_EQ(12300 * 100, m_set.MoneyCell("SELECT SUM(mMoney)" + lines + " AND bDirect = 1"));
        EXPECT_EQ(12300 * 100, m_set.MoneyCell("SELECT SUM(mMoney)" + lines + " AND bDirect = 0"));
        EXPECT_EQ("转", Cell("SELECT sSign FROM UnregMain WHERE lTieId = " + std::to_string(tie)));
        for (POSITION p = subs.GetHeadPosition(); p;)
            delete static_cast<_UnregSubInfo*>(subs.GetNext(p));

        // The reversal: every key stored, every amount the posted one negated.
        ASSERT_EQ(1, m_handler->CreateExpendCertific("记", postedNo, 1, "2003-01-20"));
        ASSERT_EQ(1, save());
        const LONG rtie = m_model->GetCurrentCertific()->m_mainInfo.lTieId;
        // Pairs reversal and posted lines by row number and counts the pairs that agree in
        // everything. One wrong sign or key, or a null in a compared column, drops its pair and
        // the count falls below 4.
        EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM UnregSub u, RegSub r WHERE u.lTieId = " + std::to_string(rtie) +
                            " AND r.lTieId = " + std::to_string(postedTie) +
                            " AND u.nRow = r.nRow AND u.lCodeId = r.lCodeId AND u.bDirect = r.bDirect AND "
                            "u.mMoney = -r.mMoney AND u.mForeign = -r.mForeign AND u.dAmount = -r.dAmount AND "
                            "u.lDeptId = r.lDeptId AND u.lPersonId = r.lPersonId AND u.lEnterId = r.lEnterId AND "
                            "u.lItemId = r.lItemId AND u.sItemId = r.sItemId"));

        // Unbalanced, generated or from a frequent voucher: refused.
        const std::string before = unposted();
        // Debit 5.00 against credit 4.00.
        FillCurrent({{"6602", true, 500}, {"1001", false, 400}}, "记");
        EXPECT_EQ(0, save());
        // An unbalanced voucher may be stored as a frequent one; the balance is demanded only when
        // the voucher built from it is saved.
        ASSERT_EQ(1, m_handler->CreateFreqCertific("U1", "不平"));
        m_model->CreateCertific();
        ASSERT_EQ(1, m_handler->CreateCertificFromFreq("U1"));
        EXPECT_EQ(0, save());
        EXPECT_EQ(before, unposted());
    });
}

// Supplies the engines to run with; parameterised tests that are not instantiated do not run.
DBTEST_ENGINES(GenerateTest);

}  // namespace
}  // namespace handlertest
