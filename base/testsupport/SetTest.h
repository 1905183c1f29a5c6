// The fixture of the cases that run on a logged-in account set: the set of
// CAccountSet on the engine of the case, made in a gateway folder and logged
// in before each case, with SQL and voucher helpers. SetUp is final, so that
// a case skipped for a missing PostgreSQL server, or one whose set could not
// be made, runs no setting up of a derived fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "SqlTestSupport.h"

namespace basetest {

// Every row of the tables of the set's year database, in lId order, as text
// ("NULL" for a NULL cell): compared before and after a write that must
// leave nothing of itself behind.
inline std::string TableRows(CAccountSet& set, const std::vector<const char*>& tables)
{
    std::string out;
    for (const char* t : tables) {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        const std::string sql = std::string("SELECT * FROM ") + t + " ORDER BY lId";
        if (set.Year().GetData(sql.c_str(), cells, cols, rows) != 0) {
            out += std::string(t) + ": not read\n";
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            out += t;
            for (int c = 0; c < cols; ++c)
                out += std::string("|") + (cells[r * cols + c] ? cells[r * cols + c] : "NULL");
            out += "\n";
        }
        set.Year().ReleaseBuffer(cells, cols, rows);
    }
    return out;
}

// A case's engine and the first month of its set's use: a case is an engine
// (its set used from January), or a row with both (a fixture that runs its
// cases on sets started in other months too).
inline EngineKind CaseEngine(EngineKind engine) { return engine; }
inline int CaseStartMonth(EngineKind) { return 1; }
template <class Case>
EngineKind CaseEngine(const Case& c)
{
    return c.engine;
}
template <class Case>
int CaseStartMonth(const Case& c)
{
    return c.startMonth;
}

// CSetTest's fixture over any kind of case (CSetTest: an engine).
template <class Case>
class CSetTestOf : public ::testing::TestWithParam<Case>
{
protected:
    // The login month (0: the first period).
    virtual int LoginMonth() const { return 0; }
    // The start mode of the login (null: neither launcher mode).
    virtual const char* StartMode() const { return "-ERPSINGLE"; }
    // Runs before the set is made (m_set's own before-Create choices).
    virtual void Prepare() {}
    // Runs after the set is made and before the login.
    virtual void Fill() {}
    // A fixture whose Fill writes through Exec, Voucher and Cell alone, and
    // whose rows depend on nothing but the engine and this text, names its
    // rows here (the fixture's name and whatever shapes them): Fill then runs
    // once per build on the made set, and every case copies the result.
    virtual std::string FillRecipe() const { return {}; }
    // A derived fixture's own setting up, in place of SetUp: runs after the
    // login, and only when nothing before skipped the case or failed.
    virtual void SetUpSet() {}
    // A derived fixture's own tearing down, before the logout; not after a
    // case skipped before SetUpSet (no server), which set nothing up.
    virtual void TearDownSet() {}

    // Without a PostgreSQL server a Postgres case skips (fails under CI).
    void SetUp() final
    {
        if (CaseEngine(this->GetParam()) == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        Prepare();
        const std::string recipe = FillRecipe();
        if (!recipe.empty())
            m_set.MadeWith(recipe, [this](CAccountSet& set, std::string& error) {
                m_pFilling = &set;
                Fill();
                m_pFilling = nullptr;
                if (this->IsSkipped() || this->HasFatalFailure())
                    error = "the fixture's Fill failed";
                return error.empty();
            });
        ASSERT_TRUE(m_set.Create(CaseEngine(this->GetParam()), CAccountSet::GatewayFolder(), 2003,
                                 CaseStartMonth(this->GetParam())))
            << (recipe.empty() ? m_set.Year().GetErrorInfo() : m_set.MadeError());
        if (recipe.empty())
            Fill();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        CLogIn how;
        how.month = LoginMonth();
        how.startMode = StartMode();
        LogIn(how);
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        m_bSetUpSet = true;
        SetUpSet();
    }
    void TearDown() final
    {
        if (m_bSetUpSet || !this->IsSkipped())
            TearDownSet();
        m_set.LogOut();
    }

    // Logs in as how says (again, when the case is logged in already).
    void LogIn(const CLogIn& how)
    {
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
    }
    void Exec(const std::string& sql) { ASSERT_EQ(0, Filled().Year().ExecuteSQL(sql.c_str())) << sql; }
    void Voucher(const std::string& text)
    {
        std::string error;
        ASSERT_NE(0, Filled().AddVoucher(text, error)) << text << ": " << error;
    }
    std::string Cell(const std::string& sql) { return Filled().Cell(sql); }
    // The set the helpers write: the made one while a recipe's Fill runs.
    CAccountSet& Filled() { return m_pFilling ? *m_pFilling : m_set; }

    CAccountSet m_set;

private:
    bool m_bSetUpSet = false;  // SetUpSet ran
    CAccountSet* m_pFilling = nullptr;
};

// The fixture of the cases run on each engine, a set used from January.
using CSetTest = CSetTestOf<EngineKind>;

}  // namespace basetest
