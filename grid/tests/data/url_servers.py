# Loopback servers for the grid's URL loader tests: "http" serves files of a
# folder, /status/N answers status N with an error page, /auth asks for the
# login u/p; "ftp" serves the folder to the user u with password p only.
# The port chosen is written to the port file once the server listens.
import base64
import http.server
import os
import sys

mode, port_file, root = sys.argv[1:4]


def announce(port):
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.rename(port_file + ".tmp", port_file)


class Handler(http.server.BaseHTTPRequestHandler):
    def reply(self, code, body, extra=()):
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path.startswith("/status/"):
            return self.reply(int(self.path[8:]), b"error page")
        if self.path == "/auth":
            good = "Basic " + base64.b64encode(b"u:p").decode()
            if self.headers.get("Authorization") != good:
                return self.reply(401, b"deny", [("WWW-Authenticate", 'Basic realm="grid"')])
            return self.reply(200, b"secret")
        name = os.path.join(root, self.path.lstrip("/"))
        if not os.path.isfile(name):
            return self.reply(404, b"missing")
        with open(name, "rb") as f:
            self.reply(200, f.read())

    def log_message(self, *args):
        pass


if mode == "http":
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    announce(server.server_address[1])
    server.serve_forever()
else:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging

    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user("u", "p", root, perm="elr")
    FTPHandler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), FTPHandler)
    announce(server.socket.getsockname()[1])
    server.serve_forever()
