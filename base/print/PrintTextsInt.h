// The session texts a printed foot shows: the account set's unit, the
// operator, the business date and the running application's title.
#pragma once

#include <string>

struct PrintFootTexts
{
    std::string strUnit, strOperator, strApp;
    int nYear = 0, nMonth = 0, nDay = 0;
};

PrintFootTexts GetPrintFootTexts();
