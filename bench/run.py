#!/usr/bin/env python3
"""Benchmarks Inkbrook on a 200,000-line chat log, as text and as RTF, and on a batch of 100
small RTF letters converted to PDF, against the peers that are installed (featherpad, mousepad,
KWrite and gedit open the log; unrtf and LibreOffice convert the RTF; LibreOffice makes the PDFs).
Every figure is the median of several runs, with the peak resident memory.

    bench/run.py BUILD-DIR [RUNS] [pdf-batch | stress | growth]

With pdf-batch, only the PDF batch is measured; with stress, only the stress run; with growth,
only how opening and converting grow with the size of the log (1, 14, 64 and 200 MB), with the
time until the first screen of text shows, and opening the 14 and 64 MB logs against KWrite.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import firstscreen

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
INKBROOK = os.path.join(BUILD, "app", "inkbrook")
EDITOR_BENCH = os.path.join(BUILD, "bench", "editor_bench")
ONLY_PDF_BATCH = len(sys.argv) > 3 and sys.argv[3] == "pdf-batch"
LETTERS = 100
ONE_BY_ONE = 10


LONGEST = 120  # seconds; a peer that takes longer is reported as such


def run_measured(argv, env=None):
    """Runs a command to its end (at most LONGEST seconds); returns (seconds, peak MiB)."""
    start = time.monotonic()
    # A session of its own: a command stopped for taking too long goes with all it started
    # (unrtf behind its shell), instead of running on beside the next measurements.
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                               start_new_session=True)
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() - start > LONGEST:
            os.killpg(process.pid, signal.SIGKILL)
            os.wait4(process.pid, 0)
            raise TimeoutError("%s took more than %d s" % (argv[0], LONGEST))
        time.sleep(0.01)
    seconds = time.monotonic() - start
    if status != 0:
        raise RuntimeError("%s failed with status %d" % (argv, status))
    return seconds, usage.ru_maxrss / 1024.0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def peak_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def window_shown(title, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True, env=env)
    return found.returncode == 0 and found.stdout.strip() != ""


def open_until_idle(argv, title, env):
    """Starts a program and times it until its window is shown and it has gone idle: no CPU
    time used for 300 ms. Returns (seconds, peak MiB)."""
    errors = tempfile.TemporaryFile()
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=errors, env=env)
    try:
        deadline = start + 120
        while not window_shown(title, env):
            if time.monotonic() > deadline or process.poll() is not None:
                errors.seek(0)
                said = errors.read().decode(errors="replace").strip().splitlines()[:4]
                raise RuntimeError("no window for %s (exit status %s; %s)"
                                   % (argv, process.poll(), " / ".join(said)))
            time.sleep(0.01)
        ticks, quiet_since = cpu_ticks(process.pid), time.monotonic()
        while time.monotonic() - quiet_since < 0.3:
            time.sleep(0.02)
            now = cpu_ticks(process.pid)
            if now != ticks:
                ticks, quiet_since = now, time.monotonic()
        return quiet_since - start, peak_mib(process.pid)
    finally:
        process.kill()
        process.wait()


def first_screen(argv, env):
    """Starts a program and returns the seconds until its first screen of text shows."""
    start = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=env)
    try:
        return firstscreen.seconds_until_text(env["DISPLAY"], start), 0
    finally:
        process.kill()
        process.wait()


def median_of(measure):
    results = [measure() for _ in range(RUNS)]
    return statistics.median(r[0] for r in results), statistics.median(r[1] for r in results)


def format_row(label, figure):
    if figure is None:
        return "| %s | - | - |" % label
    unit = "%.2f ms" % (figure[0] * 1000) if figure[0] < 0.1 else "%.2f s" % figure[0]
    return "| %s | %s | %.0f MiB |" % (label, unit, figure[1])


class Rows(list):
    """The measurements so far; each is printed as it comes, so a run cut short still tells."""

    def append(self, row):
        super().append(row)
        print(format_row(*row), file=sys.stderr, flush=True)


def editor_bench(mode, path, env=None):
    """Medians of the lines that editor_bench prints: name -> (seconds, MiB). Without env it
    runs offscreen."""
    collected = {}
    for _ in range(RUNS):
        out = subprocess.run([EDITOR_BENCH, mode, path], capture_output=True, text=True, check=True,
                             env=env)
        for line in out.stdout.splitlines():
            name, seconds, mib = line.split()[:3]
            collected.setdefault(name, []).append((float(seconds), float(mib)))
    return {name: (statistics.median(v[0] for v in values), statistics.median(v[1] for v in values))
            for name, values in collected.items()}


def start_x():
    display_pipe = os.pipe()
    # -noreset: by default the server starts itself anew each time its last client leaves (a
    # program that was measured, say), and a program that connects just then aborts.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(display_pipe[1]), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=[display_pipe[1]], stderr=subprocess.DEVNULL)
    number = os.read(display_pipe[0], 16).decode().strip()
    env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb")
    # A program aborts when its first connection fails; the server has to answer first.
    deadline = time.monotonic() + 30
    while subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                         capture_output=True).returncode != 0:
        if time.monotonic() > deadline:
            raise RuntimeError("the X server on :%s does not answer" % number)
        time.sleep(0.05)
    return xvfb, env


def format_ratio(label, theirs, ours):
    """How many times our time and memory the peer's are; a peer stopped at the time limit
    took at least that many times ours."""
    at_least = ">= " if theirs[1] is None else ""
    memory = "-" if theirs[1] is None else "%.1f" % (theirs[1] / ours[1])
    return "| %s | %s%.1f | %s |" % (label, at_least, theirs[0] / ours[0], memory)


PROSE = ("The committee met on Tuesday to go over the figures of the quarter, and the "
         "members agreed that the new schedule should start in the spring. ")


def write_letters(folder):
    """LETTERS small RTF letters on A4 paper with 10 pt margins, the page that Inkbrook's PDFs
    have, so that both converters lay out the same page; a letter ends half-way down its first,
    second or third page, far from a page break that a small difference in line height could
    move."""
    os.makedirs(folder)
    paths = []
    for number in range(LETTERS):
        items = 5 + 10 * (number % 3)
        paragraphs = "".join("{\\i Item %d.} %s\\par\n" % (item + 1, PROSE * 5)
                             for item in range(items))
        path = os.path.join(folder, "letter%03d.rtf" % number)
        with open(path, "w") as letter:
            letter.write(
                "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                "{\\colortbl;\\red0\\green0\\blue128;}"
                "\\paperw11906\\paperh16838\\margl200\\margr200\\margt200\\margb200\n"
                "\\f1\\fs32\\b\\cf1 Letter %d\\b0\\cf0\\par\n\\f0\\fs24 %s}\n"
                % (number + 1, paragraphs))
        paths.append(path)
    return paths


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def pdf_text(path):
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True,
                          check=True).stdout


def compare_pdfs(letters, ours, theirs):
    """How many of our PDFs have the letter's text, and how many have as many pages as
    LibreOffice's."""
    with_text = same_pages = 0
    for path in letters:
        name = os.path.splitext(os.path.basename(path))[0] + ".pdf"
        mine = os.path.join(ours, name)
        number = int(name[len("letter"):-len(".pdf")]) + 1
        text = pdf_text(mine)
        if "Letter %d" % number in text and "Item 5." in text:
            with_text += 1
        if theirs and pdf_pages(mine) == pdf_pages(os.path.join(theirs, name)):
            same_pages += 1
    return with_text, same_pages


