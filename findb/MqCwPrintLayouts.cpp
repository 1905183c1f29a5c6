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
    {11, "试算平衡表", 1, "Code"},
};

// The trial balance computes its six columns: per side a class, its
// balance's direction and the amount.
const LayoutColumn kColumns[] = {
    {1, 1, "部门标号", "sDeptId", 24},
    {2, 1, "部门名称", "sDeptName", 32},
    {3, 1, "备注", "sMemo", 48},
    {61, 11, "类别", "null", 12},
    {62, 11, "方向", "null", 8},
    {63, 11, "金额", "null", 20},
    {64, 11, "类别", "null", 12},
    {65, 11, "方向", "null", 8},
    {66, 11, "金额", "null", 20},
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
