#!/bin/sh
# Makes, in FOLDER, a test certificate authority and the certificates the
# secure mail tests serve:
#   ca.pem                 the authority the tests trust (SSL_CERT_FILE)
#   server.pem/.key        localhost and 127.0.0.1, signed by it
#   rogue.pem/.key         localhost, signed by an authority nobody trusts
set -eu
cd "$1"
days=30
authority() { # NAME
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days $days -subj "/CN=Autoridad de pruebas $1" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$1-ca.key" -out "$1-ca.pem" 2>/dev/null
}
server() { # NAME AUTHORITY
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -subj "/CN=localhost" -keyout "$1.key" -out "$1.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n' > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2-ca.pem" -CAkey "$2-ca.key" -CAcreateserial -days $days -sha256 \
    -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
authority trusted
authority rogue
server server trusted
server rogue rogue
cp trusted-ca.pem ca.pem
