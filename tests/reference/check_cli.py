#!/usr/bin/env python3
"""Checks morvane-cli byte for byte against the literal reference.

    python3 check_cli.py --cli /path/to/morvane-cli [--seed N] [--quick] [--keep]
    python3 check_cli.py --self-test

Every System here is random but seeded; the seed is printed first and again
with any failure, so a failing run can be repeated exactly with --seed.
Each System lives in its own temporary prefix (BRISEL_PREFIX), with HOME
pointed inside it, so the tool never sees the developer's own files.
A prefix whose checks failed is left on disk and its path is printed.
"""

from __future__ import annotations

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
from dataclasses import dataclass, field
from typing import Callable

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import brisel_reference as ref  # noqa: E402

SIZES = [0, 1, 999, 1000, 1001, 2500]
EXIT_BROKEN = 3   # the driver or its tables are at fault, not the tool
CLI_TIMEOUT = 600  # seconds; only guards against a hung child, never a verdict on speed


# ---------------------------------------------------------------------------
# Systems
# ---------------------------------------------------------------------------

@dataclass
class SystemCase:
    name: str
    depth: int
    style: str | None          # None: drawn from the seed
    key1_count: int
    key2_count: int
    key3_count: int
    big: int                   # size of the one large input
    quick_big: int             # its size under --quick
    # Writes hand-made k2/k3 records over the random ones; returns
    # (key2_count, key3_count).  Such Systems are run over every record pair.
    hand_records: Callable | None = None


def corner_records_depth5(folder: str, depth: int, rng: random.Random):
    """Hand-made records, one oddity each, for a depth-5 System with 2 K1 files."""
    assert depth == 5
    k2 = [
        # start rotation 256 written as 00256, beside 1, 100 and 255
        ref.k2_record([1, 2, 3, 4, 5], ["00256", 0, 1, 100, 255]),
        # rows 1 and 2 both name K1 record 2, rows 3 and 5 both name record 5
        ref.k2_record([2, 2, 5, 1, 5], [0, 256, 3, 0, 0]),
        ref.random_k2_record(depth, rng),
    ]
    k3 = [
        # direction flag 002, runs of 0, shift interval 000 (never shifts)
        ref.k3_record(["002", 0, 1, "002", 0], [0, 3, 0, 1, 2], [0, 0, 4, 1, 0],
                      [1, 3, 0, 7, 2], "000"),
        # non-zero reserved digits, which are never read ...
        ref.k3_record([0, 1, "002", 0, 1], [1, 2, 3, 4, 5], [5, 4, 3, 2, 1],
                      [3, 1, 4, 1, 5], 10, reserved="123456789098765432101234567890"),
        # ... so this twin must encipher exactly like the record above
        ref.k3_record([0, 1, "002", 0, 1], [1, 2, 3, 4, 5], [5, 4, 3, 2, 1],
                      [3, 1, 4, 1, 5], 10),
        # shift after every byte at first; step counts of 256 and 999 wrap
        # round the table; runs of 999 beside runs of 0
        ref.k3_record([1, 1, 0, 0, 1], [999, 0, 1, 50, 7], [0, 999, 1, 50, 3],
                      [256, 999, 255, 0, 128], 1),
        # nothing moves at all: every byte goes through the same tables
        ref.k3_record([0] * 5, [0] * 5, [0] * 5, [0] * 5, 0),
        ref.random_k3_record(depth, "High", rng),
    ]
    ref.write_k2(folder, k2)
    ref.write_k3(folder, k3)
    return len(k2), len(k3)


def corner_records_mixed(folder: str, depth: int, rng: random.Random):
    """Random High records with corner values sprinkled over about a fifth of the fields."""
    def sprinkle(values, corners):
        return [rng.choice(corners) if rng.random() < 0.2 else v for v in values]

    k2 = []
    for _ in range(3):
        orders = [rng.randint(1, depth) for _ in range(depth)]  # repeats allowed
        rotations = sprinkle([0 if rng.random() < 0.5 else rng.randint(1, 100)
                              for _ in range(depth)], [256, "00256", 255, 1])
        k2.append(ref.k2_record(orders, rotations))
    k3 = []
    for i in range(4):
        directions = sprinkle([rng.randint(0, 1) for _ in range(depth)], ["002", 2])
        first = sprinkle([rng.randint(1, 50) for _ in range(depth)], [0])
        second = sprinkle([rng.randint(1, 50) for _ in range(depth)], [0])
        steps = sprinkle([rng.randint(1, 50) for _ in range(depth)], [0, 256, 999])
        reserved = "0" * 30 if i % 2 == 0 else "".join(rng.choice("123456789")
                                                      for _ in range(30))
        shift = [0, rng.randint(10, 60), 1, 999][i]
        k3.append(ref.k3_record(directions, first, second, steps, shift, reserved))
    ref.write_k2(folder, k2)
    ref.write_k3(folder, k3)
    return len(k2), len(k3)


