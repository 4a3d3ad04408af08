# Sourced by scripts/run: whether what the client held at the end of its run is what the
# devserver holds for that player.
#
#   balance_drift LOG URL   prints one line per balance that differs between the client's
#                           last "balances:" line in LOG (its uid, coins "money", energy
#                           "tili", stars, diamonds and countable props) and the devserver's
#                           "GET URL/dev/balances?uid=N"; nothing when they agree
#   balance_compare LINE HELD
#                           the same for a "balances:" line and the devserver's reply
#   balance_report LOG URL  the differences of balance_drift as a failure of the run on
#                           standard error; false when there was one
#
# Coins, energy, stars and diamonds are compared always, a prop when the devserver holds a
# count of it (a prop no reply of the run gave or took is none of its business). Nothing
# is compared for a run whose client never signed in, or ended with a request unanswered
# (its outcome is the server's alone) or a reward still to show (it is the player's once
# shown), or whose player the devserver does not know.
balance_drift() {
  local log=$1 url=$2 line uid held
  [[ -f "$log" ]] || return 0
  line=$(grep -o 'balances: uid=.*' "$log" | tail -n 1 || true)
  [[ -n "$line" ]] || return 0
  [[ "$line" == *' inflight=0 pending=0 '* ]] || return 0
  uid=${line#balances: uid=}
  uid=${uid%% *}
  held=$(curl -sf "$url/dev/balances?uid=$uid" 2>/dev/null) || return 0
  balance_compare "$line" "$held"
}

# The differences between a client's "balances:" LINE and the devserver's HELD reply.
balance_compare() {
  awk -v line="$1" -v held="$2" '
    function server(key,   m) {
      if (match(held, "\"" key "\":-?[0-9]+")) {
        m = substr(held, RSTART, RLENGTH)
        return substr(m, index(m, ":") + 1)
      }
      return ""
    }
    BEGIN {
      props = held
      sub(/.*"props":\{/, "", props)
      sub(/\}.*/, "", props)
      n = split(line, fields, " ")
      for (i = 3; i <= n; ++i) {
        split(fields[i], kv, "=")
        key = kv[1]
        if (key == "inflight" || key == "pending") continue
        basic = key == "money" || key == "tili" || key == "star" || key == "diamond"
        if (!basic && index(props, "\"" key "\":") == 0) continue
        want = server(key)
        if (want == "") continue
        if (want != kv[2]) printf "player %s: %s is %s on the client, %s on the devserver\n", substr(fields[2], 5), key, kv[2], want
      }
    }'
}

balance_report() {
  local drift
  drift=$(balance_drift "$1" "$2")
  [[ -z "$drift" ]] && return 0
  echo "run: the client's balances are not the devserver's:" >&2
  echo "$drift" >&2
  return 1
}
