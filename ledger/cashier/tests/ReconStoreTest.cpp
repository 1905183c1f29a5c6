// The reconciliation store on both engines: enable takes over one row per
// posted line from the start date on (none for earlier or voided lines, the
// rows equal to a plain join of the posted tables), a later posting adds
// only missing rows, disable removes the unreconciled ones and is refused
// after a reconciliation or write-off, re-enable makes no duplicates; the
// setup's balance test, the statement's direction, items and lines refused
// once another session enabled the setup or reconciled the line; each
// side's own fields added, changed and deleted, current lines on the bank
// side only; the pairs, ticks, cancel and write-off read back; the
// adjustment table against plain SQL; the audit's ages; every write failed
// at each of its statements leaving the four tables as they were, and the
// locks free after each path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ReconValues.h"
#include "CertificSql.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "ReconStore.h"
#include "SetTest.h"
#include "TableLock.h"

namespace {

using namespace mx::cashier;

using cashiertest::Day;
using cashiertest::Money;

// Runs the store against a ledger set with known vouchers. The helpers read back with plain SQL,
// so a mistake in the store's own reading cannot hide one in its writing.
class ReconStoreTest : public basetest::CSetTest
{
protected:
    void SetUpSet() override
    {
        // atoi gives 0 when the query finds no account, and the check after it stops the setup
        // there instead of letting vouchers and rows be made for account 0.
        m_bank = std::atoi(Cell("SELECT lId FROM Code WHERE sCode = '100201'").c_str());
        ASSERT_GT(m_bank, 0);
        // With 2003-01-05 as start date each voucher meets another fate: the 50 is too early, the
        // 300 and the 40 are taken over, the 5 is voided and the 7 is not posted. Several tests
        // count on exactly these two taken rows.
        Voucher("2003-01-03 收 100201 借 50 / 6001 贷 50 posted");
        Voucher("2003-01-05 收 100201 借 300 结算=2:123 / 6001 贷 300 posted");
        Voucher("2003-01-06 付 6602 借 40 部门=01 / 100201 贷 40 posted");
        Voucher("2003-01-07 收 100201 借 5 / 4001 贷 5 posted void");
        Voucher("2003-01-08 收 100201 借 7 / 4001 贷 7");
    }
    // The fault is set through a static function and belongs to no fixture object. Clearing it
    // here keeps a test that stops early from passing its fault on to the next one.
    void TearDownSet() override { CMqCwTrans::FailStatement(0); }

    // Each row becomes one text with its cells joined by a bar, so whole results compare with a
    // single EXPECT_EQ. NULL is written out as a word and thus differs from an empty cell.
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::vector<std::string> out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // A failed query returns the same empty list as one without rows. Two failing queries
        // would compare equal, which is why the tests also check the number of rows.
        if (m_set.Year().GetData(sql.c_str(), cells, cols, rows) != 0)
            return out;
        for (int r = 0; r < rows; ++r) {
            std::string line;
            // The cells come as one flat array, row after row, hence r * cols + c.
            for (int c = 0; c < cols; ++c)
                line += std::string(c ? "|" : "") + (cells[r * cols + c] ? cells[r * cols + c] : "NULL");
            out.push_back(line);
        }
        // The texts have been copied by now; the buffer belongs to the database layer and goes
        // back through its own function.
        m_set.Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }
    // The four tables and their counters.
    std::string Tables()
    {
        // The id counters are part of the snapshot. A refused or failed write that had drawn an id
        // and left the counter raised would be seen even if no row remained.
        std::string s = basetest::TableRows(m_set, {"RecpBank", "RecpEnter", "_BankCode", "_BankEndCode"});
        for (const auto& r : Rows("SELECT sTable, lLastId FROM ABIdTable WHERE sTable IN ('RecpBank', 'RecpEnter', "
                                  "'_BankCode', '_BankEndCode') ORDER BY sTable"))
            s += r + "\n";
        return s;
    }
    // The kind-2 rows of the account and what a plain join of the posted
    // tables says they must be.
    std::vector<std::string> TakenOver()
    {
        // Columns and sort order must stay in step with the query in Posted, because the two
        // results are compared as joined text, cell by cell.
        return Rows("SELECT dtDate, sSign, lCertifId, nRow, bDirect, mMoney, sNoteMethod, sNoteId FROM RecpEnter "
                    "WHERE byBegin = 2 AND lCodeId = " +
                    std::to_string(m_bank) + " ORDER BY dtDate, sSign, lCertifId, nRow");
    }
    std::vector<std::string> Posted(const char* from)
    {
        // The register's lRegId stands where the other query has lCertifId. The lower bound
        // includes the start day from midnight on, and byFlag = 0 leaves the voided vouchers out.
        return Rows("SELECT h.dtBill, h.sSign, h.lRegId, s.nRow, s.bDirect, s.mMoney, s.sStlId, s.sStlNum FROM RegSub "
                    "s, RegMain h WHERE s.lTieId = h.lTieId AND s.lCodeId = " +
                    std::to_string(m_bank) + " AND h.byFlag = 0 AND h.byPeroid >= 1 AND h.dtBill >= '" + from +
                    " 00:00:00' ORDER BY h.dtBill, h.sSign, h.lRegId, s.nRow");
    }
    // Another workstation could take every lock of the store now.
    bool LocksFree()
    {
        const CString names = CMqCwDB::SQLLockNames("Settle RegMain RegSub RecpBank RecpEnter _BankCode _BankEndCode");
        // A result of 0 or less means the locks were not obtained. When they were, they are given
        // back at once, so the probe does not stand in the way of the next store call.
        if (m_set.Year().Lock(names, 2, 0) <= 0)
            return false;
        m_set.Year().UnLock(names, 2);
        return true;
    }
    // S is the statement's opening balance and J the journal's, both in cents, so 1000 means
    // 10.00. The error text is dropped; tests that need it call the store directly.
    EReconWrite EnableAt(const char* start, long long S, long long J, bool debit = true)
    {
        CString e;
        return CReconStore::Enable(m_bank, Day(start), Money(S), Money(J), debit, e);
    }
    // Returns the id that Add has put into the row. The function returns a value and so cannot use
    // ASSERT; a failed Add is reported and the test goes on.
    LONG Statement(const char* date, bool debit, long long cents, const char* note = "", BYTE kind = kReconCurrent)
    {
        CReconRow r;
        r.lCodeId = m_bank, r.dtDate = Day(date).m_dt, r.bDebit = debit, r.mMoney = Money(cents), r.strNote = note;
        r.byBegin = kind;
        CString e;
        EXPECT_EQ(CReconStore::Add(EReconSide::Bank, r, e), EReconWrite::Ok) << e.GetString();
        return r.lId;
    }
    std::string Num(const std::string& sql) { return Cell(sql); }
    LONG m_bank = 0;
};

