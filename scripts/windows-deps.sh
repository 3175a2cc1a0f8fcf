#!/usr/bin/env bash
# Cross-builds for 64-bit Windows (x86_64-w64-mingw32) the libraries the
# program links there, from Debian's source packages:
#   OpenSSL 3.0 (libssl, libcrypto), libpq of PostgreSQL 15, qtbase 6.4.2
#   (Core, Gui, Widgets, Test, the windows and offscreen platforms, the
#   windowsvista style) and libxlsxwriter.
# Everything goes into one prefix outside the checkout, keyed by the source
# versions and this script's own content, so a second run reuses it at once:
#   $WORVANTA_WINDOWS_CACHE (default /var/cache/worvanta-windows)/prefix-<key>
# The script prints the prefix on its last line (the callers read it) and
# links it as $WORVANTA_WINDOWS_CACHE/current.
# Usage: scripts/windows-deps.sh            (installs the build tools first)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CACHE="${WORVANTA_WINDOWS_CACHE:-/var/cache/worvanta-windows}"
JOBS="${WORVANTA_WINDOWS_JOBS:-$(nproc)}"

OPENSSL_VERSION=3.0.20-1~deb12u2
POSTGRESQL_VERSION=15.18-0+deb12u1
QTBASE_VERSION=6.4.2+dfsg-10
XLSXWRITER_VERSION=1.1.4-2
MINGW=x86_64-w64-mingw32

say() { printf '[windows-deps %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

key="$( { cat "$0"; echo "$OPENSSL_VERSION $POSTGRESQL_VERSION $QTBASE_VERSION $XLSXWRITER_VERSION";
          "$MINGW-g++-posix" --version 2>/dev/null | head -1 || true; } | sha256sum | cut -c1-16)"
PREFIX="$CACHE/prefix-$key"
if [ -f "$PREFIX/.complete" ]; then
  say "reusing $PREFIX"
  ln -sfn "$PREFIX" "$CACHE/current"
  echo "$PREFIX"
  exit 0
fi

"$ROOT/scripts/install-deps.sh" windows
mkdir -p "$CACHE"
WORK="$CACHE/work-$key"
rm -rf "$CACHE"/work-* "$PREFIX"  # what a run that failed or was stopped left
mkdir -p "$WORK" "$PREFIX"
started=$(date +%s)

# Runs a build step with its output in a log file; on failure shows its end.
step() {
  local name="$1"; shift
  say "$name"
  local status=0
  set +e
  ( set -e; "$@" ) >"$WORK/$name.log" 2>&1  # not in a condition, so -e holds inside
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$WORK/$name.log" >&2
    say "$name failed; the whole log is $WORK/$name.log"
    exit 1
  fi
}

# --- Sources: a private apt configuration with deb-src entries for the
# machine's own suites; the system's apt configuration is left alone.
fetch_sources() {
  local apt="$CACHE/apt" suites=()
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$CACHE/sources"
  . /etc/os-release
  local codename="${VERSION_CODENAME:-bookworm}"
  {
    echo "deb-src http://deb.debian.org/debian $codename main"
    echo "deb-src http://deb.debian.org/debian $codename-updates main"
    echo "deb-src http://deb.debian.org/debian-security $codename-security main"
  } > "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
              -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -qq update
  cd "$CACHE/sources"
  apt-get "${opts[@]}" -qq source --download-only \
    "openssl=$OPENSSL_VERSION" "postgresql-15=$POSTGRESQL_VERSION" \
    "qt6-base=$QTBASE_VERSION" "libxlsxwriter=$XLSXWRITER_VERSION"
}
upstream() { echo "${1%-*}" | sed 's/^[0-9]*://'; }  # 3.0.20-1~deb12u2 -> 3.0.20
if ! ls "$CACHE/sources"/qt6-base_"$(upstream "$QTBASE_VERSION")".orig.tar.* >/dev/null 2>&1 ||
   ! ls "$CACHE/sources"/libxlsxwriter_"$(upstream "$XLSXWRITER_VERSION")".orig.tar.* >/dev/null 2>&1 ||
   ! ls "$CACHE/sources"/openssl_"$(upstream "$OPENSSL_VERSION")".orig.tar.* >/dev/null 2>&1 ||
   ! ls "$CACHE/sources"/postgresql-15_"$(upstream "$POSTGRESQL_VERSION")".orig.tar.* >/dev/null 2>&1; then
  step fetch-sources fetch_sources
