# Sourced: readme_check ROOT prints what in ROOT's tracked files keeps a reader from the
# code, one line each, and nothing when nothing does:
#   - a folder holding sources (outside tests/ and the build checks' made-up trees)
#     with no README.md;
#   - a README line naming a window by its number ("window 197", "windows (161 to
#     164)"), which is a position in the id list no search leads from: name its WinID.
readme_check() {
  local root=$1
  git -C "$root" ls-files '*.cpp' '*.h' |
    grep -v -E '(^|/)tests/' | xargs -r -n1 dirname | sort -u |
    while read -r dir; do
      [ -f "$root/$dir/README.md" ] || echo "$dir: no README.md"
    done
  git -C "$root" ls-files '*README.md' | while read -r file; do
    grep -n -E '\b[Ww]indows? \(?[0-9]+\b' "$root/$file" |
      grep -v -E '[0-9]+(\.[0-9]+)? (to [0-9.]+ )?(µs|ms|s|MB)\b' |
      sed "s|^|$file:|; s|$| (a window named by number)|" || true
  done
}
