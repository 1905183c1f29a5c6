// The seven auxiliary kinds of opening lines as rows of one table: what the
// list window, the record dialog, the add, modify, delete and find commands
// and the totals routine need to know of a kind. Everything that differs
// between the kinds is here; the code that uses it is written once.
#pragma once

#include <vector>

#include "AuxKinds.h"
#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace mx::opening {

enum class EAssKind { Dept,
                      DeptProj,
                      Proj,
                      Person,
                      UnitDept,
                      UnitProj,
                      Unit };
constexpr int kAssKindCount = 7;

// The dimension keys of an opening line, in the order a kind names them in
// its AssAcc conditions ("lCodeId = %d AND <key> = ..."). Item stands for
// lItemId together with sItemId.
enum class EAssKey { Dept,
                     Person,
                     Enter,
                     Item };

// What a grid column of a list window shows.
enum class EAssCol { Date,
                     CertNo,
                     Dept,
                     Item,
                     Person,
                     Unit,
                     Digest,
                     Direct,
                     Money,
                     Foreign,
                     Quantity,
                     Salesman,
                     Bill };

// A name check of the record dialog or of the add command, in its order.
enum class EAssCheck { Amount,
                       AmountNormal,
                       Digest,
                       Dept,
                       DeptPerson,
                       Person,
                       Unit,
                       Item,
                       CertNo };

struct CAssHeadCol
{
    EAssCol col;
    const char* title;
    int width;
};

struct CAssKindRow
{
    EAssKind kind;
    const char* szListClass;  // CBranchBeginDlg ...
    const char* szRecClass;   // CBranchBeginRecDlg ...
    const char* szCaption;    // title bar and print title: "部门核算期初"
    // The auxiliary book of the kind: the accounts offered carry exactly its
    // object letters; its name is the entry window's aux-name text ("部门核算").
    CAuxKindSet book;
    // RegSub condition of the listed lines, %d the account's lId.
    const char* szLinesWhere;
    // Keys of the kind in the order of its AssAcc conditions.
    std::vector<EAssKey> keys;
    // Grid columns of amount kind 1; the foreign and quantity columns are
    // added after them (unit kinds: quantity first), then the last columns.
    std::vector<CAssHeadCol> base;
    int nAddedWidth;                // width of 外币 and 数量
    bool bQtyBeforeFgn;             // unit kinds
    std::vector<CAssHeadCol> last;  // 业务员, 业务号 (unit kinds)
    // Shared lock list of add and modify (the written tables are
    // "AssAcc AccSum RegMain RegSub", exclusive, after it).
    const char* szLockList;
    // The add command's lookups after the account, with their messages.
    const char* szDeptMissing;  // nullptr: the kind has no department
    const char* szUnitMissing;  // nullptr: the kind has no unit
    // Record dialog: template and captions (nullptr: the template's).
    UINT nRecTemplate;
    const char* szRecCaptionAdd;
    const char* szRecCaptionModify;
    const char* szRecCaptionFind;
    // The record dialog's checks after the date, in order.
    std::vector<EAssCheck> checks;
    // The list window shows the background bitmap 192 (person, unit kinds).
    bool bBackground;
    // The list window's exit ends it as OK (department and person), else as cancelled.
    bool bExitAsOk;
    // Enter closes the window (all but the person kind).
    bool bEnterCloses;
    // Whether the three unit kinds' dialog returns the voucher number and
    // amount normalised (person and unit kinds).
    bool bNormalises;
    // The quantity comes back as "%.5f" (all but department-project).
    bool bQuantityFixed;
    // The list window closes at once, with this message, when its account
    // list cannot be read (unit-department); nullptr: it opens empty.
    const char* szNoAccounts = nullptr;
    // Shown when a listed line's project item cannot be resolved
    // (unit-project); nullptr: the load stops without a message.
    const char* szItemUnresolved = nullptr;
    // The record dialog asks "放弃当前的输入吗?" after an invalid date (project).
    bool bAsksToAbandon = false;
    // The list's tool bar begins with a separator (person).
    bool bLeadingSeparator = false;
    // The list's grid addresses its foot band with its title-cell calls
    // (SetOpFocus FALSE, person).
    bool bGridFootFocus = false;
};

// The row of a kind, and the row whose entry-window aux-name text is given
// (any text the table lacks gives the unit-project row, as the entry window
// decides).
MX_API const CAssKindRow& AssKind(EAssKind kind);
MX_API const CAssKindRow& AssKindByAuxName(const char* auxName);
MX_API const std::vector<CAssKindRow>& AssKinds();

// The aux-name text of a leaf account's sAssBook: the name of the first
// auxiliary book (AuxBooks' order) whose letters it carries; nullptr when it
// carries no object letter.
MX_API const char* AssAuxName(const char* sAssBook);

// Whether a kind offers an account: its object letters are exactly the
// kind's book (journal and bank letters do not count).
MX_API bool AssOffers(const CAssKindRow& row, const char* sAssBook);

// Whether the kind has a key.
MX_API bool AssHasKey(const CAssKindRow& row, EAssKey key);

// The grid columns of a kind for an amount kind (1..4), in order.
MX_API std::vector<CAssHeadCol> AssGridColumns(const CAssKindRow& row, int nAmountKind);
// The column of a role in that list, -1 when it has none.
MX_API int AssColumnOf(const CAssKindRow& row, int nAmountKind, EAssCol col);

// The amount kind of an account: 1 money only, 2 with quantity (a unit of
// measure), 3 with foreign currency, 4 with both.
MX_API int AssAmountKind(const char* sMeasure, bool bForeign);

// The record dialog's members, as text (the caller reads them after IDOK;
// the add, modify and find commands take them from here).
struct CAssLineForm
{
    CString m_strDate, m_strCertNo, m_strSign, m_strDigest;
    CString m_strDept, m_strPerson, m_strUnit, m_strItem, m_strSalesman, m_strBill;
    CString m_strMoney, m_strForeign, m_strQuantity;
    int m_nDirect = 0;    // 0 借方, 1 贷方, -1 none
    CString m_strDirect;  // person kind: "借", "贷" or empty
    int m_bInvalid = 1;
};

// The argument of PostBeginTotals: the line after the change (signed
// figures) and its signed figures and keys before it (0 when not an edit).
struct AssBeginChange
{
    _AssAccInfo info{};
    double mOldBegin = 0, mOldFBegin = 0, dOldBegin = 0;
    LONG lOldDeptId = 0, lOldItemId = 0, lOldPersonId = 0, lOldEnterId = 0;
    CString sOldItemId;
};

// The failure message of every opening write that was rolled back.
constexpr const char* kSaveFailed = "期初数据保存失败,数据库未作修改!";
// Title of the module's message boxes.
constexpr const char* kTitle = "翎澈财务软件";

}  // namespace mx::opening

namespace mx::opening {

// The voucher-number text of a line's header as every list shows it:
// "%s-%04d" (category, number), "%04d" without a category, the category
// alone when the number is 0.
MX_API CString AssCertNoText(const char* sSign, LONG lRegId);

}  // namespace mx::opening

namespace mx::opening {

// Runs the list window of a kind modally with no parent (the entry window's
// double click): bEditable as the window's editable flag, strInitCode the
// account to preselect. The modal result.
MX_API INT_PTR RunAssBeginList(EAssKind kind, BOOL bEditable, const CString& strInitCode);

}  // namespace mx::opening
