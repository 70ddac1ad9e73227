# Shared by ./run, ./test and ./bench. Progress goes to standard error.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local package missing=() as_root=()
    for package in $(grep -v '^#' "$root/packages.txt"); do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}" >&2
}

# build FOLDER SANITIZER TARGET...
build() {
    local folder=$root/$1 sanitizer=$2
    shift 2
    if [[ ! -f $folder/build.ninja ]]; then
        cmake -S "$root" -B "$folder" -G Ninja -DPELINDRA_SANITIZER="$sanitizer" >&2
    fi
    cmake --build "$folder" --target "$@" >&2
}
