#!/usr/bin/env bash
# Configures TREE as the Debian package's build (optimised with Debian's hardening flags, no tests,
# laid out for /usr), builds it and packs it with CPack into TREE/deb/. Used by scripts/package.sh
# and by the package test, so both build the same package.
#
#   build-package.sh SOURCE_DIR TREE
set -euo pipefail
source_dir=$(cd "$1" && pwd)
tree=$2
cd "$source_dir"

# Debian's flags: -O2 -g, stack protector, fortified functions, read-only relocations bound now.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORMCREST_BUILD_TESTS=OFF
  -DSTORMCREST_DEBIAN_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags")
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$source_dir
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The flags' own file prefix map names the tree as ".", so clones share the cache entries.
cmake -S . -B "$tree" "${options[@]}" "-DCMAKE_CXX_FLAGS=$cxxflags" >/dev/null
cmake --build "$tree" -j "$(nproc)"
rm -rf "$tree/deb"
# CPack writes every file as root's, whoever builds.
(cd "$tree" && cpack -G DEB)
