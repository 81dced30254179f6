"""A small web server for the promotion download tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens. Every request is counted; /hits answers
the counts as JSON. The pictures are made here, so no file is needed.
"""
import json
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def png(width, height, rgb):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


ICON = png(4, 3, (200, 40, 40))
HITS = {}
LOCK = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body=b"", kind="image/png", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        if body:
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/hits":
            with LOCK:
                return self.send(200, json.dumps(HITS).encode(), "application/json")
        with LOCK:
            HITS[path] = HITS.get(path, 0) + 1
        if path.startswith("/icon"):
            return self.send(200, ICON)
        if path == "/big.png":  # a picture's first bytes, then 3 MB
            return self.send(200, ICON[:33] + b"\0" * (3 * 1024 * 1024))
        if path == "/slow.png":
            time.sleep(3)
            return self.send(200, ICON)
        if path == "/loop-a.png":
            return self.send(302, headers=[("Location", "/loop-b.png")])
        if path == "/loop-b.png":
            return self.send(302, headers=[("Location", "/loop-a.png")])
        if path == "/moved.png":
            return self.send(301, headers=[("Location", "/icon-moved.png")])
        if path == "/away.png":  # to plain http on another machine
            return self.send(302, headers=[("Location", "http://192.0.2.1/icon.png")])
        if path == "/text.png":
            return self.send(200, b"<html>not a picture</html>", "text/html")
        return self.send(404, b"missing", "text/plain")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends with the test: stdin closes when the test goes.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
