#!/usr/bin/env python3
"""Local servers for the inflation update's tests under Wine.

  cpi_test_servers.py start STATE_DIR FIXTURE_DIR   starts them in the background
  cpi_test_servers.py stop STATE_DIR                stops them

While they run, STATE_DIR/servers.txt holds one "name=port" line per server:
  answering  http.server serving FIXTURE_DIR (the request path names a file there)
  not_found  http.server serving an empty folder: every request gets 404
  silent     a socket that accepts connections and never answers
  down       a port that nothing listens on
and servers whose answers hold enough figures for the scanner yet are not the
statistics office's whole answer:
  reset            status 200 and the length of the whole fixture, then a reset
                   after its first part
  reset_chunked    the same, its body in chunks without the final one
  cut_chunked      status 200, the fixture in chunks up to its last year/value
                   object, then an orderly close: the chunk with the closing
                   brackets and the final chunk never come
  cut_short        status 200 and the length of the whole fixture, then an
                   orderly close after its first part
  oversized        status 200 with the whole fixture, padded with blanks to
                   more than the update reads of an answer
  not_found_json   status 404 with the whole fixture as its body
  error_json       status 500 with the whole fixture as its body
  far_future       status 200 with a document of the years 2096-2100 only
and servers in the form of the NBP's exchange-rate API
(/api/exchangerates/rates/a/<code>/<from>/<to>/?format=json):
  nbp              the business days of the range (Monday to Friday but 1 January,
                   1 May, 25 and 26 December), each at its own rate 4 + (JDN % 1000) / 10000;
                   400 for a range longer than 93 days, 404 for one without a
                   business day; every request path is appended to STATE_DIR/nbp-requests.txt
  nbp_bad_request  status 400 for every request
  nbp_cut          status 200 and the length of the whole answer, then an orderly
                   close after half of it
  nbp_absurd       the whole answer with a rate of 4316.5 PLN for its first day
"""
import datetime
import functools
import http.server
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

