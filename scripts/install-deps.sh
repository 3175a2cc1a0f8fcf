#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, test and run,
# and generates the C library's locales that the tests run under.
# mold links the many test executables quickly; openbox and xdotool drive
# the Linux program's smoke test.
# `install-deps.sh windows` installs what the Windows cross build and its
# tests need instead (MinGW-w64, Wine, GoogleTest's sources) and the package's
# tools (NSIS, msitools' wixl, osslsigncode, icoutils, ImageMagick).
# Runs as root, or through sudo when available.
set -euo pipefail

if [ "${1:-}" = "windows" ]; then
  PACKAGES=(
    cmake ninja-build locales
    g++-mingw-w64-x86-64-posix wine64 googletest
    dpkg-dev libz-mingw-w64-dev fonts-wine
    nsis zip unzip xvfb xauth x11-utils xdotool imagemagick openbox
    msitools wixl osslsigncode icoutils openssl python3
    lld  # links the cross build's many test executables quickly
  )
else
  PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgl-dev
    libpq-dev postgresql-15 postgresql-client-15
    libssl-dev openssl libxlsxwriter-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    python3 python3-openpyxl xvfb xauth x11-utils bc time iproute2 nftables locales
    imagemagick openbox xdotool mold
  )
fi
# Every workstation-dependent suite also runs under these; ro_RO also gives
# Wine the Windows-1250 code page.
LOCALES=(ro_RO.UTF-8 en_US.UTF-8 de_DE.UTF-8)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
need_root() {
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null; then
    echo "$1; rulati ca root." >&2
    exit 1
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  need_root "Pachete lipsa (${missing[*]})"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A container without an init system must not start Debian's own cluster.
  if [ ! -e /usr/sbin/policy-rc.d ] && [ "$(id -u)" -eq 0 ]; then
    printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d && chmod +x /usr/sbin/policy-rc.d
    trap 'rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# locale -a spells them ro_RO.utf8.
missing_locales=()
for l in "${LOCALES[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  need_root "Lipsesc setarile regionale ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      $SUDO sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen
fi
