// The payroll's account set for tests: the base module's set, the payroll
// tables made by CMqGzDB's opens, one wage set and one-line additions.
#include "PayrollTestSupport.h"

#include <cstring>
#include <set>

#include "MqCwDB.h"
#include "MqGzSchema.h"
#include "MxERPLogin.h"

namespace payrolltest {

namespace {

// Gives the complete SQL literal, quotes included; callers put it into a statement as it stands.
std::string Q(const std::string& text) { return CMqCwDB::SQLQuote(text.c_str()).GetString(); }

// Fills a fixed record field and cuts what does not fit: size 4 and "12345" leave "123". strncpy
// writes no terminator when the text fills the space, so the last byte is set here. The size must
// be at least 1.
void Copy(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

// The report staff: one row per person, the values of months
// kReportMonth - 1 and kReportMonth ("" NULL; the information fields alike
// in both months).
struct ReportPerson
{
    LONG id;
    const char *code, *name;
    LONG dept, type;
    // Index 0 is month kReportMonth - 1 and index 1 is kReportMonth, the same k that ReportValue
    // and MakeReportStaff use. years and note have one value for both months.
    const char *base[2], *bonus[2], *years, *note;
    bool info;
    const char *edu, *grade, *home;
    int stopped;  // month stopped, 0 none
};

// The rows cover the cases a report must tell apart: no bonus (4, 5, 6), no information row (5),
// an empty grade (3), and a stop in the first month (8) or the second (3). Departments 2, 5 and 6
// have nobody directly, only through the departments below them.
const ReportPerson kReportStaff[] = {
    {1, "001", "张三", 1, 2, {"5000.50", "5200.50"}, {"300.25", "310.25"}, "10", "主管", true, "本科", "5", "北京", 0},
    {2, "002", "李四", 3, 3, {"3200.10", "3200.10"}, {"150.33", "180.33"}, "6", "", true, "大专", "3", "上海", 0},
    {3, "003", "王五", 3, 3, {"2800.00", "2800.00"}, {"100.01", "100.01"}, "3", "", true, "大专", "", "上海", kReportMonth},
    {4, "004", "赵六", 4, 2, {"4100.75", "4300.75"}, {"", ""}, "12", "", true, "本科", "4", "天津", 0},
    {5, "005", "钱七", 4, 3, {"2500.05", "2600.05"}, {"", ""}, "1", "", false, "", "", "", 0},
    {6, "006", "孙八", 7, 1, {"3900.99", "3900.99"}, {"", ""}, "8", "", true, "本科", "2", "北京", 0},
    {7, "007", "周九", 8, 3, {"2999.99", "3100.00"}, {"88.88", "99.99"}, "4", "", true, "大专", "3", "广州", 0},
    {8, "008", "吴十", 8, 2, {"6100.00", "6150.00"}, {"500.50", "450.50"}, "15", "", true, "本科", "6", "广州", kReportMonth - 1},
};

}  // namespace

// Gives the expected text from the same table that fills the database, so a test need not repeat
// the values. Another month, an unknown person or an item other than 15 to 18 gives "", just as an
// empty value does.
std::string ReportValue(LONG personId, LONG itemId, int month)
{
    const int k = month - (kReportMonth - 1);
    if (k < 0 || k > 1)
        return "";
    for (const ReportPerson& p : kReportStaff)
        if (p.id == personId)
            switch (itemId) {
            // The cases are the item ids that MakeReportStaff hands to AddItem; the two must
            // change together.
            case 15:
                return p.base[k];
            case 16:
                return p.bonus[k];
            case 17:
                return p.years;
            case 18:
                return p.note;
            default:
                return "";
            }
    return "";
}

// Builds departments, types, items and information fields first, then the persons with their
// values, and calculates last. It stops at the first failure and leaves what was made by then, so
// a test should give up on false.
bool CPayrollSet::MakeReportStaff(const std::function<bool(int month)>& calculate)
{
    struct Dept
    {
        LONG id;
        const char *code, *name;
        LONG link;
    };
    // link is the id of the department above, 0 at the top, and a code extends its parent's code
    // by two digits: 03, 0301, 030101. Parents stand before their children.
    static const Dept depts[] = {{1, "01", "行政部", 0}, {2, "02", "生产部", 0}, {3, "0201", "一车间", 2}, {4, "0202", "二车间", 2}, {5, "03", "销售部", 0}, {6, "0301", "销售一部", 5}, {7, "030101", "华东组", 6}, {8, "030102", "华北组", 6}};
    if (m_set.Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1") != 0)
        return false;
    for (const Dept& d : depts)
        if (!AddDept(d.id, d.code, d.name, d.link))
            return false;
    // The items come before the staff because AddItem also adds the columns F_15 to F_18, which
    // the updates below fill.
    if (!AddPersonType(2, "管理人员") || !AddPersonType(3, "工人") || !AddItem(15, "基本工资") || !AddItem(16, "奖金") ||
        !AddItem(17, "工龄", 1) || !AddItem(18, "备注", 0))
        return false;
    const std::string set = std::to_string(m_wageSet);
    struct Field
    {
        int id;
        const char *name, *content;
        int style;
    };
    static const Field fields[] = {{1, "学历", "本科;大专;", 1}, {2, "职称等级", "", 3}, {3, "籍贯", "", 2}};
    for (const Field& f : fields) {
        const std::string n = std::to_string(f.id);
        // GzPsnAssMsg is shared by the wage sets of a year, so column M_n may be there already. It
        // is added only when a query on it fails, which YearCell reports as "?".
        if (!Unscoped("INSERT INTO GzPsnAssProp (lAccountId, lId, sMsgName, iMsgStyle, lorder, lLen, sContent) VALUES (" +
                      set + ", " + n + ", " + Q(f.name) + ", " + std::to_string(f.style) + ", " + n + ", 20, " +
                      Q(f.content) + ")") ||
            (YearCell("SELECT COUNT(M_" + n + ") FROM GzPsnAssMsg") == "?" &&
             !Unscoped("ALTER TABLE GzPsnAssMsg ADD M_" + n + " VARCHAR(20) NULL")))
            return false;
    }
    // An empty string in the table means NULL. Person 4's bonus "" is written as F_16=NULL, while
    // person 1's 300.25 goes in unquoted and a note goes in quoted.
    const auto text = [](const char* v) { return *v ? Q(v) : std::string("NULL"); };
    const auto number = [](const char* v) { return *v ? std::string(v) : std::string("NULL"); };
    for (const ReportPerson& p : kReportStaff) {
        if (!AddPerson(p.id, p.code, p.name, p.dept, p.type))
            return false;
        const std::string person = std::to_string(p.id);
        // AddPerson has just made twelve information rows for this person; a person without
        // information must have none in any month.
        if (!p.info && !Unscoped("DELETE FROM GzPsnAssMsg WHERE lAccountId=" + set + " AND lPersonId=" + person))
            return false;
        if (p.info && !Unscoped("UPDATE GzPsnAssMsg SET M_1=" + text(p.edu) + ", M_2=" + text(p.grade) +
                                ", M_3=" + text(p.home) + " WHERE lAccountId=" + set + " AND lPersonId=" + person))
            return false;
        // Only the two report months get values. In the other ten, F_15 to F_18 stay NULL, since
        // AddPerson does not write them.
        for (int k = 0; k < 2; ++k) {
            const int month = kReportMonth - 1 + k;
            if (m_db->GzExecuteSQL(("UPDATE " + DataTable() + " SET F_15=" + number(p.base[k]) +
                                    ", F_16=" + number(p.bonus[k]) + ", F_17=" + number(p.years) +
                                    ", F_18=" + text(p.note) + " WHERE lPersonId=" + person +
                                    " AND iMonth=" + std::to_string(month))
                                       .c_str()) != 0)
                return false;
        }
        if (p.stopped && !SetStopped(p.id, p.stopped))
            return false;
    }
    // An information row of another wage set for a person of this one.
    if (!Unscoped("INSERT INTO GzPsnAssMsg (lAccountId, lId, iMonth, lPersonId, M_1) VALUES (2, 1, " +
                  std::to_string(kReportMonth) + ", 1, '本科')") ||
        !Unscoped("UPDATE GzFormula SET sFormula='基本工资+奖金' WHERE lAccountId=" + set + " AND lItemId=10"))
        return false;
    // Calculated only now, when values, stops and the formula of item 10 are in place. The formula
    // adds items 15 and 16: for person 1 in kReportMonth, 5200.50 + 310.25 = 5510.75. The earlier
    // month goes first, and its failure skips the later one.
    return calculate(kReportMonth - 1) && calculate(kReportMonth);
}

CPayrollSet::CPayrollSet() : m_db(std::make_unique<CMqGzDB>()) {}

// Destroys the CMqGzDB before any other member, whatever order the class declares them in, so that
// it does not outlive the account sets whose databases it opened.
CPayrollSet::~CPayrollSet() { m_db.reset(); }

// Each step needs the one before: the account set, the way to the product, the login, the two
// databases, then the first wage set. On false, error says which step failed. A port of 0 means
// the gateway runs in this process.
bool CPayrollSet::Create(EngineKind engine, std::string& error, const std::string& folder, int port, int year,
                         int startMonth)
{
    if (!m_set.Create(engine, folder.empty() ? basetest::CAccountSet::GatewayFolder() : folder, year, startMonth)) {
        error = std::string("the account set was not made: ") + m_set.Year().GetErrorInfo();
        return false;
    }
    m_engine = engine;
    if (port)
        m_set.PointProductAt(port);
    else if (!m_set.PointGatewayInProcess(error))
        return false;
    // The supervisor logs in, as a user of the set does: a gateway child
    // serves the set's data to a logged-in process only, and every
    // connection of the process (CMqGzDB's own too) carries the ticket.
    if (!logintest::LogInToProduct(1, logintest::kSupervisor)) {
        error = "the supervisor's login was refused";
        return false;
    }
    char id[64] = {};
    char* p = id;
    const CString product = GetProductKey();
    // The open writes the id of the database into the buffer through p. The buffer serves both
    // opens, so the first id is copied to m_setId before the second open overwrites it.
    if (!m_db->OpenRemoteSql(GetMqzwSetName().GetString(), p, product.GetString())) {
        error = std::string("the settings database did not open: ") + GzDBError().GetDBErrorInfo().GetString();
        return false;
    }
    m_setId = id;
    if (!m_db->OpenRemoteSql(m_set.YearName().c_str(), p, product.GetString())) {
        error = std::string("the year database did not open: ") + GzDBError().GetDBErrorInfo().GetString();
        return false;
    }
    m_yearId = id;
    // Registers the first year like those of AddYear, so that UseYear can come back to it and
    // Requests counts it.
    m_yearIds[year] = id;
    m_year = year;
    m_month = startMonth;
    if (!MakeWageSet(year, startMonth, kWageSet, "测试工资套")) {
        error = std::string("the wage set was not made: ") + GzDBError().GetDBErrorInfo().GetString() + " (" +
                (m_db->GetCurrentDB() ? m_db->GetCurrentDB()->GetErrorInfo() : "") + ")";
        return false;
    }
    return true;
}

// For statements that name lAccountId themselves, touch another wage set's rows or change a table.
// The account is taken off m_db for the one statement and put back before the result is looked at,
// so a failure does not leave it cleared.
bool CPayrollSet::Unscoped(const std::string& sql)
{
    const LONG id = m_db->GetAccount();
    m_db->ClearAccount();
    const int rc = m_db->GzExecuteSQL(sql.c_str());
    m_db->SetAccount(id);
    return rc == 0;
}

bool CPayrollSet::AddWageSet(LONG id, const std::string& name)
{
    const LONG keep = m_wageSet;
    // DataTable() takes no id, so m_wageSet must already be the new one while its tables are made.
    // UseWageSet then goes back to the former wage set, also after a failure.
    m_wageSet = id;
    const bool made = MakeWageSet(m_year, m_month, id, name);
    UseWageSet(keep);
    return made;
}

// Selects the current year's database too, so it also brings m_db back from the settings database.
// Whether the wage set exists is not checked.
void CPayrollSet::UseWageSet(LONG id)
{
    m_wageSet = id;
    m_db->SelectDB(m_yearId.c_str());
    m_db->SetAccount(id);
}

// Writes the GzAccount row to the settings database and the rest to the year database. If the row
// fails, m_db is left on the settings database; AddWageSet repairs that through UseWageSet.
bool CPayrollSet::MakeWageSet(int year, int month, LONG id, const std::string& name)
{
    m_db->SelectDB(m_setId.c_str());
    m_db->SetAccount(id);
    _GzAccountInfo a{};
    a.lId = id;
    Copy(a.sName, sizeof a.sName, name);
    a.dCreateTime = COleDateTime(year, month, 1, 0, 0, 0).m_dt;
    // Both dates are the first of the same month, so the wage set covers that one month: made for
    // 2003-01, it refuses business month 5.
    a.dOperateTime = a.dCreateTime;
    a.bKous = 1;
    a.lAccountLen = 19;
    Copy(a.sMoneyType, sizeof a.sMoneyType, "人民币:￥");
    a.lPersonLen = 3;
    a.lSelectMoney = 8191;
    a.lERPAccId = 1;
    LONG unused = 0;
    if (m_db->GzAccount_AddNew(&a, unused) != 0)
        return false;

    m_db->SelectDB(m_yearId.c_str());
    return MakeYearTables(id);
}

// Works on the database that is selected, but the check for GzPsnAssMsg goes through m_yearId, so
// the two must be the same year when this is called.
bool CPayrollSet::MakeYearTables(LONG id)
{
    // The model rows become the wage set's own, as a new wage set gets them.
    std::set<int> tables;
    // A table can have several model rows. The set keeps its number once; otherwise the copy below
    // would run once per row and double them.
    for (const mqgz::ModelRow& r : mqgz::ModelRows())
        tables.insert(r.table);
    for (const int no : tables) {
        const mqgz::GzTableDesc& t = mqgz::GzTable(no);
        std::string cols;
        // Each name brings its own leading comma, so the list can follow both lAccountId and the
        // new id: INSERT INTO T (lAccountId, a, b) SELECT 2, a, b FROM T WHERE lAccountId = -1.
        for (int i = 0; i < t.count; ++i)
            cols += std::string(", ") + t.fields[i].column;
        if (!Unscoped("INSERT INTO " + std::string(t.name) + " (lAccountId" + cols + ") SELECT " + std::to_string(id) +
                      cols + " FROM " + t.name + " WHERE lAccountId = -1"))
            return false;
    }
    // The data table belongs to one wage set, but GzPsnAssMsg serves all those of the year, so
    // only the first one creates it.
    const bool hasMessages = YearCell("SELECT COUNT(*) FROM GzPsnAssMsg") != "?";
    return Unscoped(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzData), DataTable().c_str())) &&
           (hasMessages || Unscoped(mqgz::PayrollTableDDL(mqgz::GzTable(MQGZ_TBL_GzPsnAssMsg))));
}

// Needs Create first: the new year uses its engine and folder, and gets tables for the current
// wage set only. The year in use before is selected again at the end; UseYear switches to the new
// one.
bool CPayrollSet::AddYear(int year, std::string& error)
{
    auto other = std::make_unique<basetest::CAccountSet>();
    other->YearOnly();
    if (!other->Create(m_engine, m_set.Folder(), year, 1)) {
        error = std::string("the year database was not made: ") + other->Year().GetErrorInfo();
        return false;
    }
    char id[64] = {};
    char* p = id;
    if (!m_db->OpenRemoteSql(other->YearName().c_str(), p, GetProductKey().GetString())) {
        error = std::string("the year database did not open: ") + GzDBError().GetDBErrorInfo().GetString();
        return false;
    }
    m_yearIds[year] = id;
    // Keeps the account set object of the added year for as long as this object lives.
    m_otherYears[year] = std::move(other);
    const std::string keep = m_yearId;
    // Switched for the time of MakeYearTables, whose YearCell query must look into the new year.
    // With the old id it would find that year's GzPsnAssMsg and leave the new year without one.
    m_yearId = id;
    m_db->SetAccount(m_wageSet);
    const bool made = MakeYearTables(m_wageSet);
    m_yearId = keep;
    m_db->SelectDB(m_yearId.c_str());
    if (!made)
        error = std::string("the wage set's tables were not made: ") + GzDBError().GetDBErrorInfo().GetString();
    return made;
}

// Knows the years of Create and AddYear. For another year it returns false and leaves the
// selection as it was.
bool CPayrollSet::UseYear(int year)
{
    const auto it = m_yearIds.find(year);
    if (it == m_yearIds.end())
        return false;
    m_yearId = it->second;
    m_db->SelectDB(m_yearId.c_str());
    m_db->SetAccount(m_wageSet);
    return true;
}

// One number serves as row id and department id. linkId is the id of the department above, 0 for
// none, and is not checked.
bool CPayrollSet::AddDept(LONG deptId, const std::string& code, const std::string& name, LONG linkId)
{
    _GzDept d{};
    d.lId = deptId;
    d.lDeptId = deptId;
    Copy(d.sDeptId, sizeof d.sDeptId, code);
    Copy(d.sDeptName, sizeof d.sDeptName, name);
    d.lLinkId = linkId;
    LONG unused = 0;
    return m_db->GzDept_AddNew(&d, unused) == 0;
}

bool CPayrollSet::AddPersonType(LONG typeId, const std::string& name)
{
    _GzPersonTypeInfo t{};
    t.lId = typeId;
    t.lTypeId = typeId;
    Copy(t.sType, sizeof t.sType, name);
    LONG unused = 0;
    return m_db->GzPersonType_AddNew(&t, unused) == 0;
}

// Changes one month's row, which AddPerson must have made before; the other months stay as they
// are.
bool CPayrollSet::SetStopped(LONG personId, int month)
{
    return m_db->GzExecuteSQL(("UPDATE " + DataTable() + " SET bStop=1 WHERE lPersonId=" + std::to_string(personId) +
                               " AND iMonth=" + std::to_string(month))
                                  .c_str()) == 0;
}

// Makes three branches of two departments with two teams each and one person per team: 3 + 6 + 12
// = 21 departments with ids 10 to 30, and persons 10 to 21. Branch 0 has id 10 and code 03, its
// first team id 12 and code 030101. These codes also occur in MakeReportStaff. pay is called for
// each person once the rows exist.
bool CPayrollSet::AddNestedBranches(const std::function<bool(LONG personId)>& pay)
{
    LONG dept = 10, person = 10;
    for (int b = 0; b < 3; ++b) {
        const std::string top = "0" + std::to_string(3 + b);
        const LONG topId = dept++;
        if (!AddDept(topId, top, "分厂" + std::to_string(b)))
            return false;
        for (int m = 1; m <= 2; ++m) {
            const std::string mid = top + "0" + std::to_string(m);
            const LONG midId = dept++;
            if (!AddDept(midId, mid, "车间" + std::to_string(b) + std::to_string(m), topId))
                return false;
            for (int l = 1; l <= 2; ++l, ++person) {
                const LONG leaf = dept++;
                if (!AddDept(leaf, mid + "0" + std::to_string(l), "班组" + std::to_string(leaf), midId) ||
                    !AddPerson(person, "1" + std::to_string(person), "工人" + std::to_string(person), leaf) || !pay(person))
                    return false;
            }
        }
    }
    return true;
}

// Makes the person and, for all twelve months, a row in the data table and one in GzPsnAssMsg, so
// that later calls need only UPDATE. Department and type are taken as given.
bool CPayrollSet::AddPerson(LONG personId, const std::string& code, const std::string& name, LONG deptId, LONG typeId)
{
    _GzPerson p{};
    p.lId = personId;
    p.lPersonId = personId;
    Copy(p.sPersonId, sizeof p.sPersonId, code);
    Copy(p.sPersonName, sizeof p.sPersonName, name);
    p.lDeptId = deptId;
    p.bTax = 1;
    p.bCountry = 1;
    p.lTypeId = typeId;
    LONG unused = 0;
    if (m_db->GzPerson_AddNew(&p, unused) != 0)
        return false;
    for (int month = 1; month <= 12; ++month) {
        // Twelve ids are set aside per person, which keeps them unique without a query: person 1
        // has 1 to 12, person 2 has 13 to 24.
        const std::string id = std::to_string((personId - 1) * 12 + month), m = std::to_string(month),
                          person = std::to_string(personId);
        if (m_db->GzExecuteSQL(("INSERT INTO " + DataTable() +
                                " (lId, iMonth, lPersonId, lDeptId, lTypeId, sAccounts, bStop, bTax, bCountry, F_1, "
                                "F_2, F_3, F_10, F_11, F_12) VALUES (" +
                                id + ", " + m + ", " + person + ", " + std::to_string(deptId) + ", " +
                                std::to_string(typeId) + ", '', 0, 1, 1, 0, 0, 0, 0, 0, 0)")
                                   .c_str()) != 0 ||
            m_db->GzExecuteSQL(("INSERT INTO GzPsnAssMsg (lId, iMonth, lPersonId) VALUES (" + id + ", " + m + ", " +
                                person + ")")
                                   .c_str()) != 0)
            return false;
    }
    return true;
}

// An item is three things: its GzSetItem row, a display order and a column F_ with its id. Only
// the data table of the current wage set and year gets the column.
bool CPayrollSet::AddItem(LONG itemId, const std::string& name, int style, int prop)
{
    _GzSetItemInfo item{};
    item.lId = itemId;
    item.lItemId = itemId;
    Copy(item.sName, sizeof item.sName, name);
    item.iStyle = static_cast<SHORT>(style);
    item.lLength = style == 0 ? 20 : 10;
    item.iLength = static_cast<SHORT>(prop);
    LONG unused = 0;
    LONG order = 0;
    if (m_db->GzSetItem_AddNew(&item, unused) != 0 || m_db->GetMaxId("GzItemOrder", order) != 0)
        return false;
    _GzItemOrderInfo o{};
    // Puts the item last: if the highest id is 6, the new row has id 7 and order 7.
    o.lId = order + 1;
    o.lItemId = itemId;
    o.lOrder = order + 1;
    const char* type = style == 0 ? " VARCHAR(21)" : style == 1 ? " INTEGER"
                                                                : " MONEY";
    return m_db->GzItemOrder_AddNew(&o, unused) == 0 &&
           Unscoped("ALTER TABLE " + DataTable() + " ADD F_" + std::to_string(itemId) + type + " NULL");
}

// Overwrites one month's value in a row AddPerson made. The style is looked up without the account
// on m_db, so the query names the wage set. For an item that is not there the style is "?" and the
// value goes in unquoted.
bool CPayrollSet::SetValue(LONG personId, LONG itemId, int month, const std::string& value)
{
    const std::string column = "F_" + std::to_string(itemId);
    // A text item's value is quoted, a number's written as given.
    const std::string style = YearCell("SELECT iStyle FROM GzSetItem WHERE lAccountId = " + std::to_string(m_wageSet) +
                                       " AND lItemId = " + std::to_string(itemId));
    const std::string literal = style == "0" ? Q(value) : value;
    return m_db->GzExecuteSQL(("UPDATE " + DataTable() + " SET " + column + " = " + literal +
                               " WHERE lPersonId = " + std::to_string(personId) + " AND iMonth = " + std::to_string(month))
                                  .c_str()) == 0;
}

// Gives the first cell as text: "?" when the query fails or finds no row, "NULL" for a null cell.
// So a missing table ("?") differs from an empty one, whose count is "0". Database and account are
// put back, so a check does not disturb the code under test.
std::string CPayrollSet::Cell(const std::string& id, const std::string& sql)
{
    const CString before = m_db->GetCurrentDBName();
    const LONG account = m_db->GetAccount();
    m_db->SelectDB(id.c_str());
    m_db->ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::string out = "?";
    if (m_db->GzGetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0 && cols > 0)
        out = cells[0] ? cells[0] : "NULL";
    m_db->GzReleaseBuffer(cells, cols, rows);
    m_db->SetAccount(account);
    m_db->SelectDB(before.GetString());
    return out;
}

// Reads the current year without an account and restores the selection like Cell. A failed query
// and one without rows both give an empty result.
std::vector<std::vector<std::string>> CPayrollSet::YearRows(const std::string& sql)
{
    const CString before = m_db->GetCurrentDBName();
    const LONG account = m_db->GetAccount();
    m_db->SelectDB(m_yearId.c_str());
    m_db->ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::vector<std::vector<std::string>> out;
    if (m_db->GzGetData(sql.c_str(), cells, cols, rows) == 0)
        for (int r = 0; r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c) {
                // The cells lie in one array, row after row: with 3 columns, row 2 and column 1
                // are at index 7.
                const char* cell = cells[r * cols + c];
                out.back().push_back(cell ? cell : "NULL");
            }
        }
    m_db->GzReleaseBuffer(cells, cols, rows);
    m_db->SetAccount(account);
    m_db->SelectDB(before.GetString());
    return out;
}

// Adds up the settings database and every year opened, without changing the selection. Take it
// before and after an action and compare, as the work of Create is counted too.
long long CPayrollSet::Requests() const
{
    long long n = 0;
    if (const CSQLDB* db = m_db ? m_db->GetCurrentDB(m_setId.c_str()) : nullptr)
        n += db->GetRequestCount();
    for (const auto& [year, id] : m_yearIds)
        if (const CSQLDB* db = m_db->GetCurrentDB(id.c_str()))
            n += db->GetRequestCount();
    return n;
}

// Follows m_yearId, so after UseYear the same query reads the other year.
std::string CPayrollSet::YearCell(const std::string& sql) { return Cell(m_yearId, sql); }

std::string CPayrollSet::SettingsCell(const std::string& sql) { return Cell(m_setId, sql); }

}  // namespace payrolltest