// Takes one account through its whole life: enabled, added to by later postings, disabled, enabled
// again, ticked and written off. After each step the taken rows are held against the register.
TEST_P(ReconStoreTest, EnableTakesOverPostedLinesFromTheStartDateAndDisableTakesThemBack)
{
    const std::string id = std::to_string(m_bank);
    EXPECT_TRUE(TakenOver().empty()) << "nothing before the account is enabled";
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    EXPECT_TRUE(LocksFree());
    const auto posted = Posted("2003-01-05");
    ASSERT_EQ(posted.size(), 2u) << "the 300 and the 40; not the 50 before the start, the voided 5, the unposted 7";
    EXPECT_EQ(TakenOver(), posted);
    // The account's row of kind 0 carries the enabled mark in sNoteMethod, Y or N. Opening items
    // and statement lines keep their settlement code in the same column.
    EXPECT_EQ(Cell("SELECT sNoteMethod FROM RecpBank WHERE byBegin = 0 AND lCodeId = " + id), "Y");
    // Were the counter behind the highest id, the next row added would ask for an id that is
    // already used.
    EXPECT_EQ(Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'RecpEnter'"), Cell("SELECT MAX(lId) FROM RecpEnter"));
    EXPECT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::InUse) << "enabled already";

    // A later posting adds its own line only; a line posted later but dated
    // before the start, or of a voided voucher, is not taken over.
    Voucher("2003-01-09 付 6602 借 8 部门=01 / 100201 贷 8 posted");
    Voucher("2003-01-04 付 6602 借 6 部门=01 / 100201 贷 6 posted");
    Voucher("2003-01-09 收 100201 借 4 / 4001 贷 4 posted void");
    // Only the 8 joins the 300 and the 40, which makes three rows. The 6 is posted now but dated
    // 01-04, before the start, so the voucher's date decides and not the time of posting.
    EXPECT_EQ(TakenOver(), Posted("2003-01-05"));
    EXPECT_EQ(TakenOver().size(), 3u);

    CString e;
    ASSERT_EQ(CReconStore::Disable(m_bank, e), EReconWrite::Ok);
    EXPECT_TRUE(TakenOver().empty());
    EXPECT_EQ(Cell("SELECT sNoteMethod FROM RecpBank WHERE byBegin = 0 AND lCodeId = " + id), "N");
    // Disabling removes the taken lines but keeps the row with the journal's opening balance.
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byBegin = 0 AND lCodeId = " + id), "1");
    Voucher("2003-01-10 付 6602 借 9 部门=01 / 100201 贷 9 posted");
    EXPECT_TRUE(TakenOver().empty()) << "a posting adds nothing for a disabled account";

    // The 9 was posted while the account was disabled and is picked up now, because enabling reads
    // the register afresh: 300, 40, 8 and 9, four rows.
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    EXPECT_EQ(TakenOver(), Posted("2003-01-05")) << "re-enable: every line once";
    EXPECT_EQ(TakenOver().size(), 4u);

    // One reconciled row: disable refused; after the tick is taken back it works.
    const LONG line = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2 AND lCodeId = " + id).c_str());
    BYTE flag = 0;
    // Tick works as a switch: the first call marks the row and returns the new mark in flag, the
    // second takes it back. One marked row is enough for Disable to refuse.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, line, flag, e), EReconWrite::Ok);
    EXPECT_EQ(flag, kReconTicked);
    const std::string before = Tables();
    EXPECT_EQ(CReconStore::Disable(m_bank, e), EReconWrite::Reconciled);
    EXPECT_EQ(Tables(), before);
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, line, flag, e), EReconWrite::Ok);
    EXPECT_EQ(flag, kReconOpen);
    ASSERT_EQ(CReconStore::Disable(m_bank, e), EReconWrite::Ok);
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);

    // After a write-off disable is refused for good.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, line + 0, flag, e), EReconWrite::Vanished) << "deleted by disable";
    // Enabling again made new rows with new ids, so the row to tick has to be looked up afresh;
    // the id from before the disable no longer finds anything.
    const LONG again = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2 AND lCodeId = " + id).c_str());
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, again, flag, e), EReconWrite::Ok);
    int n = 0;
    ASSERT_EQ(CReconStore::WriteOff(m_bank, n, e), EReconWrite::Ok);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(CReconStore::Disable(m_bank, e), EReconWrite::Reconciled);
    EXPECT_TRUE(LocksFree());
}

