"""A small internet in a network namespace, with real servers, for the guest to plug into.

    guest ── tap0 198.51.100.1/24 ── this side of the router: DHCP, PPPoE
                                     beyond it: DNS at 192.0.2.53, the web at 192.0.2.80
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

from debian import unpacked

from harness.guest import POLL_INTERVAL, TIMEOUT

TAP = "tap0"
ROUTER, CONCENTRATOR, DNS_SERVER, WEB_SERVER = (
    "198.51.100.1",
    "192.0.2.1",
    "192.0.2.53",
    "192.0.2.80",
)
SERVER_NAME = "update.example.com"
SYSTEM_PATH = "/usr/sbin:/sbin:/usr/bin:/bin"
IS_ROOT = os.geteuid() == 0

NGINX_CONFIG = """
daemon off; master_process off; user root; pid nginx.pid; error_log error.log;
events {{}}
http {{
  log_format brief '$remote_addr $status $request';
  access_log access.log brief;
  client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp;
  uwsgi_temp_path tmp; scgi_temp_path tmp;
  server {{
    listen {address}:80; root www;
    location /slow/ {{ limit_rate 8k; }}
  }}
}}
"""

# The kernel may have no PPP. pppoe-server starts this for pppd, with the command that speaks PPPoE.
PPPD_STAND_IN = """#!{python}
import os, shlex, signal, socket, subprocess, sys
signal.signal(signal.SIGTERM, lambda *_: sys.exit())
commands = shlex.split(sys.argv[2]), ["slirp-fullbolt"]
ends = [subprocess.Popen(c, stdin=end, stdout=end) for c, end in zip(commands, socket.socketpair())]
try:
    os.wait()
finally:  # One that lingered would speak in the next session, which gets the same id.
    for end in ends:
        end.kill()
"""


def wait_until(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        assert time.monotonic() < deadline, f"timed out waiting for {what}"
        time.sleep(POLL_INTERVAL)


def program(name):
    path = shutil.which(name, path=SYSTEM_PATH)
    assert path, f"{name} is not installed"
    return path


class Network:
    """Every server lives in the namespace's own process tree, and ends with it."""

    def __init__(self, folder):
        self.folder = folder
        self.capture = folder / "frames.pcap"
        (folder / "www").mkdir(parents=True)
        self._servers = []
        become_root = [] if IS_ROOT else ["--map-root-user"]
        command = ["unshare", *become_root, "-nupf", "--kill-child", "sh", "-c", "echo; read line"]
        self._holder = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        assert self._holder.stdout.readline(), "no network namespace can be made"
        self._run("hostname", CONCENTRATOR)  # slirp has to resolve it.
        self._run("ip", "tuntap", "add", TAP, "mode", "tap")
        self._run("ip", "address", "add", f"{ROUTER}/24", "dev", TAP)
        for device in "lo", TAP:
            self._run("ip", "link", "set", device, "up")
        self._add_host(CONCENTRATOR)
        self._add_host(WEB_SERVER)

    def close(self):
        self._holder.communicate()
        for server in self._servers:
            server.wait()

    def plug(self):
        """The options of a guest whose cable leads here."""
        return {
            "network": f"tap,ifname={TAP},script=no,downscript=no,vnet_hdr=off",
            "launcher": self._entrance(),
            "arguments": ["-object", f"filter-dump,id=capture,netdev=network,file={self.capture}"],
        }

    def start_dhcp(self):
        leases = f"--dhcp-leasefile={self.folder}/leases"
        self._dnsmasq("--port=0", f"--interface={TAP}", "--no-ping", leases,
                      "--dhcp-range=198.51.100.100,198.51.100.150")  # fmt: skip
        self._wait_for_port(67)

    def start_dns(self):
        """Until now nothing has that address, so a query is met with silence."""
        self._add_host(DNS_SERVER)
        records = [
            f"--cname={SERVER_NAME},web.example.com",
            f"--host-record=web.example.com,{WEB_SERVER}",
        ]
        self._dnsmasq(f"--listen-address={DNS_SERVER}", "--bind-interfaces", *records)
        self._wait_for_port(53)

    def start_web(self):
        (self.folder / "nginx.conf").write_text(NGINX_CONFIG.format(address=WEB_SERVER))
        nginx = unpacked("binary", "nginx") / "usr/sbin/nginx"
        self._web = self._start(nginx, "-p", self.folder, "-e", "error.log", "-c", "nginx.conf")
        self._wait_for_port(80)

    def cut_web(self):
        """Kills the web server in the midst of whatever it is sending."""
        entrance = self._web.pid
        os.kill(int(Path(f"/proc/{entrance}/task/{entrance}/children").read_text()), signal.SIGKILL)
        self._web.wait()

    def start_pppoe(self, method, account, password):
        """`method` is "pap" or "chap"."""
        secrets = self.folder / f".{method}-secrets"
        secrets.write_text(f"{account} * {password}\n")
        secrets.chmod(0o600)
        settings = ["ppp", "ppp_exit", "nozeros", f"host addr {CONCENTRATOR}", f"dns {DNS_SERVER}"]
        settings += ["mtu 1492", "mru 1492", "initiate-options", f"+{method}"]
        (self.folder / ".slirprc").write_text("\n".join(settings) + "\n")
        stand_in = self.folder / "pppd"
        stand_in.write_text(PPPD_STAND_IN.format(python=sys.executable))
        stand_in.chmod(0o755)
        self._start(
            "pppoe-server", "-F", "-I", TAP, "-S", "BIOS", "-q", stand_in, "-Q", program("pppoe")
        )
        wait_until(lambda: self._run("ss", "--packet", "-Ha"), "pppoe-server")

    def publish(self, path, contents):
        file = self.folder / "www" / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(contents)

    def requests(self):
        """The web server's log, as "client status request" lines."""
        return (self.folder / "access.log").read_text().splitlines()

    def frames(self, display_filter, *fields):
        """What tshark finds among the frames on the guest's cable, one line for each."""
        columns = [word for field in fields or ["frame.number"] for word in ("-e", field)]
        command = [
            "tshark",
            "-n",
            "-r",
            self.capture,
            "-Y",
            display_filter,
            "-T",
            "fields",
            *columns,
        ]
        return subprocess.run(
            command, capture_output=True, text=True, check=True
        ).stdout.splitlines()

    def bytes_served(self):
        """On the web server's open connections."""
        return sum(
            map(int, re.findall(r"bytes_acked:(\d+)", self._run("ss", "-tHi", "sport = :80")))
        )

    def _entrance(self, *more):
        spaces = f"/proc/{self._holder.pid}/ns"
        as_root = [] if IS_ROOT else [f"--user={spaces}/user", "--preserve-credentials"]
        return ["nsenter", *as_root, f"--net={spaces}/net", f"--uts={spaces}/uts", *more]

    def _run(self, name, *arguments):
        return subprocess.check_output([*self._entrance(), program(name), *arguments], text=True)

    def _start(self, *command):
        entrance = self._entrance(f"--pid=/proc/{self._holder.pid}/ns/pid_for_children")
        environment = {"PATH": SYSTEM_PATH, "HOME": self.folder}
        self._servers.append(
            subprocess.Popen([*entrance, *command], env=environment, stdin=subprocess.DEVNULL)
        )
        return self._servers[-1]

    def _dnsmasq(self, *options):
        self._start(
            "dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts", *options
        )

    def _add_host(self, address):
        self._run("ip", "address", "add", f"{address}/32", "dev", "lo")

    def _wait_for_port(self, port):
        wait_until(lambda: self._run("ss", "-tulH", f"sport = :{port}"), f"a server on port {port}")