def one_call_each(argv_of, files):
    """Runs the command once for each file; returns (seconds in all, highest peak MiB)."""
    figures = [run_measured(argv_of(path)) for path in files]
    return sum(f[0] for f in figures), max(f[1] for f in figures)


def medians_in_turns(measures):
    """Medians of each measurement, taken in turns (each once, then each again), so that all of
    them meet the same load on a shared machine."""
    results = [[] for _ in measures]
    for _ in range(RUNS):
        for measure, taken in zip(measures, results):
            taken.append(measure())
    return [(statistics.median(r[0] for r in taken), statistics.median(r[1] for r in taken))
            for taken in results]


def medians_side_by_side(measure_ours, measure_theirs):
    """Medians of the two measured in turn, ours then theirs."""
    return tuple(medians_in_turns([measure_ours, measure_theirs]))


def pdf_batch(work, rows, ratios):
    letters = write_letters(os.path.join(work, "letters"))
    ours_out, theirs_out = os.path.join(work, "pdf-ours"), os.path.join(work, "pdf-lo")
    label = "--convert-to pdf, %d small RTF files" % LETTERS
    measure_ours = lambda: run_measured(
        [INKBROOK, "--convert-to", "pdf", "--outdir", ours_out] + letters)
    if not shutil.which("soffice") or not shutil.which("pdfinfo"):
        rows.append((label, median_of(measure_ours)))
        rows.append(("LibreOffice: %d RTF files to PDF (not installed)" % LETTERS, None))
        return
    ours, theirs = medians_side_by_side(measure_ours, lambda: run_measured(
        ["soffice", "-env:UserInstallation=file://" + work + "/lo", "--headless",
         "--convert-to", "pdf", "--outdir", theirs_out] + letters))
    rows.append((label, ours))
    peer = "LibreOffice: %d RTF files to PDF" % LETTERS
    rows.append((peer, theirs))
    ratios.append((peer, theirs, ours))
    # A script or a file manager often converts one file at a time: each call starts anew.
    few = letters[:ONE_BY_ONE]
    single = "--convert-to pdf, %d of the files, one call each" % ONE_BY_ONE
    ours_single, theirs_single = medians_side_by_side(lambda: one_call_each(
        lambda letter: [INKBROOK, "--convert-to", "pdf", "--outdir", ours_out, letter], few),
        lambda: one_call_each(
            lambda letter: ["soffice", "-env:UserInstallation=file://" + work + "/lo",
                            "--headless", "--convert-to", "pdf", "--outdir", theirs_out, letter],
            few))
    rows.append((single, ours_single))
    peer = "LibreOffice: %d RTF files to PDF, one call each" % ONE_BY_ONE
    rows.append((peer, theirs_single))
    ratios.append((peer, theirs_single, ours_single))
    with_text, same_pages = compare_pdfs(letters, ours_out, theirs_out)
    print("PDF batch: %d of %d of our PDFs have their letter's text (pdftotext); %d of %d have "
          "as many pages as LibreOffice's" % (with_text, LETTERS, same_pages, LETTERS),
          file=sys.stderr, flush=True)


