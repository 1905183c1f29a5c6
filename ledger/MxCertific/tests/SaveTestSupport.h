// Vouchers for the save tests: lines by account code built into the model as
// the entry window builds them, with cash-flow allocations and sales rows,
// and plain-SQL reads of what was stored.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "MxGeometry.h"
#include "MakeCertific.h"
#include "OleDateTime.h"

namespace savetest {

// One voucher line: account code, side, amount in 1/10000 units, and the
// optional auxiliary keys and settlement data.
struct CLine
{
    const char* sCode;
    bool bDebit;
    std::int64_t mMoney;
    const char* sDigest = "摘要";
    LONG lDeptId = 0, lPersonId = 0, lEnterId = 0, lItemId = 0;
    const char* sItemId = "";
    const char* sStlId = "";
    const char* sStlNum = "";
};

inline LONG CodeId(basetest::CAccountSet& set, const char* code)
{
    return static_cast<LONG>(std::atol(set.Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()));
}

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    const size_t n = std::min(std::strlen(text), N - 1);
    std::memcpy(field, text, n);
    std::memset(field + n, 0, N - n);
}

// A new current voucher of category sign dated year-month-day with lines.
inline void NewVoucher(CMakeCertific& m, basetest::CAccountSet& set, const std::vector<CLine>& lines,
                       const char* sign = "记", int month = 1, int day = 15)
{
    m.CreateCertific();
    _UnregMainInfo& h = m.GetCurrentCertific()->m_mainInfo;
    Put(h.sSign, sign);
    h.dtBill = COleDateTime(set.FiscalYear(), month, day, 10, 30, 0).m_dt;
    h.byPeroid = static_cast<BYTE>(month);
    for (const CLine& l : lines) {
        _UnregSubInfo s{};
        s.lCodeId = CodeId(set, l.sCode);
        s.bDirect = l.bDebit ? 1 : 0;
        s.mMoney.int64 = l.mMoney;
        Put(s.sDigest, l.sDigest);
        s.lDeptId = l.lDeptId;
        s.lPersonId = l.lPersonId;
        s.lEnterId = l.lEnterId;
        s.lItemId = l.lItemId;
        Put(s.sItemId, l.sItemId);
        Put(s.sStlId, l.sStlId);
        Put(s.sStlNum, l.sStlNum);
        s.dtDate = COleDateTime(set.FiscalYear(), month, day, 0, 0, 0).m_dt;
        m.AddItemToPage(s);
    }
}

// An allocation of line number nRow (page index * 5 + row) under the
// current voucher's shown key.
inline void AddCash(CMakeCertific& m, LONG nRow, LONG lCodeId, const char* item, std::int64_t money)
{
    const _UnregMainInfo& h = m.GetCurrentCertific()->m_mainInfo;
    CCashFlowRecord c;
    c.lPeroid = h.byPeroid;
    Put(c.sSign, h.sSign);
    c.lRegId = h.lRegId;
    c.nRow = nRow;
    Put(c.sItemCode, item);
    c.mMoney.int64 = money;
    c.lCodeId = lCodeId;
    m.m_arrCashFlow.Add(c);
}

inline void AddSell(CMakeCertific& m, LONG nRow, LONG lCodeId, const char* proj, const char* found, const char* client,
                    const char* pay, LONG lLink)
{
    const _UnregMainInfo& h = m.GetCurrentCertific()->m_mainInfo;
    CSellInfoRow s;
    s.lPeroid = h.byPeroid;
    Put(s.sSign, h.sSign);
    s.lRegId = h.lRegId;
    s.nRow = nRow;
    Put(s.sProjId, proj);
    Put(s.sFoundId, found);
    Put(s.sClientId, client);
    Put(s.sPayId, pay);
    s.lCodeId = lCodeId;
    s.lLink = lLink;
    m.m_arrSellInfo.Add(s);
}

// Rows of a query on the year database, cells joined by "|".
inline std::vector<std::string> Rows(basetest::CAccountSet& set, const std::string& sql)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::string> out;
    EXPECT_EQ(0, set.Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            const char* v = cells[r * cols + c];
            line += (c ? "|" : "") + std::string(v ? v : "NULL");
        }
        out.push_back(line);
    }
    if (cells)
        set.Year().ReleaseBuffer(cells, cols, rows);
    return out;
}

// Every table a voucher write touches, row by row in id order.
inline std::string Dump(basetest::CAccountSet& set)
{
    std::string all;
    for (const char* t : {"UnregMain", "UnregSub", "RegMain", "RegSub", "IoCashTable", "SellMTable", "Cheque",
                          "Postcond", "ABIdTable"})
        for (const std::string& r : Rows(set, std::string("SELECT * FROM ") + t + " ORDER BY lId"))
            all += std::string(t) + ":" + r + "\n";
    return all;
}

inline LONG Number(basetest::CAccountSet& set, const std::string& sql)
{
    return static_cast<LONG>(std::atol(set.Cell(sql).c_str()));
}

}  // namespace savetest
