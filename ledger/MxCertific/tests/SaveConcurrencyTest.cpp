// Guards the voucher save against two workstations taking one number or one
// id, leaving a header without its lines, and allocations or sales rows
// under a number the save did not give, when both save at the same time
// through one gateway.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "SaveTestSupport.h"
#include "SqlTestSupport.h"
#include "TwoStations.h"


namespace {

using localsql::EngineKind;
using namespace savetest;

constexpr const char* kWorkerEnv = "MX_SAVE_WORKER";
constexpr const char* kWorkerTest = "SaveWorker.DISABLED_SavesVouchersOfOneCategoryAndMonth";
constexpr int kVouchersEach = 40;
constexpr std::int64_t k1 = 10000;

// The lines of the worker's i-th voucher: 1 to 4 debit lines on cash and
// one credit line; nDocu carries the line count for the check.
std::vector<CLine> LinesOf(int worker, int i, int& count)
{
    const int debits = 1 + (i + worker) % 4;
    std::vector<CLine> lines;
    for (int d = 0; d < debits; ++d)
        lines.push_back({"1001", true, (d + 1) * k1 + i});
    std::int64_t total = 0;
    for (const CLine& l : lines)
        total += l.mMoney;
    lines.push_back({"1122", false, total, "应收房款", 0, 0, 1});
    count = static_cast<int>(lines.size());
    return lines;
}

// The worker a child process runs: joins the set behind the gateway and
// saves its vouchers, each with an allocation of its first line and a sales
// row of its last, under the number shown when it was made.
TEST(SaveWorker, DISABLED_SavesVouchersOfOneCategoryAndMonth)
{
    basetest::CStationSetup setup;
    ASSERT_NO_FATAL_FAILURE(basetest::ReadStationSetup(kWorkerEnv, setup));
    int worker = 0, count = 0;
    std::istringstream(setup.words) >> worker >> count;
    basetest::CAccountSet set;
    basetest::CLogIn how;
    how.userId = worker == 0 ? logintest::kSupervisor : logintest::kClerk;
    ASSERT_NO_FATAL_FAILURE(basetest::JoinStation(set, setup, how));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&basetest::WaitForLockRetry));
    {
        CMakeCertific m(nullptr, nullptr);
        m.CMakeCertificDatabase(g_pDB, g_lpszMqZwDBName);
        const LONG cash = CodeId(set, "1001"), sale = CodeId(set, "1122");
        for (int i = 0; i < count; ++i) {
            int lines = 0;
            NewVoucher(m, set, LinesOf(worker, i, lines));
            m.GetCurrentCertific()->m_mainInfo.nDocu = static_cast<SHORT>(lines);
            m.m_arrCashFlow.RemoveAll();
            m.m_arrSellInfo.RemoveAll();
            AddCash(m, 1, cash, "01", m.GetCurrentCertific()->GetAt(0)->GetAt(0)->m_subInfo.mMoney.int64);
            AddSell(m, lines, sale, "P1", "101", "C1", "01", 1);
            ASSERT_EQ(1, m.SaveCurrentCertific()) << "worker " << worker << " voucher " << i;
            // Past its first voucher only once the other has saved one too:
            // the first two numbers are the two makers'; the rest run as
            // fast as each may.
            if (i == 0) {
                EXPECT_TRUE(basetest::WaitForTheOther(set, "SELECT COUNT(DISTINCT lUBill) FROM UnregMain"));
            }
        }
    }
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    set.LogOut();
}

class SaveConcurrencyTest : public basetest::CTwoStationsTest
{
protected:
    const char* RelayTag() const override { return "savetwo"; }
    void Prepare() override { m_set.WithoutOpenings(); }
    // Starts this test program as a worker; its process id, or -1.
    pid_t StartWorker(int worker)
    {
        return basetest::SpawnTestCase(kWorkerTest, kWorkerEnv,
                                       StationSetup(std::to_string(worker) + " " + std::to_string(kVouchersEach)));
    }
    LONG Num(const std::string& sql) { return Number(m_set, sql); }
};

