"""A client of QEMU's machine protocol."""

import json


class Qmp:
    def __init__(self, connection):
        self._stream = connection.makefile("rw", encoding="utf-8")
        self.events = []
        self._receive()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        self._stream.write(json.dumps({"execute": command, "arguments": arguments}) + "\n")
        self._stream.flush()
        while "event" in (message := self._receive()):
            self.events.append(message)
        if "error" in message:
            raise RuntimeError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise ConnectionError("QEMU has ended")
        return json.loads(line)
