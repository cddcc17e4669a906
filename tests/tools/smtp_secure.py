#!/usr/bin/env python3
"""A real SMTP server (aiosmtpd) with encryption and login, on 127.0.0.1.

    smtp_secure.py MODE PORT FOLDER CERT KEY USER PASSWORD [SIZE]

MODE  starttls   plain greeting, STARTTLS offered and required, AUTH after it
      tls        TLS from the first byte (as on port 465), AUTH offered
      plainauth  no encryption at all, AUTH offered anyway
SIZE  the limit the server states in its EHLO reply (default 64 MiB)

Keeps each message as FOLDER/N.eml and its envelope as FOLDER/N.env, and
appends one line per login attempt to FOLDER/auth ("MECHANISM LOGIN ok|bad").
Prints "ready" once it listens; runs until its standard input closes.
"""
import os
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

# The same keeping of messages and the same life as the plain sink beside it.
from smtp_sink import Keep, serve


def authenticator(folder, user, password):
    def check(server, session, envelope, mechanism, data):
        login = data.login.decode("utf-8", "replace") if data else ""
        good = data is not None and data.login == user.encode() and data.password == password.encode()
        with open(os.path.join(folder, "auth"), "a", encoding="utf-8") as f:
            f.write("%s %s %s\n" % (mechanism, login, "ok" if good else "bad"))
        return AuthResult(success=good, handled=False)
    return check


def main():
    mode, port, folder, cert, key, user, password = sys.argv[1:8]
    size = int(sys.argv[8]) if len(sys.argv) > 8 else 64 * 1024 * 1024
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    options = dict(hostname="127.0.0.1", port=int(port), data_size_limit=size,
                   authenticator=authenticator(folder, user, password))
    if mode == "starttls":
        options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    elif mode == "tls":
        # aiosmtpd counts only STARTTLS as encryption; this connection is encrypted from the start.
        options.update(ssl_context=context, auth_require_tls=False)
    elif mode == "plainauth":
        options.update(auth_require_tls=False)
    else:
        sys.exit("modo desconocido: " + mode)
    controller = Controller(Keep(folder), **options)
    serve(controller)


if __name__ == "__main__":
    main()
