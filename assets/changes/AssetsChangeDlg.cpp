// The change sheet and reduction windows.
#include "AssetsChangeDlg.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "AssetsApp.h"
#include "AssetsDepr.h"
#include "AssetsPickers.h"
#include "AssetsRow.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "ReferenceDlgs.h"
#include "TableCtrl.h"
#include "UiResource.h"

using namespace assets;

namespace {

// Both windows share this bar; CAssetsSheetFrame::OnCommand answers its commands and leaves Reset
// and Save to the derived class.
CToolBarInfo kBar[] = {{307, ID_CHANGE_PRINT}, {306, ID_CHANGE_PREVIEW}, {304, ID_CHANGE_NEW}, {309, ID_CHANGE_SAVE}, {300, ID_CHANGE_HELP}, {301, ID_CHANGE_EXIT}};

// Registers both windows' templates on the first call and does nothing later. Their forms share
// the id IDC_CHANGE_FORM, which lets the one event map of the frame serve both.
void RegisterTemplates()
{
    static const bool once = [] {
        DLGTEMPLATEDATA change;
        change.nID = IDD_ASSETS_CHANGE;
        change.dwStyle |= DS_CENTER;
        change.cx = 428, change.cy = 268;
        change.lpszCaption = "固定资产变动";
        change.items = {
            DlgComboBox(IDC_CHANGE_KIND, 294, 36, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP),
            DlgControl("", IDC_CHANGE_FORM, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 13, 54, 401, 204),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), change);
        DLGTEMPLATEDATA reduce;
        reduce.nID = IDD_ASSETS_REDUCE;
        reduce.dwStyle |= DS_CENTER;
        reduce.cx = 428, reduce.cy = 130;
        reduce.lpszCaption = "资产减少";
        reduce.items = {
            DlgControl("", IDC_CHANGE_FORM, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 13, 36, 401, 84),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), reduce);
        return true;
    }();
    (void)once;
}

// An empty cell or text that is no number reads as 0, so a caller that must tell these from a
// typed 0 has to look at the text itself.
double Num(CAssetsSheetFrame& w, const char* cell) { return std::atof(w.Get(cell).GetString()); }

CString Fixed(double v, const char* format = "%.2f")
{
    CString s;
    s.Format(format, v);
    return s;
}

// No row, a NULL and an empty value all come back as an empty string; most callers use it only to
// ask whether a name or number exists.
CString FirstCell(const std::string& sql)
{
    CCells cells;
    return FirstRow(sql, cells) && !cells.empty() && cells[0] ? CString(cells[0]->c_str()) : CString();
}

// ---- the kinds' cells -------------------------------------------------------------

using W = CAssetsSheetFrame;

// Starts a value sheet at "no change": amount and salvage change are zero, and the values after
// equal those before until LeaveValue recalculates them. The rate is turned from the card's
// fraction into a percentage.
void FillValue(W& w, const CAssetsCard& c, const char* amount)
{
    w.Set(amount, "0.00");
    w.Set("sCurrencyType", FirstCell("SELECT sMoneyName FROM zAccountM WHERE sMoneyId = " + Quote(c.sCurrency)));
    w.Set("fExchangeRatio", c.dblExchangeRate != 0 ? Fixed(c.dblExchangeRate) : CString());
    w.Set("fModifyBVR", Fixed(c.dblBVRate * 100));
    w.Set("fModifyBV", "0.00");
    w.Set("fOrgValue", Fixed(c.dblValue));
    w.Set("fPostModifyValue", Fixed(c.dblValue));
    w.Set("fPreModifyBV", Fixed(c.dblBV));
    w.Set("fPostModifyBV", Fixed(c.dblBV));
}