TEST_P(ReconStoreTest, TheSetupIsEnabledOnlyWhenBalancedAndStaysAsStoredOnceEnabled)
{
    const std::string before = Tables();
    EXPECT_EQ(EnableAt("2003-01-05", 1000, 100001), EReconWrite::Unbalanced) << "1,000.00 against 1,000.01";
    // The snapshot includes the id counters, so the refusal has to come without a lasting trace in
    // the counters as well as in the rows.
    EXPECT_EQ(Tables(), before) << "a refused enable writes nothing";
    EXPECT_TRUE(LocksFree());

    // Credit side with a bank debit item of 100: bank paid; debit side: received.
    CString e;
    ASSERT_EQ(CReconStore::SaveSetup(m_bank, Day("2003-01-05"), Money(100000), Money(100000), false, e), EReconWrite::Ok);
    Statement("2003-01-02", true, 10000, "", kReconOpening);
    // An item whose settlement code reads "Y" is an item: the kind tells.
    CReconRow yes;
    // Y in sNoteMethod also marks an enabled setup on the row of kind 0. A reader that looked at
    // the column without the kind would take this item for that mark, so bEnabled has to stay
    // false and the 3.00 has to be counted as an item.
    yes.lCodeId = m_bank, yes.byBegin = kReconOpening, yes.dtDate = Day("2003-01-03").m_dt, yes.mMoney = Money(300);
    yes.strSettle = "Y";
    ASSERT_EQ(CReconStore::Add(EReconSide::Enter, yes, e), EReconWrite::Ok);
    CReconSetup s;
    ASSERT_TRUE(CReconStore::ReadSetup(m_bank, s));
    EXPECT_FALSE(s.bEnabled);
    EXPECT_EQ(s.J.int64, Money(100000).int64);
    EXPECT_EQ(s.Figures().enterRecv.int64, Money(300).int64);
    // Takes the company item away again, so that the bank's 100.00 alone stands behind the figures
    // that follow.
    ASSERT_EQ(CReconStore::Delete(EReconSide::Enter, yes.lId, kReconOpening, e), EReconWrite::Ok);
    ASSERT_TRUE(CReconStore::ReadSetup(m_bank, s));
    EXPECT_FALSE(s.bDebitSide);
    EXPECT_TRUE(s.bSaved);
    EXPECT_FALSE(s.bEnabled);
    EXPECT_EQ(s.Figures().bankPaid.int64, Money(10000).int64);
    // Kept from before the turn: 1000.00 - 100.00 = 900.00. After it the item is added instead,
    // giving 1100.00, hence the expected gap of 200.00.
    const long long creditAdjusted = s.Figures().enterAdjusted.int64;
    ASSERT_EQ(CReconStore::SetDirection(m_bank, true, e), EReconWrite::Ok);
    ASSERT_TRUE(CReconStore::ReadSetup(m_bank, s));
    EXPECT_EQ(s.Figures().bankRecv.int64, Money(10000).int64);
    EXPECT_EQ(s.Figures().enterAdjusted.int64 - creditAdjusted, Money(20000).int64);
    // On the debit side the journal's 1000.00 plus the item's 100.00 makes 1100.00 against the
    // statement's 1000.00. Enable uses the balances it is given, so the next call gets through
    // with 900.00 without saving the setup first.
    EXPECT_EQ(EnableAt("2003-01-05", 100000, 100000), EReconWrite::Unbalanced) << "the item stands between them";
    ASSERT_EQ(EnableAt("2003-01-05", 100000, 90000), EReconWrite::Ok) << "900 + 100 received by the bank = 1,000";

    // Enabled: nothing of the setup changes any more.
    const std::string enabled = Tables();
    EXPECT_EQ(CReconStore::SaveSetup(m_bank, Day("2003-01-06"), Money(1), Money(1), true, e), EReconWrite::InUse);
    EXPECT_EQ(CReconStore::SetDirection(m_bank, false, e), EReconWrite::InUse);
    CReconRow item;
    item.lCodeId = m_bank, item.byBegin = kReconOpening, item.dtDate = Day("2003-01-01").m_dt, item.mMoney = Money(1);
    EXPECT_EQ(CReconStore::Add(EReconSide::Enter, item, e), EReconWrite::InUse);
    // The bank side holds a single opening item in this test, so the query needs no account. Edit
    // and Delete have to refuse a row that really exists; otherwise Vanished would be the answer.
    const LONG bankItem = std::atoi(Cell("SELECT lId FROM RecpBank WHERE byBegin = 1").c_str());
    item.lId = bankItem;
    EXPECT_EQ(CReconStore::Edit(EReconSide::Bank, item, e), EReconWrite::InUse) << "the item of a setup enabled elsewhere";
    EXPECT_EQ(CReconStore::Delete(EReconSide::Bank, bankItem, kReconOpening, e), EReconWrite::InUse);
    // One comparison covers all the refused calls above, from SaveSetup to Delete.
    EXPECT_EQ(Tables(), enabled);
    EXPECT_TRUE(LocksFree());
}

TEST_P(ReconStoreTest, StatementLinesAreRefusedOnceAnotherSessionReconciledThem)
{
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    // A negative amount is a legal statement line and has to keep its sign and its direction
    // instead of being turned into a positive debit.
    const LONG a = Statement("2003-01-05", false, -500);
    const LONG b = Statement("2003-01-06", true, 30000, "00123");
    // Just the leading characters are compared, since the number of decimals in the text may
    // differ from engine to engine.
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE lId = " + std::to_string(a)).substr(0, 5), "-5.00") << "stored negative";
    // Plain SQL plays the other session: the mark changes behind the store's back while the caller
    // still holds the row as open. Edit and Delete must therefore look at the stored mark.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpBank SET byFlag = 1 WHERE lId = " + std::to_string(b)).c_str()));
    CReconRow r;
    r.lId = b, r.lCodeId = m_bank, r.byBegin = kReconCurrent, r.dtDate = Day("2003-01-07").m_dt, r.mMoney = Money(1);
    CString e;
    const std::string before = Tables();
    EXPECT_EQ(CReconStore::Edit(EReconSide::Bank, r, e), EReconWrite::Changed);
    EXPECT_EQ(CReconStore::Delete(EReconSide::Bank, b, kReconCurrent, e), EReconWrite::Changed);
    EXPECT_EQ(Tables(), before);
    EXPECT_TRUE(LocksFree());
    // The same values now go to the unmarked line and are accepted, so the refusal came from the
    // mark and not from the values.
    r.lId = a;
    ASSERT_EQ(CReconStore::Edit(EReconSide::Bank, r, e), EReconWrite::Ok);
    EXPECT_EQ(Cell("SELECT mMoney FROM RecpBank WHERE lId = " + std::to_string(a)).substr(0, 4), "0.01");
    // The id exists but belongs to a current line. Id and kind must both fit, and the answer is
    // Vanished although the setup is enabled, not InUse.
    r.byBegin = kReconOpening;
    EXPECT_EQ(CReconStore::Edit(EReconSide::Bank, r, e), EReconWrite::Vanished) << "no item of that kind";
    ASSERT_EQ(CReconStore::Delete(EReconSide::Bank, a, kReconCurrent, e), EReconWrite::Ok);
    EXPECT_EQ(CReconStore::Delete(EReconSide::Bank, a, kReconCurrent, e), EReconWrite::Vanished);
    EXPECT_TRUE(LocksFree());
}

