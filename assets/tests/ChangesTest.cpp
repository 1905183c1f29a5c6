// The change kinds and the reduction: every kind makes a new card version,
// its sheet row and (kinds 0, 1, 6) the voucher of the stored difference;
// the refusals of each kind at the save; the decrease limit checked again
// at the save; sheet numbers past "99999"; the reduction's lines and date
// rules; a fault after every statement of a change and of a reduction
// leaving the tables as they were.
#include <functional>

#include "AssetCardsFixture.h"
#include "AssetsCertific.h"
#include "AssetsChangeKinds.h"
#include "AssetsRecords.h"

namespace {

using namespace assetstest;
using namespace assets;

// Fixture for saves made without a window: MakeCard sets up a card with a known May slot, Input
// gives a change that lacks only its kind's own figures, and both match the login date m_date.
class Changes : public AssetCards
{
protected:
    // An asset in use of value 10000.00 (salvage 500.00, 5 %, 5年0月) in
    // department 01, type 01, status 1, method 2, with 3000.00 depreciated
    // by May and depr of May's run.
    void MakeCard(const char* card, const char* asset, double mayDepr = 0)
    {
        // The salvage of 500.00 is 5 % of 10000.00 and so agrees with the bvRatePct of Input.
        CCardInput in = HandCard(false);
        in.sCardNum = card;
        in.sAssetNum = asset;
        in.dblValue = 10000;
        in.dblBV = 500;
        CString error;
        ASSERT_TRUE(SaveNewCard(in, {2003, 5, 20}, error)) << error.GetString();
        // Written straight into May's slot, the month of m_date. With mayDepr 0 the card counts as
        // not depreciated this month, which blocks a reduction; with 150 a reduction is possible,
        // but changes of department and type are refused.
        ASSERT_TRUE(Exec("UPDATE AS_DeprTransactions SET dblDeprT5 = 3000, dblDepr5 = " + std::to_string(mayDepr) +
                         " WHERE sCardNum = '" + card + "'"));
    }
    // Fills what the kinds have in common, so that a case sets only its own fields and a refusal
    // can be traced to the one field the case spoiled.
    static CChangeInput Input(int kind, const char* card)
    {
        CChangeInput in;
        in.kind = kind;
        in.sCardNum = card;
        in.sSheetNum = "00001";
        in.sReason = "调整";
        in.sOperator = "主管";
        in.sCurrencyName = "人民币";
        in.bvRatePct = 5;
        return in;
    }
    // Also the day MakeCard enters its cards. A reduction must lie between entry and login, so 20
    // May is the one date accepted for them: the 19th is too early and the 21st too late.
    const COleDateTime m_date{2003, 5, 20, 0, 0, 0};
};

TEST(AssetsChangeKinds, NineKindsInOrderWithTheirFormsAndVouchers)
{
    // The position in this array is the kind number. The loop runs to kChangeKindCount, so a new
    // kind needs its form name added here, or the index runs past the end.
    const char* forms[] = {"OrgValuePlus", "OrgValueMinus", "DepartTransfer", "UsageStatus", "DepreMethod",
                           "UsageLife", "TotalDepre", "NetRemains", "AssetType"};
    for (int k = 0; k < kChangeKindCount; ++k) {
        ASSERT_NE(nullptr, ChangeKind(k));
        EXPECT_EQ(k, ChangeKind(k)->kind);
        EXPECT_STREQ(forms[k], ChangeKind(k)->form);
        EXPECT_EQ(k == 0 || k == 1 || k == 6, ChangeKind(k)->voucher) << k;
    }
    EXPECT_STREQ("净残值（率）调整", ChangeKind(7)->recordText);
    EXPECT_STREQ("类别调整", ChangeKind(8)->recordText);
    // Numbers on either side of the range give a null pointer, so a caller has to test the result
    // before using it.
    EXPECT_EQ(nullptr, ChangeKind(-1));
    EXPECT_EQ(nullptr, ChangeKind(9));
}

// The reduction's date rule (login 20 May 2003, card entered 10 May).
TEST(AssetsChangeKinds, ReductionDatesAsATable)
{
    const char* early = "减少日期只能在登陆当月，并且在登陆日期之前输入日期之后，请重新输入！";
    const char* outside = "减少日期只能在登陆当月且在登陆日期之前，请重新输入！";
    struct
    {
        // Both ends count as valid: the entry day (10 May) and the login day (20 May). The entry
        // date is checked first, so 30 April, which breaks both rules, gets the early message. 10
        // May of 2002 and of 2004 show that the year is compared too, not just month and day.
        int y, m, d;
        const char* message;
    } cases[] = {{2003, 5, 20, ""}, {2003, 5, 10, ""}, {2003, 5, 21, outside}, {2003, 4, 30, early}, {2002, 5, 10, early}, {2003, 5, 9, early}, {2003, 6, 1, outside}, {2004, 5, 10, outside}};
    const COleDateTime login(2003, 5, 20, 0, 0, 0), input(2003, 5, 10, 0, 0, 0);
    for (const auto& c : cases)
        EXPECT_STREQ(c.message, CheckReduceDate(COleDateTime(c.y, c.m, c.d, 0, 0, 0), input, login).GetString())
            << c.y << "-" << c.m << "-" << c.d;
    // Entered long before: April is outside the login month only.
    EXPECT_STREQ(outside,
                 CheckReduceDate(COleDateTime(2003, 4, 30, 0, 0, 0), COleDateTime(2001, 1, 1, 0, 0, 0), login)
                     .GetString());
}

// Every kind: the new version with its field, the sheet's texts and the
// voucher of kinds 0, 1 and 6.
TEST_P(Changes, EveryKindMakesAVersionASheetAndItsVoucher)
{
    // One row for each kind, with field reducing the new version to a single text. Where two
    // figures change they are packed into one number: kind 0 gives 11000 * 100 + 550 = 1100550,
    // kind 1 gives 8000 * 100 + 400 = 800400, and kind 7 gives 1000 * 100 + 0.10 * 100 = 100010.
    struct Case
    {
        int kind;
        std::function<void(CChangeInput&)> input;
        std::function<std::string(const CAssetsCard&)> field;
        const char* value;
        // The sheet keeps both sides as text in the form its kind writes: two decimals for the
        // value (kinds 0 and 1), six for kinds 6 and 7, months for the life, ids or codes for the
        // rest.
        const char* before;
        const char* after;
        long long voucherCents;  // -1: none
    } cases[] = {
        {0, [](CChangeInput& i) { i.amount = 1000, i.bvChange = 50; },
         [](const CAssetsCard& c) { return std::to_string(std::llround(c.dblValue * 100 + c.dblBV)); }, "1100550",
         "10000.00", "11000.00", 100000},
        {1, [](CChangeInput& i) { i.amount = 2000, i.bvChange = 100; },
         [](const CAssetsCard& c) { return std::to_string(std::llround(c.dblValue * 100 + c.dblBV)); }, "800400",
         "10000.00", "8000.00", 200000},
        {2, [](CChangeInput& i) { i.sNew = "销售部", i.sNewSite = "二楼"; },
         [](const CAssetsCard& c) { return std::string(c.sDeptNum + "|" + c.sSite); }, "02|二楼", "01", "02", -1},
        {3, [](CChangeInput& i) { i.sNew = "未使用"; },
         [](const CAssetsCard& c) { return std::string(c.sStatusID.GetString()); }, "2", "1001", "2", -1},
        {4, [](CChangeInput& i) { i.sNew = "不提折旧"; },
         [](const CAssetsCard& c) { return std::string(c.sDeprMethodID.GetString()); }, "1", "2", "1", -1},
        {5, [](CChangeInput& i) { i.sNew = "6年0月"; },
         [](const CAssetsCard& c) { return std::to_string(c.lLife); }, "72", "60", "72", -1},
        {6, [](CChangeInput& i) { i.sNew = "2500"; },
         [](const CAssetsCard& c) { return std::to_string(std::llround(c.dblValue)); }, "10000", "3000.000000",
         "2500.000000", 50000},
        {7, [](CChangeInput& i) { i.newBV = 1000, i.newBVRatePct = 10; },
         [](const CAssetsCard& c) { return std::to_string(std::llround(c.dblBV * 100 + c.dblBVRate * 100)); },
         "100010", "500.000000", "1000.000000", -1},
        {8, [](CChangeInput& i) { i.sNew = "运输设备"; },
         [](const CAssetsCard& c) { return std::string(c.sTypeNum.GetString()); }, "02", "01", "02", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        char card[8], asset[8];
        // A card and an asset of its own for each kind (K0 with A0, K1 with A1), so every case
        // starts from 10000.00 and 3000.00 and not from what the case before left.
        std::snprintf(card, sizeof card, "K%d", c.kind);
        std::snprintf(asset, sizeof asset, "A%d", c.kind);
        MakeCard(card, asset);
        CChangeInput in = Input(c.kind, card);
        c.input(in);
        CString sheet, error;
        // Every case asks for sheet 00001, which is taken after the first one. The number really
        // used comes back in sheet, and the checks below go by that.
        ASSERT_TRUE(SaveChange(in, m_date, sheet, error)) << error.GetString();
        CAssetsCard v;
        // Loads the newest of the card's versions, so field sees the changed values and not the
        // entry's.
        ASSERT_EQ(1, v.LoadByCardNum(card));
        EXPECT_EQ(c.value, c.field(v));
        // The version records the kind number as its iOptType, and its period and date come from
        // the date passed to SaveChange.
        EXPECT_EQ(c.kind, v.iOptType);
        EXPECT_EQ(5, v.iTransPeriod);
        EXPECT_STREQ("2003/05/20 00:00:00", v.dTransDate.GetString());
        EXPECT_EQ(sheet, v.sVoucherNum);
        // The entry's version stays beside the new one; a change adds a row and does not
        // overwrite.
        EXPECT_EQ("2", Cell(std::string("SELECT COUNT(*) FROM AS_Cards WHERE sCardNum = '") + card + "'"));
        CAssetsChangeVoucher s;
        ASSERT_TRUE(s.Load(sheet));
        EXPECT_STREQ(c.before, s.sBeforeVoucher.GetString());
        EXPECT_STREQ(c.after, s.sAfterVoucher.GetString());
        // The version before this change was the card's entry.
        EXPECT_EQ(kOptOriginal, s.lPreOptID);
        EXPECT_STREQ(ChangeKind(c.kind)->recordText, s.sVoucherName.GetString());
        // The common tail of the queries below: from the card through the relation table to the
        // voucher, and by lTieId to its lines. It ends inside the WHERE clause, so a further AND
        // can be appended.
        const std::string link = std::string("FROM AS_CertificSub b, AS_CertificMain a, AS_CardCertificRelation r "
                                             "WHERE a.lTieId = b.lTieId AND r.nMainId = a.lId AND r.sCardNum = '") +
                                 card + "'";
        if (c.voucherCents < 0) {
            EXPECT_EQ("0", Cell("SELECT COUNT(*) " + link));
        } else {
            // One debit (bDirect 1) and one credit (bDirect 0) of the same amount, so the voucher
            // balances. The amount is the size of the difference without a sign: kind 6 goes from
            // 3000.00 down to 2500.00 and posts 500.00.
            EXPECT_EQ("2", Cell("SELECT COUNT(*) " + link));
            EXPECT_EQ(c.voucherCents, Cents("SELECT MAX(b.mMoney) " + link + " AND b.bDirect = 1"));
            EXPECT_EQ(c.voucherCents, Cents("SELECT MAX(b.mMoney) " + link + " AND b.bDirect = 0"));
        }
    }
    // Kind 6 rewrote the month's accumulated depreciation, rate 0.
    EXPECT_EQ(250000, Cents("SELECT dblDeprT5 FROM AS_DeprTransactions WHERE sCardNum = 'K6'"));
}

// The refusals of the kinds at the save: nothing is written by any.
TEST_P(Changes, RefusalsAtTheSaveWriteNothing)
{
    // 00001 has no depreciation in May and serves most cases; 00002 has 150.00 and serves the two
    // kinds that are refused once the month is depreciated.
    MakeCard("00001", "A001");
    MakeCard("00002", "A002", 150);
    struct Case
    {
        // The messages also fix the order of the checks. A decrease of 7000.01 passes the limit of
        // 10000.00 - 3000.00, while 10000.01 passes that and the value as well and gets the
        // value's message. Names holding quote marks have to fail as unknown names, like any
        // other. Kind 7 is refused for an unchanged rate even though its amount differs.
        int kind;
        const char* card;
        std::function<void(CChangeInput&)> input;
        const char* message;
    } cases[] = {
        {0, "00001", [](CChangeInput& i) { i.amount = 0; }, "请输入资产增加金额！"},
        {0, "00001", [](CChangeInput& i) { i.amount = -5; }, "请输入资产增加金额！"},
        {0, "00001", [](CChangeInput& i) { i.amount = 5, i.sReason = ""; }, "请输入资产变动原因！"},
        {0, "00001", [](CChangeInput& i) { i.amount = 5, i.sCurrencyName = "美元'"; }, "币种不存在！"},
        {1, "00001", [](CChangeInput& i) { i.amount = 0; }, "请输入资产减少金额！"},
        {1, "00001", [](CChangeInput& i) { i.amount = 7000.01; }, "变动减少的值太大，不能超过7000.00！"},
        {1, "00001", [](CChangeInput& i) { i.amount = 10000.01; }, "变动减少的值不能大于原值！"},
        {2, "00001", [](CChangeInput& i) { i.sNew = ""; }, "请输入变动后的部门！"},
        {2, "00001", [](CChangeInput& i) { i.sNew = "行政部"; }, "变动前后的部门不应该相同！"},
        {2, "00001", [](CChangeInput& i) { i.sNew = "无此部门"; }, "部门不存在！"},
        {2, "00001", [](CChangeInput& i) { i.sNew = "销售部", i.sReason = ""; }, "请输入变动原因！"},
        {2, "00002", [](CChangeInput& i) { i.sNew = "销售部"; }, "折旧后不能进行部门变更！"},
        {8, "00002", [](CChangeInput& i) { i.sNew = "运输设备"; }, "折旧后不能进行类别变更！"},
        {3, "00001", [](CChangeInput& i) { i.sNew = "在用"; }, "变动前后的使用状况不应该相同！"},
        {4, "00001", [](CChangeInput& i) { i.sNew = "x' OR '1'='1"; }, "折旧方法不存在！"},
        {5, "00001", [](CChangeInput& i) { i.sNew = "5年"; }, "使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月"},
        {5, "00001", [](CChangeInput& i) { i.sNew = "5年0月"; }, "变动前后的使用年限不应该相同！"},
        {6, "00001", [](CChangeInput& i) { i.sNew = "3000.00"; }, "调整前后的累计折旧不应该相同！"},
        {7, "00001", [](CChangeInput& i) { i.newBV = 600, i.newBVRatePct = 100.01; }, "残值率必须在0-100%之间！"},
        {7, "00001", [](CChangeInput& i) { i.newBV = 10000.01, i.newBVRatePct = 6; }, "净残值不能大于原值！"},
        {7, "00001", [](CChangeInput& i) { i.newBV = 600, i.newBVRatePct = 5; }, "变动前后的残值率不应该相同！"},
        {0, "00077", [](CChangeInput& i) { i.amount = 5; }, kCardNumUnknown},
        {-1, "00001", [](CChangeInput&) {}, kNoKind},
    };
    // Taken once, after the cards are made. As no case may write, the same picture serves for all
    // of them, and a case that did write would show at its own row.
    const std::string before = Tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CChangeInput in = Input(c.kind, c.card);
        c.input(in);
        CString sheet, error;
        EXPECT_FALSE(SaveChange(in, m_date, sheet, error));
        EXPECT_STREQ(c.message, error.GetString());
        EXPECT_EQ(before, Tables());
    }
}

// Kind 1 allows down to the accumulated depreciation and no further, at the
// save; two increases in a month keep both vouchers; a sheet number taken
// meanwhile gives way, past "99999".
TEST_P(Changes, LimitsVouchersAndSheetNumbersHoldAtTheSave)
{
    MakeCard("00001", "A001");
    CString sheet, error;
    CChangeInput down = Input(1, "00001");
    // Exactly the limit: 10000.00 less the 3000.00 depreciated. It is still allowed and leaves a
    // value of 3000.00, equal to the accumulated depreciation.
    down.amount = 7000;
    ASSERT_TRUE(SaveChange(down, m_date, sheet, error)) << error.GetString();
    EXPECT_EQ(300000, Cents("SELECT dblValue FROM AS_Cards WHERE sVoucherNum = '00001'"));
    EXPECT_STREQ("00001", sheet.GetString());

    // Stands for a sheet saved elsewhere after the number was shown. Only the number matters here.
    ASSERT_TRUE(Exec("INSERT INTO AS_Vouchers (sNum, sCardNum) VALUES ('99999', 'other')"));
    // Both passes ask for 99999 again. As text 100000 sorts before 99999, so a plain text maximum
    // would offer 100000 a second time; the second pass must reach 100001.
    for (const char* expected : {"100000", "100001"}) {
        CChangeInput up = Input(0, "00001");
        up.amount = 100;
        up.sSheetNum = "99999";  // shown before another workstation took it
        ASSERT_TRUE(SaveChange(up, m_date, sheet, error)) << error.GetString();
        EXPECT_STREQ(expected, sheet.GetString());
    }
    // Counts one debit line for each increase, so two show that the second voucher of the month
    // did not replace the first.
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AS_CertificMain a, AS_CertificSub b WHERE a.lTieId = b.lTieId AND "
                        "b.bDirect = 1 AND b.sDigest = '原值增加'"));
    // 3000.00 left by the decrease, plus 100.00 twice.
    EXPECT_EQ(320000, Cents("SELECT dblValue FROM AS_Cards WHERE sVoucherNum = '100001'"));
    // The entry, the decrease and the two increases.
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM AS_Cards"));
}

