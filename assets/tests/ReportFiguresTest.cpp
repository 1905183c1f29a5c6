// The report figures against plain SQL over the same rows, on both engines,
// for a year made through the card saves, change sheets and a reduction with
// the depreciation slots written month by month: a quarterly allocation, a
// value increase and decrease, accumulated-depreciation adjustments both
// ways, a department and a type change, a disposal, a card without
// depreciation and a life that ends in March. Then the general ledger,
// statistics and allocation against the oracle and the hand figures.
#include "ReportYearFixture.h"

namespace {

using namespace assetstest;
using namespace assets;

class ReportFigures : public ReportYear
{
};

TEST_P(ReportFigures, EachAssetAtEachMonthAgreesWithPlainSql)
{
    BuildYear();
    ASSERT_EQ((std::vector<std::string>{"A001", "A002", "A003", "A004", "A005", "A006"}), m_figures.Assets());
    for (int p = 0; p <= 12; ++p) {
        SCOPED_TRACE(p);
        const auto oracle = OracleAt(p);
        for (const std::string& asset : m_figures.Assets()) {
            SCOPED_TRACE(asset);
            const CAssetAt a = m_figures.At(asset, p);
            const auto it = oracle.find(asset);
            ASSERT_NE(oracle.end(), it);
            const Oracle& o = it->second;
            ASSERT_EQ(o.entered, a.version != nullptr);
            if (a.version) {
                EXPECT_EQ(o.id, std::to_string(a.version->sCardID));
                EXPECT_EQ(o.kind == "11", a.disposed);
                EXPECT_EQ(o.value, C(a.version->dblValue));
            }
            EXPECT_EQ(o.accumulated, C(a.accumulated));
            EXPECT_EQ(o.depr, C(a.monthDepr));
        }
    }
    // The hand figures: the month after a quarterly run keeps its balance,
    // a card without depreciation and an ended life keep theirs.
    EXPECT_EQ(C(24749), C(m_figures.At("A001", 4).accumulated));
    EXPECT_EQ(C(24749), C(m_figures.At("A001", 5).accumulated));
    EXPECT_EQ(C(1000), C(m_figures.At("A005", 8).accumulated));
    EXPECT_EQ(C(11400), C(m_figures.At("A006", 11).accumulated));
    EXPECT_FALSE(m_figures.At("A004", 4).disposed);
    EXPECT_TRUE(m_figures.At("A004", 5).disposed);
    EXPECT_EQ(nullptr, m_figures.At("A003", 1).version);
    EXPECT_STREQ("02", m_figures.At("A002", 6).version->sDeptNum.GetString());
    EXPECT_STREQ("01", m_figures.At("A002", 5).version->sDeptNum.GetString());
    // Events: the entry, then the month's changes by id; the depreciation
    // adjustment and the reduction of May.
    auto kinds = [&](const char* asset, int p) {
        std::string s;
        for (const CAssetsCard* v : m_figures.Events(asset, p))
            s += std::to_string(v->iOptType) + ",";
        return s;
    };
    EXPECT_EQ("10,", kinds("A002", 1));
    EXPECT_EQ("0,", kinds("A002", 3));
    EXPECT_EQ("6,", kinds("A002", 5));
    EXPECT_EQ("", kinds("A002", 6));  // a department change is no event
    EXPECT_EQ("11,", kinds("A004", 5));
    EXPECT_EQ(2, m_figures.FirstInputPeriod("A003"));
}

// The general ledger's months against the oracle's sums: values and
// accumulated depreciation of the live assets, the month's depreciation,
// and the movements of the month's versions with their sheets.
TEST_P(ReportFigures, GeneralLedgerMonthsAgreeWithPlainSql)
{
    BuildYear();
    const auto months = LedgerMonths(m_figures, 12);
    ASSERT_EQ(12u, months.size());
    std::map<std::string, std::pair<double, double>> sheets;
    for (const auto& r : Query("SELECT sNum, sBeforeVoucher, sAfterVoucher FROM AS_Vouchers"))
        sheets[r[0]] = {std::atof(r[1].c_str()), std::atof(r[2].c_str())};
    for (const CLedgerMonth& m : months) {
        SCOPED_TRACE(m.month);
        const std::string P = std::to_string(m.month);
        long long vb = 0, ab = 0, md = 0, vi = 0, vd = 0, ai = 0, ad = 0;
        const auto oracle = OracleAt(m.month);
        for (const auto& o : oracle) {
            if (o.second.entered)
                md += o.second.depr;
            if (o.second.entered && o.second.kind != "11")
                vb += o.second.value, ab += o.second.accumulated;
        }
        for (const auto& r : Query("SELECT iOptType, dblValue, sVoucherNum, sAssetNum FROM AS_Cards WHERE "
                                   "(iTransPeriod = 0 AND iInputPeriod = " +
                                   P + " AND iOptType IN (9, 10)) OR (iTransPeriod = " + P +
                                   " AND iOptType IN (0, 1, 6, 11))")) {
            const int kind = std::atoi(r[0].c_str());
            const double before = sheets[r[2]].first, after = sheets[r[2]].second;
            if (kind == 9 || kind == 10)
                vi += C(std::atof(r[1].c_str()));
            else if (kind == 0)
                vi += C(after - before);
            else if (kind == 1)
                vd += C(before - after);
            else if (kind == 6)
                (after > before ? ai : ad) += C(std::fabs(after - before));
            else
                vd += C(std::atof(r[1].c_str())), ad += oracle.at(r[3]).accumulated;
        }
        EXPECT_EQ(vi, C(m.valueIn));
        EXPECT_EQ(vd, C(m.valueOut));
        EXPECT_EQ(vb, C(m.valueBalance));
        EXPECT_EQ(ad, C(m.deprOut));
        EXPECT_EQ(ai + md, C(m.deprIn));
        EXPECT_EQ(ab, C(m.deprBalance));
    }
    // Hand figures: January's entries, March's increase, May's disposal with
    // its accumulated depreciation, and April after the quarterly run.
    EXPECT_EQ(C(190000), C(months[0].valueIn));
    EXPECT_EQ(C(10000), C(months[2].valueIn));
    EXPECT_EQ(C(5000), C(months[3].valueOut));
    EXPECT_EQ(C(20000), C(months[4].valueOut));
    // May: A003's adjustment down (1345.55 to 1000) and the disposal's
    // accumulated depreciation (2000 + 5 x 316.60) decrease; A002's
    // adjustment up (3482.60 to 6000) and the month's run increase.
    EXPECT_EQ(C(345.55 + 3583), C(months[4].deprOut));
    EXPECT_EQ(C(2517.40 + 1662.15), C(months[4].deprIn));
    const long long april = C(months[3].deprBalance), march = C(months[2].deprBalance);
    EXPECT_EQ(march + C(949.80 + 395.75 + 316.60), april);  // A001 keeps March's run
    // The book starting after the login month gives no month.
    EXPECT_TRUE(LedgerMonths(m_figures, 0).empty());
}

// Statistics of the three kinds: a disposed asset gone, the groups by the
// version at the month; a type level deeper than the scheme gives one group.
TEST_P(ReportFigures, StatisticsGroupTheLiveAssetsAtTheMonth)
{
    BuildYear();
    EXPECT_EQ(2, TypePrefixLength("2112", 1));
    EXPECT_EQ(4, TypePrefixLength("2112", 3));
    EXPECT_EQ(-1, TypePrefixLength("21", 3));
    auto line = [](const CStatGroup& g) {
        char s[160];
        std::snprintf(s, sizeof s, "%s/%s:%d|%.2f|%.2f|%.2f|%.2f", g.dept.c_str(), g.type.c_str(), g.count, g.value,
                      g.accumulated, g.Net(), g.monthDepr);
        return std::string(s);
    };
    auto all = [&](int p, EStatKind kind, int len) {
        std::string s;
        for (const CStatGroup& g : StatisticsGroups(m_figures, p, kind, len))
            s += line(g) + ";";
        return s;
    };
    // April: A004 still in; A003 decreased to 25000.
    EXPECT_EQ("01/01:6|225000.00|45243.55|179756.45|1662.15;", all(4, kStatDeptType, 2));
    // May: A004 gone; A002 and A003 adjusted.
    EXPECT_EQ("01/01:5|205000.00|44149.00|160851.00|1345.55;", all(5, kStatDeptType, 2));
    // July: A002 in 02 and A003 of type 02.
    EXPECT_EQ("01/01:3|120000.00|41898.00|78102.00|0.00;01/02:1|25000.00|1791.50|23208.50|395.75;"
              "02/01:1|60000.00|7899.60|52100.40|949.80;",
              all(7, kStatDeptType, 2));
    EXPECT_EQ("01/:4|145000.00|43689.50|101310.50|395.75;02/:1|60000.00|7899.60|52100.40|949.80;",
              all(7, kStatDept, 2));
    EXPECT_EQ("/:5|205000.00|51589.10|153410.90|1345.55;", all(7, kStatType, -1));
    // Every figure of the groups against the oracle's live assets.
    for (int p = 1; p <= 12; ++p) {
        long long value = 0, acc = 0;
        int count = 0;
        for (const auto& o : OracleAt(p))
            if (o.second.entered && o.second.kind != "11")
                ++count, value += o.second.value, acc += o.second.accumulated;
        int gc = 0;
        long long gv = 0, ga = 0;
        for (const CStatGroup& g : StatisticsGroups(m_figures, p, kStatDeptType, 2))
            gc += g.count, gv += C(g.value), ga += C(g.accumulated);
        EXPECT_EQ(count, gc) << p;
        EXPECT_EQ(value, gv) << p;
        EXPECT_EQ(acc, ga) << p;
    }
}

// Allocation: each asset once, in the group of its version at the month; the
// table's total is the month's depreciation.
TEST_P(ReportFigures, AllocationCountsEachAssetOnceInItsGroupAtTheMonth)
{
    BuildYear();
    for (int p = 1; p <= 12; ++p)
        for (bool byDept : {false, true}) {
            long long total = 0, oracle = 0;
            std::map<std::pair<std::string, std::string>, long long> groups;
            for (const auto& o : OracleAt(p))
                if (o.second.entered && o.second.depr != 0) {
                    oracle += o.second.depr;
                    groups[{byDept ? o.second.dept : o.second.type, o.second.account}] += o.second.depr;
                }
            const auto rows = AllocationRows(m_figures, p, byDept);
            ASSERT_EQ(groups.size(), rows.size()) << p;
            for (const CAllocRow& r : rows) {
                total += C(r.depr);
                EXPECT_EQ((groups[{r.key, r.account}]), C(r.depr)) << p << r.key;
            }
            EXPECT_EQ(oracle, total) << p;
        }
    // June by department: the run's total, A002 in its new department only.
    const auto june = AllocationRows(m_figures, 6, true);
    double total = 0, dept02 = 0;
    for (const CAllocRow& r : june)
        total += r.depr, dept02 += r.key == "02" ? r.depr : 0;
    EXPECT_EQ(C(4749 + 949.80 + 395.75), C(total));
    EXPECT_EQ(C(949.80), C(dept02));
}

// The windows' grouped queries against the figures over the loaded rows, for
// every month, kind and level, with rows where the engine could part from
// them: departments and asset numbers that differ only in case (the columns
// compare without case, the figures by their bytes), a change whose sheet
// number differs from its sheet's in case (no sheet), depreciation records
// found by such asset numbers, January's slots with half cents (rounded to
// the cent per asset when read) and one that rounds to nothing, and a group
// whose assets have different lives (the first asset's by bytes).
TEST_P(ReportFigures, GroupedQueriesGiveTheFiguresOfTheLoadedRows)
{
    BuildYear();
    ASSERT_TRUE(Exec("INSERT INTO AS_Cards (sCardNum, sAssetNum, sAssetName, iOptType, sDeptNum, sTypeNum, "
                     "sDeprSubjectNum, lLife, iInputPeriod, iTransPeriod, dblValue, dblBV, dblBVRate, sVoucherNum) "
                     "VALUES ('X01', 'B01', 'b', 9, 'd1', '0101', '5101', 30, 1, 0, 1000, 50, 0.05, ''), "
                     "('X02', 'b01', 'b', 9, 'D1', '0101', '5101', 40, 1, 0, 2000, 100, 0.05, ''), "
                     "('X03', 'B02', 'b', 9, 'D1', '0102', '5102', 50, 1, 0, 3000, 150, 0.05, ''), "
                     "('X01', 'B01', 'b', 0, 'd1', '0101', '5101', 30, 1, 3, 1500, 75, 0.05, 't0001'), "
                     "('X02', 'b01', 'b', 0, 'D1', '0101', '5101', 40, 1, 4, 2600, 130, 0.05, 'T0002')"));
    ASSERT_TRUE(Exec("INSERT INTO AS_Vouchers (sNum, sCardNum, sBeforeVoucher, sAfterVoucher) VALUES "
                     "('T0001', 'X01', '1000', '1500'), ('T0002', 'X02', '2000', '2600')"));
    ASSERT_TRUE(Exec("INSERT INTO AS_DeprTransactions (sCardNum, sDeprAssetNum, dblInputDeprTotal, dblDepr1, dblDeprT1, "
                     "dblDepr2, dblDeprT2) VALUES ('X01', 'B01', 5, 10.005, 15.01, 10, 25.01), "
                     "('X02', 'b01', 7, 20.015, 27.02, 20, 47.02), ('X03', 'B02', 0, 0.004, 0, 30, 30)"));
    ASSERT_TRUE(m_figures.Load());
    auto stat = [](const CStatGroup& g) {
        char s[200];
        std::snprintf(s, sizeof s, "%s/%s:%d|%ld|%lld|%lld|%lld|%lld", g.dept.c_str(), g.type.c_str(), g.count,
                      static_cast<long>(g.life), C(g.value), C(g.salvage), C(g.accumulated), C(g.monthDepr));
        return std::string(s);
    };
    auto alloc = [](const CAllocRow& r) { return r.key + "/" + r.account + ":" + std::to_string(C(r.depr)); };
    auto ledger = [](const CLedgerMonth& m) {
        char s[200];
        std::snprintf(s, sizeof s, "%d:%lld|%lld|%lld|%lld|%lld|%lld", m.month, C(m.valueIn), C(m.valueOut),
                      C(m.valueBalance), C(m.deprOut), C(m.deprIn), C(m.deprBalance));
        return std::string(s);
    };
    auto lines = [](const auto& rows, const auto& line) {
        std::string s;
        for (const auto& r : rows)
            s += line(r) + ";";
        return s;
    };
    for (int p = 0; p <= 12; ++p) {
        SCOPED_TRACE(p);
        for (EStatKind kind : {kStatDeptType, kStatDept, kStatType})
            for (int len : {-1, 2, 4}) {
                std::vector<CStatGroup> groups;
                ASSERT_TRUE(StatisticsGroups(p, kind, len, groups));
                EXPECT_EQ(lines(StatisticsGroups(m_figures, p, kind, len), stat), lines(groups, stat))
                    << kind << " " << len;
            }
        for (bool byDept : {false, true}) {
            std::vector<CAllocRow> rows;
            ASSERT_TRUE(AllocationRows(p, byDept, rows));
            EXPECT_EQ(lines(AllocationRows(m_figures, p, byDept), alloc), lines(rows, alloc)) << byDept;
        }
        std::vector<CLedgerMonth> months;
        ASSERT_TRUE(LedgerMonths(p, months));
        EXPECT_EQ(lines(LedgerMonths(m_figures, p), ledger), lines(months, ledger));
    }
    // The hand figures of the edge rows: January's rounded slots, the two
    // departments apart, the first asset's life, the unmatched sheet.
    std::vector<CAllocRow> jan;
    ASSERT_TRUE(AllocationRows(1, true, jan));
    const std::string janLines = lines(jan, alloc);
    EXPECT_EQ("D1/5101:2002;d1/5101:1001;", janLines.substr(janLines.find("D1/")));
    std::vector<CStatGroup> feb;
    ASSERT_TRUE(StatisticsGroups(2, kStatDeptType, 2, feb));
    const std::string febLines = lines(feb, stat);
    EXPECT_EQ("D1/01:2|50|500000|25000|7702|5000;d1/01:1|30|100000|5000|2501|1000;",
              febLines.substr(febLines.find("D1/")));
    std::vector<CLedgerMonth> months;
    ASSERT_TRUE(LedgerMonths(4, months));
    ASSERT_EQ(4u, months.size());
    EXPECT_EQ(C(10000), C(months[2].valueIn));  // A002's increase; B01's sheet is not its own
    EXPECT_EQ(C(600), C(months[3].valueIn));    // b01's sheet
}

// An entry whose asset has a later version (by id) valid before the book's
// first month: the entry still counts in its month, as over the loaded rows,
// though that asset adds to no balance of the months after it.
TEST_P(ReportFigures, AnEntryCountsWhereALaterVersionIsValidBeforeIt)
{
    BuildYear();
    ASSERT_TRUE(Exec("INSERT INTO AS_Cards (sCardNum, sAssetNum, sAssetName, iOptType, sDeptNum, sTypeNum, "
                     "sDeprSubjectNum, lLife, iInputPeriod, iTransPeriod, dblValue, dblBV, dblBVRate, sVoucherNum) "
                     "VALUES ('Y01', 'E01', 'e', 9, 'D1', '0101', '5101', 30, 3, 0, 700, 35, 0.05, ''), "
                     "('Y01', 'E01', 'e', 2, 'D2', '0101', '5101', 30, 3, 1, 700, 35, 0.05, '')"));
    ASSERT_TRUE(m_figures.Load());
    const auto loaded = LedgerMonths(m_figures, 6);
    std::vector<CLedgerMonth> months;
    ASSERT_TRUE(LedgerMonths(6, months));
    ASSERT_EQ(loaded.size(), months.size());
    ASSERT_EQ(6u, months.size());
    for (size_t i = 0; i < months.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(C(loaded[i].valueIn), C(months[i].valueIn));
        EXPECT_EQ(C(loaded[i].valueBalance), C(months[i].valueBalance));
        EXPECT_EQ(C(loaded[i].deprIn), C(months[i].deprIn));
        EXPECT_EQ(C(loaded[i].deprBalance), C(months[i].deprBalance));
    }
    // The book's own March entries and the 700.
    std::vector<CLedgerMonth> without;
    ASSERT_TRUE(Exec("DELETE FROM AS_Cards WHERE sCardNum = 'Y01'"));
    ASSERT_TRUE(LedgerMonths(6, without));
    ASSERT_EQ(6u, without.size());
    EXPECT_EQ(C(without[2].valueIn + 700), C(months[2].valueIn));
}

// An asset number with two depreciation records (and one whose records'
// numbers differ only in case, each its own asset): each asset's figures
// take its first record by card number, in every month, as over the loaded
// rows; without the second record the asset takes the other one.
TEST_P(ReportFigures, AnAssetWithTwoRecordsTakesItsFirstByCardNumber)
{
    BuildYear();
    ASSERT_TRUE(Exec("INSERT INTO AS_Cards (sCardNum, sAssetNum, sAssetName, iOptType, sDeptNum, sTypeNum, "
                     "sDeprSubjectNum, lLife, iInputPeriod, iTransPeriod, dblValue, dblBV, dblBVRate, sVoucherNum) "
                     "VALUES ('Z02', 'F01', 'f', 9, 'D1', '0101', '5101', 30, 1, 0, 900, 45, 0.05, ''), "
                     "('Z02', 'F01', 'f', 2, 'D2', '0101', '5101', 30, 1, 3, 900, 45, 0.05, ''), "
                     "('Z03', 'f01', 'f', 9, 'D1', '0101', '5101', 30, 2, 0, 400, 20, 0.05, '')"));
    ASSERT_TRUE(Exec("INSERT INTO AS_DeprTransactions (sCardNum, sDeprAssetNum, dblInputDeprTotal, dblDepr2, dblDeprT2, "
                     "dblDepr3, dblDeprT3) VALUES ('Z02', 'F01', 10, 15, 25, 15, 40), "
                     "('Z01', 'F01', 3, 6, 9, 6, 15), ('Z03', 'f01', 1, 2, 3, 2, 5)"));
    const auto agree = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(m_figures.Load());
        for (int p = 1; p <= 6; ++p) {
            SCOPED_TRACE(p);
            const auto loadedMonths = LedgerMonths(m_figures, p);
            std::vector<CLedgerMonth> months;
            ASSERT_TRUE(LedgerMonths(p, months));
            ASSERT_EQ(loadedMonths.size(), months.size());
            for (size_t i = 0; i < months.size(); ++i) {
                EXPECT_EQ(C(loadedMonths[i].deprIn), C(months[i].deprIn)) << i;
                EXPECT_EQ(C(loadedMonths[i].deprBalance), C(months[i].deprBalance)) << i;
                EXPECT_EQ(C(loadedMonths[i].valueBalance), C(months[i].valueBalance)) << i;
            }
            const auto loadedGroups = StatisticsGroups(m_figures, p, kStatDeptType, 4);
            std::vector<CStatGroup> groups;
            ASSERT_TRUE(StatisticsGroups(p, kStatDeptType, 4, groups));
            ASSERT_EQ(loadedGroups.size(), groups.size());
            for (size_t i = 0; i < groups.size(); ++i) {
                EXPECT_EQ(loadedGroups[i].count, groups[i].count) << i;
                EXPECT_EQ(C(loadedGroups[i].accumulated), C(groups[i].accumulated)) << i;
                EXPECT_EQ(C(loadedGroups[i].monthDepr), C(groups[i].monthDepr)) << i;
            }
            const auto loadedRows = AllocationRows(m_figures, p, true);
            std::vector<CAllocRow> rows;
            ASSERT_TRUE(AllocationRows(p, true, rows));
            ASSERT_EQ(loadedRows.size(), rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(C(loadedRows[i].depr), C(rows[i].depr)) << i;
        }
    };
    agree("two records");
    // F01's March: its first record's 6 beside f01's 2, not the other's 15.
    std::vector<CAllocRow> march;
    ASSERT_TRUE(AllocationRows(3, true, march));
    std::vector<CAllocRow> without;
    ASSERT_TRUE(Exec("DELETE FROM AS_DeprTransactions WHERE sCardNum = 'Z01'"));
    ASSERT_TRUE(AllocationRows(3, true, without));
    ASSERT_EQ(march.size(), without.size());
    double moved = 0;
    for (size_t i = 0; i < march.size(); ++i)
        moved += without[i].depr - march[i].depr;
    EXPECT_EQ(C(15 - 6), C(moved));
    agree("one record");
}

DBTEST_ENGINES(ReportFigures);

}  // namespace
