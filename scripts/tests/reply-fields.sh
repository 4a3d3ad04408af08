#!/usr/bin/env bash
# The reply check of a run (scripts/lib/reply-fields.sh) on made-up records: a field sent
# and never read is named at its first unread level, a field read and never sent is named,
# an object keyed by numbers counts as read with the object, records of several runs
# are compared together, and protobuf replies are compared with the getters the client called.
set -euo pipefail
source "$(dirname "$0")/../lib/reply-fields.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/a" "$dir/b"
printf '%s\t%s\t%s\n' \
  sent p/one ret   read p/one ret \
  sent p/one gone  sent p/one gone.deep \
  sent p/one list  sent p/one 'list[].id'  sent p/one 'list[].n'  read p/one 'list[].id' \
  sent p/one map   sent p/one 'map.*'  sent p/one 'map.*.x'  read p/one map  read p/one 'map.*.x' \
  read p/one wanted >"$dir/a/reply-fields.txt"
out=$(reply_fields "$dir/a")
[[ "$out" == *"p/one: gone sent, never read"* ]] || fail "an unread field not named: $out"
[[ "$out" != *"gone.deep"* ]] || fail "a member of an unread field named again: $out"
[[ "$out" == *"p/one: list[].n sent, never read"* ]] || fail "an unread member of a list's rows not named: $out"
[[ "$out" == *"p/one: wanted read, never sent"* ]] || fail "a field no reply held not named: $out"
[[ "$out" != *"map"* && "$out" != *"ret"* && "$out" != *"list[].id"* ]] || fail "a read field named: $out"
[[ $(wc -l <<<"$out") == 3 ]] || fail "more than the three differences: $out"

# Another run read what this one did not: together they agree on it.
printf '%s\t%s\t%s\n' read p/one gone.deep  read p/one 'list[].n'  sent p/one wanted >"$dir/b/reply-fields.txt"
[[ -z "$(reply_fields "$dir")" ]] || fail "two runs' records not taken together: $(reply_fields "$dir")"
reply_fields_report run "$dir" || fail "the report failed where the records agree"
if report=$(reply_fields_report run "$dir/a" 2>&1); then fail "the report passed a difference"; fi
[[ "$report" == *"the devserver's replies and the client's reads differ"*"p/one: gone sent, never read"* &&
   "$report" == *"p/one: wanted read, never sent"* ]] || fail "the failure does not name the route and field: $report"

# A field of an object keyed by ids ("1_2_3", folded to "*" by the record) is one field.
printf '%s\t%s\t%s\n' sent p/ids info  sent p/ids 'info.*'  sent p/ids 'info.*[].n'  read p/ids info \
  read p/ids 'info.*[].n' >"$dir/ids.txt"
[[ -z "$(reply_fields "$dir/ids.txt")" ]] || fail "an object keyed by ids not read with its entries: $(reply_fields "$dir/ids.txt")"
# A protobuf reply: its fields set are compared with the getters the client called, by
# schema field; a getter of a type the replies carry that no reply set is named where that
# type lay, nested by path and in lists.
printf '%s\n' \
  $'message\tgateway/rpc/CMD_PET_LIST_RSP\t\tpb.PetListRsp' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tHead\tpb.PetListRsp.Head' \
  $'message\tgateway/rpc/CMD_PET_LIST_RSP\tHead\tpb.RpcRspHead' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tHead.Code\tpb.RpcRspHead.Code' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets\tpb.PetListRsp.Pets' \
  $'message\tgateway/rpc/CMD_PET_LIST_RSP\tPets[]\tpb.PetInfo' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Id\tpb.PetInfo.Id' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Skin\tpb.PetInfo.Skin' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Owner\tpb.PetInfo.Owner' \
  $'message\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Owner\tpb.UserProfile' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Owner.Name\tpb.UserProfile.Name' \
  $'getter\tpb.PetListRsp.Head\tpresent' $'getter\tpb.RpcRspHead.Code\tvalue' $'getter\tpb.PetListRsp.Pets\tlist' \
  $'getter\tpb.PetInfo.Id\tvalue' $'getter\tpb.PetInfo.Level\tvalue' $'getter\tpb.PetInfo.Toys\tlist' \
  $'getter\tpb.PetInfo.Collar\tpresent' $'getter\tpb.TableRow.Toys\tlist' >"$dir/proto.txt"
out=$(reply_fields "$dir/proto.txt")
[[ "$out" == *"gateway/rpc/CMD_PET_LIST_RSP: Pets[].Skin sent, never read"* ]] ||
  fail "an unread field of a protobuf reply's list not named: $out"
[[ "$out" == *"gateway/rpc/CMD_PET_LIST_RSP: Pets[].Owner sent, never read"* && "$out" != *"Owner.Name"* ]] ||
  fail "an unread message of a protobuf reply not named at its first unread level: $out"
[[ "$out" == *"gateway/rpc/CMD_PET_LIST_RSP: Pets[].Collar read, never sent"* ]] ||
  fail "a getter of a message no protobuf reply held not named: $out"
# Code and Level were 0 and Toys empty in every reply: a proto3 default is on no wire.
[[ "$out" != *"Head"* && "$out" != *"Pets[].Id"* && "$out" != *"Level"* && "$out" != *"Toys"* &&
   "$out" != *"TableRow"* ]] ||
  fail "a read field, a field at its default, or a type no reply carries, named: $out"
[[ $(wc -l <<<"$out") == 3 ]] || fail "more than the three differences: $out"
if report=$(reply_fields_report run "$dir/proto.txt" 2>&1); then fail "the report passed a protobuf reply's differences"; fi
# Once the client reads them and the reply sets what it reads, the reply agrees.
printf '%s\n' $'getter\tpb.PetInfo.Skin\tvalue' $'getter\tpb.PetInfo.Owner\tpresent' \
  $'getter\tpb.UserProfile.Name\tvalue' $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Toys\tpb.PetInfo.Toys' \
  $'proto\tgateway/rpc/CMD_PET_LIST_RSP\tPets[].Collar\tpb.PetInfo.Collar' >>"$dir/proto.txt"
[[ -z "$(reply_fields "$dir/proto.txt")" ]] || fail "a protobuf reply read as it was sent differs: $(reply_fields "$dir/proto.txt")"
echo "reply-fields: ok"
