"""Slow, literal reference of the Morvane key files, key schedule, byte cipher
and merge container.

This module is deliberately naive.  The key schedule in src/cipher keeps its
tables in place with rotation offsets and inverse tables for speed; here every
row table is a real 256-byte string that is really turned after every byte and
really moved from row to row by ShiftRows, and DecipherByte really searches
the table for the byte.  When src/cipher and this module disagree, the
shortcut there is the first suspect.

Python 3.11, standard library only.  Nothing here validates the way the
program does: anything the program would refuse (or that has no meaning)
simply raises ValueError, and the refusals themselves are checked against the
command-line tool by check_cli.py.
"""

from __future__ import annotations

import copy
import os
import random
from dataclasses import dataclass, field
from decimal import ROUND_HALF_EVEN, Decimal, InvalidOperation

CRLF = b"\r\n"
RECORD = 1000  # the passes read and write records of this many bytes

INT16_MIN, INT16_MAX = -32768, 32767

STYLE_RANGES = {
    # style: (largest run, largest step count); both start at 1
    "Low": (5, 10),
    "Medium": (25, 25),
    "High": (50, 50),
}

K1_NAME_TYPE = "Binary"


# ---------------------------------------------------------------------------
# Shared text helpers
# ---------------------------------------------------------------------------

def printed_number(n: int) -> bytes:
    """A whole number as one line of a text file: sign place, digits, blank, CR LF."""
    sign = "-" if n < 0 else " "
    return f"{sign}{abs(n)} ".encode("ascii") + CRLF


def number_of_text(text: str) -> Decimal:
    """The value of the longest leading decimal number of a text, blanks ignored.

    A text that starts with no number gives 0.  Signs and one decimal point are
    taken, as a decimal number allows; nothing else (no exponents, no hex).
    """
    chars = [c for c in text if c != " "]
    i = 0
    sign = ""
    if i < len(chars) and chars[i] in "+-":
        sign = chars[i]
        i += 1
    int_digits = ""
    while i < len(chars) and chars[i].isascii() and chars[i].isdigit():
        int_digits += chars[i]
        i += 1
    frac_digits = ""
    if i < len(chars) and chars[i] == ".":
        i += 1
        while i < len(chars) and chars[i].isascii() and chars[i].isdigit():
            frac_digits += chars[i]
            i += 1
    if not int_digits and not frac_digits:
        return Decimal(0)
    try:
        value = Decimal(f"{sign}{int_digits or '0'}.{frac_digits or '0'}")
    except InvalidOperation:  # pragma: no cover - the digits above always parse
        return Decimal(0)
    return value


