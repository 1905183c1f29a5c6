// The math and statistics argument dialogs; the one-parameter math
// functions are rows of one table.
#include "ArgFunctionDlgs.h"

#include <cstring>

#include "MxMessageBox.h"
#include "ReportDialogsInt.h"

namespace reportdlg {

// Turns the parameters typed into an argument dialog into function text. DoDataExchange carries
// the edits into m_strParam1 and m_strParam2, each OnOK refuses empty ones and formats
// m_strFunction, and the caller reads that text after DoModal returns IDOK. The math dialogs
// differ only by their row in this table, which also supplies their templates, so one entry here
// serves both the layout and the result format.
const std::vector<CMathRow>& MathRows()
{
    static const std::vector<CMathRow> rows = {
        {336, "SIN", "数学函数---SIN", "SIN(%s)", {"函数格式：SIN(参数)", "函数说明：返回给定参数的正弦值。", "该参数是以弧度表示的角度，可以是常量、变量、单元。"}, "输入参数:"},
        {337, "COS", "数学函数——COS", "COS(%s)", {"函数格式：COS(参数)", "函数说明：返回给定参数的余弦值。该参数是以弧度", "表示的角度。该参数可以是常量,变量,单元。"}, "输入参数："},
        {338, "TAN", "数学函数——TAN", "TAN(%s)", {"函数格式：TAN(参数)", "函数说明：返回给定参数的正切值。", "该参数是以弧度表示的角度，可以是常量,变量,单元。"}, "输入参数："},
        {340, "ABS", "数学函数——ABS", "ABS(%s)", {"函数格式：ABS(参数)", "函数说明：返回参数的绝对值，", "该参数可以是常量,变量,单元。"}, "输入参数："},
        {341, "INT", "数学函数——INT", "INT(%s)", {"函数格式：INT(参数)", "函数说明：将参数四舍五入为整数", "该参数可以是常量,变量,单元。"}, "输入参数："},
        {342, "SQR", "数学函数——SQR", "SQR(%s)", {"函数格式：SQR(参数)", "函数说明：返回参数的平方根，", "该参数可以是常量,变量,单元。"}, "输入参数："},
        {343, "LN", "数学函数——LN", "LN(%s)", {"函数格式：LN(参数)", "函数说明：返回参数的自然对数", "该参数可以是常量,变量,单元。"}, "输入参数："},
        {344, "LOG", "数学函数——LOG", "LOG(%s)", {"函数格式：LOG(参数)", "函数说明：参数的以10为底的对数,", "该参数可以是常量,变量,单元。"}, "输入参数："},
        {345, "EXP", "数学函数——EXP", "EXP(%s)", {"函数格式：EXP(参数)", "函数说明：返回e的参数次幂；", "该参数可以是常量,变量,单元。"}, "输入参数："},
    };
    return rows;
}

namespace {

// The match is case-sensitive, and a null or unknown name gives nullptr. The returned pointer
// stays valid because the table is a function-local static.
const CMathRow* MathRowOf(const char* pszName)
{
    for (const CMathRow& r : MathRows())
        if (pszName && std::strcmp(r.pszName, pszName) == 0)
            return &r;
    return nullptr;
}

}  // namespace

}  // namespace reportdlg

CArgFunctionDlg::CArgFunctionDlg(UINT nIDD, CWnd* pParent) : CDialog(nIDD, pParent) { reportdlg::EnsureTemplates(); }

void CArgFunctionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1000, m_strParam1);
    // Only the ROUND template has a second edit, so m_strParam2 stays empty in the other dialogs.
    if (GetDlgItem(1004))
        DDX_Text(pDX, 1004, m_strParam2);
}

BOOL CArgFunctionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1028 && HIWORD(wParam) == BN_CLICKED) {
        // 上一步 also ends with IDCANCEL, so this flag is all that tells it from 取消.
        m_bBack = TRUE;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

UINT CMathFunctionDlg::TemplateOf(const char* pszName)
{
    const reportdlg::CMathRow* r = reportdlg::MathRowOf(pszName);
    return r ? r->nIDD : 0;
}

// TemplateOf is static because the base class needs the number before this object exists.
CMathFunctionDlg::CMathFunctionDlg(const char* pszName, CWnd* pParent) : CArgFunctionDlg(TemplateOf(pszName), pParent)
{
    reportdlg::EnsureTemplates();
    if (const reportdlg::CMathRow* r = reportdlg::MathRowOf(pszName))
        m_strResult = r->pszResult;
}

void CMathFunctionDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strParam1.IsEmpty()) {
        AfxMessageBox("参数不能为空", MB_OK);
        GotoDlgCtrl(GetDlgItem(1000));
        return;
    }
    // The row's format must hold exactly one %s: "SIN(%s)" with "A1" gives "SIN(A1)". The
    // parameter is not parsed, only checked for being empty.
    m_strFunction.Format(m_strResult.GetString(), m_strParam1.GetString());
    EndDialog(IDOK);
}

void CRoundFunctionDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strParam1.IsEmpty() || m_strParam2.IsEmpty()) {
        AfxMessageBox("参数不能为空", MB_OK);
        return;
    }
    m_strFunction.Format("ROUND(%s,%s)", m_strParam1.GetString(), m_strParam2.GetString());
    EndDialog(IDOK);
}

// The caller sets the three texts before DoModal; they are copied to the labels once, here.
BOOL CStatFunctionDlg::OnInitDialog()
{
    reportdlg::EnsureTemplates();
    CArgFunctionDlg::OnInitDialog();
    SetDlgItemText(1109, m_strName);
    SetDlgItemText(1110, m_strFormat);
    SetDlgItemText(1111, m_strLong);
    return TRUE;
}

void CStatFunctionDlg::OnOK()
{
    UpdateData(TRUE);
    if (m_strParam1.IsEmpty()) {
        AfxMessageBox("参数不能为空！", MB_OK);
        GotoDlgCtrl(GetDlgItem(1000));
        return;
    }
    m_strFunction.Format("%s(%s)", m_strName.GetString(), m_strParam1.GetString());
    EndDialog(IDOK);
}
