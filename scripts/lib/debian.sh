# Debian helpers for the project's scripts, sourced, not run:
#   ensure_packages WHO PACKAGE...  installs those of the packages that are missing, with apt-get
#                                   as root, through sudo where there is one; otherwise names
#                                   them with the command that installs them and exits 2
#   archive_address                 the address of the Debian archive the machine's own apt
#                                   sources use, so the scripts follow whatever mirror it has

ensure_packages() {
  local who="$1"
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local install="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "$who: these Debian packages are missing: ${missing[*]}" >&2
      echo "$who: there is no sudo here; install them as root, then run this again:" >&2
      echo "  su -c '$install'" >&2
      exit 2
    fi
    run=(sudo)
  fi
  echo "$who: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The first address of an entry for the release itself ("bookworm", not "bookworm-security"),
# from /etc/apt/sources.list.d/*.sources (deb822: URIs:) or from the deb lines of
# /etc/apt/sources.list. Prints nothing when no source names that release.
archive_address() {
  local release="${1:-bookworm}"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Entries are separated by blank lines; a Types: deb entry whose Suites name the release.
    awk -v release="$release" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " release " ") && uri != "") { print uri; found = 1; exit }
        types = ""; suites = ""; uri = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
      tolower($1) == "suites:" { $1 = ""; suites = substr($0, 2) }
      tolower($1) == "uris:" { uri = $2 }
      END { if (!found) flush() }
    ' "$f" | head -n 1
  done | head -n 1 | grep . && return 0
  [ -f /etc/apt/sources.list ] || return 0
  # deb [options] URI SUITE COMPONENT...
  sed -e 's/#.*//' -e 's/\[[^]]*\]//' /etc/apt/sources.list |
    awk -v release="$release" '$1 == "deb" && $3 == release { print $2; exit }'
}