// Each side's row: an opening item added, changed and deleted through the
// store, read back with plain SQL; the company side keeps its voucher fields
// and changes them, only the bank side takes current statement lines.
TEST_P(ReconStoreTest, EachSideStoresItsOwnFieldsAndTakesItsOwnLines)
{
    // One row of the table drives the same steps on each side. companyFields says whether the
    // voucher columns are checked as well; currentLine is the answer expected when a line of the
    // current kind is added.
    struct CCase
    {
        EReconSide side;
        const char* table;
        bool companyFields;
        EReconWrite currentLine;
    };
    const CCase cases[] = {
        {EReconSide::Bank, "RecpBank", false, EReconWrite::Ok},
        {EReconSide::Enter, "RecpEnter", true, EReconWrite::Vanished},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string table = c.table;
        // The row is filled in completely for both sides, voucher fields included. On the bank
        // side these are simply not looked at afterwards.
        CReconRow r;
        r.lCodeId = m_bank, r.byBegin = kReconOpening, r.dtDate = Day("2003-01-02").m_dt, r.bDebit = true;
        r.mMoney = Money(12345), r.strSettle = "2", r.strNote = "00777";
        r.strSign = "收", r.lCertifId = 12, r.strDigest = "期初一", r.dtNote = Day("2003-01-01").m_dt;
        CString e;
        ASSERT_EQ(CReconStore::Add(c.side, r, e), EReconWrite::Ok) << e.GetString();
        const std::string id = std::to_string(r.lId);
        // Puts every expected value into the WHERE clause and counts: 1 means all columns hold, 0
        // that at least one does not. The id is the one Add returned, so no other row can make up
        // for it.
        const auto stored = [&](const std::string& shared, const std::string& company) {
            return Cell("SELECT COUNT(*) FROM " + table + " WHERE lId = " + id + " AND byBegin = 1 AND bDelete = 0 AND " +
                        shared + (c.companyFields ? " AND " + company : std::string()));
        };
        EXPECT_EQ(stored("dtDate = '2003-01-02 00:00:00' AND bDirect <> 0 AND mMoney = 123.45 AND sNoteMethod = '2' AND "
                         "sNoteId = '00777'",
                         "sSign = '收' AND lCertifId = 12 AND sDigest = '期初一' AND dtNote = '2003-01-01 00:00:00'"),
                  "1");

        // Every field checked gets a value different from the one before, so a column that Edit
        // forgets to write keeps its old value and turns the count into 0.
        r.dtDate = Day("2003-01-03").m_dt, r.bDebit = false, r.mMoney = Money(500), r.strSettle = "3";
        r.strNote = "00888", r.strSign = "付", r.lCertifId = 13, r.strDigest = "期初二";
        r.dtNote = Day("2003-01-02").m_dt;
        ASSERT_EQ(CReconStore::Edit(c.side, r, e), EReconWrite::Ok) << e.GetString();
        EXPECT_EQ(stored("dtDate = '2003-01-03 00:00:00' AND bDirect = 0 AND mMoney = 5.00 AND sNoteMethod = '3' AND "
                         "sNoteId = '00888'",
                         "sSign = '付' AND lCertifId = 13 AND sDigest = '期初二' AND dtNote = '2003-01-02 00:00:00'"),
                  "1");

        ASSERT_EQ(CReconStore::Delete(c.side, r.lId, kReconOpening, e), EReconWrite::Ok) << e.GetString();
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM " + table + " WHERE lId = " + id), "0");

        // Starts from the edited row but drops its id and changes the kind. The company's current
        // lines come from posted vouchers, so adding one by hand is refused there, while the bank
        // side accepts it even before the account is enabled.
        CReconRow line = r;
        line.lId = 0, line.byBegin = kReconCurrent;
        EXPECT_EQ(CReconStore::Add(c.side, line, e), c.currentLine);
        EXPECT_TRUE(LocksFree());
    }
}

