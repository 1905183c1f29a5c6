// The sales tests' set: sales accounts and roles, base records, houses and
// sales-linked voucher lines, and the plain oracle of the per-house sums.
#include "SalesFixture.h"

#include <cstdlib>

namespace salestest {

namespace {

// Builds the rows a sales test starts from as plain SQL text, then works out the expected sums per
// house from those rows. SalesYear keeps a fixed order, with projects, clients and houses before
// vouchers, because Tie copies a house's keys out of its stored row. SalesVoucher and Opening both
// end in Tie, which writes the link row between a voucher line and a house. Oracle starts from
// these link rows and follows each to its house, header, line and account. New ids come from the
// counters in ABIdTable.
std::string Q(const std::string& s)
{
    std::string out = "'";
    // Doubling the quote keeps it inside the literal: O'Brien苑 becomes 'O''Brien苑'.
    for (char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Reads one cell as a number. "?" and "NULL" both give 0, so a caller can't tell a missing value
// from a stored 0.
LONG CSalesTest::IdOf(const std::string& sql)
{
    const std::string v = Cell(sql);
    return v == "?" || v == "NULL" ? 0 : static_cast<LONG>(std::atol(v.c_str()));
}

// Raises the table's counter first and then reads it back, so the id returned is already taken.
// The table needs its row in ABIdTable, or the UPDATE changes nothing.
LONG CSalesTest::NextId(const char* table)
{
    Exec(std::string("UPDATE ABIdTable SET lLastId = lLastId + 1 WHERE sTable = '") + table + "'");
    return IdOf(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + table + "'");
}

void CSalesTest::Fill() { AddSalesAccounts(); }

void CSalesTest::AddSalesAccounts()
{
    struct Row
    {
        const char* code;
        const char* name;
        // The three role flags, written as 0 or 1 to bS1, bS2 and bS3; an account may carry more
        // than one.
        int s1, s2, s3;
    } const rows[] = {
        {kHouseAccount, "预收房款", 1, 0, 0},
        {kBehalfAccount, "代收款项", 0, 1, 0},
        {kStampAccount, "合同印花税", 0, 0, 1},
        {kBothAccount, "房款及代收", 1, 1, 0},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(m_set.AddAccount(r.code, r.name, "负债", false)) << r.code;
        // The role row takes the account's own id from Code as its key, so the account has to
        // exist first.
        const LONG id = IdOf(std::string("SELECT lId FROM Code WHERE sCode = '") + r.code + "'");
        Exec("INSERT INTO SellMCode (lId, bS1, bS2, bS3) VALUES (" + std::to_string(id) + ", " + std::to_string(r.s1) +
             ", " + std::to_string(r.s2) + ", " + std::to_string(r.s3) + ")");
    }
}

void CSalesTest::Project(const std::string& id, const std::string& name)
{
    Exec("INSERT INTO SellMProj (lId, sProjId, sProjName) VALUES (" + std::to_string(NextId("SellMProj")) + ", " +
         Q(id) + ", " + Q(name) + ")");
}

void CSalesTest::Client(const std::string& proj, const std::string& id, const std::string& name)
{
    Exec("INSERT INTO SellMClient (lId, sProjId, sClientId, sClientName) VALUES (" +
         std::to_string(NextId("SellMClient")) + ", " + Q(proj) + ", " + Q(id) + ", " + Q(name) + ")");
}

// price, area and diff are number texts that go into the statement unquoted, so "10.5" reaches the
// database without passing through a double. Returns the new row's id, which tells apart two
// houses with the same number.
LONG CSalesTest::House(const std::string& proj, const std::string& found, const std::string& client, const char* price,
                       const char* area, const char* diff, int mode, int status, LONG link)
{
    const LONG id = NextId("SellMFound");
    Exec("INSERT INTO SellMFound (lId, sProjId, sFoundId, sClientId, mPrice, dArea, dDiff, lStatus, lLink, lMode) "
         "VALUES (" +
         std::to_string(id) + ", " + Q(proj) + ", " + Q(found) + ", " + Q(client) + ", " + price + ", " + area + ", " +
         diff + ", " + std::to_string(status) + ", " + std::to_string(link) + ", " + std::to_string(mode) + ")");
    return id;
}

void CSalesTest::Tie(LONG tie, const std::string& account, LONG house, const std::string& pay)
{
    const std::string t = std::to_string(tie);
    // A header in RegMain decides for the posted pair of tables; otherwise the voucher is looked
    // for in the unposted pair.
    const bool posted = Cell("SELECT COUNT(*) FROM RegMain WHERE lTieId = " + t) != "0";
    const std::string main = posted ? "RegMain" : "UnregMain", sub = posted ? "RegSub" : "UnregSub";
    const std::string code = "(SELECT lId FROM Code WHERE sCode = " + Q(account) + ")";
    const std::string row = Cell("SELECT nRow FROM " + sub + " WHERE lTieId = " + t + " AND lCodeId = " + code);
    // A failed assertion leaves only this function, before a link row is written; the caller goes
    // on.
    ASSERT_NE("?", row) << "no line on " << account;
    const std::string house_ = Cell("SELECT sFoundId FROM SellMFound WHERE lId = " + std::to_string(house));
    // The SELECT pairs one header with one house, so the link row repeats the voucher's key and
    // the house's texts exactly as stored. If either is missing, no row is inserted although the
    // id is used up. lLink holds the house's row id, which keeps the two A104 rows apart.
    Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
         "lLink) SELECT " +
         std::to_string(NextId("SellMTable")) + ", m.lTieId, m.byPeroid, m.sSign, m.lRegId, " + row + ", " + Q(pay) +
         ", f.sFoundId, f.sClientId, f.sProjId, f.lId FROM " + main + " m, SellMFound f WHERE m.lTieId = " + t +
         " AND f.lId = " + std::to_string(house));
    (void)house_;
}

LONG CSalesTest::SalesVoucher(const std::string& text, const std::string& account, LONG house, const std::string& pay)
{
    std::string error;
    const LONG tie = m_set.AddVoucher(text, error);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. A tie id of 0 means failure and skips the tying below.
    EXPECT_NE(0, tie) << text << ": " << error;
    if (tie)
        Tie(tie, account, house, pay);
    return tie;
}

void CSalesTest::Opening(const std::string& account, LONG house, bool debit, const char* amount, const char* date)
{
    // Posted and unposted ids are one sequence: the larger counter + 1,
    // both counters raised, as the voucher module takes them.
    auto paired = [&](const char* posted, const char* unposted) {
        // Counters at 7 and 9 give 10, and both then stand at 10.
        const LONG id = IdOf(std::string("SELECT MAX(lLastId) FROM ABIdTable WHERE sTable IN ('") + posted + "', '" +
                             unposted + "')") +
                        1;
        Exec("UPDATE ABIdTable SET lLastId = " + std::to_string(id) + " WHERE sTable IN ('" + posted + "', '" +
             unposted + "')");
        return id;
    };
    // The header's id also serves as its tie id, and the line below refers to it by that value.
    const LONG main = paired("RegMain", "UnRegMain");
    const LONG sub = paired("RegSub", "UnRegSub");
    const std::string code = "(SELECT lId FROM Code WHERE sCode = " + Q(account) + ")";
    // Period 0 together with byFlag 20 marks an opening entry; Oracle counts a period 0 header
    // only with that flag.
    Exec("INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, byFlag, "
         "sFlag) VALUES (" +
         std::to_string(main) + ", " + std::to_string(main) + ", 0, 0, '" + date + " 00:00:00', 0, '记', 0, 0, 0, 20, '')");
    Exec("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bDirect, mMoney, sDigest, dtDate, lDeptId, lPersonId, "
         "lEnterId, lItemId, sStlNum, sStlId, sBill, sName, sCodeEqual, sItemId, dAmount, mForeign, dFrat, byFlag, "
         "bBegin) VALUES (" +
         std::to_string(sub) + ", " + std::to_string(main) + ", 0, " + code + ", " + (debit ? "1" : "0") + ", " +
         amount + ", '期初', '1899-12-31 00:00:00', 0, 0, 0, 0, '', '', '', '', '', '', 0, 0, 0, 0, 1)");
    // Comes last because Tie looks up the header and the line just inserted, and finds them in the
    // posted tables.
    Tie(main, account, house, "");
}

void CSalesTest::SalesYear()
{
    Project("001", "一期");
    Project("002", "O'Brien苑");
    Project("003", "100%_苑");
    Client("001", "C01", "张三");
    Client("001", "C02", "李四");
    Client("001", "C03", "王五");
    Client("002", "C01", "赵六");
    Client("003", "C01", "钱七");
    // Contract 80 × 10.5 = 840; the difference of -0.25 takes off 20, leaving 820. With the
    // unposted 200 received, 620 is unpaid.
    m_h1 = House("001", "A101", "C01", "80", "10.5", "-0.25", 0);
    // Mode 1 makes 500000 the price of the whole unit, so the unit price is 500000 / 100 = 5000
    // and the difference of 3 has no effect.
    m_h2 = House("001", "A102", "C02", "500000", "100", "3", 1);
    // Contract 80 × 10 = 800, plus 0.5 × 80 = 40, gives 840; after 700 received, 140 is unpaid.
    m_h3 = House("001", "A103", "C03", "80", "10", "0.5", 0);
    // This number and the next differ only in their last character, so a comparison cut short
    // would merge the two houses.
    m_long1 = House("002", "B-1234567890", "C01", "100", "1", "0", 0);
    m_long2 = House("001", "B-1234567891", "C01", "100", "1", "0", 0);
    m_old = House("001", "A104", "C01", "1000", "1", "0", 0, 3);
    m_new = House("001", "A104", "C02", "1000", "1", "0", 0);
    // The old owner's row can point to the new one only now, since the new row's id didn't exist
    // when the old one was written.
    Exec("UPDATE SellMFound SET lLink = " + std::to_string(m_new) + " WHERE lId = " + std::to_string(m_old));
    m_quote = House("002", "Q1", "C01", "10", "1", "0", 0);
    m_pct = House("003", "P1", "C01", "10", "1", "0", 0);
    using std::string;
    const string bank = string(kBankAccount) + " 借 ";
    // A103: 400 and 300 received, two equal stamp instalments of 50.
    SalesVoucher("2003-01-10 收 " + bank + "400 / 2203 贷 400 posted", kHouseAccount, m_h3, "01");
    SalesVoucher("2003-02-10 收 " + bank + "300 / 2203 贷 300 posted", kHouseAccount, m_h3, "01");
    SalesVoucher("2003-02-11 收 " + bank + "50 / 222103 贷 50 posted", kStampAccount, m_h3);
    // Same account, house and amount as the line before, so a query that drops equal rows would
    // show 50 instead of 100.
    SalesVoucher("2003-02-12 收 " + bank + "50 / 222103 贷 50 posted", kStampAccount, m_h3);
    // A102: a refund of 1500 against the account's side, 20 collected on
    // behalf, 90 on an account of both roles (house price only).
    SalesVoucher("2003-03-01 付 2203 借 1500 / " + string(kBankAccount) + " 贷 1500 posted", kHouseAccount, m_h2);
    SalesVoucher("2003-03-02 收 " + bank + "20 / 2241 贷 20 posted", kBehalfAccount, m_h2);
    // Counts as received, not as behalf: 10000 - 1500 + 90 = 8590 for A102.
    SalesVoucher("2003-03-03 收 " + bank + "90 / 2205 贷 90 posted", kBothAccount, m_h2);
    // A101: 200 unposted; the old owner of A104 keeps 600.
    SalesVoucher("2003-03-31 收 " + bank + "200 / 2203 贷 200", kHouseAccount, m_h1);
    // Tied to the old row, so the new A104 row has no lines and is absent from the sums.
    SalesVoucher("2003-04-01 收 " + bank + "600 / 2203 贷 600 posted", kHouseAccount, m_old);
    SalesVoucher("2003-04-02 收 " + bank + "7 / 2203 贷 7 posted", kHouseAccount, m_long1);
    SalesVoucher("2003-04-02 收 " + bank + "8 / 2203 贷 8 posted", kHouseAccount, m_long2);
    SalesVoucher("2003-04-03 收 " + bank + "5 / 2203 贷 5 posted", kHouseAccount, m_quote);
    SalesVoucher("2003-04-03 收 " + bank + "6 / 2203 贷 6 posted", kHouseAccount, m_pct);
    // A voided posted voucher counts nowhere.
    const LONG voided = SalesVoucher("2003-04-05 收 " + bank + "999 / 2203 贷 999 posted", kHouseAccount, m_h3);
    // The link row stays in place; only the header's flag keeps the 999 out, leaving A103 at 700.
    Exec("UPDATE RegMain SET byFlag = 1 WHERE lTieId = " + std::to_string(voided));
    // An opening entry of 10000 received on A102.
    Opening(kHouseAccount, m_h2, false, "10000", "2002-12-31");
}

// Returns only houses with at least one counted line, keyed by house row id. Each check that fails
// drops the link row, as an inner join would.
std::map<LONG, COracleHouse> CSalesTest::Oracle(bool bUnposted)
{
    std::map<LONG, COracleHouse> out;
    // Every link row, then its header, line, account and roles one by one.
    std::vector<std::string> books{"Reg"};
    if (bUnposted)
        books.push_back("Unreg");
    // With no link rows MAX is NULL, IdOf gives 0 and the loop doesn't run.
    const int links = static_cast<int>(IdOf("SELECT MAX(lId) FROM SellMTable"));
    for (int id = 1; id <= links; ++id) {
        const std::string w = " FROM SellMTable WHERE lId = " + std::to_string(id);
        // Ids may have gaps, so a number without a row is passed over.
        if (Cell("SELECT COUNT(*)" + w) == "0")
            continue;
        const std::string tie = Cell("SELECT lTieId" + w), per = Cell("SELECT lPeroid" + w),
                          sign = Cell("SELECT sSign" + w), reg = Cell("SELECT lRegId" + w),
                          nrow = Cell("SELECT nRow" + w);
        const LONG house = IdOf("SELECT lLink" + w);
        const std::string h = " FROM SellMFound WHERE lId = " + std::to_string(house);
        if (Cell("SELECT COUNT(*)" + h) == "0")
            continue;
        const std::string proj = Cell("SELECT sProjId" + h), client = Cell("SELECT sClientId" + h);
        // A client is known by project and client code together, as C01 exists in all three
        // projects.
        if (Cell("SELECT COUNT(*) FROM SellMProj WHERE sProjId = " + Q(proj)) == "0" ||
            Cell("SELECT COUNT(*) FROM SellMClient WHERE sProjId = " + Q(proj) + " AND sClientId = " + Q(client)) ==
                "0")
            continue;
        for (const std::string& b : books) {
            // All four key fields must match. With posted books only, A101's voucher finds no
            // header here and its 200 stays out.
            const std::string m = " FROM " + b + "Main WHERE lTieId = " + tie + " AND byPeroid = " + per +
                                  " AND sSign = " + Q(sign) + " AND lRegId = " + reg;
            if (Cell("SELECT COUNT(*)" + m) == "0")
                continue;
            const int flag = static_cast<int>(IdOf("SELECT byFlag" + m));
            // Two kinds of header count: flag 0 in a period other than 0, and flag 20 in period 0.
            // A voided one, with flag 1, fails both.
            if (!(flag == 0 && per != "0") && !(flag == 20 && per == "0"))
                continue;
            const std::string s = " FROM " + b + "Sub WHERE lTieId = " + tie + " AND nRow = " + nrow;
            if (Cell("SELECT COUNT(*)" + s) == "0")
                continue;
            const std::string codeId = Cell("SELECT lCodeId" + s);
            const std::string k = " FROM SellMCode WHERE lId = " + codeId;
            // A line whose account has no role row isn't a sales line.
            if (Cell("SELECT COUNT(*)" + k) == "0")
                continue;
            const bool lineDebit = Cell("SELECT bDirect" + s) != "0";
            const bool codeDebit = Cell("SELECT bDirect FROM Code WHERE lId = " + codeId) != "0";
            std::int64_t money = m_set.MoneyCell("SELECT mMoney" + s);
            // A line on the account's own side adds and one on the other side subtracts, so the
            // refund debited to 2203 counts as -1500.
            if (lineDebit != codeDebit)
                money = -money;
            // This creates the house's entry, so it has to follow every skip above; otherwise
            // houses without counted lines would appear with zero sums.
            COracleHouse& o = out[house];
            ++o.lines;
            // The order decides for an account with several roles: 2205 has bS1 and bS2, and its
            // 90 goes to received alone.
            if (Cell("SELECT bS1" + k) != "0")
                o.received += money;
            else if (Cell("SELECT bS2" + k) != "0")
                o.behalf += money;
            else if (Cell("SELECT bS3" + k) != "0")
                o.stamp += money;
        }
    }
    return out;
}

}  // namespace salestest
