// The posting report and the auxiliary report of a set of vouchers, computed
// from their lines: per account (leaves and their ancestors, merged by code,
// sorted by code) and per auxiliary key the debit and credit sums of amount,
// foreign amount and quantity, with the totals. The wizard's second page only
// shows them; the posting run builds them again from the lines it moves, so
// what is posted is what the lines say.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;

struct CPostingRow
{
    CString sCode;      // 科目编码
    CString sName;      // 科目名称
    CString sCurrency;  // 外币名称, empty without a currency
    CString sUnit;      // 数量单位
    CURRENCY mDebit{};  // 借方金额
    CURRENCY mCredit{}; // 贷方金额
    CURRENCY mFDebit{}; // 借方外币
    CURRENCY mFCredit{};// 贷方外币
    double dDebit = 0;  // 借方数量
    double dCredit = 0; // 贷方数量
    LONG lCodeId = 0;   // 科目编号
    BOOL bDirect = TRUE;// 科目方向, nonzero = debit
    LONG lItemId = 0, lDeptId = 0, lPersonId = 0, lEnterId = 0;
    CString sItemId;    // 项目大类编号
    BOOL bLeaf = FALSE; // 末级: built from voucher lines, not an ancestor
};

class MX_API CPostingReport
{
public:
    enum Status
    {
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

    Status GetStatus() const { return m_status; }
    // The message of a report that stopped early; empty when complete.
    CString Message() const;
    bool Complete() const { return m_status == ReportOk; }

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
    }

private:
    Status m_status = ReportOk;
    std::vector<CPostingRow> m_posting, m_auxiliary;
    CURRENCY m_postDebit{}, m_postCredit{}, m_auxDebit{}, m_auxCredit{};
};
