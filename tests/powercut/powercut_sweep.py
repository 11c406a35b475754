#!/usr/bin/env python3
"""Cuts the power under morvane-cli at every change it makes, and checks that nothing is lost.

For each scenario (an encryption, with and without wiping, a decryption, Create, Copy and
Restore System) and each durability model of powercutfs (posix, ext4), morvane-cli runs on a
prefix served by powercutfs, which cuts the power after its K-th change.  Every crash state it may
leave (what was durable, prefixes of what was pending, single reorderings; each distinct state
once) is then checked by this script, which knows nothing of the program's code:

  - before recovery: every original file is in its folder with its exact bytes, or the folder
    holds its container; the System and the lists (dirs.dat, paths.dat, backpath.dat) are each the
    old or the new one, never half; nothing outside the folder and the program's files changed;
  - recovery: morvane-cli, run again on the state, finishes or undoes the work and is not blocked;
  - at the end: a final decrypt gives back the original folder byte for byte, times and owner's
    bits included (a System: it is whole and works).

  powercut_sweep.py --cli CLI --fs POWERCUTFS --shim LIBSYNCFS [--bounded] [--scenario NAME]
                    [--model posix|ext4] [--cut K] [--keep DIR]

Exit status 0 when no state lost anything, 1 when one did, 77 (skipped) without /dev/fuse.
"""

from __future__ import annotations

import argparse
import contextlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from typing import Callable

KEYS = ["--key1", "1", "--key2", "1", "--key3", "1"]
NEW_SYSTEM = ["--name", "Cut", "--key1-count", "3", "--depth", "3", "--key2-count", "2",
              "--key3-count", "2", "--style", "low"]
APP = "drive_c/brisel/hard"
SYSTEM = APP + "/system"
DATA = "drive_c/data"
LISTS = [APP + "/dirs.dat", APP + "/backpath.dat", APP + "/backup/paths.dat"]
SYSTEM_FILES = ["k1.dat", "k2.dat", "k3.bin", "sysdepth.dat", "sysname.dat"]


# --- trees as plain data ---------------------------------------------------------------------

def snapshot(root: str, under: str = "") -> dict[str, tuple]:
    """Every entry under root/under: its kind, bytes or link target, mode and modification time."""
    entries = {}
    top = os.path.join(root, under)
    if not os.path.lexists(top):
        return entries
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            info = os.lstat(path)
            if os.path.islink(path):
                entries[rel] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                entries[rel] = ("folder", info.st_mode & 0o7777)
            else:
                with open(path, "rb") as f:
                    entries[rel] = ("file", f.read(), info.st_mode & 0o7777, info.st_mtime_ns)
    return entries


def outside(tree: dict[str, tuple], folder: str) -> dict[str, tuple]:
    """What is neither the folder in hand nor the program's own (its folders' times aside)."""
    kept = {}
    for rel, entry in tree.items():
        if rel == folder or rel.startswith(folder + "/") or rel.startswith("drive_c/brisel"):
            continue
        kept[rel] = entry if entry[0] != "file" else entry[:3]
    return kept


def read(path: str) -> bytes | None:
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


# --- the program -----------------------------------------------------------------------------

@dataclass
class Tools:
    cli: str
    fs: str
    shim: str


def cli_environment(prefix: str, preload: str | None = None) -> dict[str, str]:
    env = dict(os.environ, BRISEL_PREFIX=prefix, LC_ALL="C.UTF-8")
    env.pop("LD_PRELOAD", None)
    if preload:
        env["LD_PRELOAD"] = preload
        # A sanitized build wants its runtime first; the shim only adds a call after syncfs.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
    return env


def run_cli(tools: Tools, prefix: str, args: list[str], timeout: float = 120) -> subprocess.CompletedProcess:
    env = cli_environment(prefix)
    return subprocess.run([tools.cli, "--quiet"] + args, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=timeout)


