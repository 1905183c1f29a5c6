// Stand-ins for the members the entry window calls before their owners'
// code is merged; each goes when the owner's branch comes in.
#include "MxGeometry.h"  // RECT, before the model

#include "CertificLocks.h"
#include "CertificMakeoddHandle.h"
#include "MakeCertific.h"

// scaffold
int CCertificMakeoddHandle::InintCertificGenerate(CMqCwDB*, const char*, CPtrList*, CPtrList*) { return 0; }
// scaffold
CCertificSaveLocks::CCertificSaveLocks(CMqCwDB* pDB) : m_pDB(pDB), m_bOk(true) {}
// scaffold
CCertificSaveLocks::~CCertificSaveLocks() = default;
// scaffold
int CMakeCertific::DeleteACertific(CCertificInfo*) { return 0; }
// scaffold
int CMakeCertific::IsMonthLastCertific(const CCertificInfo*) { return 0; }
