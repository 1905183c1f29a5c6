// Stands in for the server-address tool: saves a fixed gateway address and
// port for the product named by "Set_Key_Ip", as the real tool saves what the
// user entered. Exit code 3 when the variable is missing, 4 when saving fails.
#include "MxNetServerRegOp.h"
#include "MxProcess.h"

int main()
{
    char product[261] = {};
    if (GetEnvironmentVariable("Set_Key_Ip", product, sizeof product) == 0)
        return 3;
    CString host = "10.1.2.3";
    if (!SetRegKey(host) || !SetServerToRegSz(product, host.GetString(), MXNET_DBSERVER) ||
        !SetServerToRegSz(product, "9090", MXNET_DBPORT))
        return 4;
    return 0;
}
