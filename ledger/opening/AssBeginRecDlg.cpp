// The record dialog of an auxiliary opening line over the kind table: the
// six templates registered in code, the reference date of the opening
// month, the line loaded for a modify, the number boxes' filter, the
// pickers and the checks of OK in each kind's order.
#include "AssBeginRecDlg.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AssBeginWrite.h"
#include "CodeOrName.h"
#include "CertificCondenseDlg.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "OpeningTrans.h"
#include "ReferenceDlgs.h"
#include "SmallPickers.h"
#include "UiResource.h"
#include "MqCwQuery.h"
#include "MxMoney.h"

namespace mx::opening {

namespace {

// What a field of a template holds; the ids come from the template's row.
enum class F { Date,
               CertNo,
               Sign,
               Digest,
               Dept,
               Item,
               Person,
               Unit,
               Salesman,
               Bill,
               Direct,
               Money,
               Foreign,
               Quantity };

struct CField
{
    const char* label;
    F role;
};

struct CTemplateLayout
{
    CAssRecTemplate ids;
    short cx, cy;
    const char* caption;
    std::vector<CField> left, right;
};

// The six templates: ids of the fields, size, caption and the labels in
// their columns, top to bottom.
const std::vector<CTemplateLayout>& Layouts()
{
    static const std::vector<CTemplateLayout> layouts = {
        {{1151, 2101, 8338, 8079, 8054, 8332, 8333, 10334, 8080, false}, 242, 131, "查找", {{"日    期:", F::Date}, {"凭 证 号:", F::CertNo}, {"凭证类别:", F::Sign}, {"摘    要:", F::Digest}, {"部    门:", F::Dept}}, {{"方向", F::Direct}, {"金   额:", F::Money}, {"外   币:", F::Foreign}, {"数   量:", F::Quantity}}},
        {{954, 2101, 8338, 8079, 8054, 8332, 8333, 10334, 8080, false}, 253, 133, "部门项目期初——查找", {{"日    期:", F::Date}, {"凭 证 号:", F::CertNo}, {"凭证类别:", F::Sign}, {"摘    要:", F::Digest}, {"部    门:", F::Dept}, {"项    目:", F::Item}}, {{"方向", F::Direct}, {"金    额:", F::Money}, {"外    币:", F::Foreign}, {"数    量:", F::Quantity}}},
        {{866, 2101, 8078, 8079, 8054, 8083, 2123, 2124, 8080, false}, 253, 165, "查找", {{"日    期:", F::Date}, {"凭 证 号:", F::CertNo}, {"凭证类别:", F::Sign}, {"摘    要:", F::Digest}, {"单    位:", F::Unit}, {"项    目:", F::Item}, {"业 务 员:", F::Salesman}}, {{"方向", F::Direct}, {"金    额:", F::Money}, {"外    币:", F::Foreign}, {"数    量:", F::Quantity}, {"业 务 号:", F::Bill}}},
        {{972, 2101, 8338, 8079, 8054, 8083, 2123, 2124, 8080, false}, 257, 155, "查找", {{"日    期:", F::Date}, {"凭 证 号:", F::CertNo}, {"凭证类别:", F::Sign}, {"摘    要:", F::Digest}, {"单    位:", F::Unit}, {"部    门:", F::Dept}, {"业 务 员:", F::Salesman}, {"业 务 号:", F::Bill}}, {{"方向", F::Direct}, {"金    额:", F::Money}, {"外    币:", F::Foreign}, {"数    量:", F::Quantity}}},
        {{1154, 2101, 8338, 8079, 8054, 8083, 2123, 2124, 8080, false}, 247, 149, "查找", {{"日    期:", F::Date}, {"凭 证 号:", F::CertNo}, {"凭证类别:", F::Sign}, {"摘    要:", F::Digest}, {"单    位:", F::Unit}, {"业 务 员:", F::Salesman}, {"业 务 号:", F::Bill}}, {{"方向", F::Direct}, {"金    额:", F::Money}, {"外    币:", F::Foreign}, {"数    量:", F::Quantity}}},
        {{1153, 8336, 8338, 8339, 8149, 8332, 8333, 10334, 8341, true}, 234, 141, "个人期初添加记录", {{"日    期:", F::Date}, {"凭证类别:", F::Sign}, {"凭 证 号:", F::CertNo}, {"部    门:", F::Dept}, {"个    人:", F::Person}, {"摘    要:", F::Digest}}, {{"方  向:", F::Direct}, {"金  额:", F::Money}, {"数  量:", F::Quantity}, {"外  币:", F::Foreign}}},
    };
    return layouts;
}

const CTemplateLayout& LayoutOf(UINT nId)
{
    for (const CTemplateLayout& l : Layouts())
        if (l.ids.nId == nId)
            return l;
    return Layouts().front();
}

// The box of a role and its picker button (0: none).
void IdsOf(const CAssRecTemplate& t, F role, UINT& box, UINT& button)
{
    button = 0;
    switch (role) {
    case F::Date: box = t.nDate, button = IDC_REC_DATEBTN; break;
    case F::CertNo: box = t.nCertNo; break;
    case F::Sign: box = IDC_REC_SIGN; break;
    case F::Digest: box = t.nDigest, button = t.nDigestBtn; break;
    case F::Dept: box = t.nDept, button = IDC_REC_DEPTBTN; break;
    case F::Item: box = IDC_REC_ITEM, button = IDC_REC_ITEMBTN; break;
    case F::Person: box = IDC_REC_PERSON, button = IDC_REC_PERSONBTN; break;
    case F::Unit: box = IDC_REC_UNIT, button = IDC_REC_UNITBTN; break;
    case F::Salesman: box = IDC_REC_SALESMAN; break;
    case F::Bill: box = IDC_REC_BILL; break;
    case F::Direct: box = t.bDirectList ? static_cast<UINT>(IDC_REC_DIRECTLIST) : static_cast<UINT>(IDC_REC_DEBIT); break;
    case F::Money: box = t.nMoney; break;
    case F::Foreign: box = t.nForeign; break;
    case F::Quantity: box = t.nQuantity; break;
    }
}

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    for (const CTemplateLayout& l : Layouts()) {
        DLGTEMPLATEDATA d;
        d.nID = l.ids.nId;
        d.dwStyle |= DS_CENTER;
        d.cx = l.cx, d.cy = l.cy;
        d.lpszCaption = l.caption;
        d.items.push_back(DlgGroupBox("", IDC_STATIC, 3, 2, static_cast<short>(l.cx - 6), static_cast<short>(l.cy - 24)));
        short y = 10;
        for (const CField& f : l.left) {
            UINT box = 0, button = 0;
            IdsOf(l.ids, f.role, box, button);
            // Labels keep one line: their spaces align the colons, never wrap.
            d.items.push_back(DlgLText(f.label, IDC_STATIC, 8, static_cast<short>(y + 2), 38, 10, SS_LEFTNOWORDWRAP));
            if (f.role == F::Sign)
                d.items.push_back(DlgComboBox(static_cast<int>(box), 46, y, 70, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
            else
                d.items.push_back(DlgEditText(static_cast<int>(box), 46, y, 70, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
            if (button) {
                const bool date = f.role == F::Date && !l.ids.bDirectList;
                d.items.push_back(DlgPushButton(date ? "DATE" : "VIEW", static_cast<int>(button), 118, y, 22, 12, WS_TABSTOP));
            }
            y = static_cast<short>(y + 17);
        }
        const short rx = 146, bx = 182, bw = static_cast<short>(l.cx - 190);
        y = 8;
        for (const CField& f : l.right) {
            UINT box = 0, button = 0;
            IdsOf(l.ids, f.role, box, button);
            if (f.role == F::Direct && !l.ids.bDirectList) {
                d.items.push_back(DlgGroupBox(f.label, IDC_STATIC, rx, y, static_cast<short>(l.cx - rx - 8), 28));
                d.items.push_back(DlgAutoRadio("借方", IDC_REC_DEBIT, static_cast<short>(rx + 8), static_cast<short>(y + 12), 34, 10, WS_GROUP | WS_TABSTOP));
                d.items.push_back(DlgAutoRadio("贷方", IDC_REC_CREDIT, static_cast<short>(rx + 48), static_cast<short>(y + 12), 34, 10));
                y = static_cast<short>(y + 34);
                continue;
            }
            d.items.push_back(DlgLText(f.label, IDC_STATIC, rx, static_cast<short>(y + 2), 36, 10, SS_LEFTNOWORDWRAP));
            if (f.role == F::Direct)
                d.items.push_back(DlgComboBox(static_cast<int>(box), bx, y, bw, 60, CBS_DROPDOWNLIST | WS_TABSTOP));
            else
                d.items.push_back(DlgEditText(static_cast<int>(box), bx, y, bw, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
            y = static_cast<short>(y + 17);
        }
        d.items.push_back(DlgDefPushButton("确定", IDOK, static_cast<short>(l.cx - 110), static_cast<short>(l.cy - 19), 48, 14, WS_TABSTOP));
        d.items.push_back(DlgPushButton("取消", IDCANCEL, static_cast<short>(l.cx - 56), static_cast<short>(l.cy - 19), 48, 14, WS_TABSTOP));
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

const char* Db() { return g_lpszMqZwDBName ? g_lpszMqZwDBName : ""; }

// The first cell of a query, or false when it fails or finds no row.
bool FirstCell(const CString& sql, CString* value = nullptr)
{
    if (!SelectAccountSet())
        return false;
    std::vector<std::string> row;
    bool found = false;
    if (!MqCwQueryRow(g_pDB, sql, row, &found) || !found || row.empty())
        return false;
    if (value)
        *value = row.front().c_str();
    return true;
}

// The project class code of an account ("" when it has none, or one that
// names no item table).
CString ClassOfAccount(LONG lCodeId)
{
    CString cls;
    if (SelectAccountSet())
        AssProjectClass(lCodeId, cls);
    return cls;
}

int Index(F role)
{
    switch (role) {
    case F::Money: return 0;
    case F::Foreign: return 1;
    case F::Quantity: return 2;
    default: return 3;
    }
}

}  // namespace

int FilterNumber(const CString& text, int nMaxLen, BOOL bDecimals, CString& cleaned)
{
    cleaned.Empty();
    if (text.IsEmpty())
        return kNumberEmpty;
    const int n = text.GetLength() < nMaxLen ? text.GetLength() : nMaxLen;
    bool significant = false, point = false;
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c >= '1' && c <= '9') {
            cleaned += c;
            significant = true;
        } else if (c == '0') {
            if (significant)
                cleaned += c;
        } else if (c == '.' && bDecimals) {
            if (point)
                return kNumberSecondPoint;
            cleaned += c;
            significant = point = true;
        } else {
            return kNumberBadChar;
        }
    }
    return significant ? kNumberOk : kNumberZeros;
}

CString NormalizeCertNo(const CString& text)
{
    CString cleaned;
    if (text.IsEmpty() || FilterNumber(text, 20, FALSE, cleaned) != kNumberOk)
        return CString();
    return cleaned;
}

bool AssReferenceDate(const COleDateTime& start, COleDateTime& date)
{
    // The zero date (1899-12-30) is what an unread start date gives.
    if (start.GetStatus() != COleDateTime::valid || start.GetYear() < 1900)
        return false;
    int year = start.GetYear(), month = start.GetMonth() - 1;
    if (month == 0)
        month = 12, --year;
    int days = 31;
    CGetData::GetYMonthDay(year, month, days);
    date.SetDate(year, month, days);
    return date.GetStatus() == COleDateTime::valid;
}

const CAssRecTemplate& AssRecTemplate(const CAssKindRow& kind) { return LayoutOf(kind.nRecTemplate).ids; }

CAssBeginRecDlg::CAssBeginRecDlg(const CAssKindRow& kind, int nAmountKind, const CString& strAccount, EAssRecMode mode,
                                 LONG lId, CWnd* pParent)
    : CMxQueryDialog(kind.nRecTemplate, pParent), m_kind(kind), m_nAmountKind(nAmountKind),
      m_bAdd(mode == EAssRecMode::Add), m_bFind(mode == EAssRecMode::Find), m_bModify(mode == EAssRecMode::Modify),
      m_lId(lId), m_strAccount(strAccount)
{
    RegisterTemplates();
}

void CAssBeginRecDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    const CTemplateLayout& l = LayoutOf(m_kind.nRecTemplate);
    for (const std::vector<CField>* side : {&l.left, &l.right})
        for (const CField& f : *side) {
            UINT box = 0, button = 0;
            IdsOf(l.ids, f.role, box, button);
            const int id = static_cast<int>(box);
            switch (f.role) {
            case F::Date: DDX_Text(pDX, id, m_strDate); break;
            case F::CertNo: DDX_Text(pDX, id, m_strCertNo); break;
            case F::Sign: DDX_CBString(pDX, id, m_strSign); break;
            case F::Digest: DDX_Text(pDX, id, m_strDigest); break;
            case F::Dept: DDX_Text(pDX, id, m_strDept); break;
            case F::Item: DDX_Text(pDX, id, m_strItem); break;
            case F::Person: DDX_Text(pDX, id, m_strPerson); break;
            case F::Unit: DDX_Text(pDX, id, m_strUnit); break;
            case F::Salesman: DDX_Text(pDX, id, m_strSalesman); break;
            case F::Bill: DDX_Text(pDX, id, m_strBill); break;
            case F::Money: DDX_Text(pDX, id, m_strMoney); break;
            case F::Foreign: DDX_Text(pDX, id, m_strForeign); break;
            case F::Quantity: DDX_Text(pDX, id, m_strQuantity); break;
            case F::Direct:
                if (l.ids.bDirectList)
                    DDX_CBString(pDX, id, m_strDirect);
                else
                    DDX_Radio(pDX, id, m_nDirect);
                break;
            }
        }
}

BOOL CAssBeginRecDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    const CAssRecTemplate& t = AssRecTemplate(m_kind);
    COleDateTime start, ref;
    const bool dated = CGetData::GetStartDate(g_lpszMqZwSetName, start) && AssReferenceDate(start, ref);
    if (!m_bFind && !dated) {
        // Without the start date no date could pass the check.
        MessageBox("读取帐套启用日期失败", kTitle, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_bDateOk = dated;
    if (dated)
        m_strRefDate = ref.Format("%Y-%m-%d");
    if (m_bFind) {
        m_nDirect = -1;
        m_strDirect.Empty();
        if (m_kind.szRecCaptionFind)
            SetWindowText(m_kind.szRecCaptionFind);
    } else {
        m_strDate = m_strRefDate;
        m_nDirect = 0;
        // Only the list's kind exchanges the text; the radio kinds leave it
        // empty, as the writes take a text before the radio choice.
        m_strDirect = t.bDirectList ? "借" : "";
        if (m_bAdd && m_kind.szRecCaptionAdd)
            SetWindowText(m_kind.szRecCaptionAdd);
    }
    // The project kind's shared template carries a department box it does not use.
    if (!AssHasKey(m_kind, EAssKey::Dept))
        for (UINT id : {t.nDept, static_cast<UINT>(IDC_REC_DEPTBTN)})
            if (CWnd* w = GetDlgItem(static_cast<int>(id)))
                w->ShowWindow(SW_HIDE);
    if (CWnd* w = GetDlgItem(static_cast<int>(t.nForeign)))
        w->EnableWindow(m_nAmountKind == 3 || m_nAmountKind == 4);
    if (CWnd* w = GetDlgItem(static_cast<int>(t.nQuantity)))
        w->EnableWindow(m_nAmountKind == 2 || m_nAmountKind == 4);
    // The texts go into fixed-width columns: summary 30 bytes, salesman 8, business number 10.
    const std::pair<UINT, int> limits[] = {{t.nDigest, 30}, {IDC_REC_SALESMAN, 8}, {IDC_REC_BILL, 10}};
    for (const auto& [id, bytes] : limits)
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(bytes));
    FillSignCombo();
    if (t.bDirectList) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_REC_DIRECTLIST));
        if (m_bFind)
            list->AddString("");
        list->AddString("借");
        list->AddString("贷");
    }
    if (AssHasKey(m_kind, EAssKey::Item)) {
        CString code;
        CGetData::GetCode_Include(m_strAccount, code);
        LONG lCodeId = 0;
        if (!code.IsEmpty() && CGetData::GetCodeId_new(Db(), code, lCodeId))
            m_strProjClass = ClassOfAccount(lCodeId);
    }
    if (m_bModify)
        LoadLine();
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
    m_strPrevious[0] = m_strMoney, m_strPrevious[1] = m_strForeign, m_strPrevious[2] = m_strQuantity,
    m_strPrevious[3] = m_strCertNo;
    return TRUE;
}

void CAssBeginRecDlg::FillSignCombo()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REC_SIGN));
    if (!combo)
        return;
    combo->ResetContent();
    // A find starts on an empty entry, so that the category is a criterion only when chosen.
    if (m_bFind)
        combo->AddString("");
    const INT_PTR n = CGetData::m_csaSignTable.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        CString text;
        const CString name = i < CGetData::m_csaSignNameTable.GetSize() ? CGetData::m_csaSignNameTable[i] : CString();
        text.Format("(%s)%s", CGetData::m_csaSignTable[i].GetString(), name.GetString());
        combo->AddString(text);
    }
    if (combo->GetCount() > 0) {
        combo->SetCurSel(0);
        combo->GetLBText(0, m_strSign);
    }
}

