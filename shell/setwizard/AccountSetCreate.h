// Turns the new-account-set wizard's record into a working account set: the
// settings row, the year database made by the server from its template, the
// initial rows (supervisor, rights, the account-set row, preset chart,
// account classes) with the twelve periods, and the supervisor's settings
// rows (the program's kind: a new operator, or one chosen among them). The
// settings database's rows of the new set (its account-set row, the
// supervisor's operator and supervisor rows) are one transaction, committed
// last, once the year database is complete: a reader of the settings
// database (the login dialog) finds either no trace of the set or the set
// with its supervisor. Any failure removes what was made. It works in the
// process's place (NewSetPlace.h).
#pragma once

#include "MxExport.h"

#include <functional>
#include <memory>
#include <string>

#include "MqCwRecords.h"
#include "MqCwTrans.h"
#include "MxWinTypes.h"
#include "NewSetPlace.h"

// Closes the place's open new year database.
MX_API void CloseYearDatabase();

// What the wizard hands to the creation.
struct CNewAccountSet
{
    _zAccountMInfo account{};    // sAccId, sAccName, sAccPath, byTrade, ...
    std::string sMaster;         // supervisor name
    std::string sPassword;       // as typed; the gateway stores its hash
    LONG lMasterId = -1;         // the chosen operator (AccountSetManager's kind)
    bool bPreset = true;         // copy the trade's preset chart
    std::string sYear, sPeriod;  // page 5's texts
};

// Results of the creation.
enum class CreateResult {
    Created,      // the set exists; its year database is open and current
    BadInput,     // year or period out of range, duplicate number or name (shown)
    NoModelRows,  // the trade has no classes (or preset accounts when asked)
    SettingsRow,  // the settings row could not be added ("建立帐套失败", quit 238)
    Failed,       // a later step failed; nothing stays ("创建失败")
};

// Steps at which a test may make the creation fail.
class CFillProgress;
class CWnd;

enum class CreateStep { SettingsRow = 1,
                        ServerCreate,
                        OpenYear,
                        InitialRows,
                        SettingsOperator };

class MX_API CAccountSetCreation
{
public:
    explicit CAccountSetCreation(CNewAccountSet& set);
    ~CAccountSetCreation();
    CAccountSetCreation(const CAccountSetCreation&) = delete;
    CAccountSetCreation& operator=(const CAccountSetCreation&) = delete;

    // Runs the whole creation with its messages. set.account.lId holds the
    // new id afterwards (0 when nothing stays). Over pOver (the wizard) the
    // base module's progress box names each step while it runs, the mouse
    // held by pOver; it closes before any message of a failure.
    CreateResult Run(CWnd* pOver = nullptr);

    // The texts the progress box shows, in the order of the steps.
    static constexpr const char* kProgressStart = "正在建立帐套,请稍侯.....";
    static constexpr const char* kProgressSettingsRow = "正在登记帐套.....";
    static constexpr const char* kProgressServerCreate = "正在创建年度数据库,请稍侯.....";
    static constexpr const char* kProgressInitialRows = "正在写入预置科目、科目类别和会计期间.....";
    static constexpr const char* kProgressSettingsOperator = "正在登记帐套主管.....";

    // The year database's name: GetMqzwFormat with the number and the year.
    std::string YearName() const;

    // Opens a year database by name and makes it current: 1 empty name,
    // 4 failed, 8 opened.
    static int OpenNewYearDatabase(const char* name);

    // A hook asked before each step; answering false makes that step fail.
    using StepHook = std::function<bool(CreateStep)>;
    static StepHook SetStepHook(StepHook hook);

    // Checks of page 1 that must hold for a new set, on the current settings
    // database: null when the number (ASCII letters and digits) is new,
    // compared without letter case, or the name is new; else the message.
    static const char* CheckNewNumber(const char* sAccId);
    static const char* CheckNewName(const char* sAccName);

private:
    bool Step(CreateStep s) const;
    void Show(const char* text);
    // Closes the progress box (before a message).
    void EndProgress();
    bool ReadModel();
    bool WriteInitialRows();
    bool WriteSettingsOperator(CMqCwTrans& settings);
    void Undo(bool erase);

    CNewAccountSet& m_set;
    int m_year = 0, m_period = 0;
    LONG m_userId = 0;
    std::string m_name;
    CMqCwRows m_classes, m_accounts;
    std::unique_ptr<CFillProgress> m_progress;
};
