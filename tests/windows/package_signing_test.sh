#!/usr/bin/env bash
# The packages made from a package folder, unsigned and signed, checked
# without installing them:
#   - unsigned at version 0.9.0 (the output must say it is unsigned);
#   - signed at VERSION with a throwaway code-signing CA and certificate made
#     here with openssl (extendedKeyUsage=codeSigning): every executable and
#     DLL of the folder, the NSIS installer and the MSI verify against that
#     CA with osslsigncode, name the firm's certificate, and do not verify
#     against another CA; the unsigned MSI does not verify;
#   - the MSI's tables: the fixed UpgradeCode's upgrade and downgrade rows,
#     the downgrade message, per-machine, the uninstall entry's icon and
#     size, every file of the folder, the Start-menu shortcut.
# Leaves in WORK: old/ (the 0.9.0 packages), new/ (the signed ones), signed/
# (the signed folder) and ca/ (ca.pem, the CA), for scripts/test-windows-package.sh.
# Usage: package_signing_test.sh FOLDER VERSION ICON WORK
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
FOLDER="$(cd "$1" && pwd)"
VERSION="$2"
ICON="$3"
WORK="$4"
OLD_VERSION=0.9.0
UPGRADE_CODE="{6E0C8A2F-3B7D-4C51-9A64-2D8E5F1B7C93}"
say() { printf '[package-signing %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }
mkdir -p "$WORK"

cp -r "$FOLDER" "$WORK/unsigned"
env -u WORVANTA_SIGN_PKCS12 "$ROOT/packaging/windows/make-installers.sh" "$WORK/unsigned" "$OLD_VERSION" "$ICON" \
  "$WORK/old" 2>"$WORK/unsigned.log" || { cat "$WORK/unsigned.log" >&2; fail "the unsigned packages"; }
grep -q "unsigned: no certificate given" "$WORK/unsigned.log" || fail "an unsigned package did not say so"

CA="$WORK/ca"
mkdir -p "$CA"
make_ca() {
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$CA/$1.key" -out "$CA/$1.pem" -days 2 -subj "/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
make_ca ca "wOrvanta test CA"
make_ca other "Another CA"
openssl req -newkey rsa:2048 -nodes -keyout "$CA/signer.key" -out "$CA/signer.csr" \
  -subj "/CN=Firma de test SRL/O=Firma de test SRL" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$CA/ext.cnf"
openssl x509 -req -in "$CA/signer.csr" -CA "$CA/ca.pem" -CAkey "$CA/ca.key" -CAcreateserial -days 2 \
  -extfile "$CA/ext.cnf" -out "$CA/signer.pem" 2>/dev/null
(umask 077 && openssl rand -hex 16 >"$CA/password")
openssl pkcs12 -export -inkey "$CA/signer.key" -in "$CA/signer.pem" -certfile "$CA/ca.pem" \
  -passout "file:$CA/password" -out "$CA/signer.p12"

cp -r "$FOLDER" "$WORK/signed"
WORVANTA_SIGN_PKCS12="$CA/signer.p12" WORVANTA_SIGN_PASSWORD_FILE="$CA/password" \
  "$ROOT/packaging/windows/make-installers.sh" "$WORK/signed" "$VERSION" "$ICON" "$WORK/new" \
  2>"$WORK/signed.log" || { cat "$WORK/signed.log" >&2; fail "the signed packages"; }
grep -q "unsigned" "$WORK/signed.log" && fail "a signed package said it is unsigned"
grep -q "readable by other users" "$WORK/signed.log" && fail "a private password file was reported readable"
OLD_MSI="$WORK/old/wOrvanta-$OLD_VERSION-win64.msi"
NEW_MSI="$WORK/new/wOrvanta-$VERSION-win64.msi"

verify() {  # verify FILE CA
  osslsigncode verify -CAfile "$2" -in "$1" >"$WORK/verify.log" 2>&1
}
mapfile -t signed < <(find "$WORK/signed" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort)
signed+=("$WORK/new/wOrvanta-$VERSION-setup.exe" "$NEW_MSI")
for file in "${signed[@]}"; do
  verify "$file" "$CA/ca.pem" || { cat "$WORK/verify.log" >&2; fail "no valid signature on $file"; }
  grep -q "Firma de test SRL" "$WORK/verify.log" || fail "$file is not signed by the firm's certificate"
  grep -qi "digest algorithm *: *SHA256" "$WORK/verify.log" || fail "$file is not signed with SHA-256"
done
verify "$NEW_MSI" "$CA/other.pem" && fail "a signature verified against a CA that did not issue it"
verify "$OLD_MSI" "$CA/ca.pem" && fail "the unsigned MSI verified"
say "signatures: ${#signed[@]} files verified against the throwaway CA (SHA-256)"

# The MSI's tables, as msiinfo exports them (tab-separated).
table() { msiinfo export "$1" "$2" | tr -d '\r'; }
has_row() { grep -qxF -- "$(printf '%s' "$3")" <<<"$(table "$1" "$2")" || fail "$(basename "$1"): no $2 row '$3'"; }
T=$'\t'
has_row "$NEW_MSI" Upgrade "$UPGRADE_CODE$T$T$VERSION$T${T}1$T${T}WIX_UPGRADE_DETECTED"
has_row "$NEW_MSI" Upgrade "$UPGRADE_CODE$T$VERSION$T$T${T}256$T${T}WIX_UPGRADE_DETECTED"
has_row "$NEW_MSI" Upgrade "$UPGRADE_CODE$T$VERSION$T$T${T}2$T${T}WIX_DOWNGRADE_DETECTED"
has_row "$OLD_MSI" Upgrade "$UPGRADE_CODE$T$T$OLD_VERSION$T${T}1$T${T}WIX_UPGRADE_DETECTED"
has_row "$NEW_MSI" LaunchCondition \
  "NOT WIX_DOWNGRADE_DETECTED${T}O versiune mai noua a programului wOrvanta este deja instalata. Dezinstalati-o intai."
for row in "ALLUSERS${T}1" "ProductVersion$T$VERSION" "ARPPRODUCTICON${T}wOrvanta.ico" "UpgradeCode$T$UPGRADE_CODE"; do
  has_row "$NEW_MSI" Property "$row"
done
table "$NEW_MSI" Property | grep -qE "^ARPSIZE${T}[1-9][0-9]*\$" || fail "no ARPSIZE"
table "$NEW_MSI" InstallExecuteSequence | grep -q "^RemoveExistingProducts$T" || fail "no RemoveExistingProducts"
table "$NEW_MSI" Shortcut | grep -q "^ProgramShortcut${T}ProgramMenuDir${T}wOrvanta$T.*$T\[INSTALLDIR\]wOrvanta.exe$T" ||
  fail "no Start-menu shortcut to wOrvanta.exe"
msiinfo streams "$NEW_MSI" | grep -qx "Icon.wOrvanta.ico" || fail "the MSI carries no icon"
files_in_msi="$(table "$NEW_MSI" File | tail -n +4 | cut -f3 | sed 's/.*|//' | LC_ALL=C sort)"
files_in_folder="$(cd "$FOLDER" && find . -type f -printf '%f\n' | LC_ALL=C sort)"
[ "$files_in_msi" = "$files_in_folder" ] || fail "the MSI's files are not the folder's: $(diff <(echo "$files_in_msi") \
  <(echo "$files_in_folder") | head -n 5 | tr '\n' ' ')"
say "MSI tables: upgrade, downgrade message, per machine, icon, size, $(grep -c . <<<"$files_in_msi") files, shortcut"