void CAssBeginRecDlg::SelectSign(const CString& code)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_REC_SIGN));
    if (!combo)
        return;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text, c;
        combo->GetLBText(i, text);
        CGetData::GetCode_Include(text, c);
        if (c == code) {
            combo->SetCurSel(i);
            m_strSign = text;
            return;
        }
    }
}

void CAssBeginRecDlg::LoadLine()
{
    if (m_kind.szRecCaptionModify)
        SetWindowText(m_kind.szRecCaptionModify);
    if (!SelectAccountSet())
        return;
    CString where;
    where.Format("lId=%d", static_cast<int>(m_lId));
    _RegSubInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->RegSub_GetInfo(rows, n, where) != 0 || !rows || n < 1) {
        g_pDB->RegSub_ReleaseAllBuffer();
        return;
    }
    const _RegSubInfo line = *rows[0];
    g_pDB->RegSub_ReleaseAllBuffer();
    const bool person = AssRecTemplate(m_kind).bDirectList;
    m_strDigest = line.sDigest;
    m_nDirect = line.bDirect ? 0 : 1;
    if (person)
        m_strDirect = line.bDirect ? "借" : "贷";
    m_strMoney.Format("%f", mx::CMoney::Of(line.mMoney).ToDouble());
    if ((m_nAmountKind == 2 || m_nAmountKind == 4) && line.dAmount != 0)
        m_strQuantity.Format("%f", line.dAmount);
    if ((m_nAmountKind == 3 || m_nAmountKind == 4) && line.mForeign.int64 != 0)
        m_strForeign.Format("%f", mx::CMoney::Of(line.mForeign).ToDouble());
    if (AssHasKey(m_kind, EAssKey::Dept))
        CGetData::GetDeptName(Db(), line.lDeptId, m_strDept);
    if (AssHasKey(m_kind, EAssKey::Enter)) {
        CGetData::GetUnitName(Db(), line.lEnterId, m_strUnit);
        m_strSalesman = line.sName;
        m_strBill = line.sBill;
    }
    if (AssHasKey(m_kind, EAssKey::Person))
        CGetData::GetPersonName(Db(), line.lPersonId, m_strPerson);
    if (AssHasKey(m_kind, EAssKey::Item)) {
        const CString table = CGetData::ItemTableOf(ClassOfAccount(line.lCodeId));
        if (table.IsEmpty())
            return;
        CString sql, item;
        sql.Format("Select FIELD1 From %s WHERE lId=%d", table.GetString(), static_cast<int>(line.lItemId));
        if (FirstCell(sql, &item))
            m_strItem = item;
    }
    where.Format("lTieId=%d", static_cast<int>(line.lTieId));
    _RegMainInfo** heads = nullptr;
    n = 0;
    if (SelectAccountSet() && g_pDB->RegMain_GetInfo(heads, n, where) == 0 && heads && n > 0) {
        m_strDate = COleDateTime(heads[0]->dtBill).Format("%Y-%m-%d");
        m_strCertNo.Empty();
        if (heads[0]->lRegId != 0)
            m_strCertNo.Format("%d", static_cast<int>(heads[0]->lRegId));
        const CString sign = heads[0]->sSign;
        SelectSign(sign);
    }
    g_pDB->RegMain_ReleaseAllBuffer();
}