TEST_P(Changes, AFaultAfterAnyStatementOfAChangeOrAReductionLeavesNothing)
{
    // The 150.00 in May is needed by the last block, where the reduction would otherwise be
    // refused before it wrote anything.
    MakeCard("00001", "A001", 150);
    EveryStatementFails([&] {
        // Built anew on each call, so no run sees values left by the one before. Kind 6 is worth
        // its own block because it also rewrites the month's depreciation slot.
        CChangeInput in = Input(6, "00001");
        in.sNew = "1000";
        CString sheet, error;
        return SaveChange(in, m_date, sheet, error);
    });
    // Just one sheet, however many runs were broken off: only the run that succeeded was kept. The
    // count of 2 further down says the same for the increase.
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Vouchers"));
    EveryStatementFails([&] {
        CChangeInput in = Input(0, "00001");
        in.amount = 100;
        CString sheet, error;
        return SaveChange(in, m_date, sheet, error);
    });
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM AS_Vouchers"));
    EveryStatementFails([&] {
        CString error;
        return SaveReduction({"00001", "出售", "2003-05-20"}, m_date, error);
    });
    // The highest sCardID is the newest version, and 11 is the iOptType of a reduction.
    EXPECT_EQ("11", Cell("SELECT iOptType FROM AS_Cards WHERE sCardID = (SELECT MAX(sCardID) FROM AS_Cards)"));
}

