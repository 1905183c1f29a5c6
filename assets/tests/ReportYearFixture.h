// The year of the report tests: a book on either engine made through the
// card saves, change sheets and a reduction, with the depreciation slots
// written month by month: a quarterly allocation (A001), a value increase,
// an accumulated-depreciation adjustment up and a department change in June
// (A002), a value decrease, an adjustment down and a type change (A003), a
// disposal in May (A004), a card without depreciation (A005) and a life that
// ends in March (A006); and the plain-SQL oracle of an asset at a month.
#pragma once

#include <cmath>
#include <map>

#include "AssetCardsFixture.h"
#include "AssetsChangeKinds.h"
#include "AssetsFigures.h"
#include "AssetsRecords.h"

namespace assetstest {

using namespace assets;

using Rows = std::vector<std::vector<std::string>>;

inline long long C(double v) { return std::llround(v * 100); }

class ReportYear : public AssetCards
{
protected:
    Rows Query(const std::string& sql)
    {
        Rows out;
        char** buf = nullptr;
        int cols = 0, rows = 0;
        EXPECT_EQ(0, g_pDB->QRYGetData(sql.c_str(), buf, cols, rows)) << sql;
        for (int r = 0; buf && r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().push_back(buf[r * cols + c] ? buf[r * cols + c] : "");
        }
        g_pDB->QRYReleaseBuffer(buf, cols, rows);
        return out;
    }
    void Card(const char* card, const char* asset, int month, double value, double brought, const char* method = "2",
              bool addition = false)
    {
        CCardInput in = HandCard(addition);
        in.sCardNum = card;
        in.sAssetNum = asset;
        in.dblValue = value;
        in.dblBV = value * 0.05;
        in.dblAccumulated = brought;
        in.sDeprMethodID = method;
        in.input.SetDate(2003, month, 2);
        in.start.SetDate(2002, 1, 15);
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, month, 2}, error)) << error.GetString();
        m_acc[asset] = brought;
    }
    // The month's run of one asset: its slot and its running total.
    void Run(int m, const char* asset, double amount)
    {
        m_acc[asset] += amount;
        const std::string k = std::to_string(m);
        char sql[256];
        std::snprintf(sql, sizeof sql,
                      "UPDATE AS_DeprTransactions SET dblDepr%s = %.2f, dblDeprT%s = %.2f WHERE sDeprAssetNum = '%s'",
                      k.c_str(), amount, k.c_str(), m_acc[asset], asset);
        ASSERT_TRUE(Exec(sql));
    }
    void Change(int kind, const char* card, int m, const std::function<void(CChangeInput&)>& fill)
    {
        CChangeInput in;
        in.kind = kind;
        in.sCardNum = card;
        in.sSheetNum = "00001";
        in.sReason = "调整";
        in.sOperator = "主管";
        in.sCurrencyName = "人民币";
        in.bvRatePct = 5;
        fill(in);
        CString sheet, error;
        ASSERT_TRUE(SaveChange(in, COleDateTime(2003, m, 10, 0, 0, 0), sheet, error)) << kind << error.GetString();
    }
    void BuildYear()
    {
        Card("00001", "A001", 1, 100000, 20000);  // allocated quarterly
        Card("00002", "A002", 1, 50000, 0, "2", true);
        Card("00004", "A004", 1, 20000, 2000);
        Card("00005", "A005", 1, 8000, 1000, "1");  // 不提折旧
        Card("00006", "A006", 1, 12000, 11000);     // life ends in March
        Run(1, "A002", 791.50), Run(1, "A004", 316.60), Run(1, "A006", 190);
        Card("00003", "A003", 2, 30000, 0);
        Run(2, "A002", 791.50), Run(2, "A003", 474.90), Run(2, "A004", 316.60), Run(2, "A006", 190);
        Change(0, "00002", 3, [](CChangeInput& i) { i.amount = 10000, i.bvChange = 500; });
        Run(3, "A001", 4749), Run(3, "A002", 949.80), Run(3, "A003", 474.90), Run(3, "A004", 316.60),
            Run(3, "A006", 20);
        Change(1, "00003", 4, [](CChangeInput& i) { i.amount = 5000, i.bvChange = 250; });
        Run(4, "A002", 949.80), Run(4, "A003", 395.75), Run(4, "A004", 316.60);
        Run(5, "A002", 949.80), Run(5, "A003", 395.75), Run(5, "A004", 316.60);
        Change(6, "00002", 5, [](CChangeInput& i) { i.sNew = "6000"; });
        m_acc["A002"] = 6000;
        Change(6, "00003", 5, [](CChangeInput& i) { i.sNew = "1000"; });
        m_acc["A003"] = 1000;
        CString error;
        ASSERT_TRUE(SaveReduction({"00004", "出售", "2003-05-25"}, COleDateTime(2003, 5, 25, 0, 0, 0), error))
            << error.GetString();
        Change(2, "00002", 6, [](CChangeInput& i) { i.sNew = "销售部", i.sNewSite = "二楼"; });
        Run(6, "A001", 4749), Run(6, "A002", 949.80), Run(6, "A003", 395.75);
        Change(8, "00003", 7, [](CChangeInput& i) { i.sNew = "运输设备"; });
        Run(7, "A002", 949.80), Run(7, "A003", 395.75);
        Run(8, "A002", 949.80), Run(8, "A003", 395.75);
        Run(9, "A001", 4749), Run(9, "A002", 949.80), Run(9, "A003", 395.75);
        ASSERT_TRUE(m_figures.Load());
    }
    // The oracle of an asset at a month: the version by SQL, the accumulated
    // depreciation by SQL over the slots.
    struct Oracle
    {
        std::string id, kind, dept, type, account;
        long long value = 0, accumulated = 0, depr = 0;
        bool entered = false;
    };
    std::map<std::string, Oracle> OracleAt(int p)
    {
        const std::string P = std::to_string(p);
        std::map<std::string, Oracle> out;
        for (const auto& r : Query("SELECT c.sAssetNum, c.sCardID, c.iOptType, c.dblValue, c.sDeptNum, c.sTypeNum, "
                                   "c.sDeprSubjectNum FROM AS_Cards c WHERE c.sCardID = (SELECT MAX(x.sCardID) FROM "
                                   "AS_Cards x WHERE x.sAssetNum = c.sAssetNum AND ((x.iTransPeriod <> 0 AND "
                                   "x.iTransPeriod <= " +
                                   P + ") OR (x.iTransPeriod = 0 AND x.iInputPeriod <= " + P + ")))")) {
            Oracle& o = out[r[0]];
            o.entered = true;
            o.id = r[1], o.kind = r[2], o.value = C(std::atof(r[3].c_str())), o.dept = r[4], o.type = r[5],
            o.account = r[6];
        }
        std::string acc = "CASE";
        for (int s = p; s >= 2; --s)
            acc += " WHEN dblDeprT" + std::to_string(s) + " <> 0 THEN dblDeprT" + std::to_string(s);
        if (p >= 1)
            acc += " WHEN ABS(dblDeprT1) >= 0.00001 THEN dblDeprT1 WHEN dblDeprT0 + dblDeprT1 <> 0 THEN dblDeprT0 + "
                   "dblDeprT1";
        acc += " WHEN dblDeprT0 <> 0 THEN dblDeprT0 ELSE dblInputDeprTotal END";
        for (const auto& r : Query("SELECT sDeprAssetNum, " + acc + ", dblDepr" + P + " FROM AS_DeprTransactions")) {
            Oracle& o = out[r[0]];
            o.accumulated = C(std::atof(r[1].c_str()));
            o.depr = C(std::atof(r[2].c_str()));
        }
        return out;
    }
    std::map<std::string, double> m_acc;
    CAssetsFigures m_figures;
};

}  // namespace assetstest
