# Sourced by the end-to-end scripts that run one client from an empty data folder.
#
#   fresh_data         empties $ISLAND_DATA_DIR and sets $record (the devserver's record
#                      of requests, for ISLAND_DEVSERVER_RECORD) and $out (the client's
#                      terminal); from here on the script also fails at its exit when
#                      the shipped content lacked a text, picture or row the run asked
#                      for (content_gaps_at_exit: for scripts that set no EXIT trap)
#   fresh_run          the same
#   $first_windows     the commands past the windows a fresh start opens (first-windows.sh)
#   fresh_run_end STATUS
#                      prints the terminal when STATUS is not 0, then exits with it

source "$(dirname "${BASH_SOURCE[0]}")/content-gaps.sh"
source "$(dirname "${BASH_SOURCE[0]}")/first-windows.sh"

fresh_run() {
  content_gaps_at_exit "$ISLAND_DATA_DIR"
  fresh_data
}

fresh_data() {
  content_gaps_at_exit "$ISLAND_DATA_DIR"
  rm -rf "$ISLAND_DATA_DIR"
  mkdir -p "$ISLAND_DATA_DIR"
  record=$ISLAND_DATA_DIR/requests.jsonl
  out=$ISLAND_DATA_DIR/terminal.txt
}

fresh_run_end() {
  if [[ $1 != 0 ]]; then cat "$out" >&2; fi
  exit "$1"
}