TEST_P(ReconStoreTest, PairsTicksCancelAndWriteOffReadBack)
{
    // Leaves two company rows, a debit of 300.00 on 01-05 and a credit of 40.00 on 01-06. The
    // statement lines added below mirror them, so both should pair on the debit side.
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    const std::string id = std::to_string(m_bank);
    std::vector<CReconRow> company, statement;
    const LONG s1 = Statement("2003-01-05", true, 30000);
    const LONG s2 = Statement("2003-01-06", false, 4000);
    ASSERT_TRUE(CReconStore::Enter(recon::ReconList(m_bank, true), company));
    ASSERT_TRUE(CReconStore::Bank(recon::ReconList(m_bank, true), statement));
    ASSERT_EQ(company.size(), 2u);
    // The posted 300 carries settlement 2 and note 123, the statement line neither. With these two
    // tests on the pair would not come about.
    CMatchConditions byDate;
    byDate.bByNote = byDate.bBySettle = false;
    const auto pairs = MatchRows(company, statement, byDate, true);
    ASSERT_EQ(pairs.size(), 2u);
    // MatchRows returns positions in the two lists while the store works with row ids, so the
    // pairs are translated before anything is written.
    std::vector<std::pair<LONG, LONG>> ids;
    for (const auto& [i, j] : pairs)
        ids.emplace_back(company[i].lId, statement[j].lId);
    // Another session ticked the 40 meanwhile: that pair is dropped.
    ASSERT_EQ(0, m_set.Year().ExecuteSQL(("UPDATE RecpBank SET byFlag = 10 WHERE lId = " + std::to_string(s2)).c_str()));
    const COleDateTime cut = Day("2003-01-31");
    std::vector<bool> written;
    CString e;
    // A pair that no longer holds is not an error: the call returns Ok and written tells, in the
    // order given, which pairs went in. The company's 40 stays at 0, so a pair is marked on both
    // sides or on neither.
    ASSERT_EQ(CReconStore::WritePairs(m_bank, ids, &cut, written, e), EReconWrite::Ok);
    EXPECT_EQ(written, (std::vector<bool>{true, false}));
    EXPECT_EQ(Cell("SELECT byFlag FROM RecpBank WHERE lId = " + std::to_string(s1)), "1");
    EXPECT_EQ(Cell("SELECT byFlag FROM RecpEnter WHERE lId = " + std::to_string(ids[0].first)), "1");
    EXPECT_EQ(Cell("SELECT byFlag FROM RecpEnter WHERE lId = " + std::to_string(ids[1].first)), "0");
    EXPECT_EQ(Cell("SELECT dtEnd FROM _BankEndCode WHERE lCodeId = " + id).substr(0, 10), "2003-01-31");
    const COleDateTime later = Day("2003-02-03");
    // An empty list of pairs still stores the cut-off, and the later date replaces the earlier one
    // in the same row.
    ASSERT_EQ(CReconStore::WritePairs(m_bank, {}, &later, written, e), EReconWrite::Ok);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM _BankEndCode WHERE lCodeId = " + id), "1") << "one row per account";
    EXPECT_EQ(Cell("SELECT dtEnd FROM _BankEndCode WHERE lCodeId = " + id).substr(0, 10), "2003-02-03");

    // The tick decides from the stored mark, not the sheet's.
    BYTE flag = 0;
    // flag goes in as 0, as if the sheet showed the line open, but 10 is stored. Ending with
    // kReconOpen shows that the switch started from the stored value; starting from flag, it would
    // have marked the line.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Bank, s2, flag, e), EReconWrite::Ok);
    EXPECT_EQ(flag, kReconOpen);
    // Cancel clears what is still marked of the rows given.
    int n = 0;
    // Four ids go in, but the company's 40 and s2 carry no mark by now. The count covers the rows
    // really cleared, here the two of the 300.
    ASSERT_EQ(CReconStore::CancelMarks({ids[0].first, ids[1].first}, {s1, s2}, n, e), EReconWrite::Ok);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE byFlag <> 0"), "0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE byFlag <> 0"), "0");

    // Write-off marks the reconciled rows of both sides and nothing else.
    ASSERT_EQ(CReconStore::Tick(EReconSide::Bank, s1, flag, e), EReconWrite::Ok);
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, ids[0].first, flag, e), EReconWrite::Ok);
    ASSERT_EQ(CReconStore::WriteOff(m_bank, n, e), EReconWrite::Ok);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpBank WHERE bDelete <> 0"), "1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM RecpEnter WHERE bDelete <> 0"), "1");
    EXPECT_EQ(Cell("SELECT byFlag FROM RecpBank WHERE lId = " + std::to_string(s1)), "10") << "the mark stays";
    // The rows still carry their mark, so the mark alone does not make a row due for write-off;
    // one already written off is not counted again.
    ASSERT_EQ(CReconStore::WriteOff(m_bank, n, e), EReconWrite::Ok);
    EXPECT_EQ(n, 0) << "a second write-off finds nothing";
    EXPECT_TRUE(LocksFree());
}

