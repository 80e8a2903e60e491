# The Debian 12 packages the project needs, and a function that installs the
# missing ones (as root) or prints the one apt-get line to run. Sourced.

TQ_PACKAGES_BUILD="g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libxcb1-dev libjpeg62-turbo-dev libsqlite3-dev libpq-dev fonts-liberation2 fonts-dejavu-core"
# The PostgreSQL server the database tests start in a folder of their own.
TQ_PACKAGES_TEST="postgresql"
TQ_PACKAGES_CI="clang libclang-rt-14-dev clang-format xvfb xauth"
TQ_PACKAGES_PACKAGE="dpkg-dev file lintian"

tq_ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "Missing packages. Run this once as root (su -, or sudo), then try again:" >&2
        echo "  apt-get install -y ${missing[*]}" >&2
        return 1
    fi
}
