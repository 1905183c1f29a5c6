// The posting report and the auxiliary report of a set of vouchers, computed
// from their lines: per account (leaves and their ancestors, merged by code,
// sorted by code) and per auxiliary key the debit and credit sums of amount,
// foreign amount and quantity, with the totals. The wizard's second page only
// shows them; the posting run builds them again from the lines it moves, so
// what is posted is what the lines say.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "CertificTrans.h"
#include "MxExport.h"
#include "MxMoney.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;

struct CPostingRow
{
    CString sCode;                      // 科目编码
    CString sName;                      // 科目名称
    CString sCurrency;                  // 外币名称, empty without a currency
    CString sUnit;                      // 数量单位
    CURRENCY mDebit{};                  // 借方金额
    CURRENCY mCredit{};                 // 贷方金额
    CURRENCY mFDebit{};                 // 借方外币
    CURRENCY mFCredit{};                // 贷方外币
    double dDebit = 0;                  // 借方数量
    double dCredit = 0;                 // 贷方数量
    long long qDebit = 0, qCredit = 0;  // the quantities in millionths, summed exactly
    LONG lCodeId = 0;                   // 科目编号
    BOOL bDirect = TRUE;                // 科目方向, nonzero = debit
    LONG lItemId = 0, lDeptId = 0, lPersonId = 0, lEnterId = 0;
    CString sItemId;     // 项目大类编号
    BOOL bLeaf = FALSE;  // 末级: built from voucher lines, not an ancestor
};

class MX_API CPostingReport
{
public:
    enum Status {
        ReportOk,
        ReportNoDatabase,    // "Cann't select database!"
        ReportNoAccountSet,  // "数据库数据有误"
        ReportNoAccount,     // "科目表内没有该科目!"
        ReportNoCurrency,    // the account's currency cannot be read
        ReportReadFailed,    // the lines or the chart cannot be read
    };

    // Reads the lines of the vouchers tieIds on the current year database of
    // pDB (selected by the caller). Both reports take only the lines of
    // vouchers that are not voided, so AssAcc agrees with AccSum.
    Status Build(CMqCwDB* pDB, const std::vector<DWORD>& tieIds);
    // The same through a reader of query rows (false when the query
    // failed), so that the posting run reads the lines inside its own
    // transaction under its locks.
    using CReader = std::function<bool(const CString& sql, CCertificRows& rows)>;
    Status Build(const CReader& read, const std::vector<DWORD>& tieIds);
    // The same from lines the caller has read already (the posting run's one
    // read of the run's lines): only those of vouchers not voided, each with
    // the columns of kLineColumns from column nFirst on; read then reads the
    // code rule, the chart and the currencies only.
    static constexpr const char* kLineColumns =
        "lCodeId, bDirect, mMoney, dAmount, mForeign, lItemId, lDeptId, lPersonId, lEnterId, sItemId";
    Status Build(const CReader& read, const CCertificRows& lines, size_t nFirst);
    // The same from the lines grouped by the engine: one row per account,
    // side, quantity and auxiliary key with the columns GroupedSql selects,
    // the amounts summed exactly (whole ten-thousandths) and the count of
    // lines last. The quantity is a grouping column, so it is read as the
    // lines read it and the sums are those of the lines to the unit. The
    // class is grouped as "sItemId || ''", an expression without the
    // column's case-blind collation, so that classes differing in case stay
    // apart as they do in a report of the lines.
    //
    // The quantity and the auxiliary key's five columns are the optional
    // keys: a read whose lines leave one empty on every line groups without
    // it and selects the value an empty cell reads as in its place, so that
    // the engine sorts on the keys the lines use (account and side alone
    // for lines without an auxiliary key or a quantity). KeysUsedColumns is
    // the select list of one flag per optional key, 1 when a line read uses
    // it; bit i of used is key i's.
    static constexpr int kOptionalKeys = 6;
    static constexpr unsigned kAllKeys = (1u << kOptionalKeys) - 1;
    static CString KeysUsedColumns();
    // The bits of used from the cells of KeysUsedColumns, from cell nFirst on.
    static unsigned KeysUsed(const std::vector<std::string>& cells, size_t nFirst);
    // "SELECT … <from> GROUP BY …", from naming the lines read ("FROM
    // UnregSub WHERE …").
    static CString GroupedSql(unsigned used, const CString& from);
    Status BuildGrouped(const CReader& read, const CCertificRows& groups);

    Status GetStatus() const { return m_status; }
    // The message of a report that stopped early; empty when complete.
    CString Message() const;
    bool Complete() const { return m_status == ReportOk; }
    // How many voucher lines the reports were made of.
    int Lines() const { return m_nLines; }

    // Rows without the totals row, in code order.
    const std::vector<CPostingRow>& Posting() const { return m_posting; }
    const std::vector<CPostingRow>& Auxiliary() const { return m_auxiliary; }
    CURRENCY PostingDebit() const { return m_postDebit; }
    CURRENCY PostingCredit() const { return m_postCredit; }
    CURRENCY AuxiliaryDebit() const { return m_auxDebit; }
    CURRENCY AuxiliaryCredit() const { return m_auxCredit; }
    // " lCodeId IN (id,id,…)" over every account of the posting report.
    CString AccountList() const;

    // Puts figures made elsewhere in place of a Build (a report handed to a
    // window that shows it, and tests).
    void Assign(Status status, std::vector<CPostingRow> posting, std::vector<CPostingRow> auxiliary,
                CURRENCY mPostDebit, CURRENCY mPostCredit, CURRENCY mAuxDebit, CURRENCY mAuxCredit)
    {
        m_status = status;
        m_posting = std::move(posting), m_auxiliary = std::move(auxiliary);
        m_postDebit = mPostDebit, m_postCredit = mPostCredit, m_auxDebit = mAuxDebit, m_auxCredit = mAuxCredit;
        m_nLines = 0;
    }

private:
    // The start of a Build (the figures cleared, the code rule read) and the
    // rest of it from the lines read.
    Status Start(const CReader& read, std::string& grade);
    Status Sum(const CReader& read, const std::string& grade, const CCertificRows& lines, size_t nFirst,
               bool bGrouped = false);

    Status m_status = ReportOk;
    std::vector<CPostingRow> m_posting, m_auxiliary;
    CURRENCY m_postDebit{}, m_postCredit{}, m_auxDebit{}, m_auxCredit{};
    int m_nLines = 0;
};

namespace mx::certific {
// The amount reader of the platform (MxMoney.h), by its old name here.
using ::mx::MoneyFromText;
// A quantity read back as millionths, rounded half away from zero, so that
// quantities add up exactly as well; and its SQL text ("-1.500000").
MX_API long long QuantityFromText(const char* text);
MX_API CString QuantitySql(long long millionths);
}  // namespace mx::certific