// Kinds 0 (sign 1) and 1 (sign -1): the amount, the rate or the salvage
// change left.
void LeaveValue(W& w, const char* cell, const char* amountCell, int sign)
{
    // A std::string, so that the comparisons below go by the text and not by the address of the
    // two pointers.
    const std::string c = cell;
    // An emptied cell is left alone; the cells worked out from it keep their last values.
    if (w.Get(cell).IsEmpty())
        return;
    const double a = Num(w, amountCell), r = Num(w, "fModifyBVR");
    // A new amount keeps the rate and recalculates the rest. With an original value of 10000,
    // salvage 500, rate 5 and amount 2000, an increase gives b = 100, a value of 12000 and a
    // salvage of 600; a decrease gives 8000 and 400.
    if (c == amountCell) {
        const double b = r * 0.01 * a;
        const double p = Num(w, "fOrgValue") + sign * a;
        if (sign < 0) {
            if (p < 0) {
                w.Say("变动减少的值不能大于原值！");
                w.m_form.SetCellFocus(amountCell);
                return;
            }
            // A decrease must leave at least what has been depreciated up to the login month, or
            // the asset would be worth less than its depreciation.
            CAssetsDeprTransaction d;
            d.Load(CAssetsDeprTransaction::kByAsset, w.Get("sAssetNum"));
            const double total = d.GetDeprTotal(g_tmLogonTime.wMonth);
            // The small tolerance lets a decrease reach the limit exactly in spite of binary
            // rounding. With 10000 and 4000 depreciated, 6000 passes and 6000.01 is refused with
            // 6000.00 as the most allowed.
            if (p - total < -0.000001) {
                CString m;
                m.Format("变动减少的值太大，不能超过%.2f！", Num(w, "fOrgValue") - total);
                w.Say(m);
                w.m_form.SetCellFocus(amountCell);
                return;
            }
        }
        // Written after the checks, so a refused amount leaves the calculated cells as they were.
        w.Set("fModifyBV", Fixed(b));
        w.Set("fPostModifyValue", Fixed(p));
        w.Set("fPostModifyBV", Fixed(Num(w, "fPreModifyBV") + sign * b));
    } else if (c == "fModifyBVR") {
        // A new rate keeps the amount, so the value after the change stays and the two salvage
        // cells move.
        const double b = a * r * 0.01;
        w.Set("fModifyBV", Fixed(b));
        w.Set("fPostModifyBV", Fixed(Num(w, "fPreModifyBV") + sign * b));
    } else if (c == "fModifyBV") {
        const double b = Num(w, "fModifyBV");
        // The way back, from the salvage change to the rate: 150 on an amount of 2000 gives 7.50.
        // With an amount of zero there is nothing to divide by, and the rate stays as it is.
        if (a != 0)
            w.Set("fModifyBVR", Fixed(b / a * 100));
        w.Set("fPostModifyBV", Fixed(Num(w, "fPreModifyBV") + sign * b));
    }
}

// The rate is passed on as the percentage shown in the form, not as the fraction a card holds.
// Amount and salvage change go without a sign; the kind tells the direction.
void ReadValue(W& w, CChangeInput& in, const char* amountCell)
{
    in.amount = Num(w, amountCell);
    in.bvRatePct = Num(w, "fModifyBVR");
    in.bvChange = Num(w, "fModifyBV");
    in.sCurrencyName = w.Get("sCurrencyType");
}

// A lookup kind's new name left: it must exist.
void LeaveName(W& w, const char* cell, const char* newCell, const char* sql, const char* message)
{
    // Called for whichever cell was left, so the other cells have to be passed over. An empty name
    // raises no message here, which lets the user move through the form before choosing one.
    if (std::string(cell) != newCell || w.Get(cell).IsEmpty())
        return;
    // sql must look a row up by its name and end in the comparison, since the quoted cell text is
    // appended to it.
    if (FirstCell(std::string(sql) + Quote(w.Get(cell))).IsEmpty()) {
        w.Say(message);
        w.m_form.SetCellFocus(cell);
    }
}

// With post given, the new name starts out equal to the old one. The department kind passes
// nullptr and clears its new cell itself.
void FillName(W& w, const char* pre, const char* post, const char* sql, const CString& code)
{
    const CString name = FirstCell(std::string(sql) + Quote(code));
    w.Set(pre, name);
    if (post)
        w.Set(post, name);
}

// The picker of a browse cell: the chosen name into its cell.
void PickTree(W& w, EAssetsTreePick kind, const char* cell)
{
    CAssetsTreePicker p(kind, &w);
    // The name goes into the cell and not a code, since the lookup cells hold names and LeaveName
    // checks them as names.
    if (p.DoModal() == IDOK)
        w.Set(cell, p.m_strName);
}

}  // namespace

// What a kind's form has and does, one row per kind.
struct CChangeCells
{
    // Locked by Reset and opened once a card is loaded. Shorter lists end in nullptr, which the
    // loops over the array skip.
    const char* editable[6];
    // The cells Reset sets to the zero text, besides those in kCommonCleared.
    const char* cleared[10];
    const char* zero;  // the text the value cells get on reset
    // The button cell beside browsed; a kind without a picker has nullptr in browser, browsed and
    // browse.
    const char* browser;
    const char* browsed;  // the cell the browser fills
    // Runs after the frame has loaded a card and puts its present values into the cells. fill,
    // leave and read are called without a test for null, so each row must supply them, if need be
    // as an empty function.
    void (*fill)(W&, const CAssetsCard&);
    // Runs when the focus has left a cell; the card and asset number cells are handled by the
    // frame and do not get here.
    void (*leave)(W&, const char* cell);
    // Runs on saving and copies the kind's own cells into the input; Save fills the common members
    // first.
    void (*read)(W&, CChangeInput&);
    // Opens the picker for a click on browser; OnBrowse tests it for null.
    void (*browse)(W&);
};

