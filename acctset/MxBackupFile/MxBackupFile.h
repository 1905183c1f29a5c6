// The account-set backup file (.MX_) and the stand-alone backup file (.zt),
// read and written byte for byte: little-endian integers, fixed text fields
// of GB18030 bytes cut between characters, every field placed explicitly
// (never a structure copied whole). Both files are one zlib stream; they are
// deflated and inflated file to file in steps, so neither the container nor
// the inner database backup is ever held in memory as a whole.
//
// .MX_ container: the 768-byte account-set record, R rights records of 20
// bytes, U operator records of 92, W wage-set records of 456, the fiscal
// year, L and the L bytes of the inner database backup, each count a 20-byte
// decimal text. A file of this system then carries the operators' stored
// password hashes: "MXPWHASH", a count text H and H records of 132 bytes
// (lUserId, the 128-byte hash), and writes the operators' 10-byte password
// field as zeros. An older file ends with the backup and has the clear
// password in that field.
//
// Reading checks every bound: a block the container announces but does not
// hold, a negative or oversized count, L past the end, a cut hash block or
// a .zt name without NUL make the file "not a valid backup"; the output file
// is then removed and nothing else was touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MqCwRecords.h"

namespace mxbk {

enum class BkResult {
    Ok = 0,
    Invalid,       // inflates, but is not a backup of this form
    NotZlib,       // does not inflate (zlib code in *zcode)
    SourceError,   // the file or the inner backup cannot be read
    TargetError,   // the output cannot be written
    NotAccountSet  // a .zt whose entry is not the account-set database
};

// The database engine an inner backup was written by, told by its first bytes.
enum class InnerEngine { Unknown,
                         Sqlite,
                         Postgres };

// One row of AccountUserAuth.
struct BkRight
{
    int32_t lId = 0;
    int32_t lAccountId = 0;
    int32_t lUserId = 0;
    int32_t lAuthId = 0;
    int32_t bMaster = 0;
    bool operator==(const BkRight&) const = default;
};

// One row of Users (texts as GB18030 bytes, at most their field's width).
struct BkOperator
{
    int32_t lUserId = 0;
    std::string sUserId;    // 10
    std::string sUserName;  // 8
    std::string sPassWord;  // 10; clear text only in an older file
    int32_t bUse = 0;
    int32_t lDeptId = 0;
    std::string sMemo;       // 52
    bool bMemoNull = false;  // stored as the text "NULL"
    bool operator==(const BkOperator&) const = default;
};

// One row of GzAccount; dates in the OLE form.
struct BkWageSet
{
    int32_t lAccountId = 0;
    int32_t lId = 0;
    std::string sName;  // 56
    double dCreateTime = 0;
    double dOperateTime = 0;
    int32_t bKoul = 0;
    int32_t bKous = 0;
    int32_t bBank = 0;
    int32_t lAccountLen = 0;
    std::string sMoneyType;  // 44
    int32_t lKouVal = 0;
    int32_t lPersonLen = 0;
    int32_t lSelectMoney = 0;
    int32_t lERPAccId = 0;
    int32_t lDeptOrder = 0;
    std::string sMaster;  // 21
    std::string sPath;    // 264
    bool operator==(const BkWageSet&) const = default;
};

// One operator's stored password hash.
struct BkHash
{
    int32_t lUserId = 0;
    std::string sHash;  // 128
    bool operator==(const BkHash&) const = default;
};

// Everything of a .MX_ file but the inner backup itself.
struct MxBackupData
{
    _zAccountMInfo account{};
    std::vector<BkRight> rights;
    std::vector<BkOperator> operators;
    std::vector<BkWageSet> wageSets;
    int32_t year = 0;
    bool hasHashes = true;  // false: an older file (clear passwords, no block)
    std::vector<BkHash> hashes;
    int64_t innerLength = 0;  // set by the reader
};

class MxBackupFile
{
public:
    static constexpr int kAccountSize = 768;
    static constexpr int kCountSize = 20;
    static constexpr int kRightSize = 20;
    static constexpr int kOperatorSize = 92;
    static constexpr int kWageSize = 456;
    static constexpr int kHashSize = 132;
    static constexpr int kZtNameSize = 64;

    // Writes the .MX_ file path (a system path) from data and the inner
    // backup file innerPath, at zlib level 6. The stream goes into a
    // temporary file beside the target (mode 0600: the file carries password
    // hashes) that replaces the target only when complete.
    static BkResult WriteMx(const std::string& path, const MxBackupData& data, const std::string& innerPath, int* zcode = nullptr);
    // Reads the .MX_ file path into data and copies its inner backup to
    // innerOut (when not empty). On any failure innerOut does not exist.
    static BkResult ReadMx(const std::string& path, MxBackupData& data, const std::string& innerOut, int* zcode = nullptr);

    // Writes a .zt file of one entry, name and the bytes of dataPath.
    static BkResult WriteZt(const std::string& path, const std::string& name, const std::string& dataPath, int* zcode = nullptr);
    // Reads a .zt file: its first entry must be named "MqZw.db" (any case);
    // its data goes to dbOut. On any failure dbOut does not exist.
    static BkResult ReadZt(const std::string& path, const std::string& dbOut, int* zcode = nullptr);

    static InnerEngine InnerEngineOf(const std::string& innerPath);

    // The record images, for the tests of the layout.
    static void EncodeAccount(const _zAccountMInfo& r, unsigned char* out768);
    static void DecodeAccount(const unsigned char* in768, _zAccountMInfo& r);
    // A count text; false when it is negative or does not fit in 63 bits.
    static void EncodeCount(int64_t n, unsigned char* out20);
    static bool DecodeCount(const unsigned char* in20, int64_t& n);
};

}  // namespace mxbk