def main():
    rows = Rows()
    ratios = []
    work = tempfile.mkdtemp(prefix="inkbrook-bench-")
    if ONLY_PDF_BATCH:
        try:
            pdf_batch(work, rows, ratios)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        print_tables(rows, ratios)
        return
    xvfb, env = start_x()
    try:
        subprocess.run([EDITOR_BENCH, "generate", work], check=True, stderr=subprocess.DEVNULL)
        log, rtf = os.path.join(work, "chat.log"), os.path.join(work, "chat.rtf")
        short = os.path.join(work, "short.log")
        oneline = os.path.join(work, "oneline.log")
        longline, nul = os.path.join(work, "longline.log"), os.path.join(work, "nul.bin")
        print("inputs: chat.log %.1f MB, chat.rtf %.1f MB; %d runs each, %d cores; %s"
              % (os.path.getsize(log) / 1e6, os.path.getsize(rtf) / 1e6, RUNS, os.cpu_count(),
                 time.strftime("%Y-%m-%d")))

        rows.append(("start-up to the empty window", median_of(
            lambda: open_until_idle([INKBROOK], "Tamsweld - Untitled", env))))
        rows.append(("open chat.log", median_of(
            lambda: open_until_idle([INKBROOK, log], "Tamsweld - chat.log", env))))
        rows.append(("open chat.rtf", median_of(
            lambda: open_until_idle([INKBROOK, rtf], "Tamsweld - chat.rtf", env))))
        for path in (longline, nul):
            name = os.path.basename(path)
            rows.append(("open %s (%.0f MB in one line)" % (name, os.path.getsize(path) / 1e6),
                         median_of(lambda: open_until_idle([INKBROOK, path], "Tamsweld - " + name,
                                                           env))))
            for _, figure in editor_bench("keystroke", path).items():
                rows.append(("keystroke, %s" % name, figure))
        rows.append(("--convert-to txt chat.rtf", median_of(
            lambda: run_measured([INKBROOK, "--convert-to", "txt", "--outdir", work, rtf]))))
        for name, figure in editor_bench("keystroke", log).items():
            rows.append(("keystroke, 200,000 lines", figure))
        for name, figure in editor_bench("keystroke", short).items():
            rows.append(("keystroke, 10 lines", figure))
        for name, figure in editor_bench("keystroke", oneline).items():
            rows.append(("keystroke, one line of %.0f KB" % (os.path.getsize(oneline) / 1e3),
                         figure))
        # Under X11, where a selection is offered to other programs as the primary selection.
        for name, figure in editor_bench("select", log, env).items():
            rows.append(("Shift+arrow, all of chat.log selected", figure))
        for name, figure in editor_bench("find", log).items():
            rows.append(("Find Next, no match (%s)" % name.split("-")[1], figure))
        for path in (log, rtf, longline):
            for name, figure in editor_bench("save", path).items():
                rows.append(("save %s (%.0f MB/s)" % (os.path.basename(path),
                                                      os.path.getsize(path) / 1e6 / figure[0]),
                             figure))
        stress(work, rows)

        # Each peer with the figure of ours that it does the same work as.
        ours = {figure_label: figure for figure_label, figure in rows}
        peers = [
            ("featherpad: open chat.log", "featherpad", "open chat.log", lambda: open_until_idle(
                ["featherpad", "--standalone", log], "chat.log", env)),
            ("mousepad: open chat.log", "mousepad", "open chat.log", lambda: open_until_idle(
                ["mousepad", "--disable-server", log], "chat.log", env)),
            ("KWrite: open chat.log", "kwrite", "open chat.log", lambda: open_until_idle(
                ["kwrite", log], "chat.log", env)),
            ("gedit: open chat.log", "gedit", "open chat.log", lambda: open_until_idle(
                ["gedit", "--standalone", log], "chat.log", env)),
            ("unrtf: chat.rtf to text", "unrtf", "--convert-to txt chat.rtf", lambda: run_measured(
                ["sh", "-c", 'unrtf --text "$0" > /dev/null', rtf])),
            ("LibreOffice: chat.rtf to text", "soffice", "--convert-to txt chat.rtf",
             lambda: run_measured(
                 ["soffice", "-env:UserInstallation=file://" + work + "/lo", "--headless",
                  "--convert-to", "txt", "--outdir", work + "/lo-out", rtf])),
        ]
        for label, program, same_work, measure in peers:
            if not shutil.which(program):
                rows.append((label + " (not installed)", None))
                continue
            try:
                figure = median_of(measure)
                rows.append((label, figure))
                ratios.append((label, figure, ours[same_work]))
            except TimeoutError as error:
                rows.append((label + " (%s)" % error, None))
                ratios.append((label, (LONGEST, None), ours[same_work]))
            except RuntimeError as error:
                rows.append((label + " (%s)" % error, None))
        pdf_batch(work, rows, ratios)
    finally:
        xvfb.kill()
        xvfb.wait()  # a server still going away can be handed its display number again
        shutil.rmtree(work, ignore_errors=True)
    print_tables(rows, ratios)