LIFETIME_SECONDS = 1800  # servers left behind by an aborted run end by themselves
START_SECONDS = 20
FIXTURE_ANSWER = os.path.join("api", "v1", "data", "by-variable", "59")
CUT_AFTER = b'"2021"'  # the part before the reset holds six year/value pairs
CHUNK_BYTES = 100  # the cut chunked answer comes in many chunks, as a server streams it
READ_PAUSE_SECONDS = 0.3  # the client reads the first part before the reset
OVERSIZED_PADDING = 2 * 1024 * 1024  # twice what the update reads


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def http_server(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def far_future_document():
    values = ",".join(f'{{"year":"{year}","val":102.{year - 2090},"attrId":1}}'
                      for year in range(2096, 2101))
    return ('{"results":[{"id":"000000000000","name":"POLSKA","values":[' + values +
            "]}]}").encode()


class ScriptedHandler(http.server.BaseHTTPRequestHandler):
    """Answers every GET as its server's behaviour says."""

    protocol_version = "HTTP/1.1"

    def __init__(self, *args, behaviour, answer, **kwargs):
        self.behaviour = behaviour
        self.answer = answer
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.behaviour in ("not_found_json", "error_json"):
            self.send_whole(404 if self.behaviour == "not_found_json" else 500, self.answer)
        elif self.behaviour == "far_future":
            self.send_whole(200, far_future_document())
        elif self.behaviour == "oversized":
            end = self.answer.rindex(b"}")
            self.send_whole(200, self.answer[:end] + b" " * OVERSIZED_PADDING + self.answer[end:])
        elif self.behaviour in ("reset", "cut_short"):
            self.send_headers(200, ("Content-Length", str(len(self.answer))))
            self.wfile.write(self.first_part())
            if self.behaviour == "reset":
                self.reset()
            else:
                self.close_connection = True
        elif self.behaviour == "reset_chunked":
            self.send_headers(200, ("Transfer-Encoding", "chunked"))
            part = self.first_part()
            self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
            self.reset()
        elif self.behaviour == "cut_chunked":
            self.send_headers(200, ("Transfer-Encoding", "chunked"))
            # Up to the "]" that closes the values: every year/value object is whole.
            body = self.answer[:self.answer.rindex(b"]", 0, self.answer.rindex(b"]"))]
            for start in range(0, len(body), CHUNK_BYTES):
                chunk = body[start:start + CHUNK_BYTES]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
            # No further chunk, not even the final "0" one: the connection simply ends.
            self.close_connection = True

    def send_headers(self, status, *headers):
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()

    def send_whole(self, status, body):
        self.send_headers(status, ("Content-Length", str(len(body))))
        self.wfile.write(body)

    def first_part(self):
        return self.answer[:self.answer.index(CUT_AFTER)]

    def reset(self):
        self.wfile.flush()
        time.sleep(READ_PAUSE_SECONDS)
        # Closing with a zero linger time sends a reset instead of an orderly end.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True


NBP_PATH_PREFIX = "/api/exchangerates/rates/a/"
NBP_MAX_DAYS = 93
NBP_HOLIDAYS = ((1, 1), (5, 1), (12, 25), (12, 26))
JDN_OF_ORDINAL_0 = 1721425  # the Julian day number of date.fromordinal(1) is 1721426


def nbp_rate(day):
    return 4 + ((day.toordinal() + JDN_OF_ORDINAL_0) % 1000) / 10000


def nbp_business_days(first, last):
    day = first
    while day <= last:
        if day.weekday() < 5 and (day.month, day.day) not in NBP_HOLIDAYS:
            yield day
        day += datetime.timedelta(days=1)


def nbp_answer(path):
    """The status and body that the NBP gives for a request path."""
    parts = path.split("?")[0][len(NBP_PATH_PREFIX):].strip("/").split("/")
    if not path.startswith(NBP_PATH_PREFIX) or len(parts) != 3:
        return 400, b"400 BadRequest - Nieprawidlowe zapytanie"
    try:
        first, last = (datetime.date.fromisoformat(part) for part in parts[1:])
    except ValueError:
        return 400, b"400 BadRequest - Nieprawidlowy zakres dat"
    if last < first or (last - first).days + 1 > NBP_MAX_DAYS:
        return 400, b"400 BadRequest - Przekroczony limit 93 dni"
    rates = [{"no": f"{n + 1:03d}/A/NBP/{day.year}", "effectiveDate": day.isoformat(),
              "mid": nbp_rate(day)} for n, day in enumerate(nbp_business_days(first, last))]
    if not rates:
        return 404, b"404 NotFound - Not Found - Brak danych"
    document = {"table": "A", "currency": "euro", "code": parts[0].upper(), "rates": rates}
    return 200, json.dumps(document).encode()


class NbpHandler(ScriptedHandler):
    """Answers in the NBP's form as its server's behaviour says."""

    def __init__(self, *args, log_path, log_lock, **kwargs):
        self.log_path = log_path
        self.log_lock = log_lock
        super().__init__(*args, **kwargs)

    def do_GET(self):
        if self.behaviour == "nbp":
            with self.log_lock, open(self.log_path, "a") as log:
                log.write(self.path + "\n")
        if self.behaviour == "nbp_bad_request":
            self.send_whole(400, b"400 BadRequest - Przekroczony limit 93 dni")
            return
        status, body = nbp_answer(self.path)
        if self.behaviour == "nbp_absurd" and status == 200:
            document = json.loads(body)
            document["rates"][0]["mid"] = 4316.5
            body = json.dumps(document).encode()
        if self.behaviour == "nbp_cut" and status == 200:
            self.send_headers(200, ("Content-Length", str(len(body))))
            self.wfile.write(body[:len(body) // 2])
            self.close_connection = True
            return
        self.send_whole(status, body)


def nbp_server(behaviour, log_path):
    handler = functools.partial(NbpHandler, behaviour=behaviour, answer=b"", log_path=log_path,
                                log_lock=threading.Lock())
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def scripted_server(behaviour, answer):
    handler = functools.partial(ScriptedHandler, behaviour=behaviour, answer=answer)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def silent_server():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    held = []

    def accept_and_hold():
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # kept open, never read, never answered

    threading.Thread(target=accept_and_hold, daemon=True).start()
    return listener.getsockname()[1]


def unused_port():
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def serve(state_dir, fixture_dir):
    empty = os.path.join(state_dir, "empty")
    os.makedirs(empty, exist_ok=True)
    ports = {
        "answering": http_server(fixture_dir),
        "not_found": http_server(empty),
        "silent": silent_server(),
        "down": unused_port(),
    }
    with open(os.path.join(fixture_dir, FIXTURE_ANSWER), "rb") as fixture:
        answer = fixture.read()
    for behaviour in ("reset", "reset_chunked", "cut_chunked", "cut_short", "oversized",
                      "not_found_json", "error_json", "far_future"):
        ports[behaviour] = scripted_server(behaviour, answer)
    nbp_log = os.path.join(state_dir, "nbp-requests.txt")
    for behaviour in ("nbp", "nbp_bad_request", "nbp_cut", "nbp_absurd"):
        ports[behaviour] = nbp_server(behaviour, nbp_log)
    state = os.path.join(state_dir, "servers.txt")
    with open(state + ".tmp", "w") as out:
        for name, port in ports.items():
            out.write(f"{name}={port}\n")
        out.write(f"pid={os.getpid()}\n")
    os.replace(state + ".tmp", state)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    time.sleep(LIFETIME_SECONDS)


def read_state(state_dir):
    try:
        with open(os.path.join(state_dir, "servers.txt")) as lines:
            return dict(line.strip().split("=", 1) for line in lines if "=" in line)
    except OSError:
        return {}


def start(state_dir, fixture_dir):
    stop(state_dir)
    os.makedirs(state_dir, exist_ok=True)
    log = open(os.path.join(state_dir, "servers.log"), "w")
    # A session of its own and no inherited pipes, so the test runner never waits on it.
    child = subprocess.Popen(
        [sys.executable, os.path.abspath(__file__), "serve", state_dir, fixture_dir],
        stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    deadline = time.monotonic() + START_SECONDS
    while time.monotonic() < deadline:
        if read_state(state_dir).get("pid") == str(child.pid):
            return 0
        if child.poll() is not None:
            break
        time.sleep(0.05)
    child.kill()
    print("the test servers did not start; see", log.name, file=sys.stderr)
    return 1


def stop(state_dir):
    pid = read_state(state_dir).get("pid")
    if pid:
        try:
            os.kill(int(pid), signal.SIGTERM)
        except (OSError, ValueError):
            pass
    try:
        os.remove(os.path.join(state_dir, "servers.txt"))
    except OSError:
        pass
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "start":
        return start(os.path.abspath(argv[2]), os.path.abspath(argv[3]))
    if len(argv) == 4 and argv[1] == "serve":
        serve(argv[2], argv[3])
        return 0
    if len(argv) == 3 and argv[1] == "stop":
        return stop(os.path.abspath(argv[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
