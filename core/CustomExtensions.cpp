/*
 * Reads a reply head's code; a null head counts as failure.
 */
#include "core/CustomExtensions.h"

#include "rpc.pb.h"

namespace game::CustomExtensions {

bool IsOKRet(const pb::RpcRspHead* rspHead) { return rspHead && rspHead->code() == 0; }

}  // namespace game::CustomExtensions
