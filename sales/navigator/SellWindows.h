// The windows the sales navigator opens, one run function each, defined
// beside its window: the modal ones answer their DoModal result; a report
// runs its condition dialog and opens modeless under g_pDlgWnd when it is
// accepted (IDOK), else answers IDCANCEL and leaves nothing behind.
#pragma once

int RunSellCodeSet();
int RunSellCodeRoles();
int RunSellProjects();
int RunSellPays();
int RunSellClients();
int RunSellHouses();
int RunSellOpenings();
int RunSellGather();
int RunSellDetail();
int RunSellProjDetail();