def system_state(tools: Tools, prefix: str) -> str:
    """'none', 'whole' (shown and working) or what is wrong with the System in place."""
    shown = run_cli(tools, prefix, ["show-system"])
    text = shown.stdout.decode(errors="replace")
    counts = [line.split(":")[1].strip() for line in text.splitlines() if line.startswith("Key Component")]
    # A name alone (Create writes it before anything else) is no System either.
    if shown.returncode == 0 and (text.startswith("No System Present") or set(counts) == {"0"}):
        return "none"
    if shown.returncode != 0:
        return "unreadable: " + shown.stderr.decode(errors="replace").strip()
    probe = os.path.join(prefix, "drive_c", "probe")
    with open(probe, "wb") as f:
        f.write(b"the System works\n" * 100)
    try:
        there = run_cli(tools, prefix, ["encipher"] + KEYS + ["c:\\probe", "c:\\probe.enc"])
        back = run_cli(tools, prefix, ["decipher"] + KEYS + ["c:\\probe.enc", "c:\\probe.out"])
        works = there.returncode == 0 and back.returncode == 0 and read(probe + ".out") == read(probe)
    finally:
        for name in (probe, probe + ".enc", probe + ".out"):
            if os.path.exists(name):
                os.remove(name)
    return "whole" if works else "shown but not working: " + text.strip().replace("\n", "; ")


# --- scenarios -------------------------------------------------------------------------------

@dataclass
class Scenario:
    name: str
    command: list[str]
    folder: str  # the folder in hand, under the prefix
    # Makes the base prefix the scenario starts from, with the program itself.
    prepare: Callable[[Tools, str], None]
    # Checks one crash state, runs the recovery and checks the end; returns the problems found.
    check: Callable[["Sweep", str], list[str]]


ORIGINALS = {
    # name: (bytes, owner's bits, modification time in ns)
    "big.bin": (random.Random(7).randbytes(1_200_000), 0o600, 1_600_000_000_123_456_789),
    "mid.dat": (random.Random(8).randbytes(150_000), 0o640, 1_500_000_000_000_000_100),
    "run.sh": (b"#!/bin/sh\necho run\n", 0o750, 1_700_000_000_999_999_900),
    "empty": (b"", 0o600, 1_000_000_000),
    "a b,c.txt": (b"blanks and a comma\r\n", 0o644, 1_650_000_000_500_000_000),
}


def write_originals(prefix: str) -> None:
    folder = os.path.join(prefix, DATA)
    os.makedirs(folder, exist_ok=True)
    for name, (data, mode, mtime) in ORIGINALS.items():
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)
        os.utime(path, ns=(mtime, mtime))
    other = os.path.join(prefix, "drive_c", "other")
    os.makedirs(other, exist_ok=True)
    with open(os.path.join(other, "keep.txt"), "wb") as f:
        f.write(b"not to be touched\n")


def must(result: subprocess.CompletedProcess, what: str) -> None:
    if result.returncode != 0:
        raise RuntimeError(f"{what} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")


def prepare_plain(tools: Tools, prefix: str) -> None:
    must(run_cli(tools, prefix, ["create-system"] + NEW_SYSTEM), "create-system")
    write_originals(prefix)


def prepare_encrypted(tools: Tools, prefix: str) -> None:
    prepare_plain(tools, prefix)
    must(run_cli(tools, prefix, ["encrypt"] + KEYS + ["c:\\data"]), "encrypt")


def prepare_no_system(tools: Tools, prefix: str) -> None:
    prepare_plain(tools, prefix)
    os.makedirs(os.path.join(prefix, "drive_c", "saved"))
    must(run_cli(tools, prefix, ["copy-system", "c:\\saved"]), "copy-system")
    must(run_cli(tools, prefix, ["delete-system", "--yes"]), "delete-system")


def prepare_copy(tools: Tools, prefix: str) -> None:
    prepare_plain(tools, prefix)
    os.makedirs(os.path.join(prefix, "drive_c", "saved"))


def data_problems(state: str) -> list[str]:
    """Every original in its folder with its exact bytes, or the folder's container there."""
    folder = os.path.join(state, DATA)
    names = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    has_container = "brisel1.enc" in names
    problems = []
    for name, (data, _, _) in ORIGINALS.items():
        now = read(os.path.join(folder, name))
        if now is not None and now != data:
            problems.append(f"{name} holds other bytes ({len(now)} of {len(data)})")
        elif now is None and not has_container:
            problems.append(f"{name} is gone and no container holds it")
    return problems


