// The default print layouts of an account set: one row per layout and one
// per printed column, written with the tables so that a module printing a
// list finds its layout by number. A module that needs a layout adds its
// rows here.
#include "MqCwSchemaDDL.h"

namespace mqcw {

namespace {

struct LayoutRow
{
    int id;
    const char* title;
    int portrait;
    const char* table;
};

struct LayoutColumn
{
    int id, layout;
    const char* title;
    const char* field;
    int width;
};

const LayoutRow kLayouts[] = {
    {1, "财务部门表", 1, "Dept"},
    {7, "常用摘要", 1, "_Digest"},
    {11, "试算平衡表", 1, "Code"},
};

// Column rows are numbered through the catalogue, layout by layout (layouts
// 1 to 6 hold rows 1 to 25). The trial balance computes its six columns: per
// side a class, its balance's direction and the amount.
const LayoutColumn kColumns[] = {
    {1, 1, "部门标号", "sDeptId", 24},
    {2, 1, "部门名称", "sDeptName", 32},
    {3, 1, "备注", "sMemo", 48},
    {26, 7, "摘要编号", "sDigest", 12},
    {27, 7, "摘要内容", "sText", 48},
    {28, 7, "相关科目", "lCodeId", 16},
    {47, 11, "类别", "null", 12},
    {48, 11, "方向", "null", 8},
    {49, 11, "金额", "null", 20},
    {50, 11, "类别", "null", 12},
    {51, 11, "方向", "null", 8},
    {52, 11, "金额", "null", 20},
};

std::string Text(const char* s) { return "'" + std::string(s) + "'"; }

}  // namespace

int WriteDefaultPrintLayouts(localsql::CSQLDB& db)
{
    int rc = 0;
    for (const LayoutRow& l : kLayouts) {
        if (rc)
            break;
        const std::string id = std::to_string(l.id);
        rc = db.ExecuteSQL(("INSERT INTO ZWPrintMain (lId, lTieId, sTitle, nPaper, bPortrait, sTable) VALUES (" + id +
                            ", " + id + ", " + Text(l.title) + ", 9, " + std::to_string(l.portrait) + ", " +
                            Text(l.table) + ")")
                               .c_str());
    }
    for (const LayoutColumn& c : kColumns) {
        if (rc)
            break;
        rc = db.ExecuteSQL(("INSERT INTO ZWPrintSub (lId, lTieId, sColName, sFiled, byWidth) VALUES (" +
                            std::to_string(c.id) + ", " + std::to_string(c.layout) + ", " + Text(c.title) + ", " +
                            Text(c.field) + ", " + std::to_string(c.width) + ")")
                               .c_str());
    }
    for (const char* t : {"ZWPrintMain", "ZWPrintSub"}) {
        if (rc)
            break;
        rc = db.ExecuteSQL((std::string("UPDATE ABIdTable SET lLastId = (SELECT MAX(lId) FROM ") + t +
                            ") WHERE sTable = '" + t + "'")
                               .c_str());
    }
    return rc;
}

}  // namespace mqcw
