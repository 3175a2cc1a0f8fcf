#!/usr/bin/env bash
# Signs Windows files in place with the firm's code-signing certificate
# (Authenticode, SHA-256): executables, DLLs, installers, MSI packages.
# Usage: sign.sh FILE...
# The certificate comes from the environment, never from a command line that
# other users could read:
#   WORVANTA_SIGN_PKCS12         the certificate and its key (PKCS#12 file)
#   WORVANTA_SIGN_PASSWORD_FILE  a file holding the PKCS#12 password
#   WORVANTA_SIGN_TIMESTAMP      optional: an RFC 3161 timestamp server's URL,
#                                so that signatures outlive the certificate
# The NSIS installer calls it for itself and its uninstaller (!finalize).
set -euo pipefail
: "${WORVANTA_SIGN_PKCS12:?no certificate (WORVANTA_SIGN_PKCS12)}"
: "${WORVANTA_SIGN_PASSWORD_FILE:?no password file (WORVANTA_SIGN_PASSWORD_FILE)}"
options=(-pkcs12 "$WORVANTA_SIGN_PKCS12" -readpass "$WORVANTA_SIGN_PASSWORD_FILE" -h sha256
         -n "wOrvanta")
if [ -n "${WORVANTA_SIGN_TIMESTAMP:-}" ]; then
  options+=(-ts "$WORVANTA_SIGN_TIMESTAMP")
fi
for file in "$@"; do
  signed="$file.signed"
  rm -f "$signed"
  if ! osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    cat "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    echo "signing $file failed" >&2
    exit 1
  fi
  rm -f "$signed.log"
  mv "$signed" "$file"
done