namespace {

// Indexed by the kind number, so the order of the rows is fixed: it must agree with ChangeKind,
// which supplies the form files and captions. A missing row would be filled with null pointers,
// and loading a card would then call a null fill.
const CChangeCells kCells[kChangeKindCount] = {
    {{"fAddSum", "fModifyBVR", "fModifyBV", "sCurrencyType", "sModifyReason"},
     {"fAddSum", "fExchangeRatio", "fModifyBVR", "fModifyBV", "fOrgValue", "fPostModifyValue", "fPreModifyBV",
      "fPostModifyBV"},
     "0.00",
     "pCurrencyTypeBrowser",
     "sCurrencyType",
     [](W& w, const CAssetsCard& c) { FillValue(w, c, "fAddSum"); },
     [](W& w, const char* cell) { LeaveValue(w, cell, "fAddSum", 1); },
     [](W& w, CChangeInput& in) { ReadValue(w, in, "fAddSum"); },
     [](W& w) {
         CAssetsListPicker p(EAssetsListPick::Currency, &w);
         // The second value of the chosen row goes into the cell, hence the test for more than
         // one.
         if (p.DoModal() == IDOK && p.m_result.size() > 1)
             w.Set("sCurrencyType", p.m_result[1].c_str());
     }},
    {{"fMinusSum", "fModifyBVR", "fModifyBV", "sCurrencyType", "sModifyReason"},
     {"fMinusSum", "fExchangeRatio", "fModifyBVR", "fModifyBV", "fOrgValue", "fPostModifyValue", "fPreModifyBV",
      "fPostModifyBV"},
     "0.00",
     "pCurrencyTypeBrowser",
     "sCurrencyType",
     [](W& w, const CAssetsCard& c) { FillValue(w, c, "fMinusSum"); },
     [](W& w, const char* cell) { LeaveValue(w, cell, "fMinusSum", -1); },
     [](W& w, CChangeInput& in) { ReadValue(w, in, "fMinusSum"); },
     [](W& w) {
         CAssetsListPicker p(EAssetsListPick::Currency, &w);
         if (p.DoModal() == IDOK && p.m_result.size() > 1)
             w.Set("sCurrencyType", p.m_result[1].c_str());
     }},
    {{"sPostModifyDepart", "sPostModifyPos", "sModifyReason"},
     {"sPreModifyDepart", "sPostModifyDepart", "sPreModifyPos", "sPostModifyPos"},
     "",
     "pPostModifyDepartBrowser",
     "sPostModifyDepart",
     [](W& w, const CAssetsCard& c) {
         FillName(w, "sPreModifyDepart", nullptr, "SELECT sDeptName FROM Dept WHERE sDeptId = ", c.sDeptNum);
         // Left empty, unlike the place below: the new department has to be chosen, while the
         // storage place starts as the present one.
         w.Set("sPostModifyDepart", "");
         w.Set("sPreModifyPos", c.sSite);
         w.Set("sPostModifyPos", c.sSite);
     },
     [](W& w, const char* cell) {
         LeaveName(w, cell, "sPostModifyDepart", "SELECT sDeptId FROM Dept WHERE sDeptName = ", "部门不存在！");
     },
     [](W& w, CChangeInput& in) {
         in.sNew = w.Get("sPostModifyDepart");
         in.sNewSite = w.Get("sPostModifyPos");
     },
     [](W& w) {
         // Without a loaded account the picker is opened with id 0.
         const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
         CDeptReferenceDlg p(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName), g_pDB->GetSpecSQLDB(g_lpszMqZwSetName),
                             acc ? acc->lId : 0);
         if (p.DoModal() == IDOK && !p.m_strDeptName.IsEmpty())
             w.Set("sPostModifyDepart", p.m_strDeptName);
     }},
    {{"sPostModifyUseStatus", "sModifyReason"},
     {"sPreModifyUseStatus", "sPostModifyUseStatus"},
     "",
     "pPostModifyUseStatusBrowser",
     "sPostModifyUseStatus",
     [](W& w, const CAssetsCard& c) {
         // The new status starts as the present one, so the form opens with a name that can be
         // found.
         FillName(w, "sPreModifyUseStatus", "sPostModifyUseStatus", "SELECT sName FROM AS_Status WHERE sID = ",
                  c.sStatusID);
     },
     [](W& w, const char* cell) {
         LeaveName(w, cell, "sPostModifyUseStatus", "SELECT sID FROM AS_Status WHERE sName = ", "使用状况不存在！");
     },
     [](W& w, CChangeInput& in) { in.sNew = w.Get("sPostModifyUseStatus"); },
     [](W& w) { PickTree(w, EAssetsTreePick::Status, "sPostModifyUseStatus"); }},
    {{"sPostModifyDepreMethod", "sModifyReason"},
     {"sPreModifyDepreMethod", "sPostModifyDepreMethod"},
     "",
     "pPostModifyDepreMethodBrowser",
     "sPostModifyDepreMethod",
     [](W& w, const CAssetsCard& c) {
         FillName(w, "sPreModifyDepreMethod", "sPostModifyDepreMethod",
                  "SELECT sName FROM AS_Depreciations WHERE sID = ", c.sDeprMethodID);
     },
     [](W& w, const char* cell) {
         LeaveName(w, cell, "sPostModifyDepreMethod", "SELECT sID FROM AS_Depreciations WHERE sName = ",
                   "折旧方法不存在！");
     },
     [](W& w, CChangeInput& in) { in.sNew = w.Get("sPostModifyDepreMethod"); },
     [](W& w) { PickTree(w, EAssetsTreePick::DeprMethod, "sPostModifyDepreMethod"); }},
    {{"fPostModifyLife", "sModifyReason"},
     {"fPreModifyLife", "fPostModifyLife"},
     "0年0月",
     nullptr,
     nullptr,
     [](W& w, const CAssetsCard& c) {
         w.Set("fPreModifyLife", LifeText(c.lLife));
         w.Set("fPostModifyLife", LifeText(c.lLife));
     },
     [](W& w, const char* cell) {
         // LifeMonths must give a positive number of months, so a life of 0年0月, the text a reset
         // puts there, is refused as well.
         if (std::string(cell) == "fPostModifyLife" && LifeMonths(w.Get(cell)) <= 0) {
             w.Say("使用年限格式不正确，请使用以下格式：\r\n\tXX年XX月");
             w.m_form.SetCellFocus(cell);
         }
     },
     [](W& w, CChangeInput& in) { in.sNew = w.Get("fPostModifyLife"); },
     nullptr},
    {{"fPostModifyTotalDepre", "sModifyReason"},
     {"fPreModifyTotalDepre", "fPostModifyTotalDepre"},
     "0.0",
     nullptr,
     nullptr,
     [](W& w, const CAssetsCard& c) {
         CAssetsDeprTransaction d;
         d.Load(CAssetsDeprTransaction::kByAsset, c.sAssetNum);
         const int m = g_tmLogonTime.wMonth;
         // The login month's own depreciation is taken out, so the sheet starts from the state
         // before that month: a total of 5000 with 100 for the month shows 4900.00.
         const CString total = Fixed(d.GetDeprTotal(m) - d.GetDepr(m));
         w.Set("fPreModifyTotalDepre", total);
         w.Set("fPostModifyTotalDepre", total);
     },
     [](W&, const char*) {},
     [](W& w, CChangeInput& in) { in.sNew = w.Get("fPostModifyTotalDepre"); },
     nullptr},
    {{"fPostModifyBV", "fPostModifyBVR", "sModifyReason"},
     {"fPreModifyBV", "fPostModifyBV", "fPreModifyBVR", "fPostModifyBVR"},
     "0.0",
     nullptr,
     nullptr,
     [](W& w, const CAssetsCard& c) {
         w.Set("fPreModifyBV", Fixed(c.dblBV));
         w.Set("fPostModifyBV", Fixed(c.dblBV));
         w.Set("fPreModifyBVR", Fixed(c.dblBVRate * 100));
         w.Set("fPostModifyBVR", Fixed(c.dblBVRate * 100));
     },
     [](W& w, const char* cell) {
         const std::string c = cell;
         // The base for both directions below. The card's value is used because this kind does not
         // change it; without a loaded card nothing is calculated.
         const double v = w.m_pCard ? w.m_pCard->dblValue : 0;
         if (c == "fPostModifyBVR") {
             const double r = Num(w, cell);
             // The bounds themselves are allowed: 0 and 100 both pass.
             if (r < 0 || r > 100) {
                 w.Say("残值率必须在0-100%之间！");
                 w.m_form.SetCellFocus(cell);
             } else if (w.m_pCard) {
                 // Rate to salvage: 5 on a value of 10000 gives 500.00.
                 w.Set("fPostModifyBV", Fixed(r * v * 0.01));
             }
         } else if (c == "fPostModifyBV" && w.m_pCard) {
             const double b = Num(w, cell);
             // More salvage than value would mean a rate above 100, so the same limit holds from
             // this side.
             if (b > v) {
                 w.Say("净残值不能大于原值！");
                 w.m_form.SetCellFocus(cell);
             } else {
                 // Salvage to rate: 600 of 10000 gives 6.00. For a value of zero the division is
                 // avoided and the rate set to 0.00.
                 w.Set("fPostModifyBVR", v != 0 ? Fixed(b / v * 100) : CString("0.00"));
             }
         }
     },
     [](W& w, CChangeInput& in) {
         // Both figures are handed over as shown, the rate in percent.
         in.newBV = Num(w, "fPostModifyBV");
         in.newBVRatePct = Num(w, "fPostModifyBVR");
     },
     nullptr},
    {{"sPostModifyType", "sModifyReason"},
     {"sPreModifyType", "sPostModifyType"},
     "",
     "pPostModifyTypeBrowser",
     "sPostModifyType",
     [](W& w, const CAssetsCard& c) {
         FillName(w, "sPreModifyType", "sPostModifyType", "SELECT sName FROM AS_AssetTypes WHERE sNum = ", c.sTypeNum);
     },
     [](W& w, const char* cell) {
         LeaveName(w, cell, "sPostModifyType", "SELECT sNum FROM AS_AssetTypes WHERE sName = ", "类别不存在！");
     },
     [](W& w, CChangeInput& in) { in.sNew = w.Get("sPostModifyType"); },
     [](W& w) { PickTree(w, EAssetsTreePick::Type, "sPostModifyType"); }},
};