def print_tables(rows, ratios):
    print("| measurement | median | peak memory |")
    print("|---|---|---|")
    for row in rows:
        print(format_row(*row))
    print()
    print("| peer: the same work | its time / ours | its peak memory / ours |")
    print("|---|---|---|")
    for ratio in ratios:
        print(format_ratio(*ratio))


STRESS_LABELS = {"first": "edits 1-1,000", "last": "edits 19,001-20,000"}
STRESS_FIGURES = {"median": "median", "p99": "99th percentile", "max": "slowest"}


def stress_label(document, fields):
    """The row of a line of editor_bench's stress mode, such as "stress-first-p99 SECONDS MiB"
    or "stress-memory-10000 SECONDS MiB PEAK-MiB HEAP-MiB"."""
    parts = fields[0].split("-")[1:]
    if parts[0] == "memory":
        when = {"opened": "the opening", "start": "the start, paged through once"}.get(
            parts[1]) or "%s edits" % format(int(parts[1]), ",")
        return ("stress %s: resident memory at %s, peak so far %s MiB, heap in use %s MiB "
                "(time: the run so far)" % (document, when, fields[3], fields[4]))
    if parts[0] == "undo":
        what = "undo back to the start, all steps" if parts[1] == "all" else "slowest undo step"
        return "stress %s: %s" % (document, what)
    return "stress %s: %s, %s (memory: resident)" % (document, STRESS_LABELS[parts[0]],
                                                      STRESS_FIGURES[parts[1]])


