// Stand-ins for members of CMakeCertific that the saving code provides.
#include "MakeCertific.h"

// scaffold
void CMakeCertific::GetNewRDJMainData(_UnregMainInfo& header)
{
    header = _UnregMainInfo{};
}
