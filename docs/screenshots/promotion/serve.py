"""Serves a folder on 127.0.0.1 at a free port, which it writes to a file:
python3 serve.py FOLDER PORT_FILE (for the promotion's pictures in the
README's screenshots and the window test)."""
import functools
import http.server
import sys


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
with open(sys.argv[2], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