SYSTEM_CASES = [
    # 100 K1 files so that K109, K110, K199 and K1100 are all reached
    SystemCase("depth 3 Low", 3, "Low", 100, 6, 6, big=400_000, quick_big=20_000),
    SystemCase("depth 20 Medium", 20, "Medium", 3, 5, 5, big=200_000, quick_big=5_000),
    SystemCase("depth 20 High", 20, "High", 3, 5, 5, big=150_000, quick_big=5_000),
    SystemCase("depth 200", 200, None, 1, 2, 2, big=20_000, quick_big=3_000),
    SystemCase("depth 5 hand-made corners", 5, "High", 2, 0, 0, big=60_000,
               quick_big=5_000, hand_records=corner_records_depth5),
    SystemCase("depth 20 sprinkled corners", 20, "High", 2, 0, 0, big=60_000,
               quick_big=3_000, hand_records=corner_records_mixed),
]

K1_BOUNDARY_NUMBERS = [1, 9, 10, 99, 100]


def key_text(n: int, rng: random.Random) -> str:
    """A key 2 or 3 number as a person might type it; all of these read as n."""
    return rng.choice([str(n), str(n), " " + str(n), "0" + str(n)])


# ---------------------------------------------------------------------------
# Refusals (the key checks of MergeEnc and MergeDec)
# ---------------------------------------------------------------------------

MISSING = "<missing K1>"        # a K1 number with no file
ZERO_LENGTH = "<empty K1>"      # a K1 number whose file is zero bytes long

ENC_K1 = "Key Component 1 File is Missing or Invalid."
DEC_K1 = "Key Component 1 is Missing or Invalid."
ENC_K2 = "Key Component 2 is Invalid."
DEC_K2 = "Key Component 2 is Missing."
ENC_K3 = "Key Component 3 is Invalid"
DEC_K3 = "Key Component 3 is Missing."

REFUSALS = [
    # (what, command, key1, key2, key3, message)
    ("K1 file missing", "encipher", MISSING, "1", "1", ENC_K1),
    ("K1 file missing", "decipher", MISSING, "1", "1", DEC_K1),
    ("key 1 empty (K10.bin)", "encipher", "", "1", "1", ENC_K1),
    ("K1 file zero bytes", "encipher", ZERO_LENGTH, "1", "1", ENC_K1),
    ("K1 file zero bytes", "decipher", ZERO_LENGTH, "1", "1", DEC_K1),
    ("key 2 is 0", "encipher", "1", "0", "1", ENC_K2),
    ("key 2 is 0", "decipher", "1", "0", "1", DEC_K2),
    ("key 2 is letters", "encipher", "1", "abc", "1", ENC_K2),
    ("key 2 is letters", "decipher", "1", "abc", "1", DEC_K2),
    ("key 3 empty", "encipher", "1", "1", "", ENC_K3),
    ("key 3 empty", "decipher", "1", "1", "", DEC_K3),
    ("key 3 is 0", "decipher", "1", "1", "0", DEC_K3),
    ("key 1 checked before 2 and 3", "encipher", MISSING, "0", "", ENC_K1),
    ("key 2 checked before 3", "decipher", "1", "abc", "", DEC_K2),
]


# ---------------------------------------------------------------------------
# Merge
# ---------------------------------------------------------------------------

@dataclass
class MergeCase:
    name: str
    drive_folder: str                      # as typed on the command line
    files: list                            # (name bytes, size or bytes), in the expected order
    hidden: list = field(default_factory=list)      # names that must not be merged
    subfolder: bytes | None = None                  # a subfolder holding a file
    symlink: tuple | None = None                    # (link name, target name)
    expected: bytes | None = None                   # a container written out literally


MERGE_CASES = [
    MergeCase("the 42-byte example", "c:\\data",
              [(b"a.txt", b"hello"), (b"b.bin", b"")],
              expected=b" 2#c:\\data\\a.txt# 5#c:\\data\\b.bin# 0#hello"),
    MergeCase("names in folded order", "c:\\mixed",
              [(b"a.txt", 0),
               (b"B, with blank.bin", 999),
               (b"b2.dat", 2500),
               (b"Report 2001.TXT", 1000),
               ("résumé, v2.txt".encode("utf-8"), 1001),
               (b"Tie.txt", 10),
               (b"tie.txt", 11),
               (b"zeta", 1)],
              hidden=[b".hidden", b".b2.dat"], subfolder=b"sub",
              symlink=(b"link.txt", b"b2.dat")),
    MergeCase("folder with blanks and a comma", "c:\\my data\\set, 1",
              [(b"one.bin", 999), (b"Two words, comma.txt", 2500)]),
    MergeCase("bytes 128 to 255 in names", "c:\\latin",
              [(b"caf\xe9 \xe0 la, cr\xe8me.bin", 2500),
               (b"Plain.txt", 5),
               (b"\xa0\xff end.dat", 999)]),
    MergeCase("no plain files", "c:\\only hidden",
              [], hidden=[b".keep"], subfolder=b"inner",
              expected=b" 0#"),
]


# ---------------------------------------------------------------------------
# Running the tool
# ---------------------------------------------------------------------------

class Mismatch(Exception):
    pass


def first_difference(expected: bytes, got: bytes) -> str:
    n = min(len(expected), len(got))
    for i in range(n):
        if expected[i] != got[i]:
            lo = max(0, i - 8)
            return (f"first difference at offset {i}: expected byte {expected[i]}, got {got[i]}"
                    f" (expected[{lo}:{i + 8}]={expected[lo:i + 8].hex(' ')},"
                    f" got[{lo}:{i + 8}]={got[lo:i + 8].hex(' ')})")
    if len(expected) != len(got):
        return (f"lengths differ: expected {len(expected)} bytes, got {len(got)}"
                f" (they agree on the first {n})")
    return "no difference"