// The cells LoadCard fills from a card, plus the reason; they are emptied with "" whatever the
// kind's zero text is.
const char* const kCommonCleared[] = {"sStyle", "dtStartDate", "sAssetName", "sModifyReason", "sCardNum", "sAssetNum"};

}  // namespace

// ---- the frame ------------------------------------------------------------------

BEGIN_EVENTSINK_MAP(CAssetsSheetFrame, CMxQueryDialog)
ON_EVENT(CAssetsSheetFrame, IDC_CHANGE_FORM, kFormEvClicked, OnFormClick, VTS_BSTR)
ON_EVENT(CAssetsSheetFrame, IDC_CHANGE_FORM, kFormEvSelChanging, OnFormSelChanging, VTS_BSTR VTS_BSTR VTS_PBOOL)
ON_EVENT(CAssetsSheetFrame, IDC_CHANGE_FORM, kFormEvSelChanged, OnFormSelChanged, VTS_BSTR VTS_BSTR)
ON_EVENT(CAssetsSheetFrame, IDC_CHANGE_FORM, kFormEvSetFocus, OnFormSetFocus, VTS_BSTR)
ON_EVENT(CAssetsSheetFrame, IDC_CHANGE_FORM, kFormEvKillFocus, OnFormKillFocus, VTS_BSTR)
END_EVENTSINK_MAP()

