// The account set of the sales tests: the base test set with sales accounts
// and their roles, projects, clients and houses, and voucher lines tied to
// houses as the voucher module ties them (one SellMTable row per line, the
// voucher's tie id, period, category, number and row), posted through the
// posting run or left unposted; and an oracle of the per-house sums that
// reads the raw rows and adds them in plain code, sharing nothing with the
// module's queries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SetTest.h"

namespace salestest {

// Accounts of the sales roles, added to the base chart.
inline constexpr const char* kHouseAccount = "2203";    // 预收房款: bS1
inline constexpr const char* kBehalfAccount = "2241";   // 代收款项: bS2
inline constexpr const char* kStampAccount = "222103";  // 合同印花税: bS3
inline constexpr const char* kBothAccount = "2205";     // 房款及代收: bS1 and bS2
inline constexpr const char* kBankAccount = "100201";

// The per-house sums of the oracle, in 1/10000 units.
struct COracleHouse
{
    std::int64_t received = 0, behalf = 0, stamp = 0;
    int lines = 0;
};

class CSalesTest : public basetest::CSetTest
{
protected:
    void Fill() override;

    // Adds the chart's sales accounts and their roles.
    void AddSalesAccounts();
    void Project(const std::string& id, const std::string& name);
    void Client(const std::string& proj, const std::string& id, const std::string& name);
    // A house row; its lId.
    LONG House(const std::string& proj, const std::string& found, const std::string& client, const char* price,
               const char* area, const char* diff, int mode, int status = 1, LONG link = 0);
    // A voucher (base test text) whose line on account gets a sales row for
    // the house (payment mode pay); its tie id.
    LONG SalesVoucher(const std::string& text, const std::string& account, LONG house, const std::string& pay = "");
    // Ties the line on account of voucher tie to the house.
    void Tie(LONG tie, const std::string& account, LONG house, const std::string& pay);
    // A sales opening entry as the opening-balance window writes it.
    void Opening(const std::string& account, LONG house, bool debit, const char* amount, const char* date);

    // The sales year most cases share: projects 001 一期, 002 O'Brien苑 and
    // 003 100%_苑 with their clients; houses A101 (80 × 10.5, −0.25, 200
    // unposted), A102 (a whole unit of 500000 for 100, an opening of 10000,
    // a refund of 1500, 20 on behalf, 90 on an account of both roles), A103
    // (80 × 10, +0.5; 400 and 300 received, two equal stamp instalments of
    // 50, a voided 999), A104 transferred with money (the old owner 600),
    // two 12-byte house numbers with 7 and 8, Q1 and P1 with 5 and 6.
    void SalesYear();
    LONG m_h1 = 0, m_h2 = 0, m_h3 = 0, m_long1 = 0, m_long2 = 0, m_old = 0, m_new = 0, m_quote = 0, m_pct = 0;

    // Plain sums per house row over the raw rows of the books.
    std::map<LONG, COracleHouse> Oracle(bool bUnposted);

    LONG IdOf(const std::string& sql);
    LONG NextId(const char* table);
};

}  // namespace salestest
