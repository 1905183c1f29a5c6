// The text export of the shown voucher (command 50020): one comma-separated
// line per voucher line under a header line, in the system code page. Texts
// are quoted with their own double quotes doubled, so a summary holding
// quotes, commas or line breaks reads back as one field.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "CertificMakeoddDlg.h"
#include "CertificTextExport.h"
#include "CommonDialogs.h"
#include "FileUtil.h"
#include "GetData.h"
#include "OleDateTime.h"
#include "MxMoney.h"

namespace mx::certific {

namespace {

// Columns are matched to values by position alone, so moving a heading here means moving its
// append in BuildCertificExportText as well. The line ends in CR LF, like the voucher lines.
const char kHeader[] =
    "凭证日期,凭证类别,凭证编号,附单据数,制单,审核,记账,标志,第几行,支票号,记账科目,方向,金额,摘要,支付方式,发生日期,"
    "部门编号,个人,单位,项目,结算票号,业务员,数量,外币,汇率,对方科目,项目名称,翎澈公司\r\n";

// Appends one quoted field and its trailing comma, so calls can simply be chained. The text 5"
// pipe comes out as "5"" pipe", and a null pointer gives an empty quoted field.
void Quoted(std::string& out, const char* text)
{
    out += '"';
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"')
            out += '"';
        out += *p;
    }
    out += "\",";
}

// The attribute makes the compiler check the arguments against the format string, which is
// argument 2, with the values starting at argument 3.
void Number(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Number(std::string& out, const char* format, ...)
{
    char buf[64];
    va_list args;
    va_start(args, format);
    // The result is limited to 63 characters plus the terminator; longer output is cut, and the
    // comma still follows.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    out += buf;
    out += ',';
}

// An amount of 1/10000 units with two places, rounded half away from zero,
// from the integer itself (no binary fraction in between).
std::string Money2(std::int64_t v) { return mx::CMoney::FromUnits(v).Text(); }

// A text field of a record: at most n bytes, up to its terminator.
template <std::size_t N>
std::string Field(const char (&text)[N])
{
    std::size_t n = 0;
    // The bound is tested before the character is read, so a field that fills its whole array
    // without a terminator is read no further than its end.
    while (n < N && text[n])
        ++n;
    return std::string(text, n);
}

// Turns record ids into display texts through the CGetData lookups. Id 0 means none and skips the
// lookup; an id that is not found also gives an empty text, so the column stays in place.
class CCacheNames : public CExportNames
{
public:
    CString User(LONG id) const override
    {
        const _UsersInfo* u = id ? CGetData::GetUSERSINFOByUserId(id) : nullptr;
        return u ? CString(Field(u->sUserName).c_str()) : CString();
    }
    CString Dept(LONG id) const override
    {
        const _DeptInfo* d = id ? CGetData::GetDEPTINFOByDeptId(id) : nullptr;
        return d ? CString(Field(d->sDeptName).c_str()) : CString();
    }
    CString Person(LONG id) const override
    {
        const _PersonInfo* p = id ? CGetData::GetPERSONINFOByPersonId(id) : nullptr;
        return p ? CString(Field(p->sName).c_str()) : CString();
    }
    CString Enter(LONG id) const override
    {
        const _EnterInfo* e = id ? CGetData::GetENTERINFOByEntrtId(id) : nullptr;
        return e ? CString(Field(e->sEnterName).c_str()) : CString();
    }
    CString Code(LONG id) const override
    {
        const _CodeInfo* c = id ? CGetData::GetCODEINFOByID(id) : nullptr;
        return c ? CString(Field(c->sCode).c_str()) : CString();
    }
};

}  // namespace

const CExportNames& CacheExportNames()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The object holds no state of its own.
    static const CCacheNames names;
    return names;
}

// Takes the names through an interface, so the layout does not depend on the CGetData lookups. A
// voucher without lines yields the header alone.
std::string BuildCertificExportText(const CCertificInfo& certific, const CExportNames& names)
{
    std::string out = kHeader;
    const _UnregMainInfo& m = certific.m_mainInfo;
    const std::string date = COleDateTime(m.dtBill).Format("%Y-%m-%d").GetString();
    const std::string sign = Field(m.sSign);
    // Looked up once, because these voucher-level values repeat on every line.
    const CString maker = names.User(m.lUBill), auditor = names.User(m.lUCheck), poster = names.User(m.lUBook);
    for (int p = 0; p < certific.GetSize(); ++p) {
        // A null page is skipped by the inner loop's condition.
        const CCertificSubPageInfo* page = certific.GetAt(p);
        for (int i = 0; page && i < page->GetSize(); ++i) {
            const _UnregSubInfo& s = page->GetAt(i)->m_subInfo;
            std::string line;
            Quoted(line, date.c_str());
            Quoted(line, sign.c_str());
            Number(line, "%d", static_cast<int>(m.lRegId));
            Number(line, "%d", static_cast<int>(m.nDocu));
            Quoted(line, maker);
            Quoted(line, auditor);
            Quoted(line, poster);
            Quoted(line, m.byFlag == 1 ? "作废" : "正常");
            Number(line, "%d", static_cast<int>(s.nRow));
            Quoted(line, Field(s.sStlNum).c_str());
            Quoted(line, names.Code(s.lCodeId));
            Quoted(line, s.bDirect == 1 ? "借" : "贷");
            // The amount is written as stored; the debit or credit side is told only by the column
            // before it.
            line += Money2(s.mMoney.int64) + ",";
            Quoted(line, Field(s.sDigest).c_str());
            Quoted(line, Field(s.sStlId).c_str());
            // A zero date means none and is left empty. The formatted temporary lives until the
            // call returns, so its pointer is still good inside Quoted.
            Quoted(line, s.dtDate != 0 ? COleDateTime(s.dtDate).Format("%Y.%m.%d").GetString() : "");
            Quoted(line, names.Dept(s.lDeptId));
            Quoted(line, names.Person(s.lPersonId));
            Quoted(line, names.Enter(s.lEnterId));
            // An empty value holds the column's place so that later values stay under their
            // headings.
            Quoted(line, "");
            Quoted(line, Field(s.sBill).c_str());
            Quoted(line, Field(s.sName).c_str());
            // Four places, so 2.5 is written as 2.5000; the rate below gets five.
            Number(line, "%.4f", s.dAmount);
            line += Money2(s.mForeign.int64) + ",";
            Number(line, "%.5f", s.dFrat);
            Quoted(line, "");
            Quoted(line, "");
            line.pop_back();  // the comma after the last value
            out += line + "\r\n";
        }
    }
    return out;
}

}  // namespace mx::certific

void CCertificMakeoddDlg::OnCertificExport()
{
    // A voucher whose loaded state is still new is not exported, and no message is shown.
    if (!m_pMakeCertific || m_pMakeCertific->m_oldCertific.m_byState == kCertificNew)
        return;
    CFileDialog dlg(FALSE, "txt", "凭证", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, "数据文件(*.txt)|*.txt||", this);
    dlg.m_ofn.lpstrTitle = "请选择文件位置";
    if (dlg.DoModal() != IDOK)
        return;
    const CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
    if (!cur)
        return;
    const std::string text = mx::certific::BuildCertificExportText(*cur, mx::certific::CacheExportNames());
    // The length is in bytes, not characters, and the text goes out without conversion.
    // CREATE_ALWAYS replaces an existing file, which the dialog has already asked about.
    WriteBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<DWORD>(text.size()),
                dlg.GetPathName(), CREATE_ALWAYS);
}
