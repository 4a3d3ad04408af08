# Sourced by scripts/run: the devserver's JSON replies against what the client reads of
# them. A run's client records (core/ReplyFields.h, ISLAND_REPLY_FIELDS) each field a
# reply of a path carried ("sent") and each field its readers asked a reply of that path
# for ("read"), in reply-fields.txt of its data folder.
#
#   reply_fields PATH...   prints, over the records under PATH (folders, searched through,
#                          or record files) taken together, one line per difference:
#                            "PATH: FIELD sent, never read"  a field the replies carried
#                                                           that nothing read (the first
#                                                           such level only: its members
#                                                           are not named again)
#                            "PATH: FIELD read, never sent"  a field the client asked for
#                                                           that no reply of the path held
#                          nothing when the two agree
#   reply_fields_report NAME PATH...
#                          the same, as a failure of NAME on standard error; false when a
#                          line was printed
#
# An object keyed by numbers, or by ids of numbers joined with "_" ("map.*"), counts as
# read with the object: a reader goes through its entries, naming no key.
#
# Protobuf replies (a test build's record: "message", "proto" and "getter" rows) are
# compared the same way, PATH being the route (a remote call's as "gateway/rpc/CMD_..._RSP",
# a chat frame's as "chat/LOGIC_CMD_..."). The client's getters are noted by message type
# and field, not by reply: a field a reply set is read when its schema field's getter was
# called anywhere, and a getter called of a message type the replies carry names, at each
# place such a message lay, a field with presence (a message, an optional or oneof
# member) that no reply ever held. A proto3 scalar at its default (0, "", false) and an
# empty list or map are on no wire: a reply that left one so is not told from one that
# set it so, and what the client read of it is the default the reply meant.
# A difference a run cannot close (a field read only on a path the runs do not take, a
# reply read whole by a reader the record does not see) is listed in reply-fields.known
# beside this file: each line an extended regular expression that must match a whole
# difference line, then " | " and why it stays.
reply_fields_known=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/reply-fields.known

reply_fields() {
  local path files=()
  for path in "$@"; do
    if [[ -d "$path" ]]; then
      while IFS= read -r -d '' file; do files+=("$file"); done < <(
        find "$path" -name reply-fields.txt -type f -print0 2>/dev/null | sort -z)
    elif [[ -f "$path" ]]; then
      files+=("$path")
    fi
  done
  ((${#files[@]})) || return 0
  awk -F '\t' -v known="$reply_fields_known" '
    BEGIN {
      while ((getline line < known) > 0) {
        if (line ~ /^#/ || !index(line, " | ")) continue
        patterns[++n] = "^(" substr(line, 1, index(line, " | ") - 1) ")$"
      }
    }
    NF == 3 && ($1 == "sent" || $1 == "read") { rows[$1, $2, $3] = 1; if ($1 == "sent") sent[$2 SUBSEP $3] = 1; else read[$2 SUBSEP $3] = 1 }
    # Protobuf replies: where each message type lay, what each reply set, what was got.
    NF == 4 && $1 == "message" && !(($4, $2, $3) in placed) { placed[$4, $2, $3] = 1; places[$4] = places[$4] SUBSEP $2 SUBSEP $3 }
    NF == 4 && $1 == "proto" { pset[$2 SUBSEP $3] = $4; carried[$4] = 1 }
    NF == 3 && $1 == "getter" { got[$2] = $3 }
    # A field counts as read when it or a field under it was.
    function parent(field,   i) {
      for (i = length(field); i > 0; --i) {
        c = substr(field, i, 1)
        if (c == ".") return substr(field, 1, i - 1)
        if (c == "[" ) return substr(field, 1, i - 1)
      }
      return ""
    }
    function emit(text,   i) {
      for (i = 1; i <= n; ++i) if (text ~ patterns[i]) return
      out[text] = 1
    }
    END {
      for (key in read) {
        split(key, k, SUBSEP)
        for (f = k[2]; f != ""; f = parent(f)) used[k[1] SUBSEP f] = 1
      }
      # An object keyed by numbers is read by going through its entries, which names no
      # key: its entries count as read with it (what is read of each entry still counts).
      for (key in sent) {
        split(key, k, SUBSEP)
        if (k[2] ~ /(^|\.)\*$/ && (k[1] SUBSEP parent(k[2])) in used) used[key] = 1
      }
      for (key in sent) {
        split(key, k, SUBSEP)
        if ((k[1] SUBSEP k[2]) in used) continue
        up = parent(k[2])
        if (up != "" && !((k[1] SUBSEP up) in used)) continue
        emit(k[1] ": " k[2] " sent, never read")
      }
      for (key in read) {
        split(key, k, SUBSEP)
        if (!(key in sent)) emit(k[1] ": " k[2] " read, never sent")
      }
      # A protobuf field set is read when its getter was got; the levels above it with it.
      for (key in pset) {
        if (!(pset[key] in got)) continue
        split(key, k, SUBSEP)
        for (f = k[2]; f != ""; f = parent(f)) pused[k[1] SUBSEP f] = 1
      }
      for (key in pset) {
        if (key in pused) continue
        split(key, k, SUBSEP)
        up = parent(k[2])
        if (up != "" && !((k[1] SUBSEP up) in pused)) continue
        emit(k[1] ": " k[2] " sent, never read")
      }
      for (field in got) {
        # A proto3 scalar left at its default is on no wire: the replies did not lack it.
        if (field in carried || got[field] != "present") continue
        dot = match(field, /\.[^.]*$/)
        if (!dot) continue
        type = substr(field, 1, dot - 1)
        if (!(type in places)) continue
        name = substr(field, dot + 1)
        m = split(substr(places[type], 2), at, SUBSEP)
        for (i = 1; i < m; i += 2) emit(at[i] ": " (at[i + 1] == "" ? name : at[i + 1] "." name) " read, never sent")
      }
      for (text in out) print text | "sort"
    }' "${files[@]}"
}

reply_fields_report() {
  local name=$1 lines
  shift
  lines=$(reply_fields "$@")
  [[ -z "$lines" ]] && return 0
  echo "$name: the devserver's replies and the client's reads differ (scripts/lib/reply-fields.known lists those that stay):" >&2
  echo "$lines" | head -n 80 | sed 's/^/  /' >&2
  return 1
}