fi
unpack() {  # unpack PACKAGE VERSION -> prints the folder
  local tarball dir
  tarball="$(ls "$CACHE/sources/$1_$(upstream "$2")".orig.tar.* | head -1)"
  dir="$WORK/$1"
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

# The tool chain for the libraries' CMake builds; kept in the prefix because
# Qt's installed packages remember its path.
cat > "$PREFIX/toolchain-deps.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $MINGW-gcc-posix)
set(CMAKE_CXX_COMPILER $MINGW-g++-posix)
set(CMAKE_RC_COMPILER $MINGW-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$MINGW $PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
# --- OpenSSL: the two DLLs, their import libraries and the headers; not the
# programs, the tests, the legacy provider or the static libraries (each
# would compile the whole library a second time).
build_openssl() {
  local src; src="$(unpack openssl "$OPENSSL_VERSION")"
  cd "$src"
  ./Configure mingw64 --cross-compile-prefix=$MINGW- --prefix="$PREFIX" --libdir=lib \
    shared no-tests no-legacy
  # The folders compiled into the library are Windows ones that only an
  # administrator can write (the configuration file is read from there), not
  # this machine's prefix.
  local dirs=(OPENSSLDIR="C:/Program Files/Common Files/SSL"
              ENGINESDIR="C:/Program Files/Common Files/SSL/engines-3"
              MODULESDIR="C:/Program Files/Common Files/SSL/ossl-modules")
  make -j"$JOBS" build_generated "${dirs[@]}"
  make -j"$JOBS" libcrypto-3-x64.dll libssl-3-x64.dll "${dirs[@]}"
  mkdir -p "$PREFIX/include/openssl" "$PREFIX/lib" "$PREFIX/bin"
  cp include/openssl/*.h "$PREFIX/include/openssl/"
  cp libcrypto.dll.a libssl.dll.a "$PREFIX/lib/"
  cp libcrypto-3-x64.dll libssl-3-x64.dll "$PREFIX/bin/"
}
step openssl build_openssl

# --- libpq: only the client library and the headers it needs.
build_libpq() {
  local src; src="$(unpack postgresql-15 "$POSTGRESQL_VERSION")"
  cd "$src"
  ./configure --host=$MINGW --prefix="$PREFIX" CC=$MINGW-gcc-posix \
    --without-readline --without-zlib --without-icu --with-openssl \
    CPPFLAGS="-I$PREFIX/include" LDFLAGS="-L$PREFIX/lib"
  make -C src/interfaces/libpq -j"$JOBS"
  make -C src/interfaces/libpq install
  make -C src/include install
}
step libpq build_libpq

# --- libxlsxwriter with its bundled minizip over MinGW's zlib.
build_xlsxwriter() {
  local src; src="$(unpack libxlsxwriter "$XLSXWRITER_VERSION")"
  cmake -S "$src" -B "$WORK/xlsxwriter-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain-deps.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
    -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF -DUSE_NO_MD5=ON
  cmake --build "$WORK/xlsxwriter-build" -j"$JOBS"
  cmake --install "$WORK/xlsxwriter-build"
}
step libxlsxwriter build_xlsxwriter

# --- qtbase: Core, Gui, Widgets, Test and the plugins the program loads;
# the host tools (moc, rcc, uic) are the system's Qt of the same version.
build_qtbase() {
  local src; src="$(unpack qt6-base "$QTBASE_VERSION")"
  # 6.4.2's windows platform reads the dynamic OpenGL loader even when
  # OpenGL is off, and does not compile that way.
  sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$src/src/plugins/platforms/windows/qwindowswindow.cpp"
  local features=(
    sql network dbus xml concurrent printsupport opengl vulkan fontconfig jpeg gif
    zstd pkg_config icu glib tabletevent sessionmanager textodfwriter textmarkdownreader
    textmarkdownwriter sql_odbc sql_sqlite
    # the second windows platform (on Direct2D); qwindows.dll needs direct2d itself
    direct2d1_1
    # Widgets and classes the program does not use stay: with graphicsview,
    # the item widgets, the extra dialogs and the like turned off, the program
    # loaded its platform and style and then never showed a window.
    system_zlib system_pcre2 system_png system_harfbuzz system_doubleconversion
    system_jpeg system_libb2 system_freetype
  )
  local off=()
  for f in "${features[@]}"; do off+=("-DFEATURE_$f=OFF"); done
  cmake -S "$src" -B "$WORK/qtbase-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain-deps.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_direct2d=ON "${off[@]}"
  cmake --build "$WORK/qtbase-build" -j"$JOBS"
  cmake --install "$WORK/qtbase-build"
}
step qtbase build_qtbase

# The MinGW runtime the program and the libraries need beside them.
mkdir -p "$PREFIX/bin"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$("$MINGW-g++-posix" -print-file-name="$dll")" "$PREFIX/bin/"
done

rm -rf "$WORK"
touch "$PREFIX/.complete"
ln -sfn "$PREFIX" "$CACHE/current"
say "done in $(( ($(date +%s) - started) / 60 )) min: $PREFIX"
echo "$PREFIX"
