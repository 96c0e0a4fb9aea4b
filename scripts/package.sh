#!/usr/bin/env bash
# Builds the Debian package: an optimised tree laid out for /usr (build/package), packed by CPack
# into build/package/deb/stormcrest_<version>-1_<arch>.deb, then checked by lintian and
# appstreamcli. Install it with `sudo apt install ./build/package/deb/stormcrest_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps works out the dependencies; lintian and appstreamcli check the result.
./scripts/install-deps.sh dpkg-dev file lintian appstream

build=build/package
packaging/deb/build-package.sh . "$build"
package=$(ls "$build"/deb/stormcrest_*.deb)

echo "== lintian"
lintian --display-info "$package" || { echo "lintian found errors" >&2; exit 1; }
echo "== appstreamcli validate"
metainfo=$(mktemp -d)
trap 'rm -rf "$metainfo"' EXIT
dpkg-deb -x "$package" "$metainfo"
appstreamcli validate --no-net "$metainfo"/usr/share/metainfo/*.metainfo.xml
echo "Package: $package"
echo "Install it with: sudo apt install ./$package"
