// The report cells' title and foot heights as the height options set them:
// stored as they come, as the options store every value.
#include "QuadrilleReport.h"

void CQuadrilleCtrl::SetReportHeight(bool bFoot, LONG nHeight)
{
    Report().cells.Band(bFoot ? mx::grid::ReportBandId::Foot : mx::grid::ReportBandId::Title).m_nHeight = nHeight;
}

LONG CQuadrilleCtrl::GetReportHeight(bool bFoot) const
{
    return Report().cells.Band(bFoot ? mx::grid::ReportBandId::Foot : mx::grid::ReportBandId::Title).m_nHeight;
}
