#!/usr/bin/env python3
"""Finds where the game under a limit on its address space (as `ulimit -v` sets one) turns from
stopping with its out-of-memory line to playing, and shows any limit at which it dies of a signal
instead: the GL driver, refused an allocation, aborts or faults where the game gave it too little
room.

    tools/memoryedge/scan.py BUILD_DIR [--from MIB] [--to MIB] [--step MIB] [--cpus 0,1|all]
                             [--data shipped|limit|both] [--repeat N] [--after SECONDS]

BUILD_DIR is a CMake build of the game (its zelmo), run on the data/ of this source tree,
copied to a scratch folder: as shipped, or with every file at its limit (each sound a 16 MiB WAV,
the fonts padded to 4 MiB, a 4096 x 4096 tile atlas), as the end-to-end memory test makes it. Each
limit from --from to --to in steps of --step MiB runs the game --repeat times kept to the
processors --cpus (as `taskset -c` does), with the method chosen so that it loads everything at
once. A run is told as:
    line     it stopped with "Out of memory: the game cannot go on" and exit code 1
    played   its window showed its frame rate in its title (after a second of frames) and it was
             still running --after seconds later, when it is ended; meanwhile Return, pressed
             each second, took it from the title into the first level
    SIGxxx   it died of that signal: the fault this tool looks for
    other    any other end (exit code and its last line), or no frames within a minute
It needs an X display: without DISPLAY it starts a private Xvfb as the tests do. It ends with
the edges found for each data set and exits 1 when any run died of a signal.
"""
import argparse
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MIB = 1 << 20
LINE = "Out of memory: the game cannot go on\n"
FRAMES_TIMEOUT = 60.0


def write_wav(path, size):
    """A valid 16-bit stereo 44.1 kHz WAV of the given size, its samples left as a hole."""
    header = b"RIFF" + struct.pack("<I", size - 8) + b"WAVEfmt "
    header += struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * 4, 4, 16)
    header += b"data" + struct.pack("<I", size - 44)
    with open(path, "wb") as wav:
        wav.write(header)
        wav.truncate(size)


def write_grey_png(path, side):
    """An RGB picture of side x side, all mid grey."""
    row = b"\0" + b"\x80" * (side * 3)
    body = zlib.compress(row * side, 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", body) + chunk(b"IEND", b""))


def prepare_data(work, at_limit):
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(REPO, "data"), data, symlinks=True)
    if not at_limit:
        return
    sounds = os.path.join(data, "sounds")
    for name in os.listdir(sounds):
        write_wav(os.path.join(sounds, name), 16 * MIB)
    fonts = os.path.join(data, "fonts")
    system_fonts = os.path.realpath(fonts)
    os.remove(fonts)
    os.mkdir(fonts)
    for name in os.listdir(system_fonts):
        if name.endswith(".ttf"):
            shutil.copyfile(os.path.join(system_fonts, name), os.path.join(fonts, name))
            os.truncate(os.path.join(fonts, name), 4 * MIB)
    write_grey_png(os.path.join(data, "tiles.png"), 4096)


def title_shows_frames(pid):
    found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", " FPS"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    return found.returncode == 0


def run_once(binary, work, limit_mib, cpus, after):
    with open(os.path.join(work, "preferences.cfg"), "w") as preferences:
        preferences.write("INPUT_METHOD = STANDARD\n")
    told_path = os.path.join(work, "stderr.txt")

    def limit():
        if cpus:
            os.sched_setaffinity(0, cpus)
        most = limit_mib * MIB
        resource.setrlimit(resource.RLIMIT_AS, (most, most))

    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
    with open(told_path, "w") as told:
        game = subprocess.Popen([binary, "-s", "0"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=told, preexec_fn=limit)
    started = time.monotonic()
    played_at = None
    pressed_at = 0.0
    while game.poll() is None:
        now = time.monotonic()
        if played_at is None and title_shows_frames(game.pid):
            played_at = now
            subprocess.run(["xdotool", "mousemove", "600", "400"])
        if played_at is not None and now - pressed_at >= 1.0:
            # From the title into the first level, where the driver compiles the level's shaders and
            # makes the tile atlas a texture.
            subprocess.run(["xdotool", "key", "Return"])
            pressed_at = now
        if played_at is not None and now - played_at >= after:
            game.kill()
            game.wait()
            return "played"
        if played_at is None and now - started > FRAMES_TIMEOUT:
            game.kill()
            game.wait()
            return "no frames"
        time.sleep(0.1)
    with open(told_path) as told:
        text = told.read()
    if game.returncode < 0:
        return signal.Signals(-game.returncode).name
    if game.returncode == 1 and ("\n" + text).endswith("\n" + LINE):
        return "line"
    last = text.strip().splitlines()[-1] if text.strip() else ""
    return "exit %d: %s" % (game.returncode, last)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1200x24", "-nolisten",
                               "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as report:
        number = report.readline().strip()
    os.environ["DISPLAY"] = ":" + number
    return server


def scan(binary, at_limit, args, cpus):
    name = "every file at its limit" if at_limit else "shipped data"
    print("== %s, %s ==" % (name, "processors " + args.cpus if cpus else "all processors"), flush=True)
    work = tempfile.mkdtemp(prefix="zelmo-memoryedge-")
    try:
        prepare_data(work, at_limit)
        outcomes = {}
        for limit_mib in range(args.start, args.stop + 1, args.step):
            outcomes[limit_mib] = [run_once(binary, work, limit_mib, cpus, args.after) for _ in range(args.repeat)]
            print("%6d MiB  %s" % (limit_mib, "  ".join(outcomes[limit_mib])), flush=True)
    finally:
        shutil.rmtree(work)
    lines = [m for m, seen in outcomes.items() if "line" in seen]
    played = [m for m, seen in outcomes.items() if "played" in seen]
    signals = [m for m, seen in outcomes.items() if any(s.startswith("SIG") for s in seen)]
    print("   line up to %s MiB; played from %s MiB; signals at %s" %
          (max(lines) if lines else "-", min(played) if played else "-",
           ", ".join("%d MiB" % m for m in signals) if signals else "none"), flush=True)
    return not signals


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--from", dest="start", type=int, default=600)
    parser.add_argument("--to", dest="stop", type=int, default=1000)
    parser.add_argument("--step", type=int, default=5)
    parser.add_argument("--cpus", default="0,1", help="processors to keep the game to, or all")
    parser.add_argument("--data", choices=["shipped", "limit", "both"], default="both")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--after", type=float, default=6.0, help="seconds to watch a game that draws")
    args = parser.parse_args()
    binary = os.path.join(os.path.abspath(args.build), "zelmo")
    if not os.access(binary, os.X_OK):
        sys.exit("scan: no game at " + binary)
    cpus = None if args.cpus == "all" else {int(c) for c in args.cpus.split(",")}
    server = start_xvfb() if not os.environ.get("DISPLAY") else None
    try:
        clean = True
        for at_limit in {"shipped": [False], "limit": [True], "both": [False, True]}[args.data]:
            clean = scan(binary, at_limit, args, cpus) and clean
    finally:
        if server:
            server.terminate()
    sys.exit(0 if clean else 1)


if __name__ == "__main__":
    main()