def folder_is_original(state: str) -> list[str]:
    folder = os.path.join(state, DATA)
    problems = []
    names = sorted(os.listdir(folder))
    if names != sorted(ORIGINALS):
        problems.append(f"the folder holds {names}")
    for name, (data, mode, mtime) in ORIGINALS.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        info = os.stat(path)
        if read(path) != data:
            problems.append(f"{name}: other bytes")
        if info.st_mtime_ns != mtime:
            problems.append(f"{name}: time {info.st_mtime_ns}, not {mtime}")
        if info.st_mode & 0o777 != mode & 0o700:
            problems.append(f"{name}: mode {oct(info.st_mode & 0o777)}, not {oct(mode & 0o700)}")
    return problems


def list_problems(sweep: "Sweep", state: str) -> list[str]:
    problems = []
    for rel in LISTS:
        now = read(os.path.join(state, rel))
        allowed = {read(os.path.join(sweep.base, rel)), read(os.path.join(sweep.done, rel)), b""}
        if now not in allowed:
            problems.append(f"{rel} is neither the old nor the new one: {now!r}")
    return problems


def system_files(prefix: str) -> dict[str, bytes]:
    """The System folder's files (hidden ones are the program's temporary files)."""
    folder = os.path.join(prefix, SYSTEM)
    return {name: read(os.path.join(folder, name)) for name in sorted(os.listdir(folder))
            if not name.startswith(".")}


def recovered(result: subprocess.CompletedProcess, what: str, allowed=(0,)) -> list[str]:
    if result.returncode in allowed:
        return []
    return [f"{what} after the cut: exit {result.returncode}: "
            + result.stderr.decode(errors="replace").strip()[:400]]


def check_folder_run(sweep: "Sweep", state: str) -> list[str]:
    command = sweep.scenario.command
    problems = data_problems(state) + list_problems(sweep, state)
    if problems:
        return problems
    # Run again: the interrupted work is finished (or undone) and the command done.  A folder
    # that is already encrypted is passed over (3).
    problems = recovered(run_cli(sweep.tools, state, command), command[0], (0, 3))
    problems += recovered(run_cli(sweep.tools, state, ["decrypt"] + KEYS + ["c:\\data"]),
                          "the final decrypt", (0, 3))
    return problems + folder_is_original(state)


def check_system_made(sweep: "Sweep", state: str, source: str) -> list[str]:
    """Create or Restore: the System in place is none, or whole; the command then works."""
    made = system_state(sweep.tools, state)
    if made not in ("none", "whole"):
        return [f"the System in place is half: {made}"]
    if made == "whole":
        return []
    problems = []
    if source == "create":
        # What an interrupted Create leaves blocks neither a Create nor a Restore.
        trial = state + ".restore"
        shutil.copytree(state, trial, symlinks=True)
        problems += recovered(run_cli(sweep.tools, trial, ["restore-system", "c:\\saved"]), "restore-system")
        shutil.rmtree(trial)
        problems += recovered(run_cli(sweep.tools, state, sweep.scenario.command), "create-system")
    else:
        problems += recovered(run_cli(sweep.tools, state, sweep.scenario.command), "restore-system")
    made = system_state(sweep.tools, state)
    if made != "whole":
        problems.append(f"after recovery the System is {made}")
    return problems


def check_create(sweep: "Sweep", state: str) -> list[str]:
    return check_system_made(sweep, state, "create")


def check_restore(sweep: "Sweep", state: str) -> list[str]:
    problems = check_system_made(sweep, state, "restore")
    if not problems and system_files(state) != system_files(sweep.done):
        problems.append("the System restored is not the one saved")
    return problems


def check_copy(sweep: "Sweep", state: str) -> list[str]:
    if system_files(state) != system_files(sweep.base):
        return ["the System in place changed"]
    problems = recovered(run_cli(sweep.tools, state, ["copy-system", "--replace", "c:\\saved"]), "copy-system")
    copied = {name: read(os.path.join(state, "drive_c", "saved", name)) for name in system_files(state)}
    if copied != system_files(state):
        problems.append("the copy is not the System")
    return problems


