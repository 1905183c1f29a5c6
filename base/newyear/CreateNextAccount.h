// The next fiscal year's account set: CCreateNextAccount copies the open
// year's database into the following year's and carries the year's closing
// balances, open auxiliary items, sales amounts, fixed-asset cards and their
// depreciation into it, with the new year's periods and rates. The caller
// constructs it on the stack, calls AddNewAccount and destroys it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CString.h"
#include "MqCwLocks.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "Process.h"

namespace newyear {
class CDepreInfo;
}
class CFillProgress;
class CWnd;

class MX_API CCreateNextAccount : public CProcess
{
public:
    CCreateNextAccount();
    virtual ~CCreateNextAccount();
    CCreateNextAccount(const CCreateNextAccount&) = delete;
    CCreateNextAccount& operator=(const CCreateNextAccount&) = delete;

    // The whole run: 1 when the next year's database exists complete (with or
    // without the carried balances, as the operator chose), 0 otherwise; a
    // run that fails once the copy exists erases it again and says so. The
    // current year and the settings database are never changed, and other
    // sessions are kept off every table of the current year while it runs.
    int AddNewAccount();
    // Creates the next year's database as a copy of the current one and opens
    // it; 1 on success.
    int CreateNewAccount();
    // Closes the next year's database and selects the current one again.
    void RenameNewAccount();
    // The window over which the run shows a progress box naming each step
    // while it works (closed while a question or message is up); without
    // one the run shows none.
    void ShowProgressOver(CWnd* pOver) { m_pProgressOver = pOver; }

    // The steps the progress box names, in the order they run.
    static constexpr const char* kStepCopy = "正在复制本年帐套数据,请稍侯.....";
    static constexpr const char* kStepPeriods = "正在设置下年的会计期间、汇率和计划.....";
    static constexpr const char* kStepDailyRates = "正在生成下年每日的外币汇率.....";
    static constexpr const char* kStepAssets = "正在结转固定资产卡片和折旧.....";
    static constexpr const char* kStepBalances = "正在结转科目余额.....";
    static constexpr const char* kStepItems = "正在结转辅助核算余额和往来未清项.....";
    static constexpr const char* kStepSales = "正在结转销售数据.....";
    static constexpr const char* kStepWrite = "正在写入下年帐套的期初数据,请稍侯.....";
    static constexpr const char* kStepClear = "正在清除下年帐套的余额和凭证.....";
    static constexpr const char* kStepSettings = "正在更新系统设置.....";
    static constexpr const char* kStepErase = "正在删除未完成的下年帐套.....";

    // The card numbers of AS_Cards of the current year; non-zero when any.
    int LoadCards(CStringArray& cards);
    // Carry the cards (and their depreciation rows) whose newest version is
    // not a reduction into the next year; 0 when there are no cards.
    int TransCardsInfo();
    int TransDepreInfo();
    // Each card of the current year read whole (one that cannot be read
    // fails the carry) and, unless reduced, handed to carry(number, card)
    // with the current year selected; carry selects the next year for its
    // write and answers false when that failed. 0 when there are no cards.
    template <class TCarry>
    int CarryCards(TCarry carry);
    // Of months 12 down to 0 of the row, the first positive accumulated
    // depreciation, months depreciated or month value; 0 when none.
    double GetDepreT(newyear::CDepreInfo* pInfo);
    int GetDepreMonths(newyear::CDepreInfo* pInfo);
    double GetMonthValue(newyear::CDepreInfo* pInfo);

    // The script that carries the sales amounts of SellMTable (empty without
    // that table); TransSellInfo first copies the list of sales keys.
    CString TransSellInfo1();
    CString TransSellInfo();

protected:
    CPtrArray m_arSellKey;
    char* m_lpszNextDBName = nullptr;
    int m_nCertificId = 0;  // ids of carried RegMain and RegSub rows
    int m_nSellId = 0;      // ids of carried SellMTable rows

private:
    bool LockCurrentYear();
    void UnlockCurrentYear();
    bool SelectNext();
    bool SelectCurrent();
    bool Has(const char* table) const;
    bool SetUpNewYear();
    bool SetUpRates();
    bool CarryPlans(std::string& script);
    bool CarryForward();
    bool ClearCarried();
    bool CarryBalances(std::string& script, LONG& lastAccSum);
    bool CarryItems(std::string& script, LONG& lastAssAcc);
    bool UpdateSettings();
    // The scripts in order in one transaction on the next year's database,
    // stopping at the first that fails; true when all of them are stored.
    bool RunInTransaction(const std::vector<std::string>& scripts);
    void EraseNextYear();
    void Fail();
    // The progress box: the step now running (the box opened first when
    // there is an owner), or closed.
    void Progress(const char* step);
    void EndProgress();
    const char* Operate(const std::string& param);

    std::string m_sCurName, m_sNextName;
    CMqCwLocks m_yearLock;  // every table of the current year, exclusive
    std::vector<std::string> m_nextTables, m_curTables;
    int m_nYear = 0;  // the year carried from
    bool m_bFailed = false;
    CWnd* m_pProgressOver = nullptr;
    std::unique_ptr<CFillProgress> m_progress;
};