CAssetsSheetFrame::CAssetsSheetFrame(UINT nTemplate, CWnd* pParent)
    : CMxQueryDialog(nTemplate, pParent), CProcess(this), m_nTemplate(nTemplate)
{
    RegisterTemplates();
}

void CAssetsSheetFrame::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHANGE_FORM, m_form);
}

BOOL CAssetsSheetFrame::OnInitDialog()
{
    // The frame sets up the window and its bar but opens no form; the derived classes do that
    // afterwards, since the file depends on the window or the kind.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    return TRUE;
}

void CAssetsSheetFrame::OpenForm(const char* name)
{
    // The buttons are hidden after the file is opened because they are cells of that form. From
    // then on m_buttons shows one when its cell gets the focus.
    m_form.OpenFile(CString(g_lpszAppRootPath) + "\\Tbls\\" + name + ".tbl");
    for (const char* b : {"pCardNumBrowser", "sAssetNumBrowser"})
        m_form.SetCellHide(b, TRUE);
}

// Makes a card the sheet's subject. An asset number loads through LoadLatest, a card number
// through LoadByCardNum. The callers ask MayChoose first; this method does not.
bool CAssetsSheetFrame::LoadCard(const CString& number, bool byAsset)
{
    // Dropped before the attempt, so a failed load leaves no earlier card behind and Save, which
    // needs m_pCard, stops.
    m_pCard.reset();
    auto card = std::make_unique<CAssetsCard>();
    if (!(byAsset ? card->LoadLatest(number) : card->LoadByCardNum(number)))
        return false;
    m_pCard = std::move(card);
    Set("sStyle", m_pCard->sStyle);
    Set("dtStartDate", ShownDate(m_pCard->dStartdate));
    Set("sAssetName", m_pCard->sAssetName);
    Set("sCardNum", m_pCard->sCardNum);
    Set("sAssetNum", m_pCard->sAssetNum);
    // Called last: the derived classes read m_pCard here, and the change sheet dereferences it
    // without a test.
    OnCardLoaded();
    return true;
}

void CAssetsSheetFrame::ChooseByPicker()
{
    CAssetsListPicker p(EAssetsListPick::Card, this);
    if (p.DoModal() != IDOK || p.m_result.empty())
        return;
    // The picker goes through the same refusal as a typed number; its first value is the card
    // number, hence byAsset is false.
    const CString refusal = MayChoose(p.m_result[0].c_str(), false);
    if (!refusal.IsEmpty()) {
        Say(refusal);
        return;
    }
    LoadCard(p.m_result[0].c_str(), false);
}

void CAssetsSheetFrame::Leave(const char* cell)
{
    const std::string c = cell;
    if (c == "sCardNum" || c == "sAssetNum") {
        const bool byAsset = c == "sAssetNum";
        const CString number = Get(cell);
        if (number.IsEmpty())
            return;
        // The other number is cleared first, so that a wrong or refused entry does not stand
        // beside the partner of the previous card. LoadCard fills in both again.
        Set(byAsset ? "sCardNum" : "sAssetNum", "");
        // The two cells are named like their columns in AS_Cards, which lets cell serve as the
        // column name. It goes into the SQL unquoted, and the test above limits it to these two
        // names.
        if (FirstCell(std::string("SELECT ") + cell + " FROM AS_Cards WHERE " + cell + " = " + Quote(number))
                .IsEmpty()) {
            Say(byAsset ? "资产编号不存在！" : "卡片编号不存在！");
            m_form.SetCellFocus(cell);
            return;
        }
        // An empty text is consent; anything else is the message that explains the refusal.
        const CString refusal = MayChoose(number, byAsset);
        if (!refusal.IsEmpty()) {
            Say(refusal);
            return;
        }
        LoadCard(number, byAsset);
        return;
    }
    OnLeave(cell);
}