// Three enabled accounts with their own rows: 100201 on the credit side with
// an opening item and a reconciled pair written off, 100202 on the debit side
// with a ticked line and a cut-off, 1001 without a _BankCode row (debit); 4001
// saved but not enabled is no row. Each row's figures against plain SQL over
// that account's rows alone.
TEST_P(ReconStoreTest, TheAdjustmentTableAgreesWithPlainSql)
{
    // Shared by all store calls of this test and captured by the lambda that adds lines.
    CString e;
    ASSERT_EQ(CReconStore::SaveSetup(m_bank, Day("2003-01-05"), Money(100000), Money(100000), false, e), EReconWrite::Ok);
    Statement("2003-01-02", true, 700, "", kReconOpening);
    // The journal starts at 1007.00 and the statement at 1000.00. The bank has already paid the
    // opening item of 7.00, so 1007.00 - 7.00 = 1000.00 and the enable passes the balance test.
    ASSERT_EQ(EnableAt("2003-01-05", 100000, 100700, false), EReconWrite::Ok);
    const LONG s1 = Statement("2003-01-05", false, 30000);
    Statement("2003-01-06", true, 2500);
    BYTE flag = 0;
    ASSERT_EQ(CReconStore::Tick(EReconSide::Bank, s1, flag, e), EReconWrite::Ok);
    // At this point 100201 is the only enabled account, so the smallest id of kind 2 is its 300 of
    // 01-05.
    const LONG e1 = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2").c_str());
    ASSERT_EQ(CReconStore::Tick(EReconSide::Enter, e1, flag, e), EReconWrite::Ok);
    int n = 0;
    ASSERT_EQ(CReconStore::WriteOff(m_bank, n, e), EReconWrite::Ok);

    const auto id = [&](const char* code) {
        return static_cast<LONG>(std::atoi(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()));
    };
    const auto line = [&](LONG account, const char* date, bool debit, long long cents) {
        CReconRow r;
        r.lCodeId = account, r.dtDate = Day(date).m_dt, r.bDebit = debit, r.mMoney = Money(cents);
        EXPECT_EQ(CReconStore::Add(EReconSide::Bank, r, e), EReconWrite::Ok) << e.GetString();
        return r.lId;
    };
    const LONG usd = id("100202"), cash = id("1001"), sales = id("4001");
    // Both vouchers are posted before the account is enabled and so reach it through the enable
    // itself, not through a later posting.
    Voucher("2003-01-06 收 100202 借 80 外币=10 / 6001 贷 80 posted");
    Voucher("2003-01-07 付 6602 借 12.34 部门=01 / 100202 贷 12.34 外币=1.5 posted");
    ASSERT_EQ(CReconStore::Enable(usd, Day("2003-01-01"), Money(680000), Money(680000), true, e), EReconWrite::Ok)
        << e.GetString();
    ASSERT_EQ(CReconStore::Tick(EReconSide::Bank, line(usd, "2003-01-06", true, 8000), flag, e), EReconWrite::Ok);
    // 12.33 against the journal's 12.34: the cent keeps the two apart and shows in the figures if
    // an amount were rounded or taken from the other side.
    line(usd, "2003-01-08", false, 1233);
    line(usd, "2003-01-09", true, 99);
    const COleDateTime cut = Day("2003-01-20");
    std::vector<bool> written;
    // No pairs are wanted here; the call serves to store the cut-off that strCutOff must show for
    // this account.
    ASSERT_EQ(CReconStore::WritePairs(usd, {}, &cut, written, e), EReconWrite::Ok);
    ASSERT_EQ(CReconStore::Enable(cash, Day("2003-01-01"), Money(5000), Money(5000), true, e), EReconWrite::Ok);
    line(cash, "2003-01-03", false, 4321);
    // Takes away the stored direction while the account stays enabled. The table must still list
    // it and read its statement as debit-side.
    Exec("DELETE FROM _BankCode WHERE lCodeId = " + std::to_string(cash));
    ASSERT_EQ(CReconStore::SaveSetup(sales, Day("2003-01-01"), Money(777), Money(888), true, e), EReconWrite::Ok);
    // A large amount on an account that is not enabled: it would stand out at once if its rows got
    // a line of their own or slipped into another account's sums.
    line(sales, "2003-01-04", true, 55555);

    std::vector<CAdjustmentRow> rows;
    ASSERT_TRUE(CReconStore::Adjustments(rows));
    struct CAccount
    {
        const char* code;
        bool debitSide;
        const char* cutOff;
    };
    std::vector<CAccount> accounts = {{"100201", false, ""}, {"100202", true, "2003-01-20"}, {"1001", true, ""}};
    // The expected order is by id, which the test does not know in advance, so the list is sorted
    // by looked-up ids. The size is asserted next, because the loop indexes rows with the same k.
    std::sort(accounts.begin(), accounts.end(), [&](const CAccount& a, const CAccount& b) { return id(a.code) < id(b.code); });
    ASSERT_EQ(rows.size(), accounts.size()) << "the enabled accounts, by id";
    const auto money = [&](const std::string& sql) { return m_set.MoneyCell(sql); };
    for (size_t k = 0; k < accounts.size(); ++k) {
        const CAccount& c = accounts[k];
        SCOPED_TRACE(c.code);
        const std::string of = " AND lCodeId = " + std::to_string(id(c.code));
        EXPECT_EQ(rows[k].lCodeId, id(c.code));
        EXPECT_EQ(std::string(rows[k].strAccount.GetString()),
                  Cell(std::string("SELECT sCode || '(' || sCodeName || ')' FROM Code WHERE sCode = '") + c.code + "'"));
        EXPECT_EQ(std::string(rows[k].strCutOff.GetString()), c.cutOff);
        // The statement's received side is its own side.
        const std::string statementDebit = c.debitSide ? "bDirect <> 0" : "bDirect = 0";
        // The brackets belong to the text, so SUM followed by it makes a complete call. Lines on
        // the statement's own side add and the others take away.
        const std::string up = "(CASE WHEN " + statementDebit + " THEN mMoney ELSE -mMoney END)";
        const std::int64_t S = money("SELECT mMoney FROM RecpBank WHERE byBegin = 0" + of);
        const std::int64_t J = money("SELECT mMoney FROM RecpEnter WHERE byBegin = 0" + of);
        // B starts from the row of kind 0 and takes every line of kind 2, marked or written off or
        // not. Opening items stay out of it and enter through the open sums instead.
        const std::int64_t B = S + money("SELECT COALESCE(SUM" + up + ", 0) FROM RecpBank WHERE byBegin = 2" + of);
        const std::int64_t E =
            J + money("SELECT COALESCE(SUM(CASE WHEN bDirect <> 0 THEN mMoney ELSE -mMoney END), 0) FROM RecpEnter WHERE "
                      "byBegin = 2" +
                      of);
        // An item is open as long as it has no mark, whether it is an opening item or a current
        // line. The balance row of kind 0 has to be left out, or the opening balance would be
        // counted as an item.
        const auto open = [&](const char* table, const std::string& direct) {
            return money(std::string("SELECT COALESCE(SUM(mMoney), 0) FROM ") + table +
                         " WHERE byBegin <> 0 AND byFlag = 0 AND " + direct + of);
        };
        const std::string statementCredit = c.debitSide ? "bDirect = 0" : "bDirect <> 0";
        const std::int64_t BR = open("RecpBank", statementDebit), BP = open("RecpBank", statementCredit);
        const std::int64_t CR = open("RecpEnter", "bDirect <> 0"), CP = open("RecpEnter", "bDirect = 0");
        const CAdjustment& a = rows[k].a;
        EXPECT_EQ(a.E.int64, E);
        EXPECT_EQ(a.B.int64, B);
        EXPECT_EQ(a.BR.int64, BR);
        EXPECT_EQ(a.BP.int64, BP);
        EXPECT_EQ(a.CR.int64, CR);
        EXPECT_EQ(a.CP.int64, CP);
        EXPECT_EQ(a.EA.int64, E + BR - BP);
        EXPECT_EQ(a.BA.int64, B + CR - CP);
    }
    // Sorting by id may have moved 100201, so its position is searched for and not assumed to be
    // the first.
    const CAdjustment& first = rows[static_cast<size_t>(
                                        std::find_if(accounts.begin(), accounts.end(), [](const CAccount& a) { return a.code == std::string("100201"); }) -
                                        accounts.begin())]
                                   .a;
    // In ten-thousandths, with 300.00 as 3000000 and 25.00 as 250000: 1000.00 + 300.00 - 25.00 =
    // 1275.00. This fixed number also guards the SQL above, which could share a mistake with the
    // store.
    EXPECT_EQ(first.B.int64, Money(100000).int64 + 3000000 - 250000) << "the written-off 300 still moves B";
}

