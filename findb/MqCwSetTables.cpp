// Column descriptors of the settings database's own tables, written by
// scripts/gen-findb-tables.py from MqCwSetTables.def. They have no
// records: offsets and record sizes are 0.
#include "MqCwSchema.h"

namespace mqcw {
namespace {

const FieldDesc kSetUsers[] = {
    {"lUserId", "lUserId", FK_LONG, 4, 0},
    {"sUserId", "sUserId", FK_TEXT, 11, 0},
    {"sUserName", "sUserName", FK_TEXT, 9, 0},
    {"sPassWord", "sPassWord", FK_TEXT, 128, 0},
    {"bUse", "bUse", FK_BOOL, 2, 0},
    {"lDeptId", "lDeptId", FK_LONG, 4, 0},
    {"sMemo", "sMemo", FK_TEXT, 65, 0},
};

const FieldDesc kSetAccountUserAuth[] = {
    {"lId", "lId", FK_LONG, 4, 0},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0},
    {"lUserId", "lUserId", FK_LONG, 4, 0},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0},
    {"bMaster", "bMaster", FK_BOOL, 2, 0},
};

const FieldDesc kSetzAuth[] = {
    {"lAuthId", "lAuthId", FK_LONG, 4, 0},
    {"lModulId", "lModulId", FK_LONG, 4, 0},
    {"lInAuthId", "lInAuthId", FK_LONG, 4, 0},
    {"sAuthName", "sAuthName", FK_TEXT, 33, 0},
};

const FieldDesc kSetModuls[] = {
    {"lModulId", "lModulId", FK_LONG, 4, 0},
    {"sModulName", "sModulName", FK_TEXT, 33, 0},
};

const FieldDesc kSetRegisterModul[] = {
    {"lId", "lId", FK_LONG, 4, 0},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0},
    {"dtLoginTime", "dtLoginTime", FK_DATE, 8, 0},
    {"lUserId", "lUserId", FK_LONG, 4, 0},
    {"dtRegTime", "dtRegTime", FK_DATE, 8, 0},
    {"lModulId", "lModulId", FK_LONG, 4, 0},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0},
    {"sMachine", "sMachine", FK_TEXT, 33, 0},
    {"nState", "nState", FK_SHORT, 2, 0},
    {"sMemo", "sMemo", FK_TEXT, 256, 0},
};

const FieldDesc kSet_Log[] = {
    {"lId", "lId", FK_LONG, 4, 0},
    {"lUserId", "lUserId", FK_LONG, 4, 0},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0},
    {"lModuleId", "lModuleId", FK_LONG, 4, 0},
    {"dtIn", "dtIn", FK_DATE, 8, 0},
    {"dtOut", "dtOut", FK_DATE, 8, 0},
    {"sComputer", "sComputer", FK_TEXT, 33, 0},
    {"sMemo", "sMemo", FK_TEXT, 256, 0},
};

}  // namespace

extern const int g_setTableCount;
const int g_setTableCount = 6;
extern const TableDesc g_setTables[];
const TableDesc g_setTables[] = {
    {"Users", kSetUsers, 7, 0, "lUserId", ""},
    {"AccountUserAuth", kSetAccountUserAuth, 5, 0, "lId", ""},
    {"zAuth", kSetzAuth, 4, 0, "lAuthId", ""},
    {"Moduls", kSetModuls, 2, 0, "lModulId", ""},
    {"RegisterModul", kSetRegisterModul, 10, 0, "lId", ""},
    {"_Log", kSet_Log, 9, 0, "lId", ""},
};

}  // namespace mqcw
