// Column descriptors of the settings database's own tables, written by
// scripts/gen-findb-tables.py from MqCwSetTables.def. They have no
// records: offsets and record sizes are 0.
#include "MqCwSchema.h"

namespace mqcw {
namespace {

// Describes the settings database's tables as constant data, which TableDDL turns into CREATE
// TABLE statements through SetTable. No column is marked as identity, so each key is written as a
// PRIMARY KEY clause and an insert has to supply its value, as WriteAdmin does with -1. Text sizes
// include the NUL: sUserId with 11 holds 10 bytes.
const FieldDesc kSetUsers[] = {
    {"lUserId", "lUserId", FK_LONG, 4, 0, false},
    {"sUserId", "sUserId", FK_TEXT, 11, 0, false},
    {"sUserName", "sUserName", FK_TEXT, 9, 0, false},
    {"sPassWord", "sPassWord", FK_TEXT, 128, 0, false},
    {"bUse", "bUse", FK_BOOL, 2, 0, false},
    {"lDeptId", "lDeptId", FK_LONG, 4, 0, false},
    {"sMemo", "sMemo", FK_TEXT, 65, 0, false},
};

// SetRightId never yields 0, which leaves lAuthId 0 free for a supervisor's row.
const FieldDesc kSetAccountUserAuth[] = {
    {"lId", "lId", FK_LONG, 4, 0, false},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0, false},
    {"lUserId", "lUserId", FK_LONG, 4, 0, false},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0, false},
    {"bMaster", "bMaster", FK_BOOL, 2, 0, false},
};

// lInAuthId must stay signed, as a module's root right is stored with -1.
const FieldDesc kSetzAuth[] = {
    {"lAuthId", "lAuthId", FK_LONG, 4, 0, false},
    {"lModulId", "lModulId", FK_LONG, 4, 0, false},
    {"lInAuthId", "lInAuthId", FK_LONG, 4, 0, false},
    {"sAuthName", "sAuthName", FK_TEXT, 33, 0, false},
};

const FieldDesc kSetModuls[] = {
    {"lModulId", "lModulId", FK_LONG, 4, 0, false},
    {"sModulName", "sModulName", FK_TEXT, 33, 0, false},
};

const FieldDesc kSetRegisterModul[] = {
    {"lId", "lId", FK_LONG, 4, 0, false},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0, false},
    {"dtLoginTime", "dtLoginTime", FK_DATE, 8, 0, false},
    {"lUserId", "lUserId", FK_LONG, 4, 0, false},
    {"dtRegTime", "dtRegTime", FK_DATE, 8, 0, false},
    {"lModulId", "lModulId", FK_LONG, 4, 0, false},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0, false},
    {"sMachine", "sMachine", FK_TEXT, 33, 0, false},
    {"nState", "nState", FK_SHORT, 2, 0, false},
    {"sMemo", "sMemo", FK_TEXT, 256, 0, false},
};

// The module column is spelled lModuleId here but lModulId in the other tables; queries must
// follow each table's own spelling.
const FieldDesc kSet_Log[] = {
    {"lId", "lId", FK_LONG, 4, 0, false},
    {"lUserId", "lUserId", FK_LONG, 4, 0, false},
    {"lAuthId", "lAuthId", FK_LONG, 4, 0, false},
    {"lAccountId", "lAccountId", FK_LONG, 4, 0, false},
    {"lModuleId", "lModuleId", FK_LONG, 4, 0, false},
    {"dtIn", "dtIn", FK_DATE, 8, 0, false},
    {"dtOut", "dtOut", FK_DATE, 8, 0, false},
    {"sComputer", "sComputer", FK_TEXT, 33, 0, false},
    {"sMemo", "sMemo", FK_TEXT, 256, 0, false},
};

}  // namespace

// A const at namespace scope is local to its source file in C++; the extern declaration before it
// lets MqCwSchema.cpp link to it.
extern const int g_setTableCount;
// Must equal the number of entries below, since loops over SetTable run up to it.
const int g_setTableCount = 6;
extern const TableDesc g_setTables[];
// The number after each field array is its length and bounds TableDDL's loop over the columns, so
// it changes with the array.
const TableDesc g_setTables[] = {
    {"Users", kSetUsers, 7, 0, "lUserId", "", ""},
    {"AccountUserAuth", kSetAccountUserAuth, 5, 0, "lId", "", ""},
    {"zAuth", kSetzAuth, 4, 0, "lAuthId", "", ""},
    {"Moduls", kSetModuls, 2, 0, "lModulId", "", ""},
    {"RegisterModul", kSetRegisterModul, 10, 0, "lId", "", ""},
    {"_Log", kSet_Log, 9, 0, "lId", "", ""},
};

}  // namespace mqcw
