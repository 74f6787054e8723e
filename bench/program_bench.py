#!/usr/bin/env python3
"""Plays a recorded game in the built qv, in a real window of a private X
server, and reports the frames it drew per second, the spacing of the
frames as the X server received them (from the window's damage events),
the CPU it used (in percent of one core, all its threads, from /proc) over
a stretch of the playback, and how long its start-up took without the
notice's wait.

Run by bench/program_bench.sh, which builds what it needs. The frame and
notice times come from frame_clock.so, preloaded into the program; the
program itself is the one a player runs. Sound is off: this machine has no
sound card, and a file device would be mixed faster than real time."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "QUARVEN"
SETTLE_SECONDS = 5.0  # the notice's 3.1 s and the start of the playback


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("bench: Xvfb did not start")
    return xvfb, ":" + display


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the line, for every thread.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def report_spacing(received):
    """The gaps between frames as the server got them, in milliseconds."""
    with open(received) as lines:
        times = [int(line) for line in lines if line.strip()]
    gaps = [(b - a) / 1e6 for a, b in zip(times, times[1:])]
    if not gaps:
        print("frames received by the X server: none")
        return
    low, median, high = (percentile(gaps, f) for f in (0.05, 0.5, 0.95))
    verdict = "within" if 16.67 - 2 <= low and high <= 16.67 + 2 else "outside"
    print(f"frame spacing at the X server: 5th {low:.1f} ms, median {median:.1f} ms, 95th {high:.1f} ms "
          f"over {len(gaps)} gaps ({verdict} the target 16.67 +/- 2 ms)")


def main():
    game_dir, frame_clock, close_window, frame_spacing, replay, seconds = sys.argv[1:7]
    seconds = float(seconds)
    xvfb, display = start_xvfb()
    folder = tempfile.mkdtemp(prefix="qv-bench-")
    try:
        shutil.copy(replay, os.path.join(folder, "bench.qvm"))
        times = os.path.join(folder, "frames.txt")
        env = dict(os.environ, DISPLAY=display, HOME=folder, QV_MESSAGES="stderr")
        measured = dict(env, QV_FRAME_CLOCK=times, LD_PRELOAD=frame_clock)
        spawned = time.monotonic_ns()
        program = subprocess.Popen([os.path.join(game_dir, "qv"), "bench.qvm"], cwd=folder, env=measured,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name", f"^{TITLE}$"],
                                env=env, stdout=subprocess.PIPE, text=True, check=True).stdout.split()[0]
        time.sleep(SETTLE_SECONDS)
        received = os.path.join(folder, "received.txt")
        spacing = subprocess.Popen([frame_spacing, window, str(seconds), received], env=env)
        begin, cpu_begin = time.monotonic_ns(), cpu_seconds(program.pid)
        time.sleep(seconds)
        end, cpu_end = time.monotonic_ns(), cpu_seconds(program.pid)
        spacing.wait(timeout=20)
        subprocess.run([close_window, TITLE], env=env, check=True)
        status = program.wait(timeout=20)
        frames, notice = [], None
        with open(times) as lines:
            for line in lines:
                kind, at = line.split()
                if kind == "notice":
                    notice = int(at)
                elif begin <= int(at) < end:
                    frames.append(int(at))
        span = (end - begin) / 1e9
        print(f"playback of {os.path.basename(replay)} for {span:.1f} s (exit status {status})")
        print(f"frames drawn per second: {len(frames) / span:.1f} (target 60)")
        report_spacing(received)
        print(f"CPU: {100 * (cpu_end - cpu_begin) / span:.1f}% of one core (target at most 10%)")
        if notice is None:
            print("start-up: longer than the notice's 3.1 s, no wait left")
        else:
            print(f"start-up to the title, without the notice's wait: {(notice - spawned) / 1e6:.0f} ms")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