void CAssetsSheetFrame::OnFormSelChanging(LPCSTR, LPCSTR newCell, VARIANT*) { m_buttons.Changing(newCell); }

void CAssetsSheetFrame::OnFormSelChanged(LPCSTR oldCell, LPCSTR)
{
    // The move is closed before Leave runs, because Leave may set the focus again and so begin a
    // new move whose target a later Changed() would wipe out.
    m_buttons.Changed();
    Leave(oldCell ? oldCell : "");
}

void CAssetsSheetFrame::OnFormClick(LPCSTR cell)
{
    const std::string c = cell ? cell : "";
    // Both buttons open the same card list, so a card picked beside the asset number is loaded by
    // its card number too.
    if (c == "pCardNumBrowser" || c == "sAssetNumBrowser")
        ChooseByPicker();
    else
        OnBrowse(c.c_str());
}

void CAssetsSheetFrame::OnFormSetFocus(LPCSTR cell) { m_buttons.Shown(m_form, ButtonOf(cell)); }

void CAssetsSheetFrame::OnFormKillFocus(LPCSTR cell)
{
    // Next() is the cell the focus is moving to, noted in OnFormSelChanging; with it the button
    // can stay when the focus goes from its cell onto the button.
    m_buttons.Left(m_form, cell, ButtonOf(cell), ButtonOf(m_buttons.Next()));
}

BOOL CAssetsSheetFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_CHANGE_PRINT:
    case ID_CHANGE_PREVIEW:
        if (IDispatch* disp = mx::ui::GetControlDispatch(m_form.m_hWnd))
            if (auto* ctrl = dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)))
                ctrl->Print(nullptr, 1.0f);
        return TRUE;
    case ID_CHANGE_NEW:
        // Cleared so that Save accepts the next sheet; after a successful save it would refuse
        // until then.
        m_bSaved = FALSE;
        Reset();
        return TRUE;
    case ID_CHANGE_SAVE: Save(); return TRUE;
    case ID_CHANGE_HELP: OpenHelpFile(this, m_nTemplate); return TRUE;
    case ID_CHANGE_EXIT: EndDialog(IDOK); return TRUE;
    default: break;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// ---- the change sheet ---------------------------------------------------------------

CAssetsChangeDlg::CAssetsChangeDlg(CWnd* pParent) : CAssetsSheetFrame(IDD_ASSETS_CHANGE, pParent) {}

// The combo box reports -1 when nothing is selected. That and other numbers outside the table give
// nullptr, and the callers then do nothing.
const CChangeCells* CAssetsChangeDlg::Cells() const
{
    return m_nKind >= 0 && m_nKind < kChangeKindCount ? &kCells[m_nKind] : nullptr;
}

BOOL CAssetsChangeDlg::OnInitDialog()
{
    CAssetsSheetFrame::OnInitDialog();
    m_combo.SubclassDlgItem(IDC_CHANGE_KIND, this);
    m_combo.ResetContent();
    // The entries are added in kind order, so an entry's index in the list is the kind number that
    // OnCommand reads back.
    for (int k = 0; k < kChangeKindCount; ++k)
        m_combo.AddString(ChangeKind(k)->comboText);
    m_combo.SetCurSel(m_nKind);
    // SetCurSel sends no CBN_SELCHANGE, so the form of the first kind has to be opened here.
    if (const CChangeKind* kind = ChangeKind(m_nKind))
        OpenForm(kind->form);
    Reset();
    return TRUE;
}

BOOL CAssetsChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CHANGE_KIND && HIWORD(wParam) == CBN_SELCHANGE) {
        m_nKind = m_combo.GetCurSel();
        // The new form must be open before Reset, which fills and locks cells of the new kind.
        if (const CChangeKind* kind = ChangeKind(m_nKind))
            OpenForm(kind->form);
        Reset();
        // Another kind is another sheet, so a save made before the switch no longer blocks the
        // next one.
        m_bSaved = FALSE;
        return TRUE;
    }
    return CAssetsSheetFrame::OnCommand(wParam, lParam);
}

const char* CAssetsChangeDlg::ButtonOf(const char* cell) const
{
    // The number cells exist in each kind's form and come first; beyond them only the kind's
    // browsed cell has a button. nullptr means a cell without one.
    const std::string c = cell ? cell : "";
    if (c == "sCardNum")
        return "pCardNumBrowser";
    if (c == "sAssetNum")
        return "sAssetNumBrowser";
    const CChangeCells* k = Cells();
    return k && k->browsed && c == k->browsed ? k->browser : nullptr;
}

// Touches just the kind's editable cells. The number cells are not among them, so a card can still
// be chosen while the rest is locked.
void CAssetsChangeDlg::Lock(bool locked)
{
    if (const CChangeCells* k = Cells())
        for (const char* cell : k->editable)
            if (cell)
                m_form.SetCellProperty(cell, locked ? 1 : 0, kFormPropEditLock);
}