BOOL CAssBeginRecDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    const CAssRecTemplate& t = AssRecTemplate(m_kind);
    if (code == EN_CHANGE && (id == t.nMoney || id == t.nForeign || id == t.nQuantity || id == t.nCertNo)) {
        OnChangeNumber(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == IDC_REC_SIGN || (t.bDirectList && id == IDC_REC_DIRECTLIST))) {
        OnSelchangeList();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        // The pickers by button; the unit picker's id is the person kind's direction list.
        struct Picker
        {
            UINT nId;
            void (CAssBeginRecDlg::*fn)();
        };
        const Picker pickers[] = {{IDC_REC_DATEBTN, &CAssBeginRecDlg::OnButtonDate},
                                  {t.nDigestBtn, &CAssBeginRecDlg::OnButtonDigest},
                                  {IDC_REC_DEPTBTN, &CAssBeginRecDlg::OnButtonDept},
                                  {IDC_REC_PERSONBTN, &CAssBeginRecDlg::OnButtonPerson},
                                  {IDC_REC_ITEMBTN, &CAssBeginRecDlg::OnButtonItem},
                                  {t.bDirectList ? 0u : static_cast<UINT>(IDC_REC_UNITBTN), &CAssBeginRecDlg::OnButtonUnit}};
        for (const Picker& p : pickers)
            if (p.nId && p.nId == id && GetDlgItem(static_cast<int>(id))) {
                (this->*p.fn)();
                return TRUE;
            }
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CAssBeginRecDlg::OnSelchangeList()
{
    if (m_bPushing)
        return;
    UpdateData(TRUE);
}

void CAssBeginRecDlg::OnChangeNumber(UINT nId)
{
    if (m_bPushing)
        return;
    const CAssRecTemplate& t = AssRecTemplate(m_kind);
    const F role = nId == t.nMoney ? F::Money : nId == t.nForeign ? F::Foreign
                                            : nId == t.nQuantity  ? F::Quantity
                                                                  : F::CertNo;
    CString& previous = m_strPrevious[Index(role)];
    CString text;
    GetDlgItemText(static_cast<int>(nId), text);
    CString cleaned;
    const int rc = FilterNumber(text, 64, role != F::CertNo, cleaned);
    if (rc == kNumberBadChar || rc == kNumberSecondPoint) {
        // The typed character is refused: the box shows its previous text again.
        m_bPushing = true;
        SetDlgItemText(static_cast<int>(nId), previous);
        m_bPushing = false;
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(nId))))
            edit->SetSel(previous.GetLength(), previous.GetLength());
        return;
    }
    previous = text;
}

