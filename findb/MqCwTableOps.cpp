// The eight operations of every table of CMqCwDB, each a one-line forwarder
// to the record family on the query connection of the moment.
#include "MqCwDB.h"
#include "MqCwTableOps.inl"

#define MQCW_DEFINE_FINANCE_OPS(T) MQCW_DEFINE_TABLE_OPS(CMqCwDB, T)
MQCW_TABLES(MQCW_DEFINE_FINANCE_OPS)

void CMqCwDB::DBReleaseAllBuffer() { TTableOps<CMqCwDB>::Store().ReleaseAll(); }
