#!/usr/bin/env python3
"""Command lines the headless program must refuse: each exits non-zero at once with one clear line
on the standard error stream, and no line of it carries a long word whole. And runs whose output
cannot be written (a full disk, a missing folder, a store that cannot be saved): each ends with the
exit code and the one line that say so, and leaves no broken picture behind.

    refusals.py --headless PROGRAM --assets FIXTURE_DIR --work SCRATCH_DIR
"""

import argparse
import json
import os
import resource
import shutil
import signal
import stat
import subprocess
import sys

# Longest message line that still counts as one clear line: the program cuts long words to 64
# bytes, so a line of a few of them stays below this.
LONGEST_LINE = 400
# A script word far longer than any line a reader wants to see.
HUGE_WORD_BYTES = 50 * 1024 * 1024


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


def broken_pack(work, fixture):
    """A pack whose header promises three levels but whose second section is missing."""
    folder = os.path.join(work, "broken-pack")
    os.makedirs(folder)
    with open(os.path.join(fixture, "default.zvt")) as f:
        lines = f.read().split("\n")
    start = lines.index("268435202")
    end = lines.index("268435203")
    write(os.path.join(folder, "default.zvt"), "\n".join(lines[:start] + lines[end:]).encode())
    return folder


def cases(work, fixture):
    """(name, arguments, exit code, text the message holds)."""
    script_folder = os.path.join(work, "script-folder")
    os.makedirs(script_folder)
    plain_file = write(os.path.join(work, "plain-file"), b"not a folder\n")
    huge = write(os.path.join(work, "huge-word.txt"), b"1 " + b"x" * HUGE_WORD_BYTES + b"\n")
    # Two-byte letters after one byte: a cut at 64 bytes would split a letter.
    accented = write(os.path.join(work, "accented-word.txt"),
                     b"1 x" + "\u00e9".encode() * 100000 + b"\n")
    huge_frame = write(os.path.join(work, "huge-frame.txt"), b"9" * 100000 + b" back\n")
    unwritable = [("data folder is a file", ["--data-dir", plain_file]),
                  ("data folder below a file", ["--data-dir", os.path.join(plain_file, "sub")])]
    if os.geteuid() != 0:
        # Permissions bind every user but root.
        locked = os.path.join(work, "locked")
        os.makedirs(locked)
        os.chmod(locked, 0o555)
        unwritable.append(("data folder without write permission", ["--data-dir", locked]))
    table = [
        ("script is a folder", ["--script", script_folder], 2, "is a folder"),
        ("script is missing", ["--script", os.path.join(work, "no-such-script")], 2,
         "cannot read the script"),
        ("asset folder is missing", ["--asset-dir", os.path.join(work, "no-such-assets")], 2,
         "asset folder"),
        ("huge word in a script", ["--script", huge], 2, "unknown event"),
        ("long word of two-byte letters", ["--script", accented], 2, "\u2026"),
        ("huge frame number in a script", ["--script", huge_frame], 2, "bad frame number"),
        ("huge option value", ["--frames", "7" * 100000], 2, "bad option --frames"),
        ("levels after the pack from the pack's last", ["--autoplay", "beyond:50-52"], 2,
         "bad option --autoplay"),
        ("levels after the pack past the last", ["--autoplay", "beyond:9999-10000"], 2,
         "bad option --autoplay"),
        ("daily level of no such day", ["--autoplay", "daily:2027-02-30"], 2,
         "bad option --autoplay"),
        ("today of no such month", ["--today", "2027-13-01"], 2, "bad option --today"),
        ("dumped level without its file", ["--dump-level", "daily:2027-01-03"], 2,
         "bad option --dump-level"),
        ("dumped level of the pack", ["--dump-level", "beyond:50", "x.zvt"], 2,
         "bad option --dump-level"),
    ]
    table += [(name, args, 1, "data folder") for name, args in unwritable]
    table.append(("level that fails to load",
                  ["--asset-dir", broken_pack(work, fixture), "--asset-dir", fixture,
                   "--autoplay", "1-3", "--trace", os.path.join(work, "autoplay-trace.jsonl")],
                  5, "level 2 failed to load"))
    return table


# Bytes a file may grow to in a run that stands for a full disk: the store's text fits, a
# screenshot does not.
FULL_DISK_BYTES = 4096


def full_disk(limit):
    """A child whose files cannot grow past limit bytes: writes beyond it fail as on a full disk."""
    def limit_files():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        # Without this the write past the limit kills the program instead of failing.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    return limit_files