void CAssBeginRecDlg::Say(const char* text, UINT nFocus)
{
    MessageBox(text, kTitle, MB_OK | MB_ICONINFORMATION);
    if (nFocus)
        if (CWnd* w = GetDlgItem(static_cast<int>(nFocus)))
            GotoDlgCtrl(w);
}

bool CAssBeginRecDlg::TakeCodeOrName(mx::directory::EDirectory dir, CString& text, UINT nBox)
{
    // The box takes a code or a name; the record keeps the name, as the
    // lines and their writer name it.
    mx::directory::CDirectoryMatch m;
    if (!SelectAccountSet() || !mx::directory::FindByCodeOrName(g_pDB, dir, text, m))
        return false;
    if (text != m.sName) {
        text = m.sName;
        if (nBox && GetDlgItem(static_cast<int>(nBox)))
            SetDlgItemText(static_cast<int>(nBox), text);
    }
    return true;
}

bool CAssBeginRecDlg::CheckDate()
{
    COleDateTime date, ref;
    bool ok = m_bDateOk && ref.ParseDateTime(m_strRefDate) && date.ParseDateTime(m_strDate);
    // An open item keeps the date it arose on, however long before the start
    // (the aging reads it): any day up to the reference date, the last one
    // before the set's first month.
    ok = ok && date.GetStatus() == COleDateTime::valid && date.GetYear() >= 1900;
    if (ok) {
        date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
        ref.SetDate(ref.GetYear(), ref.GetMonth(), ref.GetDay());
        ok = date <= ref;
    }
    if (ok)
        return true;
    Say("日期输入无效");
    if (m_kind.bAsksToAbandon) {
        if (MessageBox("放弃当前的输入吗?", kTitle, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES) {
            m_bInvalid = 1;
            EndDialog(IDCANCEL);
            return false;
        }
        if (!m_bAdd)
            return false;
    }
    m_strDate = m_strRefDate;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
    return false;
}

bool CAssBeginRecDlg::RunCheck(EAssCheck check)
{
    const CAssRecTemplate& t = AssRecTemplate(m_kind);
    auto quoted = [](const CString& s) { return CMqCwDB::SQLQuote(s); };
    CString sql;
    switch (check) {
    case EAssCheck::Amount:
        if (m_strMoney.IsEmpty())
            return Say("金额不能为空"), false;
        return true;
    case EAssCheck::AmountNormal: {
        CString cleaned;
        if (FilterNumber(m_strMoney, 64, TRUE, cleaned) != kNumberOk) {
            m_strMoney.Empty();
            m_bPushing = true;
            UpdateData(FALSE);
            m_bPushing = false;
            return Say("金额不能为0"), false;
        }
        m_strMoney = cleaned;
        return true;
    }
    case EAssCheck::Digest:
        if (m_strDigest.IsEmpty())
            return Say("摘要不能为空"), false;
        return true;
    case EAssCheck::CertNo:
        m_strCertNo = NormalizeCertNo(m_strCertNo);
        return true;
    case EAssCheck::Dept:
        if (m_strDept.IsEmpty())
            return Say("部门不能为空", t.nDept), false;
        if (!TakeCodeOrName(mx::directory::EDirectory::Dept, m_strDept, t.nDept))
            return Say("该部门不存在", t.nDept), false;
        return true;
    case EAssCheck::DeptPerson:
        sql.Format("SELECT lId FROM Dept WHERE sDeptName = %s", quoted(m_strDept).GetString());
        if (m_strDept.IsEmpty() || !FirstCell(sql))
            return Say("非法的部门"), false;
        return true;
    case EAssCheck::Person: {
        if (m_strPerson.IsEmpty())
            return Say("姓名不能为空"), false;
        if (!SelectAccountSet())
            return Say("非法的姓名"), false;
        LONG lDeptId = 0;
        CGetData::GetDeptID(Db(), m_strDept, lDeptId);
        sql.Format("SELECT lId FROM Person WHERE lDeptId = %d AND sName = %s", static_cast<int>(lDeptId),
                   quoted(m_strPerson).GetString());
        if (!FirstCell(sql))
            return Say("部门与个人不匹配"), false;
        return true;
    }
    case EAssCheck::Unit:
        if (m_strUnit.IsEmpty())
            return Say("单位不能为空", IDC_REC_UNIT), false;
        if (!TakeCodeOrName(mx::directory::EDirectory::Unit, m_strUnit, IDC_REC_UNIT))
            return Say("该单位信息不存在", IDC_REC_UNIT), false;
        return true;
    case EAssCheck::Item:
        if (m_strItem.IsEmpty())
            return Say("项目不能为空", IDC_REC_ITEM), false;
        // An account of no class looks its item up in the plain ProjItems table.
        if (m_strProjClass.IsEmpty() || !CGetData::ItemTableOf(m_strProjClass).IsEmpty()) {
            sql.Format("SELECT lId FROM ProjItems%s WHERE Field1 = %s", m_strProjClass.GetString(), quoted(m_strItem).GetString());
            if (FirstCell(sql))
                return true;
        }
        return Say("该项目信息不存在", IDC_REC_ITEM), false;
    }
    return true;
}

void CAssBeginRecDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_bFind) {
        EndDialog(IDOK);
        return;
    }
    m_bInvalid = 0;
    if (!CheckDate()) {
        m_bInvalid = 1;
        return;
    }
    for (EAssCheck check : m_kind.checks)
        if (!RunCheck(check)) {
            m_bInvalid = 1;
            return;
        }
    if (m_kind.bQuantityFixed)
        m_strQuantity.Format("%.5f", std::atof(m_strQuantity));
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
    EndDialog(IDOK);
}