def compare(expected: bytes, got: bytes, what: str) -> None:
    if expected != got:
        raise Mismatch(f"{what}: {first_difference(expected, got)}")


class Prefix:
    """A temporary BRISEL_PREFIX with drive c: laid out as after installation."""

    def __init__(self, label: str):
        self.path = tempfile.mkdtemp(prefix=f"morvane-check-{label}-")
        self.home = os.path.join(self.path, "home")
        self.drive_c = os.path.join(self.path, "drive_c")
        self.app = os.path.join(self.drive_c, "brisel", "hard")
        self.system = os.path.join(self.app, "system")
        self.io = os.path.join(self.drive_c, "io")
        for d in (self.home, self.system, os.path.join(self.app, "temp"),
                  os.path.join(self.app, "backup"), self.io):
            os.makedirs(d, exist_ok=True)
        # dosdevices/ is left for the tool to create on its first run.
        self.env = dict(os.environ)
        self.env.pop("XDG_DATA_HOME", None)
        self.env["BRISEL_PREFIX"] = self.path
        self.env["HOME"] = self.home

    def remove(self) -> None:
        shutil.rmtree(self.path, ignore_errors=True)


def run_cli(cli: str, prefix: Prefix, args: list[str]) -> subprocess.CompletedProcess:
    try:
        return subprocess.run([cli, *args], env=prefix.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=CLI_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Mismatch(f"morvane-cli {' '.join(map(repr, args))} did not finish "
                       f"within {CLI_TIMEOUT} s")


def describe_run(args: list[str], proc: subprocess.CompletedProcess) -> str:
    err = proc.stderr.decode("utf-8", "replace").strip()
    return (f"morvane-cli {' '.join(map(repr, args))} exited {proc.returncode}"
            + (f"; stderr: {err}" if err else ""))


def expect_success(cli, prefix, args) -> None:
    proc = run_cli(cli, prefix, args)
    if proc.returncode != 0:
        raise Mismatch(describe_run(args, proc))


def read_file(path: str) -> bytes:
    with open(path, "rb") as f:
        return f.read()


def read_output(path: str, args: list[str]) -> bytes:
    """What the tool wrote; a missing output is the tool's failure, not the driver's."""
    try:
        return read_file(path)
    except OSError as e:
        raise Mismatch(f"morvane-cli {' '.join(map(repr, args))} exited 0 but {path} "
                       f"cannot be read: {e}")


def write_file(path: str, data: bytes) -> None:
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# The checks
# ---------------------------------------------------------------------------

class Checker:
    def __init__(self, cli: str, seed: int, quick: bool, keep: bool, fail_fast: bool,
                 parts: set[str]):
        self.cli = cli
        self.parts = parts
        self.seed = seed
        self.quick = quick
        self.keep = keep
        self.fail_fast = fail_fast
        self.passed = 0
        self.failures: list[str] = []
        self.broken: list[str] = []

    def stop(self) -> bool:
        return self.fail_fast and bool(self.failures or self.broken)

    def record(self, label: str, fn: Callable[[], None]) -> bool:
        if self.stop():
            return False
        try:
            fn()
        except Mismatch as e:
            self.failures.append(f"{label}: {e}")
            print(f"FAIL {label}\n     {e}", flush=True)
            return False
        except ValueError as e:
            # The reference refused a case the tables meant to be well-formed:
            # the fault is in this driver, not in the tool.
            self.broken.append(f"{label}: reference could not run it: {e}")
            print(f"BROKEN {label}\n     reference: {e}", flush=True)
            return False
        self.passed += 1
        return True

    # -- cipher --------------------------------------------------------------

    def cipher_cases(self, case: SystemCase, info: ref.SystemInfo, rng: random.Random):
        """(key1, key2, key3, size) for every run against this System."""
        sizes = SIZES + [case.quick_big if self.quick else case.big]
        out = []
        if case.hand_records:
            pairs = [(a, b) for a in range(1, info.key2_count + 1)
                     for b in range(1, info.key3_count + 1)]
            cycle = [2500, 1001, 999, 1000, 1]
            for i, (a, b) in enumerate(pairs):
                k1 = rng.randint(1, info.key1_count)
                out.append((str(k1), key_text(a, rng), key_text(b, rng), cycle[i % len(cycle)]))
            a, b = rng.choice(pairs)
            out.append((str(rng.randint(1, info.key1_count)), key_text(a, rng),
                        key_text(b, rng), sizes[-1]))
            out.append(("1", "1", "1", 0))
            return out
        k1s = [n for n in K1_BOUNDARY_NUMBERS if n <= info.key1_count]
        while len(k1s) < len(sizes):
            k1s.append(rng.randint(1, info.key1_count))
        rng.shuffle(k1s)
        for size, k1 in zip(sizes, k1s):
            out.append((str(k1), key_text(rng.randint(1, info.key2_count), rng),
                        key_text(rng.randint(1, info.key3_count), rng), size))
        return out

    def run_system(self, case: SystemCase, index: int, with_refusals: bool,
                   with_cipher: bool = True) -> None:
        rng = random.Random(f"{self.seed}/{case.name}")
        style = case.style or rng.choice(sorted(ref.STYLE_RANGES))
        prefix = Prefix(f"sys{index}")
        failures_before = len(self.failures) + len(self.broken)
        info = ref.make_system(prefix.system, case.depth, style, case.key1_count,
                               max(case.key2_count, 1), max(case.key3_count, 1), rng)
        if case.hand_records:
            info.key2_count, info.key3_count = case.hand_records(prefix.system, case.depth, rng)
        title = (f"[{case.name}: depth {case.depth}, style {style}, "
                 f"{info.key1_count} K1 / {info.key2_count} k2 / {info.key3_count} k3]")
        print(f"{title} prefix {prefix.path}", flush=True)

        cases = self.cipher_cases(case, info, rng) if with_cipher else []
        for i, (k1, k2, k3, size) in enumerate(cases):
            if self.stop():
                break
            label = f"{title} keys {k1!r} {k2!r} {k3!r}, {size} bytes"
            data = rng.randbytes(size)
            self.record(label, lambda: self.check_cipher(prefix, i, k1, k2, k3, data))

        if with_refusals and "refusals" in self.parts:
            for j, row in enumerate(REFUSALS):
                if self.stop():
                    break
                what, command, k1, k2, k3, message = row
                label = f"{title} refusal: {what} ({command})"
                self.record(label, lambda: self.check_refusal(prefix, info, j, command,
                                                              k1, k2, k3, message))

        if len(self.failures) + len(self.broken) == failures_before and not self.keep:
            prefix.remove()
        else:
            print(f"     left in place: {prefix.path}", flush=True)

    def check_cipher(self, prefix: Prefix, i: int, k1, k2, k3, data: bytes) -> None:
        schedule = ref.load_schedule(prefix.system, k1, k2, k3)
        expected = ref.encipher(schedule, data)
        keys = ["--key1", k1, "--key2", k2, "--key3", k3]

        plain = os.path.join(prefix.io, f"plain-{i}.bin")
        enc_out = os.path.join(prefix.io, f"cli-enc-{i}.bin")
        write_file(plain, data)
        args = ["encipher", *keys, plain, enc_out]
        expect_success(self.cli, prefix, args)
        compare(expected, read_output(enc_out, args), "encipher")

        ref_enc = os.path.join(prefix.io, f"ref-enc-{i}.bin")
        dec_out = os.path.join(prefix.io, f"cli-dec-{i}.bin")
        write_file(ref_enc, expected)
        args = ["decipher", *keys, ref_enc, dec_out]
        expect_success(self.cli, prefix, args)
        compare(data, read_output(dec_out, args), "decipher of the reference ciphertext")

        for p in (plain, enc_out, ref_enc, dec_out):
            os.remove(p)

    def check_refusal(self, prefix: Prefix, info: ref.SystemInfo, j: int, command: str,
                      k1: str, k2: str, k3: str, message: str) -> None:
        empty_k1 = None
        if k1 == MISSING:
            k1 = str(info.key1_count + 1)
        elif k1 == ZERO_LENGTH:
            k1 = str(info.key1_count + 2)
            empty_k1 = ref.key1_file_path(prefix.system, k1)
            write_file(empty_k1, b"")
        source = os.path.join(prefix.io, f"refusal-in-{j}.bin")
        target = os.path.join(prefix.io, f"refusal-out-{j}.bin")
        write_file(source, bytes(range(100)))
        args = [command, "--key1", k1, "--key2", k2, "--key3", k3, source, target]
        proc = run_cli(self.cli, prefix, args)
        err = proc.stderr.decode("utf-8", "replace")
        if proc.returncode != 2:
            raise Mismatch(f"expected exit 2 with {message!r}; " + describe_run(args, proc))
        if message not in err:
            raise Mismatch(f"expected {message!r} on stderr; " + describe_run(args, proc))
        if os.path.lexists(target):
            raise Mismatch(f"a refused {command} still wrote {target}")
        if empty_k1 and os.path.lexists(empty_k1):
            raise Mismatch(f"the zero-length K1 file {empty_k1} was not removed")
        os.remove(source)

    # -- merge ---------------------------------------------------------------

    def run_merges(self) -> None:
        rng = random.Random(f"{self.seed}/merge")
        prefix = Prefix("merge")
        failures_before = len(self.failures) + len(self.broken)
        print(f"[merge] prefix {prefix.path}", flush=True)
        out_dir = os.path.join(prefix.path, "out")
        os.makedirs(out_dir)
        for i, case in enumerate(MERGE_CASES):
            if self.stop():
                break
            label = f"[merge] {case.name} ({case.drive_folder})"
            self.record(label, lambda: self.check_merge(prefix, out_dir, i, case, rng))
        if len(self.failures) + len(self.broken) == failures_before and not self.keep:
            prefix.remove()
        else:
            print(f"     left in place: {prefix.path}", flush=True)

    def check_merge(self, prefix: Prefix, out_dir: str, i: int, case: MergeCase,
                    rng: random.Random) -> None:
        assert case.drive_folder[:3].lower() == "c:\\"
        host = os.path.join(os.fsencode(prefix.drive_c),
                            *[c.encode("latin-1") for c in case.drive_folder[3:].split("\\")])
        os.makedirs(host, exist_ok=True)
        files = [(name, rng.randbytes(content) if isinstance(content, int) else content)
                 for name, content in case.files]
        # Create in a shuffled order so that creation order cannot pass for sorting.
        for name, data in rng.sample(files, len(files)):
            write_file(os.path.join(host, name), data)
        for name in case.hidden:
            write_file(os.path.join(host, name), b"hidden " + name)
        if case.subfolder:
            os.makedirs(os.path.join(host, case.subfolder))
            write_file(os.path.join(host, case.subfolder, b"inner.txt"), b"not merged")
        if case.symlink:
            os.symlink(case.symlink[1], os.path.join(host, case.symlink[0]))

        expected = ref.merge_container(
            [(case.drive_folder + "\\" + name.decode("latin-1"), data) for name, data in files])
        if case.expected is not None and expected != case.expected:
            raise AssertionError(f"merge table and reference disagree for {case.name}")

        out = os.path.join(out_dir, f"merge-{i}.bin")
        args = ["merge", case.drive_folder, out]
        expect_success(self.cli, prefix, args)
        compare(expected, read_output(out, args), "merge container")
        for name, data in files:
            if read_file(os.path.join(host, name)) != data:
                raise Mismatch(f"merge changed the input file {name!r}")

    # -- all -----------------------------------------------------------------

    def run(self) -> int:
        print(f"seed {self.seed} (repeat with --seed {self.seed})", flush=True)
        start = time.monotonic()
        if "cipher" in self.parts:
            for index, case in enumerate(SYSTEM_CASES):
                if self.stop():
                    break
                self.run_system(case, index, with_refusals=(index == 0))
        elif "refusals" in self.parts:
            self.run_system(SYSTEM_CASES[0], 0, with_refusals=True, with_cipher=False)
        if "merge" in self.parts and not self.stop():
            self.run_merges()
        elapsed = time.monotonic() - start
        print(f"ran in {elapsed:.1f} s")
        if self.failures:
            print(f"\nseed {self.seed}; first failure:\n  {self.failures[0]}")
        if self.broken:
            print(f"\nthe driver itself is broken (exit {EXIT_BROKEN}):\n  {self.broken[0]}")
        print(f"{self.passed} passed, {len(self.failures) + len(self.broken)} failed")
        if self.broken:
            return EXIT_BROKEN
        return 1 if self.failures else 0


# ---------------------------------------------------------------------------
# Self-test: the reference against itself and against the written examples
# ---------------------------------------------------------------------------

def _turned(table: bytes, n: int) -> bytes:
    """Table after n one-position turns, n > 0 forward, n < 0 backward, by the index rule."""
    return bytes(table[(i + n) % 256] for i in range(256))


def _perm(rng: random.Random) -> bytes:
    p = list(range(256))
    rng.shuffle(p)
    return bytes(p)


def st_container_example():
    got = ref.merge_container([("c:\\data\\a.txt", b"hello"), ("c:\\data\\b.bin", b"")])
    assert len(got) == 42, len(got)
    layout = [(0, 2, b" 2#"), (3, 16, b"c:\\data\\a.txt#"), (17, 19, b" 5#"),
              (20, 33, b"c:\\data\\b.bin#"), (34, 36, b" 0#"), (37, 41, b"hello")]
    for lo, hi, part in layout:
        assert got[lo:hi + 1] == part, (lo, hi, got[lo:hi + 1])
    assert ref.merge_container([]) == b" 0#"


def st_one_row_runs():
    # direction 1, first run 2, second run 3, step 1: +1 +2 +1 0 -1, then again
    # from one position further backward every five bytes
    rng = random.Random(1)
    t0 = _perm(rng)
    s = ref.Schedule.from_rows([t0], [1], [2], [3], [1], 0)
    period = [1, 2, 1, 0, -1]
    for byte in range(1, 26):
        s.encipher_byte(rng.randrange(256))
        p, i = divmod(byte - 1, 5)
        want = -p + period[i]
        assert s.table[1] == _turned(t0, want), (byte, want)
        if byte % 5 == 2:
            assert (s.run_phase[1], s.direction[1]) == (1, 0), byte
        if byte % 5 == 0:
            assert (s.run_phase[1], s.direction[1]) == (0, 1), byte


def st_shift_bytes():
    rng = random.Random(2)
    d = 4
    tables = [_perm(rng) for _ in range(d)]
    s = ref.Schedule.from_rows(tables, [0] * d, [3] * d, [4] * d, [0] * d, 10)
    shifted_after = []
    row_of_first = {}
    for byte in range(1, 61):
        before = s.table[1]
        s.encipher_byte(byte & 0xFF)
        if s.table[1] != before:
            shifted_after.append(byte)
        row_of_first[byte] = [k for k in range(1, d + 1) if s.table[k] == tables[0]]
    assert shifted_after == [10, 21, 33, 46, 60], shifted_after
    assert s.shift_interval == 15, s.shift_interval
    assert row_of_first[10] == [d] and row_of_first[9] == [1], row_of_first
    assert row_of_first[21] == [d - 1], row_of_first[21]
    # Shift interval 0: the rows never move.
    s = ref.Schedule.from_rows(tables, [0] * d, [3] * d, [4] * d, [0] * d, 0)
    for byte in range(300):
        s.encipher_byte(byte & 0xFF)
    assert s.table[1:] == tables and s.shift_interval == 0


def st_step_three_backward():
    t0 = bytes(range(256))
    s = ref.Schedule.from_rows([t0], [0], [5], [5], [3], 0)
    s.encipher_byte(0)
    assert s.table[1][:4] == bytes([253, 254, 255, 0]), s.table[1][:4]
    assert s.table[1] == bytes([253, 254, 255]) + bytes(range(253))


def st_single_turns_match_slices():
    t = _perm(random.Random(3))
    for n in (0, 1, 3, 255, 256, 257, 999):
        fwd, back = list(t), list(t)
        for _ in range(n):
            fwd.append(fwd.pop(0))        # first byte to the end
            back.insert(0, back.pop())    # last byte to the front
        assert ref.turn_forward(t, n) == bytes(fwd), n
        assert ref.turn_backward(t, n) == bytes(back), n


def _tiny_system(folder, depth, k1_records, k2_lines, k3_lines):
    os.makedirs(folder, exist_ok=True)
    write_file(os.path.join(folder, "sysdepth.dat"), ref.printed_number(depth))
    write_file(os.path.join(folder, "K101.bin"), b"".join(k1_records))
    ref.write_k2(folder, k2_lines)
    ref.write_k3(folder, k3_lines)


def st_start_rotation_and_first_byte():
    rng = random.Random(4)
    with tempfile.TemporaryDirectory() as folder:
        recs = [_perm(rng) for _ in range(3)]
        k3 = ref.k3_record([0, 1, 0], [1, 1, 1], [1, 1, 1], [5, 6, 7], 10)
        _tiny_system(folder, 3, recs, [ref.k2_record([1, 2, 3], [1, "00256", 0])], [k3])
        s = ref.load_schedule(folder, "1", "1", "1")
        assert s.table[1] == bytes([recs[0][255]]) + recs[0][:255]
        assert s.table[2] == recs[1]
        assert s.table[3] == recs[2]
        # The first byte passes the tables exactly as loaded.
        for v in (0, 65, 255):
            want = s.table[3][s.table[2][s.table[1][v]]]
            assert ref.encipher(s, bytes([v])) == bytes([want]), v


def st_record_offsets_depth3():
    rng = random.Random(5)
    with tempfile.TemporaryDirectory() as folder:
        recs = [_perm(rng) for _ in range(3)]
        k2 = [ref.k2_record([1, 2, 3], [0, 0, 0]),
              ref.k2_record([3, 1, 2], [4, 0, 9]),
              ref.k2_record([2, 3, 1], [0, 0, 0])]
        k3 = [ref.k3_record([0, 0, 0], [1, 1, 1], [1, 1, 1], [1, 1, 1], 10),
              ref.k3_record([1, 0, 1], [2, 3, 4], [5, 6, 7], [8, 9, 11], 42),
              ref.k3_record([0, 0, 0], [9, 9, 9], [9, 9, 9], [9, 9, 9], 60)]
        assert [len(x) for x in k2] == [32] * 3 and [len(x) for x in k3] == [71] * 3
        _tiny_system(folder, 3, recs, k2, k3)
        assert os.path.getsize(os.path.join(folder, "K101.bin")) == 768
        s = ref.load_schedule(folder, "1", "2", "2")
        assert s.row_order[1:] == [3, 1, 2] and s.start_rotation[1:] == [4, 0, 9]
        assert s.direction[1:] == [1, 0, 1] and s.first_run[1:] == [2, 3, 4]
        assert s.second_run[1:] == [5, 6, 7] and s.step[1:] == [8, 9, 11]
        assert s.shift_interval == 42
    assert ref.k2_record_length(20) == 202 and ref.k3_record_length(20) == 275
    assert len(ref.random_k1_file(20, random.Random(0))) == 5120


def st_reserved_digits_ignored():
    rng = random.Random(6)
    with tempfile.TemporaryDirectory() as folder:
        recs = [_perm(rng) for _ in range(3)]
        groups = ([1, 0, 1], [2, 3, 4], [5, 6, 7], [8, 9, 11], 17)
        k3 = [ref.k3_record(*groups), ref.k3_record(*groups, reserved="9" * 30),
              ref.k3_record(*groups, reserved="123456789012345678901234567890")]
        _tiny_system(folder, 3, recs, [ref.k2_record([1, 2, 3], [0, 5, 0])], k3)
        data = rng.randbytes(3000)
        outs = {ref.encipher(ref.load_schedule(folder, "1", "1", str(m)), data)
                for m in (1, 2, 3)}
        assert len(outs) == 1


def st_direction_two():
    t0 = _perm(random.Random(7))
    s = ref.Schedule.from_rows([t0], [2], [1], [1], [1], 0)
    s.encipher_byte(0)
    assert s.table[1] == _turned(t0, 1), "direction 2 turns forward"
    assert s.direction[1] == 0, s.direction[1]
    s.encipher_byte(0)
    assert s.table[1] == t0 and s.direction[1] == 1


def st_zero_runs():
    t0 = _perm(random.Random(8))
    s = ref.Schedule.from_rows([t0], [1], [0], [0], [5], 0)
    for byte in range(1, 11):
        s.encipher_byte(0)
        assert s.table[1] == (_turned(t0, 5) if byte % 2 else t0), byte


def st_two_rows_65():
    rng = random.Random(9)
    t1, t2 = _perm(rng), _perm(rng)
    s = ref.Schedule.from_rows([t1, t2], [0, 1], [2, 2], [2, 2], [1, 1], 10)
    c = ref.encipher(s, b"A")
    assert c == bytes([t2[t1[65]]])
    assert ref.decipher(s, c) == b"A"


def st_shared_k1_record_and_key_texts():
    rng = random.Random(10)
    with tempfile.TemporaryDirectory() as folder:
        recs = [_perm(rng) for _ in range(3)]
        first_orders = [1, 2, 3, 1, 2, 3, 2]             # row 1 of records 1 to 7
        k2 = [ref.k2_record([n, 3, 1], [0, 0, 0]) for n in first_orders]
        k2.append(ref.k2_record([2, 2, 1], [0, 0, 0]))   # record 8: rows 1, 2 share record 2
        k3 = [ref.k3_record([0, 1, 0], [1, 2, 3], [3, 2, 1], [1, 2, 3], 10)] * 8
        _tiny_system(folder, 3, recs, k2, k3)
        s = ref.load_schedule(folder, "1", "8", "1")
        assert s.table[1] == s.table[2] == recs[1] and s.table[3] == recs[0]
        a = ref.load_schedule(folder, "1", " 7", " 7")
        b = ref.load_schedule(folder, "1", "7", "7")
        assert a.row_order == b.row_order == [0, 2, 3, 1], a.row_order
        c = ref.load_schedule(folder, "1", "6", "1")
        assert c.row_order[1] == 3, c.row_order


def st_number_of_text():
    cases = [("12abc", 12), ("abc", 0), ("", 0), ("20.5", 20), ("21.5", 22),
             (" 7", 7), ("7 ", 7), ("1 2", 12), ("07", 7), ("2.4", 2)]
    for text, want in cases:
        assert ref.whole_number_of_text(text) == want, (text, want)
    assert ref.read_first_field_number(b" 20 \r\n") == 20
    assert ref.read_first_field_number(b"0\r\n") == 0
    assert ref.read_first_field_number(b"  5,x\r\n") == 5


def st_names_and_k1_directory():
    names = {1: "K101.bin", 9: "K109.bin", 10: "K110.bin", 99: "K199.bin", 100: "K1100.bin"}
    for n, want in names.items():
        assert ref.k1_file_name(n) == want, n
        path = ref.key1_file_path("/sys", str(n))
        assert path == os.path.join("/sys", want), path
    assert ref.key1_file_path("/sys", "") == os.path.join("/sys", "K10.bin")
    assert ref.printed_number(20) == bytes([32, 50, 48, 32, 13, 10])
    got = ref.k1_directory([ref.generated_note(12, 11, 2001, 22, 15, 7),
                            ref.generated_note(12, 11, 2001, 22, 15, 9)])
    want = (b" 2 \r\nK101\r\nBinary\r\nGenerated on 12-11-2001 at 22:15:07\r\n"
            b"K102\r\nBinary\r\nGenerated on 12-11-2001 at 22:15:09\r\n")
    assert got == want, got
    order = ref.k1_directory(["n"] * 111).split(b"\r\n")[1::3]
    i = order.index(b"K110")
    assert order[i + 1:i + 11] == [b"K110" + bytes([48 + d]) for d in range(10)], order[i:i + 12]
    assert order[i + 11] == b"K111", order[i:i + 12]


def st_round_trips():
    rng = random.Random(11)
    sizes = [0, 1, 999, 1000, 1001, 2500]
    with tempfile.TemporaryDirectory() as root:
        setups = []
        for depth, style in ((3, "Low"), (20, "Medium"), (20, "High")):
            folder = os.path.join(root, f"{depth}{style}")
            ref.make_system(folder, depth, style, 2, 3, 3, rng)
            setups.append((folder, 2, 3, 3))
        folder = os.path.join(root, "corners")
        ref.make_system(folder, 5, "High", 2, 1, 1, rng)
        n2, n3 = corner_records_depth5(folder, 5, rng)
        setups.append((folder, 2, n2, n3))
        for folder, n1, n2, n3 in setups:
            for size in sizes:
                keys = (str(rng.randint(1, n1)), str(rng.randint(1, n2)), str(rng.randint(1, n3)))
                s = ref.load_schedule(folder, *keys)
                data = rng.randbytes(size)
                c = ref.encipher(s, data)
                assert len(c) == size
                assert ref.decipher(s, c) == data, (folder, keys, size)
                if size > 1:
                    # byte i depends only on byte i and i
                    k = rng.randrange(1, size)
                    other = data[:k] + bytes(b ^ 0x5A for b in data[k:])
                    c2 = ref.encipher(s, other)
                    assert c2[:k] == c[:k] and c2[k] != c[k], (size, k)


def st_plain_file_order():
    with tempfile.TemporaryDirectory() as folder:
        f = os.fsencode(folder)
        names = [b"b2.dat", b"Tie.txt", b"a.txt", b"tie.txt", b"B, x.bin", b"\xff z", b"Zed"]
        for n in names + [b".hidden"]:
            write_file(os.path.join(f, n), b"x")
        os.mkdir(os.path.join(f, b"sub"))
        os.symlink(b"a.txt", os.path.join(f, b"link"))
        want = [b"a.txt", b"B, x.bin", b"b2.dat", b"Tie.txt", b"tie.txt", b"Zed", b"\xff z"]
        assert ref.plain_file_names(folder) == want, ref.plain_file_names(folder)


SELF_TESTS = [
    ("42-byte container example", st_container_example),
    ("one row, runs 2 and 3, step 1", st_one_row_runs),
    ("shifts after bytes 10, 21, 33, 46, 60", st_shift_bytes),
    ("step 3 backward", st_step_three_backward),
    ("one-position turns equal slices", st_single_turns_match_slices),
    ("start rotation and first byte", st_start_rotation_and_first_byte),
    ("record offsets at depth 3", st_record_offsets_depth3),
    ("reserved k3 digits ignored", st_reserved_digits_ignored),
    ("direction flag 2", st_direction_two),
    ("runs of 0", st_zero_runs),
    ("two rows, byte 65", st_two_rows_65),
    ("shared K1 record, key texts", st_shared_k1_record_and_key_texts),
    ("number of a text", st_number_of_text),
    ("K1 names and k1.dat", st_names_and_k1_directory),
    ("round trips", st_round_trips),
    ("plain file order", st_plain_file_order),
]

# Faults planted in the stand-in tool, with the part of the run that must
# notice each one.
PLANTED_FAULTS = [
    ("turn-before-shift", "cipher"),
    ("interval-fixed", "cipher"),
    ("direction-two-backward", "cipher"),
    ("counter-kept-on-flip", "cipher"),
    ("no-start-rotation", "cipher"),
    ("reads-reserved", "cipher"),
    ("case-sensitive-order", "merge"),
    ("merges-hidden", "merge"),
    ("no-key-checks", "refusals"),
]
PARTS = ("cipher", "refusals", "merge")


def _write_fake_cli(folder: str) -> str:
    path = os.path.join(folder, "fake-morvane-cli")
    write_file(path, (f"#!/bin/sh\nexec {sys.executable!s} "
                      f"{os.path.join(HERE, 'fake_cli.py')!s} \"$@\"\n").encode())
    os.chmod(path, 0o755)
    return path


def _driver(cli: str, seed: int, fault: str | None, parts: str,
            scratch: str) -> subprocess.CompletedProcess:
    env = dict(os.environ)
    env["TMPDIR"] = scratch  # prefixes kept by failing runs go with the self-test's folder
    env.pop("MORVANE_FAKE_FAULT", None)
    if fault:
        env["MORVANE_FAKE_FAULT"] = fault
    return subprocess.run([sys.executable, os.path.abspath(__file__), "--cli", cli,
                           "--seed", str(seed), "--quick", "--fail-fast", "--parts", parts],
                          env=env, capture_output=True, timeout=900)


def self_test(seed: int) -> int:
    passed, failed = 0, 0
    for name, fn in SELF_TESTS:
        try:
            fn()
        except Exception:
            failed += 1
            print(f"FAIL {name}")
            traceback.print_exc()
        else:
            passed += 1
            print(f"ok   {name}", flush=True)

    # The driver itself, against a stand-in tool built on this reference:
    # clean it must pass, with each planted fault it must fail.
    with tempfile.TemporaryDirectory() as folder:
        cli = _write_fake_cli(folder)
        runs = [(None, ",".join(PARTS), 0)] + [(f, part, 1) for f, part in PLANTED_FAULTS]
        for fault, parts, want in runs:
            proc = _driver(cli, seed, fault, parts, folder)
            name = f"driver with stand-in tool, {fault or 'no fault'}"
            out = proc.stdout.decode(errors="replace")
            caught = out[out.find("first failure:"):].splitlines()[1:2] if want else []
            if proc.returncode == want and (not want or caught):
                if caught:
                    name += "\n       caught by" + caught[0][:200]
                passed += 1
                print(f"ok   {name}", flush=True)
            else:
                failed += 1
                print(f"FAIL {name}: exit {proc.returncode}, wanted {want}")
                print(proc.stdout.decode(errors="replace")[-3000:])
                print(proc.stderr.decode(errors="replace")[-3000:])
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


# ---------------------------------------------------------------------------

def main(argv=None) -> int:
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--cli", help="path of the morvane-cli executable")
    p.add_argument("--seed", type=int, help="seed of the random Systems and inputs")
    p.add_argument("--quick", action="store_true", help="small large-inputs only")
    p.add_argument("--keep", action="store_true", help="keep every temporary prefix")
    p.add_argument("--fail-fast", action="store_true", help="stop at the first failure")
    p.add_argument("--parts", default=",".join(PARTS),
                   help="comma-separated parts to run: " + ", ".join(PARTS))
    p.add_argument("--self-test", action="store_true",
                   help="check the reference and this driver without the real tool")
    args = p.parse_args(argv)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(10**9)

    if args.self_test:
        print(f"seed {seed}")
        return self_test(seed)
    if not args.cli:
        p.error("--cli is required (or --self-test)")
    cli = os.path.abspath(args.cli)
    if not (os.path.isfile(cli) and os.access(cli, os.X_OK)):
        print(f"morvane-cli not found or not executable: {cli}")
        print("0 passed, 1 failed")
        return 1
    parts = set(args.parts.split(","))
    if not parts <= set(PARTS):
        p.error(f"--parts takes {', '.join(PARTS)}")
    return Checker(cli, seed, args.quick, args.keep, args.fail_fast, parts).run()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception:
        traceback.print_exc()
        sys.exit(EXIT_BROKEN)
