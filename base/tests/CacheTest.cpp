// Guards the base-data cache against tables loaded from the wrong database,
// in the wrong order or with missing rows, against contents that survive a
// reload or a free, and against a failed selection that still reports rows.
#include <algorithm>
#include <vector>

#include "BaseDbTest.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"

using basedbtest::CLoggedInTest;

namespace {

template <class Rec>
std::vector<std::string> Texts(const CPtrArray& rows, const char* (*field)(const Rec*))
{
    std::vector<std::string> out;
    for (int i = 0; i < rows.GetSize(); ++i)
        out.push_back(field(static_cast<const Rec*>(rows[i])));
    return out;
}

using Strings = std::vector<std::string>;

class CacheTest : public CLoggedInTest
{
};

// Every table as the login loaded it: rows, order and the voucher-type texts.
TEST_P(CacheTest, LoginLoadsTheElevenTablesOfTheYearDatabase)
{
    Strings codes = m_set.Codes();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, Texts<_CodeInfo>(CGetData::m_cpaCodeInfoTable, [](const _CodeInfo* r) -> const char* {
                  return r->sCode;
              }));
    EXPECT_EQ(Strings({"USD"}), Texts<_CyrencyInfo>(CGetData::m_cpaCyrencyInfoTable,
                                                    [](const _CyrencyInfo* r) -> const char* { return r->sExchCode; }));
    EXPECT_EQ(2, CGetData::m_cpaUsersInfoTable.GetSize());
    ASSERT_NE(nullptr, CGetData::m_pzAccountMInfo);
    EXPECT_STREQ("001", CGetData::m_pzAccountMInfo->sAccId);
    EXPECT_EQ(2, CGetData::m_cpaProjItemsTable.GetSize());
    EXPECT_EQ(3, CGetData::m_cpaEnterTable.GetSize());
    EXPECT_EQ(2, CGetData::m_cpaEnterClassTable.GetSize());
    EXPECT_EQ(Strings({"01", "02", "0201"}),
              Texts<_DeptInfo>(CGetData::m_cpaDeptTable, [](const _DeptInfo* r) -> const char* { return r->sDeptId; }));
    EXPECT_EQ(Strings({"张三", "李四"}), Texts<_PersonInfo>(CGetData::m_cpaPersonTable,
                                                            [](const _PersonInfo* r) -> const char* { return r->sName; }));
    EXPECT_EQ(2, CGetData::m_cpaSettleTable.GetSize());
    ASSERT_EQ(4, CGetData::m_csaSignTable.GetSize());
    CString all;
    for (int i = 0; i < 4; ++i)
        all += CGetData::m_csaSignTable[i] + "\n";
    EXPECT_STREQ(all, CGetData::m_csAllSigns);
    const int ji = CGetData::m_csaSignTable[0] == "记" ? 0 : CGetData::m_csaSignTable[1] == "记" ? 1
                                                                                                 : 2;
    EXPECT_STREQ("记账凭证", CGetData::m_csaSignNameTable[ji]);
}

// A reload replaces, a free empties, and a name that is not open loads
// nothing while LoadAll still reports 1.
TEST_P(CacheTest, ReloadsReplaceFreesEmptyAndUnopenedNamesLoadNothing)
{
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Settle"));
    EXPECT_EQ(0, CGetData::LoadSettleMemoryMapTable(g_lpszMqZwDBName));
    EXPECT_TRUE(CGetData::m_cpaSettleTable.IsEmpty());
    ASSERT_EQ(0, m_set.Year().ExecuteSQL("DELETE FROM Dept WHERE sDeptId = '0201'"));
    EXPECT_EQ(1, CGetData::LoadDeptMemoryMapTable(g_lpszMqZwDBName));
    EXPECT_EQ(2, CGetData::m_cpaDeptTable.GetSize());
    // Through a finance object's current database, with no selection.
    EXPECT_EQ(1, CGetData::LoadDeptMemoryMapTable(g_pDB));
    EXPECT_EQ(2, CGetData::m_cpaDeptTable.GetSize());
    EXPECT_EQ(1, CGetData::LoadCODEINFOMemoryMapTable(g_pDB));
    EXPECT_EQ(static_cast<int>(m_set.Codes().size()), CGetData::m_cpaCodeInfoTable.GetSize());

    EXPECT_EQ(1, CGetData::DestroyAllMemoryMapTable());
    EXPECT_TRUE(CGetData::m_cpaCodeInfoTable.IsEmpty());
    EXPECT_EQ(nullptr, CGetData::m_pzAccountMInfo);
    EXPECT_TRUE(CGetData::m_csAllSigns.IsEmpty());

    EXPECT_EQ(1, CGetData::LoadAllMemoryMapTable(g_lpszMqZwDBName));
    EXPECT_EQ(1, CGetData::LoadAllMemoryMapTable("NoSuchBook"));
    for (const CPtrArray* t :
         {&CGetData::m_cpaCodeInfoTable, &CGetData::m_cpaCyrencyInfoTable, &CGetData::m_cpaUsersInfoTable,
          &CGetData::m_cpaProjItemsTable, &CGetData::m_cpaEnterTable, &CGetData::m_cpaEnterClassTable,
          &CGetData::m_cpaDeptTable, &CGetData::m_cpaPersonTable, &CGetData::m_cpaSettleTable})
        EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(nullptr, CGetData::m_pzAccountMInfo);
    EXPECT_TRUE(CGetData::m_csaSignTable.IsEmpty());
    EXPECT_TRUE(CGetData::m_csaSignNameTable.IsEmpty());
    // The year stays the current database of the finance object.
    EXPECT_EQ(1, CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName));
}

DBTEST_ENGINES(CacheTest);

}  // namespace