def whole_number(value: Decimal) -> int:
    """Nearest whole number, halves to the even neighbour (20.5 -> 20, 21.5 -> 22)."""
    return int(value.quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def whole_number_of_text(text: str) -> int:
    return whole_number(number_of_text(text))


def read_first_field_number(line: bytes) -> int:
    """How readers take a count or the depth from a line: first field, leading number."""
    text = line.decode("latin-1")
    for end in ("\r", "\n"):
        text = text.split(end, 1)[0]
    first_field = text.split(",", 1)[0].lstrip(" ")
    digits = ""
    sign = ""
    rest = first_field
    if rest[:1] in ("+", "-"):
        sign, rest = rest[0], rest[1:]
    for c in rest:
        if not ("0" <= c <= "9"):
            break
        digits += c
    if not digits:
        return 0
    return int(sign + digits)


def _as_int16(value: int, what: str) -> int:
    # The reference holds every record field to a 16-bit signed number and
    # stops outside that range; Morvane holds them in 32 bits (the shift
    # interval in 64), so the reference covers only part of what it takes.
    if not INT16_MIN <= value <= INT16_MAX:
        raise ValueError(f"{what} {value} does not fit a 16-bit signed number")
    return value


def _field_number(text: str, what: str) -> int:
    if not text or not all("0" <= c <= "9" for c in text):
        raise ValueError(f"{what} field {text!r} does not spell a number")
    return int(text)


# ---------------------------------------------------------------------------
# System files
# ---------------------------------------------------------------------------

def k1_name(n: int) -> str:
    """Entry name for K1 number n: K101..K109, K110..K199, K1100, ..."""
    return f"K10{n}" if n < 10 else f"K1{n}"


def k1_file_name(n: int) -> str:
    return k1_name(n) + ".bin"


def k2_record_length(depth: int) -> int:
    return 10 * depth + 2


def k3_record_length(depth: int) -> int:
    return 12 * depth + 35


def _digits(value: int | str, width: int, what: str) -> str:
    """A record field: an int is zero-padded; a str is taken as the exact bytes."""
    if isinstance(value, str):
        if len(value) != width:
            raise ValueError(f"{what} field {value!r} is not {width} characters")
        return value
    text = f"{value:0{width}d}"
    if value < 0 or len(text) != width:
        raise ValueError(f"{what} value {value} does not fit {width} digits")
    return text


def k2_record(row_orders, start_rotations) -> bytes:
    """One line of k2.dat from explicit lists (ints or exact 5-character texts)."""
    if len(row_orders) != len(start_rotations):
        raise ValueError("row orders and start rotations differ in length")
    text = "".join(_digits(v, 5, "row order") for v in row_orders)
    text += "".join(_digits(v, 5, "start rotation") for v in start_rotations)
    return text.encode("latin-1") + CRLF


def k3_record(directions, first_runs, second_runs, steps, shift_interval,
              reserved="0" * 30) -> bytes:
    """One line of k3.bin from explicit lists (ints or exact 3-character texts).

    reserved is the 30-character text after the four groups, which the program
    never reads; tests put other digits there to prove it.
    """
    depth = len(directions)
    if not (len(first_runs) == len(second_runs) == len(steps) == depth):
        raise ValueError("k3 groups differ in length")
    if len(reserved) != 30:
        raise ValueError("the reserved part of a k3 record is 30 characters")
    text = "".join(_digits(v, 3, "direction flag") for v in directions)
    text += "".join(_digits(v, 3, "first run") for v in first_runs)
    text += "".join(_digits(v, 3, "second run") for v in second_runs)
    text += "".join(_digits(v, 3, "step count") for v in steps)
    text += reserved
    text += _digits(shift_interval, 3, "shift interval")
    return text.encode("latin-1") + CRLF


def k1_directory(notes) -> bytes:
    """k1.dat for entries 1..len(notes); notes[i] is the note text of entry i+1.

    Entries stand in ascending order of their names compared code by code, so
    from the hundredth on K1100 comes between K110 and K111.
    """
    entries = [(k1_name(i + 1), K1_NAME_TYPE, note) for i, note in enumerate(notes)]
    entries.sort(key=lambda e: e[0].encode("latin-1"))
    out = printed_number(len(entries))
    for name, kind, note in entries:
        for line in (name, kind, note):
            out += line.encode("latin-1") + CRLF
    return out


def generated_note(month, day, year, hour, minute, second) -> str:
    return (f"Generated on {month:02d}-{day:02d}-{year:04d} at "
            f"{hour:02d}:{minute:02d}:{second:02d}")


def random_k1_file(depth: int, rng: random.Random) -> bytes:
    out = bytearray()
    for _ in range(depth):
        perm = list(range(256))
        rng.shuffle(perm)
        out += bytes(perm)
    return bytes(out)


def random_k2_record(depth: int, rng: random.Random) -> bytes:
    orders = list(range(1, depth + 1))
    rng.shuffle(orders)
    rotations = [0 if rng.random() < 0.5 else rng.randint(1, 100) for _ in range(depth)]
    return k2_record(orders, rotations)


def random_k3_record(depth: int, style: str, rng: random.Random) -> bytes:
    max_run, max_step = STYLE_RANGES[style]
    return k3_record(
        [rng.randint(0, 1) for _ in range(depth)],
        [rng.randint(1, max_run) for _ in range(depth)],
        [rng.randint(1, max_run) for _ in range(depth)],
        [rng.randint(1, max_step) for _ in range(depth)],
        rng.randint(10, 60),
    )


@dataclass
class SystemInfo:
    folder: str
    depth: int
    style: str
    key1_count: int
    key2_count: int
    key3_count: int


def _write(path: str, data: bytes) -> None:
    with open(path, "wb") as f:
        f.write(data)


def write_k2(folder: str, records) -> None:
    """k2.dat from ready-made lines (each from k2_record)."""
    _write(os.path.join(folder, "k2.dat"), b"".join(records))


def write_k3(folder: str, records) -> None:
    """k3.bin from ready-made lines (each from k3_record)."""
    _write(os.path.join(folder, "k3.bin"), b"".join(records))


def make_system(folder: str, depth: int, style: str, key1_count: int,
                key2_count: int, key3_count: int, rng: random.Random,
                name: str | None = None) -> SystemInfo:
    """Write a random, well-formed System into the host folder `folder`."""
    if style not in STYLE_RANGES:
        raise ValueError(f"unknown style {style!r}")
    os.makedirs(folder, exist_ok=True)
    if name is None:
        name = f"Reference, depth {depth} {style}"
    _write(os.path.join(folder, "sysname.dat"), name.encode("latin-1") + CRLF)
    _write(os.path.join(folder, "sysdepth.dat"), printed_number(depth))

    notes = []
    for n in range(1, key1_count + 1):
        notes.append(generated_note(rng.randint(1, 12), rng.randint(1, 28),
                                    rng.randint(1995, 2030), rng.randint(0, 23),
                                    rng.randint(0, 59), rng.randint(0, 59)))
        _write(os.path.join(folder, k1_file_name(n)), random_k1_file(depth, rng))
    _write(os.path.join(folder, "k1.dat"), k1_directory(notes))

    write_k2(folder, [random_k2_record(depth, rng) for _ in range(key2_count)])
    write_k3(folder, [random_k3_record(depth, style, rng) for _ in range(key3_count)])
    return SystemInfo(folder, depth, style, key1_count, key2_count, key3_count)


# ---------------------------------------------------------------------------
# Key schedule
# ---------------------------------------------------------------------------

def turn_backward(table: bytes, times: int) -> bytes:
    """`times` one-position backward turns: the last byte moves to the front each time."""
    s = times % 256
    if s == 0:
        return table
    return table[-s:] + table[:-s]


def turn_forward(table: bytes, times: int) -> bytes:
    """`times` one-position forward turns: the first byte moves to the end each time."""
    s = times % 256
    if s == 0:
        return table
    return table[s:] + table[:s]


def flip(value: int) -> int:
    value += 1
    if value > 1:
        value = 0
    return value


@dataclass
class Schedule:
    """The KeySchedule: rows 1..depth (index 0 is never used).

    Each list is indexed by row number.  table[k] is the table that row k holds
    at the moment; every other list belongs to the row number and stays put
    when ShiftRows moves the tables.
    """
    depth: int
    table: list = field(default_factory=list)
    row_order: list = field(default_factory=list)
    start_rotation: list = field(default_factory=list)
    direction: list = field(default_factory=list)
    first_run: list = field(default_factory=list)
    second_run: list = field(default_factory=list)
    step: list = field(default_factory=list)
    run_counter: list = field(default_factory=list)
    run_phase: list = field(default_factory=list)
    shift_interval: int = 0
    shift_counter: int = 0

    @classmethod
    def empty(cls, depth: int) -> "Schedule":
        n = depth + 1
        return cls(depth=depth, table=[b""] * n, row_order=[0] * n,
                   start_rotation=[0] * n, direction=[0] * n, first_run=[0] * n,
                   second_run=[0] * n, step=[0] * n, run_counter=[0] * n,
                   run_phase=[0] * n)

    @classmethod
    def from_rows(cls, tables, directions, first_runs, second_runs, steps,
                  shift_interval) -> "Schedule":
        """A schedule given row by row, for tests that need no files (rows from 1)."""
        depth = len(tables)
        s = cls.empty(depth)
        for k in range(1, depth + 1):
            s.table[k] = bytes(tables[k - 1])
            s.direction[k] = directions[k - 1]
            s.first_run[k] = first_runs[k - 1]
            s.second_run[k] = second_runs[k - 1]
            s.step[k] = steps[k - 1]
        s.shift_interval = shift_interval
        return s

    def copy(self) -> "Schedule":
        return copy.deepcopy(self)

    # -- the cipher ---------------------------------------------------------

    def reset_counters(self) -> None:
        for k in range(1, self.depth + 1):
            self.run_counter[k] = 0
            self.run_phase[k] = 0
        self.shift_counter = 0

    def encipher_byte(self, v: int) -> int:
        table = self.table
        for k in range(1, self.depth + 1):
            v = table[k][v]  # position of v in ByteAlphabet is v
        if self.shift_interval > 0:
            self.shift_rows()
        self.turn_rows()
        return v

    def decipher_byte(self, v: int) -> int:
        table = self.table
        for k in range(self.depth, 0, -1):
            p = table[k].find(v)
            if p < 0:
                raise ValueError(f"row {k} does not hold byte {v}")
            v = p  # the byte at position p of ByteAlphabet is p
        if self.shift_interval > 0:
            self.shift_rows()
        self.turn_rows()
        return v

    def shift_rows(self) -> None:
        self.shift_counter += 1
        if self.shift_counter < self.shift_interval:
            return
        self.shift_counter = 0
        table = self.table
        d = self.depth
        first = table[1]
        for k in range(1, d):
            table[k] = table[k + 1]
        table[d] = first
        # The reference stops past 32767; Morvane's interval is 64-bit and
        # simply grows.
        self.shift_interval = _as_int16(self.shift_interval + 1, "shift interval")

    def turn_rows(self) -> None:
        table = self.table
        direction = self.direction
        step = self.step
        run_counter = self.run_counter
        run_phase = self.run_phase
        for k in range(1, self.depth + 1):
            run_counter[k] += 1
            if step[k] > 0:
                if direction[k] != 0:
                    table[k] = turn_forward(table[k], step[k])
                else:
                    table[k] = turn_backward(table[k], step[k])
            limit = self.second_run[k] if run_phase[k] != 0 else self.first_run[k]
            if run_counter[k] >= limit:
                run_phase[k] = flip(run_phase[k])
                direction[k] = flip(direction[k])
                run_counter[k] = 0


def read_depth(system_folder: str) -> int:
    with open(os.path.join(system_folder, "sysdepth.dat"), "rb") as f:
        line = f.readline()
    depth = read_first_field_number(line)
    if not 3 <= depth <= 32767:
        raise ValueError(f"depth {depth} is outside what the reference handles")
    return depth


def _read_exact(path: str, offset: int, length: int, what: str) -> bytes:
    if offset < 0:
        raise ValueError(f"{what}: offset {offset} is before the start of the file")
    with open(path, "rb") as f:
        f.seek(offset)
        data = f.read(length)
    if len(data) != length:
        raise ValueError(f"{what}: {length} bytes at offset {offset} run past the end")
    return data


def load_key_records(schedule: Schedule, system_folder: str, key2_text: str,
                     key3_text: str) -> None:
    """LoadKeyRecords: one k2.dat record and one k3.bin record into the schedule."""
    d = schedule.depth
    for k in range(1, d + 1):
        schedule.row_order[k] = 0
        schedule.start_rotation[k] = 0

    n = whole_number_of_text(key2_text)
    if n < 1:
        raise ValueError(f"Key Component 2 {key2_text!r} names no record")
    rec = _read_exact(os.path.join(system_folder, "k2.dat"),
                      (n - 1) * k2_record_length(d), 10 * d, "k2.dat").decode("latin-1")
    for k in range(1, d + 1):
        schedule.row_order[k] = _as_int16(
            _field_number(rec[5 * (k - 1):5 * k], "row order"), "row order")
    for k in range(1, d + 1):
        schedule.start_rotation[k] = _as_int16(
            _field_number(rec[5 * d + 5 * (k - 1):5 * d + 5 * k], "start rotation"),
            "start rotation")

    for k in range(1, d + 1):
        schedule.direction[k] = 0
        schedule.first_run[k] = 0
        schedule.second_run[k] = 0
        schedule.step[k] = 0

    m = whole_number_of_text(key3_text)
    if m < 1:
        raise ValueError(f"Key Component 3 {key3_text!r} names no record")
    rec = _read_exact(os.path.join(system_folder, "k3.bin"),
                      (m - 1) * k3_record_length(d), 12 * d + 33, "k3.bin").decode("latin-1")
    groups = (schedule.direction, schedule.first_run, schedule.second_run, schedule.step)
    names = ("direction flag", "first run", "second run", "step count")
    for g in range(1, 5):
        target = groups[g - 1]
        for k in range(1, d + 1):
            start = 3 * d * (g - 1) + 3 * (k - 1)
            target[k] = _as_int16(_field_number(rec[start:start + 3], names[g - 1]),
                                  names[g - 1])
    # characters 12*d+1 .. 12*d+30 are never read
    schedule.shift_interval = _as_int16(
        _field_number(rec[12 * d + 30:12 * d + 33], "shift interval"), "shift interval")


def load_key_tables(schedule: Schedule, key1_path: str) -> None:
    """LoadKeyTables: each row's K1 record by its row order, then the start rotations."""
    d = schedule.depth
    size = os.path.getsize(key1_path)
    with open(key1_path, "rb") as f:
        for k in range(1, d + 1):
            r = schedule.row_order[k]
            if r < 1 or r * 256 > size:
                raise ValueError(f"row {k} names K1 record {r}, which the file lacks")
            f.seek((r - 1) * 256)
            schedule.table[k] = f.read(256)
    for k in range(1, d + 1):
        s = schedule.start_rotation[k]
        if s > 0:
            t = schedule.table[k]
            for _ in range(s):
                t = turn_backward(t, 1)
            schedule.table[k] = t


def key1_file_path(system_folder: str, text: str) -> str:
    """Key1FilePath, with the System folder given as a host folder.

    A text holding "." is a path as typed; the reference only knows host
    paths, so such a text is used as a host path unchanged.
    """
    if "." in text:
        return text
    prefix = "K10" if number_of_text(text) < 10 else "K1"
    return os.path.join(system_folder, prefix + text + ".bin")


def load_schedule(system_folder: str, key1_text: str, key2_text: str,
                  key3_text: str) -> Schedule:
    """The schedule MergeEnc / MergeDec build: records, tables, counters at 0."""
    depth = read_depth(system_folder)
    schedule = Schedule.empty(depth)
    load_key_records(schedule, system_folder, key2_text, key3_text)
    path = key1_file_path(system_folder, key1_text)
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        raise ValueError(f"K1 file {path} is missing or empty")
    load_key_tables(schedule, path)
    schedule.reset_counters()
    return schedule


# ---------------------------------------------------------------------------
# Passes
# ---------------------------------------------------------------------------

def _pass(schedule: Schedule, data: bytes, decipher: bool) -> bytes:
    """EncryptFile / DecryptFile over bytes, on a copy of the schedule.

    The program builds a fresh schedule for every pass; working on a copy lets
    a caller load once and run both directions from the same starting state.
    """
    s = schedule.copy()
    s.reset_counters()
    cipher_byte = s.decipher_byte if decipher else s.encipher_byte

    out_file = bytearray()
    buffer = bytearray()
    record_counter = 0

    def emit(v: int) -> None:
        nonlocal record_counter
        buffer.append(v)
        if len(buffer) == RECORD:
            record_counter += 1
            offset = (record_counter - 1) * RECORD
            if len(out_file) != offset:
                raise AssertionError("output record written out of order")
            out_file.extend(buffer)
            buffer.clear()

    length = len(data)
    n = length // RECORD
    r = length - RECORD * n
    for j in range(1, n + 1):
        record = data[(j - 1) * RECORD:j * RECORD]
        for v in record:
            emit(cipher_byte(v))
    if r != 0:
        record = data[n * RECORD:n * RECORD + r]
        for v in record:
            emit(cipher_byte(v))
    if buffer:
        out_file.extend(buffer)
    return bytes(out_file)


def encipher(schedule: Schedule, data: bytes) -> bytes:
    return _pass(schedule, data, decipher=False)


def decipher(schedule: Schedule, data: bytes) -> bytes:
    return _pass(schedule, data, decipher=True)


# ---------------------------------------------------------------------------
# Merge container
# ---------------------------------------------------------------------------

def merge_container(entries) -> bytes:
    """The merge container of (stored path, file bytes) pairs, in the given order.

    Stored paths are str, one byte per character (latin-1), or bytes as they are.
    """
    entries = list(entries)
    if len(entries) > INT16_MAX:
        raise ValueError("more files than the count field can hold")
    out = bytearray(f" {len(entries)}#".encode("ascii"))
    for path, data in entries:
        raw = path if isinstance(path, bytes) else path.encode("latin-1")
        if b"#" in raw:
            raise ValueError(f"stored path {raw!r} holds '#'")
        out += raw + b"#"
        out += f" {len(data)}#".encode("ascii")
    for _, data in entries:
        out += data
    return bytes(out)


def plain_file_names(host_folder: str) -> list[bytes]:
    """The names a folder listing gives for merging, in the program's order.

    Plain regular files directly in the folder; no hidden names (leading
    "."), no symbolic links, devices, pipes or sockets, no subfolders, and no
    name holding a backslash.  Ascending by name with ASCII letters folded to
    lower case, ties by the bytes themselves.
    """
    names = []
    with os.scandir(os.fsencode(host_folder)) as it:
        for entry in it:
            name = entry.name
            if name.startswith(b".") or b"\\" in name:
                continue
            if entry.is_symlink() or not entry.is_file(follow_symlinks=False):
                continue
            names.append(name)
    names.sort(key=lambda b: (b.lower(), b))
    return names


def folder_entries(drive_folder: str, host_folder: str) -> list[tuple[str, bytes]]:
    """(stored path, bytes) for every plain file of a folder, stored under drive_folder."""
    base = drive_folder if drive_folder.endswith("\\") else drive_folder + "\\"
    out = []
    for name in plain_file_names(host_folder):
        with open(os.path.join(os.fsencode(host_folder), name), "rb") as f:
            data = f.read()
        out.append((base + name.decode("latin-1"), data))
    return out
