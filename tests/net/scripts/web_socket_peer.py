"""An independent WebSocket peer for the tests, on the loopback address only.

    web_socket_peer.py serve LOG [CERT KEY]   prints "PORT n", then serves ws:// (wss:// with a certificate)
    web_socket_peer.py connect URL LOG        connects, sends "first", and answers each message M with "got:M"

The server writes a line to LOG for every message it gets ("binary SIZE TEXT" or "text SIZE TEXT", TEXT only
for short messages) and for the end of each connection ("closed CODE REASON"). It answers commands:
    echo:X      X back as a text message          bin:X       X back as a binary message
    big:N       N bytes back as one binary message
    later:MS:X  X as text after MS milliseconds   close       closes with status 1000
"""

import asyncio
import ssl
import sys

import websockets


def record(log, line):
    with open(log, "a", encoding="utf-8") as out:
        out.write(line + "\n")


def describe(message):
    if isinstance(message, str):
        data, kind = message.encode(), "text"
    else:
        data, kind = message, "binary"
    text = data.decode(errors="replace") if len(data) <= 100 else ""
    return f"{kind} {len(data)} {text}", data.decode(errors="replace")


async def answer(socket, text):
    if text.startswith("echo:"):
        await socket.send(text[5:])
    elif text.startswith("bin:"):
        await socket.send(text[4:].encode())
    elif text.startswith("big:"):
        await socket.send(b"a" * int(text[4:]))
    elif text.startswith("later:"):
        _, delay, rest = text.split(":", 2)
        await asyncio.sleep(int(delay) / 1000)
        await socket.send(rest)
    elif text == "close":
        await socket.close(1000, "bye")


async def serve(log, certificate, key):
    context = None
    if certificate:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)

    async def handle(socket):
        try:
            async for message in socket:
                line, text = describe(message)
                record(log, line)
                asyncio.ensure_future(answer(socket, text))
        except websockets.ConnectionClosed:
            pass
        record(log, f"closed {socket.close_code} {socket.close_reason}")

    async with websockets.serve(handle, "127.0.0.1", 0, ssl=context, max_size=None) as server:
        port = server.sockets[0].getsockname()[1]
        print(f"PORT {port}", flush=True)
        await asyncio.sleep(120)


async def connect(url, log):
    async with websockets.connect(url, max_size=None, open_timeout=20) as socket:
        await socket.send("first")
        async for message in socket:
            line, text = describe(message)
            record(log, line)
            await socket.send("got:" + text)


def main():
    if sys.argv[1] == "serve":
        asyncio.run(serve(sys.argv[2], *(sys.argv[3:5] or [None, None])))
    else:
        try:
            asyncio.run(asyncio.wait_for(connect(sys.argv[2], sys.argv[3]), 60))
        except (OSError, websockets.WebSocketException, asyncio.TimeoutError) as failure:
            record(sys.argv[3], f"failed {type(failure).__name__}")


if __name__ == "__main__":
    main()
