// Guards the card and change saves against two workstations saving at the
// same time through one gateway: a card number, a sheet number or an asset
// voucher's lTieId taken twice, or a voucher header without its own lines.
#include <cstdlib>
#include <string>

#include "AssetsCardSave.h"
#include "AssetsChangeKinds.h"
#include "AssetsTestFixture.h"
#include "MqCwRetry.h"
#include "TwoStations.h"

namespace {

using localsql::EngineKind;
using namespace assets;

constexpr const char* kWorkerEnv = "MX_ASSETS_WORKER";
constexpr const char* kWorkerCase = "AssetsWorker.DISABLED_SavesCardsAndSheets";
constexpr int kEach = 8;

// The case a second process runs: joins the set behind the gateway and
// saves its cards (each offered the number "00001", which the other
// workstation may hold by then) as additions, and a value change of each
// offered the sheet number "00001".
TEST(AssetsWorker, DISABLED_SavesCardsAndSheets)
{
    basetest::CStationSetup setup;
    ASSERT_NO_FATAL_FAILURE(basetest::ReadStationSetup(kWorkerEnv, setup));
    const int worker = std::atoi(setup.words.c_str());
    basetest::CAccountSet set;
    basetest::CLogIn how;
    how.month = 5;
    ASSERT_NO_FATAL_FAILURE(basetest::JoinStation(set, setup, how));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&basetest::WaitForLockRetry));
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    for (int i = 0; i < kEach; ++i) {
        CCardInput c;
        c.sCardNum = "00001";
        c.assetNumber = [worker](const CString& card) { return CString(worker ? "B" : "A") + card; };
        c.sAssetName = "设备";
        c.sTypeNum = "01";
        c.sDeptNum = "01";
        c.sOrgAddID = "101";
        c.lLife = 60;
        c.start.SetDate(2003, 5, 1);
        c.input.SetDate(2003, 5, 20);
        c.dblValue = 1000 + i;
        c.bAddition = true;
        CString message;
        ASSERT_TRUE(SaveNewCard(c, {2003, 5, 20}, message)) << message.GetString();
        CChangeInput ch;
        ch.kind = 0;
        ch.sCardNum = c.sCardNum;
        ch.sSheetNum = "00001";
        ch.amount = 10;
        ch.sReason = "扩建";
        ch.sCurrencyName = "人民币";
        CString sheet;
        ASSERT_TRUE(SaveChange(ch, COleDateTime(2003, 5, 20, 0, 0, 0), sheet, message)) << message.GetString();
        if (i == 0) {  // past its first card only once the other has saved one
            EXPECT_TRUE(basetest::WaitForTheOther(set, "SELECT COUNT(DISTINCT substr(sAssetNum, 1, 1)) FROM AS_Cards"));
        }
    }
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    set.LogOut();
}

class AssetsTwoStations : public basetest::CTwoStationsTest
{
protected:
    const char* RelayTag() const override { return "assetstwo"; }
    void Prepare() override { m_set.WithoutOpenings(); }
    void Fill() override
    {
        ASSERT_TRUE(assetstest::SetUpBook(m_set, 1));
        for (const char* sql : {"DELETE FROM AS_Cards", "DELETE FROM AS_DeprTransactions",
                                "UPDATE AS_Origins SET sSubjectNum = '1002' WHERE sID = '101'"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << sql;
    }
};

TEST_P(AssetsTwoStations, CardsSheetsAndVouchersKeepTheirOwnNumbers)
{
    const pid_t a = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, StationSetup("0"));
    const pid_t b = basetest::SpawnTestCase(kWorkerCase, kWorkerEnv, StationSetup("1"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_TRUE(basetest::WaitTestCase(a)) << "workstation 1 failed";
    EXPECT_TRUE(basetest::WaitTestCase(b)) << "workstation 2 failed";
    const std::string cards = std::to_string(2 * kEach);
    EXPECT_EQ(cards, Cell("SELECT COUNT(*) FROM AS_Cards WHERE iOptType = 10"));
    EXPECT_EQ(cards, Cell("SELECT COUNT(DISTINCT sCardNum) FROM AS_Cards"));
    EXPECT_EQ(cards, Cell("SELECT COUNT(DISTINCT sAssetNum) FROM AS_Cards"));
    EXPECT_EQ(cards, Cell("SELECT COUNT(DISTINCT sNum) FROM AS_Vouchers"));
    EXPECT_EQ(cards, Cell("SELECT COUNT(*) FROM AS_Cards WHERE iOptType = 0"));
    // An addition and a change voucher per card, each with its own key.
    const std::string vouchers = std::to_string(4 * kEach);
    EXPECT_EQ(vouchers, Cell("SELECT COUNT(DISTINCT lTieId) FROM AS_CertificMain"));
    EXPECT_EQ(vouchers, Cell("SELECT COUNT(*) FROM AS_CardCertificRelation"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain m WHERE (SELECT COUNT(*) FROM AS_CertificSub s WHERE "
                        "s.lTieId = m.lTieId) <> 2"));
    EXPECT_EQ(vouchers, Cell("SELECT COUNT(DISTINCT lRegId) FROM AS_CertificMain WHERE byPeroid = 5"));
}

DBTEST_ENGINES(AssetsTwoStations);

}  // namespace