// Prepares an empty sheet of the present kind. It leaves m_bSaved alone, so the commands that call
// it clear the flag themselves.
void CAssetsChangeDlg::Reset()
{
    const CChangeCells* k = Cells();
    if (!k)
        return;
    CString next;
    {
        // The number is a preview: the transaction is rolled back, so nothing is reserved and
        // another workstation may see the same one. If it cannot be read, the sheet shows 00001.
        CMqCwTrans t(g_pDB, "AS_SheetNumber");
        if (!NextNumber(t, "AS_Vouchers", "sNum", 5, next))
            next = "00001";
        t.Rollback();
    }
    Set("sModifySheetNum", next);
    m_form.SetCellProperty("sModifySheetNum", 1, kFormPropEditLock);
    Set("dtModifyDate", ShownDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay));
    Set("sOperator", g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName ? g_lpLogonUserInfo->lpszUserName : "");
    m_pCard.reset();
    // No card is loaded at this point, so the cells stay locked until OnCardLoaded opens them.
    Lock(true);
    for (const char* cell : kCommonCleared)
        Set(cell, "");
    // Uses the kind's own zero text, so a life shows 0年0月 while lookup names become blank.
    for (const char* cell : k->cleared)
        if (cell)
            Set(cell, k->zero);
    if (k->browser)
        m_form.SetCellHide(k->browser, TRUE);
}

// Says why a card may not be chosen, or returns an empty string. Only the department and type
// changes, kinds 2 and 8, are restricted: they are refused once the asset has depreciation in the
// login month.
CString CAssetsChangeDlg::MayChoose(const CString& number, bool byAsset)
{
    if (m_nKind != 2 && m_nKind != 8)
        return "";
    CString asset = number;
    if (!byAsset) {
        CAssetsCard c;
        // An unknown card is no reason for a refusal here; LoadCard fails on it afterwards.
        if (!c.LoadByCardNum(number))
            return "";
        asset = c.sAssetNum;
    }
    CAssetsDeprTransaction d;
    // No depreciation record counts like a month without depreciation, and the card may be chosen.
    if (!d.Load(CAssetsDeprTransaction::kByAsset, asset) || d.GetDepr(g_tmLogonTime.wMonth) == 0)
        return "";
    return m_nKind == 2 ? "折旧后不能进行部门变更！" : "折旧后不能进行类别变更！";
}

void CAssetsChangeDlg::OnCardLoaded()
{
    Lock(false);
    if (const CChangeCells* k = Cells())
        k->fill(*this, *m_pCard);
}

void CAssetsChangeDlg::OnLeave(const char* cell)
{
    if (const CChangeCells* k = Cells())
        k->leave(*this, cell);
}

void CAssetsChangeDlg::OnBrowse(const char* button)
{
    const CChangeCells* k = Cells();
    // A click on another cell also ends up here, so the name must be that of the kind's own
    // button. A kind without a picker has no browser and is passed over.
    if (k && k->browser && std::string(button) == k->browser && k->browse)
        k->browse(*this);
}

void CAssetsChangeDlg::Save()
{
    const CChangeCells* k = Cells();
    if (!k)
        return;
    // Guards against writing the same sheet twice; the new-sheet command or a change of kind
    // clears it.
    if (m_bSaved) {
        Say("当前变动单已经保存！");
        return;
    }
    // Checks the text now in the cells, which may differ from the loaded card if the user typed
    // over it.
    if (FirstCell("SELECT sCardNum FROM AS_Cards WHERE sCardNum = " + Quote(Get("sCardNum"))).IsEmpty()) {
        Say(kCardNumUnknown);
        m_form.SetCellFocus("sCardNum");
        return;
    }
    if (FirstCell("SELECT sAssetNum FROM AS_Cards WHERE sAssetNum = " + Quote(Get("sAssetNum"))).IsEmpty()) {
        Say("固定资产号码不存在！");
        m_form.SetCellFocus("sAssetNum");
        return;
    }
    // Both numbers can exist without a loaded card, for instance after MayChoose has refused it;
    // there is then nothing to change.
    if (!m_pCard)
        return;
    CChangeInput in;
    in.kind = m_nKind;
    in.sSheetNum = Get("sModifySheetNum");
    // Taken from the loaded card and not from the cell, since the figures in the form belong to
    // that card.
    in.sCardNum = m_pCard->sCardNum;
    in.sReason = Get("sModifyReason");
    in.sOperator = Get("sOperator");
    k->read(*this, in);
    COleDateTime date;
    // A date that cannot be read gives way to the login date, so it does not stop the save.
    if (!ParseCardDate(Get("dtModifyDate"), date))
        date.SetDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    CString sheet, error;
    BeginWaitCursor();
    const bool saved = SaveChange(in, date, sheet, error);
    EndWaitCursor();
    if (!saved) {
        // A failure without a reason still gets a message.
        Say(error.IsEmpty() ? CString("保存失败！") : error);
        return;
    }
    Say("保存成功！", "提示", MB_ICONINFORMATION);
    // Set after a success only, so a failed sheet can be corrected and saved again.
    m_bSaved = TRUE;
}

// ---- the reduction ------------------------------------------------------------------