SCENARIOS = [
    Scenario("encrypt", ["encrypt"] + KEYS + ["c:\\data"], DATA, prepare_plain, check_folder_run),
    Scenario("encrypt-wipe", ["encrypt", "--wipe"] + KEYS + ["c:\\data"], DATA, prepare_plain, check_folder_run),
    Scenario("decrypt", ["decrypt"] + KEYS + ["c:\\data"], DATA, prepare_encrypted, check_folder_run),
    Scenario("create-system", ["create-system"] + NEW_SYSTEM, SYSTEM, prepare_no_system, check_create),
    Scenario("restore-system", ["restore-system", "c:\\saved"], SYSTEM, prepare_no_system, check_restore),
    Scenario("copy-system", ["copy-system", "c:\\saved"], "drive_c/saved", prepare_copy, check_copy),
]


# --- cutting the power -----------------------------------------------------------------------

@dataclass
class Counts:
    cuts: int = 0
    states: int = 0
    lost: int = 0
    failures: list[str] = field(default_factory=list)


class CannotMount(Exception):
    pass


class Sweep:
    def __init__(self, tools: Tools, work: str, scenario: Scenario, keep: str | None):
        self.tools = tools
        self.work = work
        self.scenario = scenario
        self.keep = keep
        self.base = os.path.join(work, "base")
        self.done = os.path.join(work, "done")
        self.mount = os.path.join(work, "mnt")
        os.makedirs(self.mount, exist_ok=True)
        os.makedirs(self.base)
        scenario.prepare(tools, self.base)
        self.outside = outside(snapshot(self.base), scenario.folder)
        # The state a run without a cut ends in (the new System and lists).
        shutil.copytree(self.base, self.done, symlinks=True)
        must(run_cli(tools, self.done, scenario.command), scenario.name)

    @contextlib.contextmanager
    def served(self, backing: str, *options: str):
        """powercutfs serving `backing` at the mount point for the time of the block."""
        fs = subprocess.Popen([self.tools.fs, "--backing", backing, *options, self.mount],
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        if fs.stdout.readline().strip() != b"mounted":
            if fs.wait() == 3:
                raise CannotMount()
            raise RuntimeError("powercutfs did not start")
        try:
            yield self.mount
        finally:
            subprocess.run(["umount", self.mount], check=False, capture_output=True)
            if fs.wait(timeout=60) != 0:
                raise RuntimeError("powercutfs failed")

    def mounted_run(self, model: str, cut: int, seen: str) -> tuple[int, str]:
        """Runs the command on powercutfs cutting after change `cut` (0: never); the number of
        changes it made, and the folder of new crash states."""
        backing = os.path.join(self.work, "backing")
        states = os.path.join(self.work, "states")
        count = os.path.join(self.work, "count")
        for path in (backing, states):
            shutil.rmtree(path, ignore_errors=True)
        shutil.copytree(self.base, backing, symlinks=True)
        with self.served(backing, "--model", model, "--cut-after", str(cut), "--states", states,
                         "--seen", seen, "--count", count) as prefix:
            env = cli_environment(prefix, self.tools.shim)
            program = subprocess.Popen([self.tools.cli, "--quiet"] + self.scenario.command, env=env,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            done = os.path.join(states, "done")
            deadline = time.monotonic() + 120
            while program.poll() is None and not os.path.exists(done):
                if time.monotonic() > deadline:
                    program.kill()
                    raise RuntimeError(f"{self.scenario.name} hung at cut {cut}")
                time.sleep(0.005)
            if program.poll() is None:
                program.send_signal(signal.SIGKILL)
            program.wait()
        return int(read(count)), states

    def check_states(self, model: str, cut: int, states: str, counts: Counts) -> None:
        if not os.path.isdir(states):
            return
        for name in sorted(os.listdir(states)):
            if name == "done" or name.endswith(".inodes"):
                continue
            state = os.path.join(states, name)
            counts.states += 1
            kept = None
            if self.keep:
                kept = os.path.join(self.keep, f"{self.scenario.name}-{model}-{cut}-{name}")
                shutil.copytree(state, kept, symlinks=True)
            # The machine comes back with the same disk: the state is served again with the inode
            # numbers and change times it had, and the program recovers on it.
            with self.served(state, "--inodes", state + ".inodes", "--model", "posix") as prefix:
                problems = self.scenario.check(self, prefix)
                if outside(snapshot(prefix), self.scenario.folder) != self.outside:
                    problems.append("something outside the folder and the program's files changed")
            if problems:
                counts.lost += 1
                counts.failures.append(f"{self.scenario.name} {model} cut {cut} state {name}: "
                                       + "; ".join(problems))
            elif kept:
                shutil.rmtree(kept)
            shutil.rmtree(state)
            os.remove(state + ".inodes")


# The bounded run tries a few cuts of each scenario, and every cut where a power cut once lost
# something: the plain files wiped before their wiping names were on the disk.
SAMPLED_CUTS = 3
EVERY_CUT_WHEN_BOUNDED = {("encrypt-wipe", "posix")}


def cuts_to_try(total: int, bounded: int | None) -> list[int]:
    if not bounded or total <= bounded:
        return list(range(1, total + 1))
    step = total / bounded
    return sorted({max(1, min(total, round(step * (i + 0.5)))) for i in range(bounded)})


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--fs", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--bounded", action="store_true", help="a sample of the cuts, for CI")
    parser.add_argument("--scenario", action="append", choices=[s.name for s in SCENARIOS])
    parser.add_argument("--model", action="append", choices=["posix", "ext4"])
    parser.add_argument("--cut", type=int, action="append", help="only these cuts")
    parser.add_argument("--keep", help="keep each crash state that lost anything here")
    args = parser.parse_args()

    if not os.path.exists("/dev/fuse"):
        print("skipped: /dev/fuse is missing, so no FUSE file system can be mounted here")
        return 77
    if os.geteuid() != 0 and not shutil.which("fusermount3"):
        print("skipped: mounting needs root or fusermount3, and neither is here")
        return 77
    tools = Tools(os.path.abspath(args.cli), os.path.abspath(args.fs), os.path.abspath(args.shim))
    scenarios = [s for s in SCENARIOS if not args.scenario or s.name in args.scenario]
    models = args.model or ["posix", "ext4"]
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    total_counts = Counts()
    started = time.monotonic()
    for scenario in scenarios:
        for model in models:
            with tempfile.TemporaryDirectory(prefix="powercut-", dir="/tmp") as work:
                sweep = Sweep(tools, work, scenario, args.keep)
                seen = os.path.join(work, "seen")
                try:
                    total, _ = sweep.mounted_run(model, 0, seen)
                except CannotMount:
                    print("skipped: no FUSE file system can be mounted here (no permission to mount, "
                          "or no FUSE in this kernel)")
                    return 77
                counts = Counts()
                sample = SAMPLED_CUTS if args.bounded and (scenario.name, model) not in EVERY_CUT_WHEN_BOUNDED else None
                for cut in args.cut or cuts_to_try(total, sample):
                    if cut > total:
                        continue
                    _, states = sweep.mounted_run(model, cut, seen)
                    counts.cuts += 1
                    sweep.check_states(model, cut, states, counts)
                print(f"{scenario.name:15} {model:5}: {total:4} changes, {counts.cuts:4} cuts, "
                      f"{counts.states:5} crash states, {counts.lost} lost anything", flush=True)
                for failure in counts.failures[:10]:
                    print("  " + failure, flush=True)
                total_counts.cuts += counts.cuts
                total_counts.states += counts.states
                total_counts.lost += counts.lost
    print(f"all: {total_counts.cuts} cuts, {total_counts.states} crash states tried, "
          f"{total_counts.lost} lost anything ({time.monotonic() - started:.0f} s)")
    return 1 if total_counts.lost else 0


if __name__ == "__main__":
    sys.exit(main())