void CAssBeginRecDlg::OnButtonDate()
{
    UpdateData(TRUE);
    CDlgMscal dlg(CRect(200, 150, 300, 250), nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    m_strDate = dlg.m_dtDate.Format("%Y-%m-%d");
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

void CAssBeginRecDlg::OnButtonDigest()
{
    UpdateData(TRUE);
    CCertificCondenseDlg dlg(nullptr);
    dlg.m_bPickMode = 1;
    if (dlg.DoModal() != IDOK)
        return;
    m_strDigest = dlg.m_strDigest;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

void CAssBeginRecDlg::OnButtonDept()
{
    UpdateData(TRUE);
    CDeptReferenceDlg dlg(nullptr);
    dlg.m_strFilter = m_strDept;
    if (dlg.DoModal() != IDOK)
        return;
    m_strDept = dlg.m_strDeptName;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

void CAssBeginRecDlg::OnButtonUnit()
{
    UpdateData(TRUE);
    CItemReference dlg(nullptr);
    dlg.m_strFilter = m_strUnit;
    if (dlg.DoModal() != IDOK)
        return;
    m_strUnit = dlg.m_strUnitName;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

void CAssBeginRecDlg::OnButtonPerson()
{
    UpdateData(TRUE);
    CPersonReferenceDlg dlg(nullptr);
    dlg.m_strFilter = m_strPerson;
    if (dlg.DoModal() != IDOK)
        return;
    m_strPerson = dlg.m_strPersonName;
    m_strDept = dlg.m_strDeptName;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

void CAssBeginRecDlg::OnButtonItem()
{
    UpdateData(TRUE);
    CProjectReferenceDlg dlg(m_strProjClass.GetString(), static_cast<CWnd*>(nullptr));
    dlg.m_strFilter = m_strItem;
    if (dlg.DoModal() != IDOK)
        return;
    m_strItem = dlg.m_strItemName;
    m_bPushing = true;
    UpdateData(FALSE);
    m_bPushing = false;
}

namespace {
EAssRecMode ModeOf(BOOL bAdd, BOOL bModify)
{
    return bModify ? EAssRecMode::Modify : bAdd ? EAssRecMode::Add
                                                : EAssRecMode::Find;
}
}  // namespace

CBranchBeginRecDlg::CBranchBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::Dept), nAmountKind, CString(), ModeOf(bAdd, bModify), lId, pParent) {}
CBranchProjBeginRecDlg::CBranchProjBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify,
                                               LONG lId, CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::DeptProj), nAmountKind, strAccount, ModeOf(bAdd, bModify), lId, pParent) {}
CProjectBeginRecDlg::CProjectBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify, LONG lId,
                                         CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::Proj), nAmountKind, strAccount, ModeOf(bAdd, bModify), lId, pParent) {}
// The person class's second flag is its find flag: add is its default mode.
CPersonBeginRecDlg::CPersonBeginRecDlg(int nAmountKind, BOOL bFind, BOOL bModify, LONG lId, CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::Person), nAmountKind, CString(),
                      bModify ? EAssRecMode::Modify : bFind ? EAssRecMode::Find
                                                            : EAssRecMode::Add,
                      lId, pParent) {}
CUnitBranchBeginRecDlg::CUnitBranchBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::UnitDept), nAmountKind, CString(), ModeOf(bAdd, bModify), lId, pParent) {}
CUnitProjBeginRecDlg::CUnitProjBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify, LONG lId,
                                           CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::UnitProj), nAmountKind, strAccount, ModeOf(bAdd, bModify), lId, pParent) {}
CUnitBeginRecDlg::CUnitBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent)
    : CAssBeginRecDlg(AssKind(EAssKind::Unit), nAmountKind, CString(), ModeOf(bAdd, bModify), lId, pParent) {}

}  // namespace mx::opening