// Reduction of 10000.00 with 3000.00 depreciated: debit 3000.00 to the
// accumulated depreciation, 7000.00 to the decrease method's account,
// credit 10000.00 to the asset account; the refusals write nothing.
TEST_P(Changes, AReductionPostsItsThreeLines)
{
    MakeCard("00001", "A001");
    // The same figures as 00001 but depreciated in May, so the refusals after the first one get
    // past that check and reach their own.
    MakeCard("00002", "A002", 150);
    const std::string before = Tables();
    struct
    {
        // 直接购入 is a way of adding an asset and not of disposing of one, so it is unknown here.
        // 2003-13-40 has the shape of a date but is none, and gets another message than the empty
        // text. 19 May comes before the card's entry on the 20th.
        CReduceInput in;
        const char* message;
    } refusals[] = {
        {{"00001", "出售", "2003-05-20"}, kReduceNoDepr},
        {{"00002", "直接购入", "2003-05-20"}, kReduceTypeUnknown},
        {{"00002", "出售", ""}, "请输入减少日期！"},
        {{"00002", "出售", "2003-13-40"}, "请输入有效日期！"},
        {{"00002", "出售", "2003-05-21"}, "减少日期只能在登陆当月且在登陆日期之前，请重新输入！"},
        {{"00002", "出售", "2003-05-19"}, "减少日期只能在登陆当月，并且在登陆日期之前输入日期之后，请重新输入！"},
        {{"00077", "出售", "2003-05-20"}, "卡片编号不存在！"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        CString error;
        EXPECT_FALSE(SaveReduction(r.in, m_date, error));
        EXPECT_STREQ(r.message, error.GetString());
        EXPECT_EQ(before, Tables());
    }
    CString error;
    ASSERT_TRUE(SaveReduction({"00002", "出售", "2003-05-20"}, m_date, error)) << error.GetString();
    CAssetsCard v;
    ASSERT_EQ(1, v.LoadByCardNum("00002"));
    EXPECT_EQ(kOptReduction, v.iOptType);
    EXPECT_STREQ("201", v.sOrgDisposeID.GetString());
    // The date goes in as 2003-05-20 and is stored in the tables' own form, with slashes and a
    // time.
    EXPECT_STREQ("2003/05/20 00:00:00", v.dDisposeDate.GetString());
    // The accumulated total as it stands in May's slot; the month's 150.00 is not added on top.
    EXPECT_DOUBLE_EQ(3000, v.dblDecDeprT);
    // Gives a voucher line as direction, account code and cents. Lines are found by their digest
    // alone, which is enough while the test has saved a single reduction.
    auto line = [&](int row) {
        return Cell("SELECT b.bDirect || '|' || c.sCode FROM AS_CertificSub b, Code c WHERE b.lCodeId = c.lId AND "
                    "b.sDigest = '资产减少' AND b.nRow = " +
                    std::to_string(row)) +
               "|" +
               std::to_string(
                   Cents("SELECT mMoney FROM AS_CertificSub WHERE sDigest = '资产减少' AND nRow = " + std::to_string(row)));
    };
    // The debits of 3000.00 and 7000.00 together equal the credit of 10000.00.
    EXPECT_EQ("1|1602|300000", line(1));
    EXPECT_EQ("1|1606|700000", line(2));
    EXPECT_EQ("0|1601|1000000", line(3));
    // A reduced card is reduced once, and takes no change.
    EXPECT_FALSE(SaveReduction({"00002", "出售", "2003-05-20"}, m_date, error));
    EXPECT_STREQ(kReduceDone, error.GetString());
    CChangeInput in = Input(5, "00002");
    // A valid new life, different from 5年0月, so the refusal can only come from the reduction.
    in.sNew = "6年0月";
    CString sheet;
    EXPECT_FALSE(SaveChange(in, m_date, sheet, error));
    EXPECT_STREQ(kReduceDone, error.GetString());
}

DBTEST_ENGINES(Changes);

}  // namespace