def stress(work, rows):
    """20,000 random edits through the window's keys on a 1 MB log, a 1 MB RTF document and a
    1 MB log in one line (held in pieces), each run once: a run gives its own spread of times. The log is run a second time with no
    undo history kept, to tell memory the history holds from memory the edits leave behind."""
    for name, mode in (("stress.log", "stress"), ("stress.rtf", "stress"),
                       ("stressline.log", "stress"), ("stress.log", "stress-nohistory")):
        document = name + ("" if mode == "stress" else ", no undo history")
        out = subprocess.run([EDITOR_BENCH, mode, os.path.join(work, name)], capture_output=True,
                             text=True)
        for line in out.stdout.splitlines():
            fields = line.split()
            rows.append((stress_label(document, fields), (float(fields[1]), float(fields[2]))))
        for line in out.stderr.splitlines():
            print("stress %s: %s" % (document, line), file=sys.stderr, flush=True)
        if mode == "stress":
            print("stress %s: undo back to the start gives the original: %s"
                  % (document, "pass" if out.returncode == 0 else "FAIL (status %d)"
                     % out.returncode), file=sys.stderr, flush=True)


def stress_only():
    rows = Rows()
    work = tempfile.mkdtemp(prefix="inkbrook-bench-")
    try:
        subprocess.run([EDITOR_BENCH, "generate", work], check=True, stderr=subprocess.DEVNULL)
        stress(work, rows)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print_tables(rows, [])


def write_table(path, rows):
    """An RTF table of the given number of rows, three cells each, as word processors write it."""
    with open(path, "w") as out:
        out.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n")
        for row in range(rows):
            out.write("\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\n")
            for column in range(3):
                out.write("\\pard\\intbl row %d cell %d\\cell\n" % (row, column))
            out.write("\\row\n")
        out.write("\\pard\\par}\n")