TEST_P(ReconStoreTest, TheAuditListsWhatIsOldEnoughUpToTheCutOff)
{
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    Statement("2003-01-01", true, 100);  // 30 days at 01-31
    Statement("2003-01-02", true, 200);  // 29 days
    Statement("2003-02-01", true, 300);  // after the cut-off
    const COleDateTime cut = Day("2003-01-31");
    std::vector<CReconRow> rows;
    // The limit is included: 01-01 is exactly 30 days before 01-31 and is listed. The same vector
    // serves all calls, so each must replace its content; appending would give 3 rows instead of 2
    // after the second.
    ASSERT_TRUE(CReconStore::Audit(EReconSide::Bank, &cut, 30, cut, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mMoney.int64, Money(100).int64);
    ASSERT_TRUE(CReconStore::Audit(EReconSide::Bank, &cut, 0, cut, rows));
    EXPECT_EQ(rows.size(), 2u) << "0 days: everything up to the cut-off";
    const COleDateTime today = Day("2003-02-02");
    // Measured from 02-02 the lines are 32, 31 and 1 days old, so a limit of 2 leaves two. Without
    // a cut-off the line of 02-01 is dropped for its age and not for its date.
    ASSERT_TRUE(CReconStore::Audit(EReconSide::Bank, nullptr, 2, today, rows));
    EXPECT_EQ(rows.size(), 2u) << "no cut-off: ages against today; 02-01 is 1 day old";
    ASSERT_TRUE(CReconStore::Audit(EReconSide::Enter, &cut, 26, cut, rows));
    ASSERT_EQ(rows.size(), 1u) << "the company's 300 of 01-05 is 26 days old, the 40 of 01-06 only 25";
    EXPECT_EQ(rows[0].mMoney.int64, Money(30000).int64);
}

// Every write, failed at each of its statements, leaves the four tables as
// they were, tells why, and frees the locks.
TEST_P(ReconStoreTest, AFaultAtAnyStatementLeavesTheTablesAsTheyWere)
{
    CString e;
    ASSERT_EQ(CReconStore::SaveSetup(m_bank, Day("2003-01-05"), Money(100000), Money(100000), true, e), EReconWrite::Ok);
    // Filled in by earlier steps of the list and read by later ones through the capture by
    // reference, so both must live outside the lambdas.
    LONG line = 0, enter = 0;
    // Gives the delete step a row of its own, so that the line used for pairs, cancel, tick and
    // write-off is still there when they run.
    const LONG spare = Statement("2003-01-08", true, 100);
    const COleDateTime cut = Day("2003-01-31");
    // The order matters: each write starts from what the one before has left behind. Disable needs
    // the enable, cancel needs the marks of the pairs step, and the write-off needs the ticked
    // line. A step moved or removed can leave a later one with nothing to change.
    const std::vector<std::pair<const char*, std::function<EReconWrite(CString&)>>> writes = {
        {"enable", [&](CString& err) { return CReconStore::Enable(m_bank, Day("2003-01-05"), Money(100000), Money(100000), true, err); }},
        {"disable", [&](CString& err) { return CReconStore::Disable(m_bank, err); }},
        {"enable again", [&](CString& err) { return CReconStore::Enable(m_bank, Day("2003-01-05"), Money(100000), Money(100000), true, err); }},
        {"add a line", [&](CString& err) {
             CReconRow r;
             r.lCodeId = m_bank, r.dtDate = Day("2003-01-06").m_dt, r.mMoney = Money(30000);
             const EReconWrite rc = CReconStore::Add(EReconSide::Bank, r, err);
             // Set on failed attempts too. The loop ends with the attempt that succeeds, so the id
             // left here is that of the stored row.
             line = r.lId;
             return rc;
         }},
        {"edit the line", [&](CString& err) {
             CReconRow r;
             r.lId = line, r.lCodeId = m_bank, r.byBegin = kReconCurrent, r.dtDate = Day("2003-01-07").m_dt;
             r.mMoney = Money(30000), r.strNote = "77";
             return CReconStore::Edit(EReconSide::Bank, r, err);
         }},
        {"delete the spare line", [&](CString& err) { return CReconStore::Delete(EReconSide::Bank, spare, kReconCurrent, err); }},
        {"pairs", [&](CString& err) {
             // Looked up when the step runs and not before, because the second enable gives the
             // company rows new ids.
             enter = std::atoi(Cell("SELECT MIN(lId) FROM RecpEnter WHERE byBegin = 2").c_str());
             std::vector<bool> w;
             return CReconStore::WritePairs(m_bank, {{enter, line}}, &cut, w, err);
         }},
        {"cancel", [&](CString& err) {
             int n = 0;
             return CReconStore::CancelMarks({enter}, {line}, n, err);
         }},
        {"tick", [&](CString& err) {
             BYTE f = 0;
             return CReconStore::Tick(EReconSide::Bank, line, f, err);
         }},
        {"write-off", [&](CString& err) {
             int n = 0;
             return CReconStore::WriteOff(m_bank, n, err);
         }},
        {"save the setup of an account not yet set up", [&](CString& err) {
             // The id next to the bank account's has no setup yet, so this step goes through the
             // first-time path; the following step needs the setup it leaves.
             return CReconStore::SaveSetup(m_bank + 1, Day("2003-01-05"), Money(1), Money(1), false, err);
         }},
        {"turn its direction", [&](CString& err) { return CReconStore::SetDirection(m_bank + 1, true, err); }},
    };
    for (const auto& [what, run] : writes) {
        SCOPED_TRACE(what);
        const std::string before = Tables();
        int k = 1;
        // Fails the first statement, then the second and so on, until k lies beyond the last one
        // and the write gets through. The test thus needs no count of statements and follows along
        // when a write gains or loses one.
        for (;; ++k) {
            SCOPED_TRACE(k);
            CMqCwTrans::FailStatement(k);
            CString error;
            const EReconWrite rc = run(error);
            // Switched off before anything is checked, so that the fault meets the write alone and
            // not what runs after it.
            CMqCwTrans::FailStatement(0);
            if (rc == EReconWrite::Ok)
                break;
            // Any other refusal, such as Changed or InUse, would mean that the write was turned
            // down for another reason and that the fault was not what stopped it.
            ASSERT_EQ(rc, EReconWrite::Failed);
            EXPECT_FALSE(error.IsEmpty());
            ASSERT_EQ(Tables(), before);
            ASSERT_TRUE(LocksFree());
            // Ends the loop if a write keeps failing for a reason of its own, whatever k is. A
            // write that really needs 30 statements or more would need a higher bound.
            ASSERT_LT(k, 30);
        }
        // At least one attempt must have failed, or the fault did not reach this write and the
        // checks above did not run. The comparison after it makes sure that the successful attempt
        // changed something.
        EXPECT_GT(k, 1);
        EXPECT_NE(Tables(), before);
    }
}

TEST_P(ReconStoreTest, TheFindConditionMatchesAsTheDialogSaysWithTypedValuesQuoted)
{
    ASSERT_EQ(EnableAt("2003-01-05", 1000, 1000), EReconWrite::Ok);
    CReconRow r;
    r.lCodeId = m_bank, r.byBegin = kReconCurrent;
    // The three lines share values crosswise: two have method 2, two are debits of 300.00, and
    // only the last has both. Each single condition and the combined one therefore gives a count
    // that can be told apart from all three rows.
    const struct
    {
        const char* date;
        const char* settle;
        bool debit;
        long long cents;
    } lines[] = {{"2003-01-05", "", true, 30000}, {"2003-01-06", "2", false, 4000}, {"2003-01-07", "2", true, 30000}};
    CString e;
    for (const auto& l : lines) {
        r.dtDate = Day(l.date).m_dt, r.strSettle = l.settle, r.bDebit = l.debit, r.mMoney = Money(l.cents);
        ASSERT_EQ(CReconStore::Add(EReconSide::Bank, r, e), EReconWrite::Ok);
    }
    // Starts each case from an untouched CReconFind and sets just the conditions it names, so
    // nothing carries over from the case before.
    const auto find = [](std::function<void(CReconFind&)> set) {
        CReconFind f;
        set(f);
        return f;
    };
    const struct
    {
        const char* what;
        CReconFind f;
        size_t n;
    } cases[] = {
        {"only a start date keeps that day", find([](CReconFind& f) { f.bFrom = true, f.dtFrom = Day("2003-01-06"); }), 2},
        {"one day both ends", find([](CReconFind& f) {
             // Both bounds are the same day and both are included, so the line of 01-05 is found.
             f.bFrom = f.bTo = true, f.dtFrom = Day("2003-01-05"), f.dtTo = Day("2003-01-05");
         }),
         1},
        {"no method", find([](CReconFind& f) { f.eSettle = CReconFind::NoSettle; }), 1},
        {"method 2", find([](CReconFind& f) { f.eSettle = CReconFind::OneSettle, f.strSettle = "2"; }), 2},
        {"a quote in a code", find([](CReconFind& f) { f.eSettle = CReconFind::OneSettle, f.strSettle = "2' OR '1'='1"; }), 0},
        {"credit", find([](CReconFind& f) { f.nDirect = 2; }), 1},
        {"the amount exactly", find([](CReconFind& f) { f.mMoney = Money(30000); }), 2},
        {"debit 300 on method 2", find([](CReconFind& f) {
             // Amount and direction fit the lines of 01-05 and 01-07, the method those of 01-06
             // and 01-07; joined by AND, just 01-07 is left.
             f.nDirect = 1, f.mMoney = Money(30000), f.eSettle = CReconFind::OneSettle, f.strSettle = "2";
         }),
         1},
    };
    for (const auto& c : cases) {
        std::vector<CReconRow> rows;
        // The account's balance row lies in the same table, but the expected counts cover the
        // three lines alone. In the case with the quote the typed text must stay one value: if its
        // quote ended the literal, the OR behind it would bring rows back where 0 are expected.
        ASSERT_TRUE(CReconStore::Bank(FindCondition(c.f) + " AND lCodeId = " + std::to_string(m_bank), rows)) << c.what;
        EXPECT_EQ(rows.size(), c.n) << c.what << ": " << FindCondition(c.f).GetString();
    }
}

// TEST_P only defines the bodies; they run once the fixture is instantiated with parameters, so a
// new parameterized fixture needs a line like this one.
DBTEST_ENGINES(ReconStoreTest);

}  // namespace
