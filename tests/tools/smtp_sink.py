#!/usr/bin/env python3
"""A real SMTP server (aiosmtpd) on 127.0.0.1 for the tests and benchmarks.

    smtp_sink.py PORT FOLDER     keeps each message as FOLDER/N.eml and its
                                 envelope as FOLDER/N.env (sender, recipients)
    smtp_sink.py PORT --discard  accepts and forgets every message

A recipient whose mailbox starts with "rechazado" is refused with a 550.

Prints "ready" once it listens, and runs until it is terminated or its
standard input closes.
"""
import os
import sys
import threading

from aiosmtpd.controller import Controller


class Keep:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("rechazado"):
            return "550 5.1.1 Buz\u00f3n inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.folder:
            self.count += 1
            base = os.path.join(self.folder, str(self.count))
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content)
            with open(base + ".env", "w", encoding="utf-8") as f:
                f.write("\n".join([envelope.mail_from] + list(envelope.rcpt_tos)) + "\n")
        return "250 Aceptado"


def main():
    port = int(sys.argv[1])
    folder = None if sys.argv[2] == "--discard" else sys.argv[2]
    controller = Controller(Keep(folder), hostname="127.0.0.1", port=port,
                            data_size_limit=64 * 1024 * 1024)
    serve(controller)


def serve(controller):
    """Runs the server until standard input closes, saying "ready" once it listens."""
    controller.start()
    print("ready", flush=True)
    done = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), done.set()), daemon=True).start()
    try:
        done.wait()
    except KeyboardInterrupt:
        pass
    controller.stop()


if __name__ == "__main__":
    main()