def growth_only():
    """Open (until idle) of a table of 10,000 rows; of the log as text and as RTF, and
    --convert-to txt of the RTF, at each size: the time and peak memory, and per MB of file
    beyond what the program takes without the file (the empty window; the conversion of a
    one-word file), measured in turns with the sizes. The last rows of each say how far the
    largest figure per MB is from the smallest, and the same for each further MB."""
    work = tempfile.mkdtemp(prefix="inkbrook-bench-")
    xvfb, env = start_x()
    try:
        subprocess.run([EDITOR_BENCH, "generate-growth", work], check=True,
                       stderr=subprocess.DEVNULL)
        tiny = os.path.join(work, "tiny.rtf")
        with open(tiny, "w") as out:
            out.write("{\\rtf1 x}")
        table = os.path.join(work, "table.rtf")
        write_table(table, 10000)
        figure = median_of(lambda: open_until_idle([INKBROOK, table], "Tamsweld - table.rtf", env))
        print("open a table of 10,000 rows and 3 columns (%.1f MB of RTF): %.2f s, %.0f MiB"
              % (os.path.getsize(table) / 1e6, *figure), flush=True)
        print("| measurement | MB | median | peak memory | per MB beyond the base | memory per MB "
              "| first screen |")
        print("|---|---|---|---|---|---|---|")
        open_base = None
        for what in ("open .log", "open .rtf", "--convert-to txt .rtf"):
            base = growth_section(work, env, what, tiny)
            open_base = open_base or base
        if shutil.which("kwrite"):
            against_kwrite(work, env, open_base)
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def growth_section(work, env, what, tiny):
    """The rows of one measurement at every size; returns the figure without a file."""
    opening = what.startswith("open")

    def measure(path):
        if not opening:
            return lambda: run_measured(
                [INKBROOK, "--convert-to", "txt", "--outdir", work + "/txt", path or tiny])
        title = "Tamsweld - " + (os.path.basename(path) if path else "Untitled")
        return lambda: open_until_idle([INKBROOK] + ([path] if path else []), title, env)

    paths = [os.path.join(work, "log-%d%s" % (size, what[-4:])) for size in (1, 14, 64, 200)]
    paths = [path for path in paths if os.path.exists(path)]
    base, *figures = medians_in_turns([measure(None)] + [measure(path) for path in paths])
    print("| %s: without a file | | %.2f s | %.0f MiB | | | |" % (what, *base), flush=True)
    per_mb, points = [], []
    for path, figure in zip(paths, figures):
        megabytes = os.path.getsize(path) / 1e6
        first = ""
        if opening:
            first = "%.2f s" % median_of(lambda: first_screen([INKBROOK, path], env))[0]
        per_mb.append(((figure[0] - base[0]) / megabytes, (figure[1] - base[1]) / megabytes))
        points.append((megabytes, figure))
        print("| %s | %.1f | %.2f s | %.0f MiB | %.3f s | %.2f MiB | %s |"
              % (what, megabytes, figure[0], figure[1], *per_mb[-1], first), flush=True)
    print_spread(what + ": largest / smallest per MB", per_mb)
    print_slopes(what, points)
    return base


def print_spread(label, figures):
    """How far the largest of the (time, memory) figures is from the smallest; a figure at or
    below zero (a small file within the start-up's own spread) makes the ratio meaningless."""
    ratios = []
    for values in zip(*figures):
        ratios.append("%.2f" % (max(values) / min(values)) if min(values) > 0 else "-")
    print("| %s | | | | %s | %s | |" % (label, *ratios), flush=True)


def print_slopes(what, points):
    """The cost of each further MB from one size to the next: unlike the figures per MB beyond
    the program without a file, these leave out what any document costs once (fonts, the first
    layout), which is most of the smallest file's figure."""
    slopes = []
    for (small, low), (large, high) in zip(points, points[1:]):
        slopes.append(((high[0] - low[0]) / (large - small), (high[1] - low[1]) / (large - small)))
        print("| %s: each MB from %.0f to %.0f MB | | | | %.3f s | %.2f MiB | |"
              % (what, small, large, *slopes[-1]), flush=True)
    if slopes:
        print_spread(what + ": largest / smallest per further MB", slopes)


def against_kwrite(work, env, base):
    """Opening the 14 and 64 MB logs, ours and KWrite's in turn: the times until idle and the
    peak memories, their ratios, and our peak memory per byte of the file beyond the empty
    window's."""
    print("| open the log | MB | ours | KWrite | KWrite's time / ours | KWrite's memory / ours "
          "| our bytes of memory per byte |")
    print("|---|---|---|---|---|---|---|")
    for size in (14, 64):
        path = os.path.join(work, "log-%d.log" % size)
        title = os.path.basename(path)
        ours, theirs = medians_side_by_side(
            lambda: open_until_idle([INKBROOK, path], "Tamsweld - " + title, env),
            lambda: open_until_idle(["kwrite", path], title, env))
        size_bytes = os.path.getsize(path)
        print("| | %.1f | %.2f s, %.0f MiB | %.2f s, %.0f MiB | %.2f | %.2f | %.2f |"
              % (size_bytes / 1e6, *ours, *theirs, theirs[0] / ours[0], theirs[1] / ours[1],
                 (ours[1] - base[1]) * 1048576 / size_bytes), flush=True)


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[3] == "growth":
        growth_only()
    elif len(sys.argv) > 3 and sys.argv[3] == "stress":
        stress_only()
    else:
        main()
