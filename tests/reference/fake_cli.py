#!/usr/bin/env python3
"""A stand-in for morvane-cli built on the reference, used only by
`check_cli.py --self-test` to show that the driver notices real mistakes.

With MORVANE_FAKE_FAULT unset it behaves as the tool should (for the commands
encipher, decipher and merge).  With it set to one of the names below it makes
one mistake of the kind a fast engine could make.
"""

from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import brisel_reference as ref  # noqa: E402

FAULT = os.environ.get("MORVANE_FAKE_FAULT", "")


class FaultySchedule(ref.Schedule):
    def encipher_byte(self, v):
        if FAULT != "turn-before-shift":
            return super().encipher_byte(v)
        for k in range(1, self.depth + 1):
            v = self.table[k][v]
        self.turn_rows()
        if self.shift_interval > 0:
            self.shift_rows()
        return v

    def decipher_byte(self, v):
        if FAULT != "turn-before-shift":
            return super().decipher_byte(v)
        for k in range(self.depth, 0, -1):
            v = self.table[k].find(v)
        self.turn_rows()
        if self.shift_interval > 0:
            self.shift_rows()
        return v

    def shift_rows(self):
        before = self.shift_interval
        super().shift_rows()
        if FAULT == "interval-fixed":
            self.shift_interval = before

    def turn_rows(self):
        if FAULT not in ("direction-two-backward", "counter-kept-on-flip"):
            return super().turn_rows()
        for k in range(1, self.depth + 1):
            self.run_counter[k] += 1
            if self.step[k] > 0:
                forward = (self.direction[k] == 1 if FAULT == "direction-two-backward"
                           else self.direction[k] != 0)
                turn = ref.turn_forward if forward else ref.turn_backward
                self.table[k] = turn(self.table[k], self.step[k])
            limit = self.second_run[k] if self.run_phase[k] else self.first_run[k]
            if self.run_counter[k] >= limit:
                self.run_phase[k] = ref.flip(self.run_phase[k])
                self.direction[k] = ref.flip(self.direction[k])
                if FAULT != "counter-kept-on-flip":
                    self.run_counter[k] = 0


def refuse(message: str) -> int:
    print(message, file=sys.stderr)
    return 2


def host_path(prefix: str, path: str) -> bytes:
    if len(path) >= 2 and path[1] == ":":
        if path[0].lower() != "c":
            raise SystemExit(refuse(f"no drive {path[:2]}"))
        parts = [p.encode("latin-1") for p in path[3:].split("\\") if p]
        return os.path.join(os.fsencode(prefix), b"drive_c", *parts)
    return os.fsencode(path)


def file_has_data(path: str) -> bool:
    if not os.path.exists(path):
        return False
    if os.path.getsize(path) == 0:
        os.remove(path)
        return False
    return True


def cipher(prefix: str, command: str, k1: str, k2: str, k3: str, src: str, dst: str) -> int:
    system = os.path.join(prefix, "drive_c", "brisel", "hard", "system")
    enc = command == "encipher"
    if FAULT != "no-key-checks":
        if not file_has_data(ref.key1_file_path(system, k1)):
            return refuse("Key Component 1 File is Missing or Invalid." if enc
                          else "Key Component 1 is Missing or Invalid.")
        if ref.whole_number_of_text(k2) == 0:
            return refuse("Key Component 2 is Invalid." if enc else "Key Component 2 is Missing.")
        if (k3 == "") if enc else (ref.whole_number_of_text(k3) == 0):
            return refuse("Key Component 3 is Invalid" if enc else "Key Component 3 is Missing.")
    try:
        s = FaultySchedule.empty(ref.read_depth(system))
        ref.load_key_records(s, system, k2, k3)
        if FAULT == "no-start-rotation":
            s.start_rotation = [0] * len(s.start_rotation)
        if FAULT == "reads-reserved":
            with open(os.path.join(system, "k3.bin"), "rb") as f:
                d = s.depth
                f.seek((ref.whole_number_of_text(k3) - 1) * ref.k3_record_length(d) + 12 * d)
                s.shift_interval = int(f.read(3))
        ref.load_key_tables(s, ref.key1_file_path(system, k1))
        s.reset_counters()
    except (ValueError, OSError) as e:
        return refuse(f"key components name no record: {e}")
    with open(src, "rb") as f:
        data = f.read()
    out = ref.encipher(s, data) if enc else ref.decipher(s, data)
    with open(dst, "wb") as f:
        f.write(out)
    return 0


def merge(prefix: str, folder: str, dst: str) -> int:
    host = host_path(prefix, folder)
    if FAULT in ("case-sensitive-order", "merges-hidden"):
        names = sorted(n for n in os.listdir(host)
                       if os.path.isfile(os.path.join(host, n))
                       and not os.path.islink(os.path.join(host, n))
                       and (FAULT == "merges-hidden" or not n.startswith(b".")))
    else:
        names = ref.plain_file_names(host)
    base = folder if folder.endswith("\\") else folder + "\\"
    entries = []
    for n in names:
        with open(os.path.join(host, n), "rb") as f:
            entries.append((base + n.decode("latin-1"), f.read()))
    with open(dst, "wb") as f:
        f.write(ref.merge_container(entries))
    return 0


def main(argv: list[str]) -> int:
    prefix = os.environ["BRISEL_PREFIX"]
    dosdevices = os.path.join(prefix, "dosdevices")
    if not os.path.isdir(dosdevices):
        os.makedirs(os.path.join(prefix, "drive_c"), exist_ok=True)
        os.makedirs(dosdevices)
        os.symlink("../drive_c", os.path.join(dosdevices, "c:"))
    if argv[:1] in (["encipher"], ["decipher"]):
        keys = {}
        rest = argv[1:]
        while rest and rest[0].startswith("--key"):
            keys[rest[0]] = rest[1]
            rest = rest[2:]
        src, dst = rest
        return cipher(prefix, argv[0], keys["--key1"], keys["--key2"], keys["--key3"], src, dst)
    if argv[:1] == ["merge"]:
        return merge(prefix, argv[1], argv[2])
    return refuse(f"unknown command {argv[:1]}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