def store_save_fails(work, name, kind):
    """A data folder whose store cannot be saved: its file and the fallback beside it are folders,
    or its file is a link into a folder that is a plain file."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    if kind == "folders":
        for place in ("store.kv", "store.kv.fallback"):
            os.makedirs(os.path.join(folder, place))
            write(os.path.join(folder, place, "inside"), b"kept\n")
    else:
        os.symlink(os.path.join("..", "plain-file", "store.kv"), os.path.join(folder, "store.kv"))
    return folder


def write_failures(work):
    """(name, arguments, exit code, text the message holds, file size limit or None, paths that
    must not be left as files)."""
    missing = os.path.join(work, "no-such-folder", "shot.png")
    too_big = os.path.join(work, "too-big.png")
    unsaved = os.path.join(work, "unsaved-data")
    return [
        ("screenshot to /dev/full", ["--screenshot", "5:/dev/full"], 3, "screenshot /dev/full",
         None, []),
        ("screenshot in a missing folder", ["--screenshot", "5:" + missing], 3, "screenshot",
         None, [missing]),
        ("screenshot on a full disk", ["--screenshot", "5:" + too_big], 3, "screenshot",
         FULL_DISK_BYTES, [too_big]),
        ("trace to /dev/full", ["--trace", "/dev/full"], 2, "cannot write the trace", None, []),
        # The title screen's first events fit, the profile saved at the end does not.
        ("trace on a full disk", ["--trace", os.path.join(work, "cut-trace.jsonl")], 2,
         "cannot write the trace", 120, []),
        ("store and fallback are folders",
         ["--data-dir", store_save_fails(work, "folder-store", "folders")], 1,
         "progress could not be saved", None, []),
        ("store behind a link into a file",
         ["--data-dir", store_save_fails(work, "linked-store", "link")], 1,
         "progress could not be saved", None, []),
        ("store on a full disk", ["--data-dir", unsaved, "--trace", "-"], 1,
         "progress could not be saved", 16, []),
    ]


def check_left_files(name, paths):
    left = [p for p in paths if os.path.lexists(p)]
    if left:
        return "%s: left %s behind" % (name, ", ".join(left))
    return None


def check_trace_says_unsaved(name, stdout):
    """The run that could not save traces the failed save and no saved profile."""
    events = [json.loads(line)["event"] for line in stdout.decode("utf-8").splitlines()]
    if "profile-save-failed" not in events or "profile-saved" in events:
        return "%s: the trace's profile events are %s" % (
            name, [e for e in events if e.startswith("profile")])
    return None


def check_case(program, name, args, code, text, file_limit=None, outcome=None):
    done = subprocess.run([program, "--frames", "30"] + args, capture_output=True, timeout=300,
                          preexec_fn=full_disk(file_limit) if file_limit else None)
    if outcome is not None:
        outcome.append(done)
    try:
        stderr = done.stderr.decode("utf-8")
    except UnicodeDecodeError as error:
        return "%s: the message is not whole UTF-8 (%s)" % (name, error)
    ours = [line for line in stderr.splitlines() if line.startswith("tandrelle-headless:")]
    problems = []
    if done.returncode != code:
        problems.append("exit %d, not %d" % (done.returncode, code))
    if len(ours) != 1:
        problems.append("%d lines of the program's own, not 1" % len(ours))
    elif text not in ours[0]:
        problems.append("the line does not say %r" % text)
    long_lines = [line for line in stderr.splitlines() if len(line) > LONGEST_LINE]
    if long_lines:
        problems.append("a line of %d characters" % len(long_lines[0]))
    if "runtime error:" in stderr or "AddressSanitizer" in stderr:
        problems.append("a sanitizer report")
    if problems:
        return "%s: %s\n  stderr: %s" % (name, "; ".join(problems), stderr[:600])
    return None


def check_failed_load_at_once(work):
    """The autoplayer stops in the frame the level failed to load, not after an hour of frames."""
    with open(os.path.join(work, "autoplay-trace.jsonl")) as f:
        events = [json.loads(line) for line in f]
    setups = [e for e in events if e.get("event") == "level-setup"]
    if not setups or setups[-1]["level"] != 2 or setups[-1]["result"] != 0:
        return "level that fails to load: no failed set-up of level 2 in the trace"
    last = events[-1]["frame"]
    if last - setups[-1]["frame"] > 60:
        return ("level that fails to load: the run went on to frame %d after the failed set-up "
                "at frame %d" % (last, setups[-1]["frame"]))
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    work = os.path.join(options.work, "refusals")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    for name, args, code, text in cases(work, options.assets):
        failure = check_case(options.headless, name, args, code, text)
        failures.append(failure)
        if failure is None and name == "level that fails to load":
            failures.append(check_failed_load_at_once(work))
    for name, args, code, text, limit, absent in write_failures(work):
        outcome = []
        failures.append(check_case(options.headless, name, args, code, text, limit, outcome))
        failures.append(check_left_files(name, absent))
        if "--trace" in args and "-" in args:
            failures.append(check_trace_says_unsaved(name, outcome[0].stdout))
    if not stat.S_ISCHR(os.stat("/dev/full").st_mode):
        failures.append("a screenshot or trace to /dev/full replaced the device")
    failures = [f for f in failures if f]
    for failure in failures:
        print("FAIL " + failure)
    if not failures:
        print("PASS refusals")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
