// The voucher writes' transaction: findb's one transaction under the name
// every voucher write begins with.
#include "CertificTrans.h"

namespace {
constexpr const char* kTransName = "Certific";
}  // namespace

CCertificTrans::CCertificTrans(CMqCwDB* pDB) : CMqCwTrans(pDB, kTransName) {}