TEST_P(SaveConcurrencyTest, TwoWorkstationsSavingAtOnceGetEveryNumberOnceWithWholeVouchers)
{
    const pid_t a = StartWorker(0), b = StartWorker(1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t pid : {a, b})
        EXPECT_TRUE(basetest::WaitTestCase(pid)) << "a worker failed";
    const int total = 2 * kVouchersEach;

    // Numbers 1..2N of the category and month, none twice, none missing.
    std::vector<std::string> want;
    for (int i = 1; i <= total; ++i)
        want.push_back(std::to_string(i));
    EXPECT_EQ(want, Rows(m_set, "SELECT lRegId FROM UnregMain WHERE sSign = '记' AND byPeroid = 1 ORDER BY lRegId"));
    EXPECT_EQ("2", Cell("SELECT COUNT(DISTINCT lUBill) FROM UnregMain")) << "both makers saved";
    EXPECT_NE("0", Cell("SELECT COUNT(*) FROM UnregMain a JOIN UnregMain b ON b.lRegId = a.lRegId + 1 AND "
                        "b.byPeroid = a.byPeroid AND b.sSign = a.sSign WHERE a.lUBill <> b.lUBill"))
        << "the two workstations did not save at the same time";
    EXPECT_EQ("2", Cell("SELECT COUNT(DISTINCT lUBill) FROM UnregMain WHERE sSign = '记' AND byPeroid = 1 AND lRegId <= 2"))
        << "the first two numbers are not the two makers' first vouchers";

    // Ids unique, header id and tie id one value, counters paired at the last id.
    for (const char* t : {"UnregMain", "UnregSub", "IoCashTable", "SellMTable"})
        EXPECT_EQ(Cell(std::string("SELECT COUNT(*) FROM ") + t), Cell(std::string("SELECT COUNT(DISTINCT lId) FROM ") + t))
            << t;
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain WHERE lId <> lTieId"));
    const LONG lastMain = Num("SELECT MAX(lId) FROM UnregMain"), lastSub = Num("SELECT MAX(lId) FROM UnregSub");
    for (const auto& [table, last] : std::vector<std::pair<const char*, LONG>>{
             {"RegMain", lastMain}, {"UnregMain", lastMain}, {"RegSub", lastSub}, {"UnregSub", lastSub}, {"IoCashTable", Num("SELECT MAX(lId) FROM IoCashTable")}, {"SellMTable", Num("SELECT MAX(lId) FROM SellMTable")}})
        EXPECT_EQ(last, Num(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'")) << table;

    // Every header with all its lines, each voucher balanced to the cent.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UnregMain h WHERE h.nDocu <> (SELECT COUNT(*) FROM UnregSub s "
                        "WHERE s.lTieId = h.lTieId)"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM (SELECT lTieId, ROUND(SUM(CASE WHEN bDirect <> 0 THEN mMoney ELSE "
                        "-mMoney END), 4) AS d FROM UnregSub GROUP BY lTieId) x WHERE d <> 0"));

    // One allocation and one sales row per voucher, under its final number,
    // on the line they were made for.
    for (const char* t : {"IoCashTable", "SellMTable"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(std::to_string(total), Cell(std::string("SELECT COUNT(*) FROM ") + t));
        EXPECT_EQ(std::to_string(total),
                  Cell(std::string("SELECT COUNT(*) FROM ") + t +
                       " r JOIN UnregMain h ON h.lTieId = r.lTieId AND h.byPeroid = r.lPeroid AND h.sSign = r.sSign AND "
                       "h.lRegId = r.lRegId"));
    }
    EXPECT_EQ(std::to_string(total), Cell("SELECT COUNT(*) FROM IoCashTable r JOIN UnregSub s ON s.lTieId = r.lTieId "
                                          "AND s.nRow = r.nRow AND s.nRow = 1 AND s.mMoney = r.mDebet"));
    EXPECT_EQ(std::to_string(total), Cell("SELECT COUNT(*) FROM SellMTable r JOIN UnregMain h ON h.lTieId = r.lTieId "
                                          "WHERE r.nRow = h.nDocu"));
}

DBTEST_ENGINES(SaveConcurrencyTest);

}  // namespace