CAssetsReduceDlg::CAssetsReduceDlg(CWnd* pParent) : CAssetsSheetFrame(IDD_ASSETS_REDUCE, pParent) {}

BOOL CAssetsReduceDlg::OnInitDialog()
{
    CAssetsSheetFrame::OnInitDialog();
    OpenForm("AssetDrop");
    // This button belongs to the reduction form alone, so OpenForm does not hide it.
    m_form.SetCellHide("pDropTypeBrowser", TRUE);
    ShowBusinessDate();
    return TRUE;
}

void CAssetsReduceDlg::ShowBusinessDate()
{
    // In this form the cell sPreModifyType holds the date of the reduction; the login date is its
    // starting value.
    Set("sPreModifyType", ShownDate(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay));
}

const char* CAssetsReduceDlg::ButtonOf(const char* cell) const
{
    const std::string c = cell ? cell : "";
    return c == "sCardNum" ? "pCardNumBrowser" : c == "sAssetNum" ? "sAssetNumBrowser"
                                             : c == "sDropType"   ? "pDropTypeBrowser"
                                                                  : nullptr;
}

void CAssetsReduceDlg::Reset()
{
    for (const char* cell : {"sCardNum", "sAssetNum", "sDropType", "sPreModifyType"})
        Set(cell, "");
    // The loop has just emptied the date, so the login date is put back.
    ShowBusinessDate();
}

// Checks the reduction date against the card's input date and the login date. False means a
// message was shown and the focus is back on the date.
bool CAssetsReduceDlg::DateRule()
{
    COleDateTime date, input;
    // Without a card, or with an empty or unreadable date, there is nothing to compare, and that
    // passes.
    if (!m_pCard || Get("sPreModifyType").IsEmpty() || !ParseCardDate(Get("sPreModifyType"), date))
        return true;
    // When the card's input date cannot be read, 1 January 1900 stands in as an early bound, so
    // the check can still be made against the login date.
    if (!ParseCardDate(m_pCard->dInputDate, input))
        input.SetDate(1900, 1, 1);
    // Midnight of the login day, so that the time of day plays no part.
    const COleDateTime login(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    const CString message = CheckReduceDate(date, input, login);
    if (message.IsEmpty())
        return true;
    Say(message, "翎澈固定资产");
    m_form.SetCellFocus("sPreModifyType");
    return false;
}

// The rule depends on the card's input date, so a date already in the form is checked again when a
// card arrives.
void CAssetsReduceDlg::OnCardLoaded() { DateRule(); }

void CAssetsReduceDlg::OnLeave(const char* cell)
{
    const std::string c = cell;
    if (c == "sDropType") {
        // Only origins with iType 0 are accepted as a way of reduction, the same filter the card
        // window uses to show the name. An empty cell passes.
        if (!Get(cell).IsEmpty() &&
            FirstCell("SELECT sID FROM AS_Origins WHERE iType = 0 AND sName = " + Quote(Get(cell))).IsEmpty()) {
            Say(kReduceTypeUnknown);
            m_form.SetCellFocus(cell);
        }
        return;
    }
    // Leaving a cell other than the type and the two numbers checks the date, so the rule does not
    // hang on the date cell alone.
    DateRule();
}

void CAssetsReduceDlg::OnBrowse(const char* button)
{
    if (std::string(button) != "pDropTypeBrowser")
        return;
    CAssetsTreePicker p(EAssetsTreePick::Origin, this);
    p.m_nMode = 0;
    if (p.DoModal() == IDOK)
        Set("sDropType", p.m_strName);
}

void CAssetsReduceDlg::Save()
{
    // After a success this stays set until the new command clears it, so a second press does not
    // try the reduction again.
    if (m_bSaved) {
        Say("当前编号资产减少已经保存！");
        return;
    }
    // The braces fill the members by position: card number, type, date. Type and date go on as the
    // text in the form.
    CReduceInput in{Get("sCardNum"), Get("sDropType"), Get("sPreModifyType")};
    if (!m_pCard) {
        if (FirstCell("SELECT sCardNum FROM AS_Cards WHERE sCardNum = " + Quote(in.sCardNum)).IsEmpty()) {
            Say("卡片编号不存在！");
            m_form.SetCellFocus("sCardNum");
        }
        return;
    }
    const COleDateTime login(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    CString error;
    BeginWaitCursor();
    const bool saved = SaveReduction(in, login, error);
    EndWaitCursor();
    if (!saved) {
        // The caption depends on the message: the error about depreciation and those that mention
        // 减少日期 get a caption of their own, the others the general one.
        const bool ownCaption = error == kReduceNoDepr || error.Find("减少日期") >= 0;
        Say(error.IsEmpty() ? CString("保存失败！") : error, ownCaption ? "翎澈固定资产" : "提示");
        return;
    }
    // The form is emptied and the card dropped together, so the reduced card cannot be sent again
    // from what is left in the window.
    Reset();
    m_pCard.reset();
    m_bSaved = TRUE;
    Say("资产减少成功！", "提示", MB_ICONINFORMATION);
}
