# Sourced by the end-to-end scripts that drive one running client and script the
# devserver first (live-client.sh, which this sources, says the rest):
#
#   live_start NAME RUN [ARGS...]  live_client NAME RUN ARGS, then devserver_url ($dev);
#                                  sets $here, the script's folder (its fixture files)
#   dev_post PATH DATA TEXT        posts DATA (as curl's --data-binary: "@FILE" for a
#                                  file) to the devserver's control path PATH; a refusal
#                                  fails the run with TEXT
#   $wheel                         the slot page's spin button
#   $first_windows                 the commands past the windows a fresh start opens

source "$(dirname "${BASH_SOURCE[0]}")/live-client.sh"
source "$(dirname "${BASH_SOURCE[0]}")/first-windows.sh"

wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton

live_start() {
  here=$(cd "$(dirname "$0")" && pwd)
  live_client "$@"
  devserver_url
}

dev_post() {
  curl -sfk -X POST --data-binary "$2" "$dev/$1" >/dev/null || fail "$3"
}
