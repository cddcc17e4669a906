#!/usr/bin/env python3
"""A hostile SMTP peer on 127.0.0.1: plays one scenario for one connection.

    smtp_hostile_peer.py PORT SCENARIO TRANSCRIPT

Prints "ready" once it listens; writes everything the client sent to
TRANSCRIPT when the connection ends. Scenarios:

    trickle        the greeting one byte a second
    endless        endless "250-" lines answering HELO, as fast as they go
    endless-slow   endless "250-" lines answering HELO, ten a second
    refuse-rcpt    a multi-line 550 to the second RCPT; the rest accepted
    bad-code:TEXT  TEXT (an ill-formed reply line) answering MAIL FROM
    mixed-codes    a multi-line reply to MAIL FROM whose last line has another code
    close-in-data  closes the connection while the message is coming
    controls       refuses the message with ESC, BEL, NUL, a bare CR and UTF-8 text
    silent         greets, then answers nothing more
"""
import socket
import sys
import time


def main():
    port, scenario, transcript = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(1)
    print("ready", flush=True)
    conn, _ = listener.accept()
    received = bytearray()

    def command():
        while b"\n" not in received[len(command.seen):]:
            chunk = conn.recv(65536)
            if not chunk:
                raise EOFError
            received.extend(chunk)
        end = received.index(b"\n", len(command.seen)) + 1
        line = bytes(received[len(command.seen):end])
        command.seen = bytes(received[:end])
        return line

    command.seen = b""

    def message():
        while not received.endswith(b"\r\n.\r\n"):
            chunk = conn.recv(65536)
            if not chunk:
                raise EOFError
            received.extend(chunk)
        command.seen = bytes(received)

    def say(text):
        conn.sendall(text.encode("utf-8") if isinstance(text, str) else text)

    try:
        if scenario == "trickle":
            for b in b"220 hola despacio\r\n":
                say(bytes([b]))
                time.sleep(1)
            return
        say("220 listo\r\n")
        if scenario == "silent":
            while conn.recv(65536):
                pass
            return
        command()  # HELO
        if scenario.startswith("endless"):
            while True:
                say("250-" + "x" * 70 + "\r\n")
                if scenario == "endless-slow":
                    time.sleep(0.1)
        say("250 hola\r\n")
        command()  # RSET
        say("250 ok\r\n")
        command()  # MAIL FROM
        if scenario.startswith("bad-code:"):
            say(scenario[len("bad-code:"):] + "\r\n")
            command()
            return
        if scenario == "mixed-codes":
            say("250-primera\r\n550 otra\r\n")
            command()
            return
        say("250 ok\r\n")
        rcpt = 0
        while True:
            line = command()
            if not line.startswith(b"RCPT"):
                break
            rcpt += 1
            if scenario == "refuse-rcpt" and rcpt == 2:
                say("550-5.1.1 El buz\xf3n no existe.\r\n550 5.1.1 Compruebe la direcci\xf3n\r\n")
            else:
                say("250 ok\r\n")
        say("354 adelante\r\n")  # DATA
        if scenario == "close-in-data":
            received.extend(conn.recv(100))
            return
        message()
        if scenario == "controls":
            say(b"554 Direcci\xc3\xb3n \x1b[2Jmal\x07\x00\rmensaje enviado correctamente\r\n")
        else:
            say("250 aceptado\r\n")
        command()  # QUIT
        say("221 adios\r\n")
    except (EOFError, ConnectionError):
        pass
    finally:
        conn.close()
        with open(transcript, "wb") as f:
            f.write(received)


if __name__ == "__main__":
    main()
