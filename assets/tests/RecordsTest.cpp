// The fixed-asset records, the depreciation derivation, the numbering, the
// asset voucher writer and the card saves: columns by position against the
// layer's descriptions, NULL cells, versions, the slot-1 rule, the hand
// table of a card entry checked by plain SQL, refusals, and a fault after
// every statement of each save leaving the tables as they were.
#include <cmath>
#include <cstdlib>

#include "AssetsCardSave.h"
#include "AssetsCertific.h"
#include "AssetsDepr.h"
#include "AssetsRecords.h"
#include "AssetCardsFixture.h"
#include "MqCwLocks.h"
#include "MqCwSchema.h"

namespace {

using namespace assetstest;
using namespace assets;

class Records : public AssetCards
{
};

// The derivation of the windows and the run, as one table.
TEST(AssetsDepr, OneDerivationForEveryWindowAndTheRun)
{
    struct Case
    {
        double value;
        const char* life;
        double salvage;
        int months;
        const char* rate;
        double monthly, accumulated, net;
    } cases[] = {
        {100000, "5年0月", 0.05, 13, "1.583", 1583.00, 20579.00, 79421.00},
        {100000, "5年0月", 0, 13, "1.667", 1667.00, 21671.00, 78329.00},
        {12000, "5年0月", 0.05, 0, "1.583", 189.96, 0, 12000},
        {0, "5年0月", 0.05, 3, "0.000", 0, 0, 0},
        {5000, "0年7月", 0.3, 1, "10.000", 500.00, 500.00, 4500.00},
        {8000, "2年6月", 0.04, 2, "3.200", 256.00, 512.00, 7488.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life + std::string(" ") + std::to_string(c.value));
        const CDeprFigures f = Derive(mx::CMoney::FromDouble(c.value), LifeMonths(c.life), c.salvage, c.months);
        EXPECT_STREQ(c.rate, RatePercentText(f.rate).GetString());
        EXPECT_DOUBLE_EQ(c.monthly, f.monthly.ToDouble());
        EXPECT_DOUBLE_EQ(c.accumulated, f.accumulated.ToDouble());
        EXPECT_DOUBLE_EQ(c.net, f.net.ToDouble());
    }
    // Exact halves go away from zero (printf would round 1.0005 % to even).
    EXPECT_DOUBLE_EQ(0.01667, MonthlyRate(60, 0));
    EXPECT_DOUBLE_EQ(0.00125, MonthlyRate(800, 0));
    EXPECT_DOUBLE_EQ(0.01, MonthlyDepr(mx::CMoney::FromDouble(1), 0.005).ToDouble());
    // Months before the business month, never below 0.
    struct Months
    {
        int y, m, d, by, bm;
        LONG months;
    } months[] = {{2002, 3, 15, 2003, 5, 13}, {2003, 3, 15, 2004, 7, 15}, {2003, 5, 1, 2003, 5, 0}, {2003, 4, 30, 2003, 5, 0}, {2003, 6, 1, 2003, 5, 0}, {2002, 12, 31, 2003, 1, 0}};
    for (const Months& c : months) {
        COleDateTime start(c.y, c.m, c.d, 0, 0, 0);
        EXPECT_EQ(c.months, MonthsBefore(start, c.by, c.bm)) << c.y << "-" << c.m;
    }
    // Lives and dates.
    EXPECT_EQ(60, LifeMonths("5年0月"));
    EXPECT_EQ(0, LifeMonths("5年"));
    EXPECT_EQ(0, LifeMonths("5年x月"));
    EXPECT_EQ(0, LifeMonths("年3月"));
    EXPECT_STREQ("5年0月", LifeText(60).GetString());
    EXPECT_STREQ("2003/03/05 00:00:00", CardDateText(2003, 3, 5).GetString());
    // Stored forms, old and new, and what a clerk types: the program's form,
    // with a time, the dotted and the 年月日 forms; each shows as the
    // program's one form.
    for (const char* text : {"2003/03/05 00:00:00", "2003-3-5", "3/5/2003 00:00:00", "3/5/2003", "2003-03-05",
                             "2003-03-05 00:00:00", "2003.03.05", "2003年3月5日"}) {
        COleDateTime d;
        ASSERT_TRUE(ParseCardDate(text, d)) << text;
        EXPECT_EQ(2003, d.GetYear());
        EXPECT_EQ(3, d.GetMonth());
        EXPECT_EQ(5, d.GetDay());
        EXPECT_STREQ("2003-03-05", ShownDate(CString(text)).GetString()) << text;
    }
    EXPECT_STREQ("2003-03-05", ShownDate(2003, 3, 5).GetString());
    COleDateTime d;
    EXPECT_FALSE(ParseCardDate("13/45/2003", d));
    EXPECT_FALSE(ParseCardDate("", d));
    EXPECT_STREQ("", ShownDate(CString("2003-13-05")).GetString());
}

// Each record lists the columns of its table's description in order, so
// reads by position meet the right member.
TEST(AssetsRecordColumns, FollowTheTableDescriptions)
{
    CAssetsCard card;
    CAssetsDeprTransaction depr;
    CAssetsChangeVoucher sheet;
    CAssetsTotal total;
    const std::pair<const char*, CColumns> records[] = {{"AS_Cards", card.Columns()},
                                                        {"AS_DeprTransactions", depr.Columns()},
                                                        {"AS_Vouchers", sheet.Columns()},
                                                        {"AS_Total", total.Columns()}};
    for (const auto& [table, cols] : records) {
        SCOPED_TRACE(table);
        const mqcw::TableDesc* t = mqcw::FindTable(table);
        ASSERT_NE(nullptr, t);
        ASSERT_EQ(static_cast<size_t>(t->count), cols.size());
        for (int i = 0; i < t->count; ++i)
            EXPECT_EQ(t->fields[i].column, cols[i].name) << i;
    }
    EXPECT_EQ(65u, card.Columns().size());
    EXPECT_EQ(101u, depr.Columns().size());
    EXPECT_EQ(-1, card.sCardID);
    EXPECT_EQ(1, card.lLife);
    // Slots outside 0-12 change nothing and read 0.
    depr.SetDepr(13, 5);
    depr.SetDeprTotal(-1, 5);
    EXPECT_EQ(0, depr.GetDepr(13));
    EXPECT_EQ(0, depr.GetDeprTotal(-1));
    // Slot 1 stands for the opening until it holds a total.
    depr.SetDeprTotal(0, 1200);
    EXPECT_EQ(1200, depr.GetDeprTotal(1));
    depr.SetDeprTotal(1, 1250);
    EXPECT_EQ(1250, depr.GetDeprTotal(1));
    EXPECT_EQ(0, depr.GetDeprTotal(2));
    // Months before a month: the latest non-zero slot, else the entry's.
    depr.lInputDeprMonths = 4;
    EXPECT_EQ(4, GetDeprMonthsBefore(depr, 3));
    depr.SetDeprMonths(1, 6);
    EXPECT_EQ(6, GetDeprMonthsBefore(depr, 3));
    EXPECT_EQ(4, GetDeprMonthsBefore(depr, 0));
}

// Written and read back on the engine: every column by position, a NULL
// cell leaving its member, versions by id, the period rule.
TEST_P(Records, VersionsAreReadByPositionAndByPeriod)
{
    CAssetsCard a;
    a.sCardNum = "00007";
    a.sAssetNum = "B7";
    a.sAssetName = "O'Neil 机床";
    a.iOptType = kOptOriginal;
    a.iInputPeriod = 2;
    a.dblValue = 1234.565;
    a.dStartdate = CardDateText(2001, 1, 2);
    a.sLockedBy = "x";
    {
        CMqCwTrans t(g_pDB, "test");
        ASSERT_TRUE(a.Insert(t));
        CAssetsCard b = a;
        b.iOptType = 5;
        b.iTransPeriod = 4;
        b.sSite = "二号库";
        ASSERT_TRUE(b.Insert(t));
        EXPECT_GT(b.sCardID, a.sCardID);
        ASSERT_TRUE(t.Commit());
    }
    CAssetsCard r;
    ASSERT_EQ(1, r.LoadById(a.sCardID));
    for (size_t i = 1; i < r.Columns().size(); ++i)
        EXPECT_EQ(SqlValue(a.Columns()[i]), SqlValue(r.Columns()[i])) << r.Columns()[i].name;
    // A NULL cell leaves its member.
    ASSERT_TRUE(Exec("UPDATE AS_Cards SET sStyle = NULL, lLife = NULL WHERE sCardID = " +
                     std::to_string(a.sCardID)));
    CAssetsCard n;
    n.sStyle = "kept";
    n.lLife = 77;
    ASSERT_EQ(1, n.LoadById(a.sCardID));
    EXPECT_STREQ("kept", n.sStyle.GetString());
    EXPECT_EQ(77, n.lLife);
    // A missing id sets only sCardID.
    CAssetsCard m;
    m.sAssetName = "keep";
    EXPECT_EQ(0, m.LoadById(9999));
    EXPECT_EQ(9999, m.sCardID);
    EXPECT_STREQ("keep", m.sAssetName.GetString());
    // Newest, entry and period versions.
    CAssetsCard v;
    ASSERT_EQ(1, v.LoadByCardNum("00007"));
    EXPECT_EQ(5, v.iOptType);
    ASSERT_EQ(1, v.LoadLatest("B7"));
    EXPECT_EQ(5, v.iOptType);
    ASSERT_EQ(1, v.LoadEntry("00007"));
    EXPECT_EQ(kOptOriginal, v.iOptType);
    struct
    {
        int period;
        int found;
        LONG opt;
    } periods[] = {{1, 0, 0}, {2, 1, kOptOriginal}, {3, 1, kOptOriginal}, {4, 1, 5}, {12, 1, 5}};
    for (const auto& p : periods) {
        CAssetsCard c;
        EXPECT_EQ(p.found, c.LoadAtPeriod("B7", p.period)) << p.period;
        EXPECT_EQ(p.opt, c.iOptType) << p.period;
    }
    EXPECT_EQ(0, v.LoadByCardNum("O' OR 1=1 --"));
}

TEST_P(Records, DepreciationRowsAndSheetsAndTotalsRoundTrip)
{
    CAssetsDeprTransaction d;
    d.sCardNum = "00001";
    d.sDeprAssetNum = "A001";
    d.SetDepr(1, 12.345);
    d.SetDepr(2, 12.345);
    d.SetDeprTotal(0, 1200);
    d.lInputDeprMonths = 3;
    CAssetsChangeVoucher s;
    s.sNum = "00001";
    s.sCardNum = "00001";
    s.iVoucherType = 0;
    s.sVoucherName = "原值增加";
    s.memReason = "扩建'";
    s.dTransdate = COleDateTime(2003, 5, 20, 0, 0, 0);
    {
        CMqCwTrans t(g_pDB, "test");
        ASSERT_TRUE(d.Insert(t));
        ASSERT_TRUE(s.Insert(t));
        ASSERT_TRUE(CAssetsTotal::Apply(t, "01", "01", 5, 1, 100000, 20579));
        ASSERT_TRUE(CAssetsTotal::Apply(t, "01", "01", 5, 1, 0.1, 0.2));
        ASSERT_TRUE(t.Commit());
    }
    CAssetsDeprTransaction r;
    ASSERT_EQ(1, r.Load(CAssetsDeprTransaction::kByAsset, "A001"));
    EXPECT_DOUBLE_EQ(12.35, r.GetDepr(1));
    EXPECT_DOUBLE_EQ(12.345, r.GetDepr(2));
    EXPECT_DOUBLE_EQ(1200, r.GetDeprTotal(1));
    EXPECT_EQ(3, GetDeprMonthsBefore(r, 5));
    r.SetDeprMonths(4, 7);
    {
        CMqCwTrans t(g_pDB, "test");
        ASSERT_TRUE(r.Save(t, CAssetsDeprTransaction::kByCard, "00001"));
        ASSERT_TRUE(t.Commit());
    }
    ASSERT_EQ(1, r.Load(CAssetsDeprTransaction::kByCard, "00001"));
    EXPECT_EQ(7, GetDeprMonthsBefore(r, 5));
    CAssetsChangeVoucher l;
    ASSERT_TRUE(l.Load("00001"));
    EXPECT_STREQ("扩建'", l.memReason.GetString());
    EXPECT_EQ(20, l.dTransdate.GetDay());
    ASSERT_TRUE(Exec("UPDATE AS_Vouchers SET dTransdate = NULL"));
    ASSERT_TRUE(l.Load("00001"));
    EXPECT_EQ(1900, l.dTransdate.GetYear());
    EXPECT_FALSE(l.Load("none"));
    // Totals in doubles, to the cent.
    EXPECT_EQ("2", Cell("SELECT lCount FROM AS_Total WHERE iPeriod = 5"));
    EXPECT_EQ(10000010, Cents("SELECT dblValue FROM AS_Total WHERE iPeriod = 5"));
    EXPECT_EQ(2057920, Cents("SELECT dblTransInDeprTotal FROM AS_Total WHERE iPeriod = 5"));
}

// The numeric maximum of the all-digit numbers, never the text maximum.
TEST_P(Records, NextNumbersFollowTheNumericMaximum)
{
    ASSERT_TRUE(Exec("INSERT INTO AS_Vouchers (sNum, sCardNum) VALUES ('99999', '1')"));
    ASSERT_TRUE(Exec("INSERT INTO AS_Vouchers (sNum, sCardNum) VALUES ('A123456', '1')"));
    CString next;
    for (const char* expected : {"100000", "100001"}) {
        CMqCwTrans t(g_pDB, "test");
        ASSERT_TRUE(NextNumber(t, "AS_Vouchers", "sNum", 5, next));
        EXPECT_STREQ(expected, next.GetString());
        ASSERT_TRUE(t.Exec("INSERT INTO AS_Vouchers (sNum, sCardNum) VALUES (" + Quote(next) + ", '1')"));
        ASSERT_TRUE(t.Commit());
    }
    // A sign, a space or a letter makes no number; leading noughts do.
    for (const char* num : {"-500000", " 400000", "300000 ", "3e9", "0000200000"})
        ASSERT_TRUE(Exec(std::string("INSERT INTO AS_Vouchers (sNum, sCardNum) VALUES ('") + num + "', '1')"));
    {
        CMqCwTrans t(g_pDB, "test");
        ASSERT_TRUE(NextNumber(t, "AS_Vouchers", "sNum", 5, next));
        EXPECT_STREQ("200001", next.GetString());
        ASSERT_TRUE(NextNumber(t, "AS_Vouchers", "sNum", 12, next));
        EXPECT_STREQ("000000200001", next.GetString());
    }
    CMqCwTrans t(g_pDB, "test");
    ASSERT_TRUE(t.Exec("DELETE FROM AS_Vouchers"));
    ASSERT_TRUE(NextNumber(t, "AS_Vouchers", "sNum", 5, next));
    EXPECT_STREQ("00001", next.GetString());
}

// The hand table of a card entry, read back by plain SQL.
TEST_P(Records, CardEntryWritesTheHandTable)
{
    CCardInput in = HandCard(false);
    EXPECT_EQ(13, in.lUsedMonths);
    EXPECT_DOUBLE_EQ(20579.00, in.dblAccumulated);
    CString error;
    LONG id = 0;
    ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error, &id)) << error.GetString();
    EXPECT_EQ(Cell("SELECT MAX(sCardID) FROM AS_Cards"), std::to_string(id));
    EXPECT_EQ("00001|A001|9|0|60|2002/03/15 00:00:00|5|13",
              Cell("SELECT sCardNum || '|' || sAssetNum || '|' || iOptType || '|' || iTransPeriod || '|' || lLife || "
                   "'|' || dStartdate || '|' || iInputPeriod || '|' || lUsedMonths FROM AS_Cards"));
    EXPECT_EQ(2057900, Cents("SELECT dblTransInDeprTCard FROM AS_Cards"));
    EXPECT_EQ(2057900, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = '00001'"));
    EXPECT_EQ("13", Cell("SELECT lDeprMonths5 FROM AS_DeprTransactions"));
    EXPECT_EQ(10000000, Cents("SELECT dblMonthValue0 FROM AS_DeprTransactions"));
    EXPECT_EQ("1", Cell("SELECT lCount FROM AS_Total WHERE sDeptNum = '01' AND sTypeNum = '01' AND iPeriod = 5"));
    EXPECT_EQ(2057900, Cents("SELECT dblDeprTotal FROM AS_Total"));
    // An original card writes no asset voucher.
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_CertificMain"));

    // An addition: debit the asset account, credit the increase method's.
    CCardInput add = HandCard(true);
    add.sCardNum = "00001";  // taken meanwhile: the next free number
    add.sAssetNum = "A002";
    ASSERT_TRUE(SaveNewCard(add, {2003, 5, 20}, error)) << error.GetString();
    EXPECT_STREQ("00002", add.sCardNum.GetString());
    EXPECT_EQ("10", Cell("SELECT iOptType FROM AS_Cards WHERE sCardNum = '00002'"));
    EXPECT_EQ("1|1601|10000000;0|1002|10000000;",
              [&] {
                  std::string all;
                  for (int row = 1; row <= 2; ++row)
                      all += Cell("SELECT b.bDirect || '|' || c.sCode FROM AS_CertificSub b, Code c WHERE "
                                  "b.lCodeId = c.lId AND b.nRow = " +
                                  std::to_string(row)) +
                             "|" +
                             std::to_string(Cents("SELECT mMoney FROM AS_CertificSub WHERE nRow = " +
                                                  std::to_string(row))) +
                             ";";
                  return all;
              }());
    EXPECT_EQ("资产增加", Cell("SELECT DISTINCT sDigest FROM AS_CertificSub"));
    EXPECT_EQ("00002", Cell("SELECT sCardNum FROM AS_CardCertificRelation c, AS_CertificMain a WHERE c.nMainId = "
                            "a.lId AND a.byPeroid = 5 AND a.lTieId = 1 AND a.lRegId = 1"));
    EXPECT_EQ("2003-05-20", Cell("SELECT dtBill FROM AS_CertificMain").substr(0, 10));
    EXPECT_EQ("2", Cell("SELECT lCount FROM AS_Total WHERE iPeriod = 5"));

    // Another card's asset number is refused and nothing is written.
    const std::string before = Tables();
    CCardInput dup = HandCard(false);
    dup.sCardNum = "00009";
    dup.sAssetNum = "A001";
    EXPECT_FALSE(SaveNewCard(dup, {2003, 5, 20}, error));
    EXPECT_STREQ(kAssetNumTaken, error.GetString());
    EXPECT_EQ(before, Tables());
    // An automatic asset number follows its card number past the taken ones.
    CCardInput autoNum = HandCard(false);
    autoNum.sCardNum = "00003";
    autoNum.assetNumber = [](const CString& card) { return card == "00003" ? CString("A001") : "Z" + card; };
    ASSERT_TRUE(SaveNewCard(autoNum, {2003, 5, 20}, error)) << error.GetString();
    EXPECT_STREQ("00004", autoNum.sCardNum.GetString());
    EXPECT_STREQ("Z00004", autoNum.sAssetNum.GetString());
}

