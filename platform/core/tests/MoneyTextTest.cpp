// Guards against amount texts read back from a database that come out a
// cent off, wrap to another amount past the currency's range, or turn text
// that is no decimal number (hex, blanks, inf, nan) into money.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "MxMoney.h"
#include "OleCurrency.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The texts the engines and the system write for an amount: PostgreSQL's
// NUMERIC(19,4) with four places, SQLite's shortest form, the currency's own.
std::vector<std::string> TextsOf(std::int64_t scaled)
{
    const bool negative = scaled < 0;
    const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char fixed[48];
    std::snprintf(fixed, sizeof fixed, "%s%" PRIu64 ".%04" PRIu64, negative ? "-" : "", a / 10000, a % 10000);
    std::string shortest = fixed;
    while (shortest.back() == '0')
        shortest.pop_back();
    if (shortest.back() == '.')
        shortest.pop_back();
    CY cy;
    cy.int64 = scaled;
    return {fixed, shortest, COleCurrency(cy).Format().GetString()};
}

TEST(MoneyText, EveryWrittenFormReadsBackExactly)
{
    const std::int64_t amounts[] = {0, 1, -1, 5000, -5000, 123456,
                                    1203500, -1203500, 99999999, 100000000, 1234567891234,
                                    -12345678912345678, kMax, -kMax, kMax - 1, 9223372036854770000};
    for (const std::int64_t v : amounts)
        for (const std::string& text : TextsOf(v)) {
            CY cy;
            cy.int64 = 42;
            ASSERT_TRUE(mx::MoneyFromText(text.c_str(), cy)) << text;
            EXPECT_EQ(cy.int64, v) << text;
        }
}

TEST(MoneyText, RoundsAtTheFifthPlaceAndRefusesWhatIsNoAmount)
{
    const struct
    {
        const char* text;
        bool ok;
        std::int64_t scaled;
    } cases[] = {
        // Rounding of the places past the fourth, half away from zero.
        {"0.00005", true, 1},
        {"-0.00005", true, -1},
        {"0.000049999", true, 0},
        {"2.67495", true, 26750},
        {"1.23454999999", true, 12345},
        {"1234.5600000000002", true, 12345600},  // an engine's sum of doubles
        {"0.30000000000000004", true, 3000},
        {"-0.00001", true, 0},
        {"+.5", true, 5000},
        {"7.", true, 70000},
        {"007.25", true, 72500},
        {"1.5e+3", true, 15000000},
        {"-2.5E-2", true, -250},
        {"", true, 0},
        // The ends of the currency.
        {"922337203685477.5807", true, kMax},
        {"922337203685477.58074", true, kMax},
        {"-922337203685477.5807", true, -kMax},
        {"922337203685477.5808", false, 0},
        {"922337203685477.58075", false, 0},
        {"922337203685478", false, 0},
        {"922337203685479", false, 0},
        {"-922337203685477.5808", false, 0},
        {"99999999999999999999", false, 0},
        {"1e15", false, 0},
        {"1e400", false, 0},
        // Text that is no decimal number.
        {"-", false, 0},
        {"+", false, 0},
        {".", false, 0},
        {"-.", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1.2.3", false, 0},
        {"12 ", false, 0},
        {" 12", false, 0},
        {"1,234.50", false, 0},
        {"0x10", false, 0},
        {"0x1p3", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"--1", false, 0},
        {"1-", false, 0},
        {"１２", false, 0},  // full-width digits
    };
    for (const auto& c : cases) {
        CY cy;
        cy.int64 = 42;
        EXPECT_EQ(mx::MoneyFromText(c.text, cy), c.ok) << c.text;
        EXPECT_EQ(cy.int64, c.scaled) << c.text;
    }
    CY cy;
    cy.int64 = 42;
    EXPECT_TRUE(mx::MoneyFromText(nullptr, cy));  // a NULL cell
    EXPECT_EQ(cy.int64, 0);
}

}  // namespace
