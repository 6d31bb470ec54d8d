# What the scripts share. Sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
python=/usr/bin/python3 # the one that sees Debian's modules

# install_packages [PACKAGE...]: those that are missing, of these and of scripts/packages.txt.
install_packages() {
  local package missing=() as_root=()
  for package in $(grep -v '^#' "$root/scripts/packages.txt") "$@"; do
    [[ $(dpkg-query -Wf '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get -qq update >&2 || true # a foreign repository may be unreachable
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -qq -y -oAcquire::Retries=3 install --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
  local folder=$root/build/$1
  [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$1" --log-level=WARNING >&2 || return
  cmake --build "$folder" --target "${2:-all}" "${@:3}" -- --quiet >&2
}