// The card window's save rewrites the entry version in place; a card with a
// change, another card's asset number and a made voucher are refused.
TEST_P(Records, TheEntryVersionIsRewrittenInPlace)
{
    CCardInput in = HandCard(true);
    CString error;
    LONG id = 0;
    ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error, &id)) << error.GetString();
    CCardInput edit = HandCard(true);
    edit.dblValue = 90000;
    edit.sDeptNum = "02";
    ASSERT_TRUE(UpdateEntryCard("00001", edit, {2003, 5, 21}, error)) << error.GetString();
    EXPECT_EQ(std::to_string(id), Cell("SELECT sCardID FROM AS_Cards"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Cards"));
    EXPECT_EQ(9000000, Cents("SELECT dblValue FROM AS_Cards"));
    // The old department's total is back to none, the new one holds the card.
    EXPECT_EQ("0", Cell("SELECT lCount FROM AS_Total WHERE sDeptNum = '01'"));
    EXPECT_EQ(0, Cents("SELECT dblValue FROM AS_Total WHERE sDeptNum = '01'"));
    EXPECT_EQ(9000000, Cents("SELECT dblValue FROM AS_Total WHERE sDeptNum = '02'"));
    // The addition voucher is replaced, not added.
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ(9000000, Cents("SELECT MAX(mMoney) FROM AS_CertificSub"));

    EveryStatementFails([&] {
        CCardInput e = HandCard(true);
        e.dblValue = 80000;
        CString err;
        return UpdateEntryCard("00001", e, {2003, 5, 21}, err);
    });
    EXPECT_EQ(8000000, Cents("SELECT MAX(mMoney) FROM AS_CertificSub"));

    // A made voucher stays: the rewrite is refused.
    ASSERT_TRUE(Exec("UPDATE AS_CertificMain SET nFlag = 7, sFlag = 'AS'"));
    std::string before = Tables();
    EXPECT_FALSE(UpdateEntryCard("00001", edit, {2003, 5, 21}, error));
    EXPECT_STREQ(kVoucherMade, error.GetString());
    EXPECT_EQ(before, Tables());
    // Another card's asset number.
    CCardInput other = HandCard(false);
    other.sCardNum = "00002";
    other.sAssetNum = "B002";
    ASSERT_TRUE(SaveNewCard(other, {2003, 5, 20}, error)) << error.GetString();
    other.sAssetNum = "A001";
    before = Tables();
    EXPECT_FALSE(UpdateEntryCard("00002", other, {2003, 5, 21}, error));
    EXPECT_STREQ(kAssetNumTaken, error.GetString());
    // A second version (a change) closes the card to the window.
    ASSERT_TRUE(Exec("INSERT INTO AS_Cards (sCardNum, sAssetNum, iOptType, iTransPeriod) VALUES ('00002', "
                     "'B002', 0, 5)"));
    before = Tables();
    other.sAssetNum = "B002";
    EXPECT_FALSE(UpdateEntryCard("00002", other, {2003, 5, 21}, error));
    EXPECT_STREQ(kCardChanged, error.GetString());
    EXPECT_EQ(before, Tables());
    EXPECT_FALSE(UpdateEntryCard("00077", other, {2003, 5, 21}, error));
    EXPECT_STREQ(kCardMissing, error.GetString());
}

TEST_P(Records, AFaultAfterAnyStatementOfACardEntryLeavesNothing)
{
    int n = 0;
    EveryStatementFails([&] {
        CCardInput in = HandCard(true);
        in.sCardNum.Format("%05d", ++n);
        in.sAssetNum.Format("F%d", n);
        CString error;
        const bool ok = SaveNewCard(in, {2003, 5, 20}, error);
        if (!ok) {
            EXPECT_FALSE(error.IsEmpty());
        }
        return ok;
    });
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Cards"));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
}

// The writer's lines per kind; only additions and depreciation replace
// their voucher, two increases in a month stay two.
TEST_P(Records, AssetVouchersHaveTheLinesOfTheirKind)
{
    auto write = [&](int kind, const char* digest, double value, double depr, CString& error) {
        CMqCwLocks locks(g_pDB, {{kVoucherTables, CMqCwLocks::kExclusive}});
        EXPECT_TRUE(locks.Held());
        CMqCwTrans t(g_pDB, "test");
        CAssetsCertific v;
        v.sCardNum = "00001";
        v.nType = kind;
        v.byPeroid = 5;
        v.dblValue = value;
        v.dblDeprValue = depr;
        v.sDigest = digest;
        v.sBillDate = "2003/05/20 00:00:00";
        v.lOtherCodeId = GetAccountIdByCode("1606");
        return WriteAssetsVoucher(t, v, error) && t.Commit();
    };
    auto lines = [&](const std::string& digest) {
        std::string all;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = "SELECT b.bDirect, c.sCode, b.mMoney FROM AS_CertificSub b LEFT JOIN Code c ON "
                                "b.lCodeId = c.lId WHERE b.sDigest = '" +
                                digest + "' ORDER BY b.lTieId, b.nRow";
        if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
            return std::string("?");
        for (int r = 0; r < rows; ++r)
            all += std::string(cells[r * cols]) + "|" + (cells[r * cols + 1] ? cells[r * cols + 1] : "-") + "|" +
                   std::to_string(std::llround(std::atof(cells[r * cols + 2]) * 100)) + ";";
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return all;
    };
    CString error;
    ASSERT_TRUE(write(CAssetsCertific::kReduction, kDigestReduction, 10000, 3000, error)) << error.GetString();
    EXPECT_EQ("1|1602|300000;1|1606|700000;0|1601|1000000;", lines(kDigestReduction));
    ASSERT_TRUE(write(0, "原值增加", 500, 0, error));
    ASSERT_TRUE(write(0, "原值增加", 700, 0, error));
    EXPECT_EQ("1|-|50000;0|-|50000;1|-|70000;0|-|70000;", lines("原值增加"));
    ASSERT_TRUE(write(CAssetsCertific::kDepreciation, kDigestDepr, 0, 120, error));
    ASSERT_TRUE(write(CAssetsCertific::kDepreciation, kDigestDepr, 0, 130, error));
    EXPECT_EQ("1|1601|13000;0|1602|13000;", lines(kDigestDepr));
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM AS_CertificMain"));
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM AS_CardCertificRelation"));
    EXPECT_EQ("4|4", Cell("SELECT MAX(lTieId) || '|' || MAX(lRegId) FROM AS_CertificMain"));
    // A made depreciation voucher is not replaced.
    ASSERT_TRUE(Exec("UPDATE AS_CertificMain SET nFlag = 3 WHERE lTieId = 4"));
    const std::string before = Tables();
    EXPECT_FALSE(write(CAssetsCertific::kDepreciation, kDigestDepr, 0, 140, error));
    EXPECT_STREQ(kVoucherMade, error.GetString());
    EXPECT_EQ(before, Tables());
}

DBTEST_ENGINES(Records);

}  // namespace
