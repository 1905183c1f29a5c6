// The grid's column data types, shared by the control and by hosts that read
// a grid through CMxGrid (GetFieldType answers one of these).
#pragma once

// Column data types (the nType of a GridField).
enum EnumDATATYPE : short {
    DATATYPE_STR = 0,
    DATATYPE_INT = 1,
    DATATYPE_BOOL = 2,
    DATATYPE_FLOAT = 3,
    DATATYPE_ENUM = 4,
    DATATYPE_FONT = 5,
    DATATYPE_COLOR = 6,
    DATATYPE_DATE = 7,
    DATATYPE_CURRENCY = 8,
    DATATYPE_BLOB = 9,
    DATATYPE_PIC = 10,
    DATATYPE_MEMO = 11,
    DATATYPE_UNKNOWN = 255
};
