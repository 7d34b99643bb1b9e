#!/usr/bin/env python3
"""Long fuzzing of the picture decoder, in one of two ways (scripts/fuzz_long.sh runs this program).

  scripts/fuzz_long.sh [SECONDS [ROUNDS [FORMAT...]]]     (600 s, 1 round, all ten formats by default)

turns through the formats, SECONDS each, for ROUNDS rounds, one fuzzing process at a time (scripts/fuzz.sh
pictures), keeping each format's corpus in build/fuzz/pictures-<format>-corpus between runs. Every run's
executions and result are appended to build/fuzz/long-runs.log; a failing run leaves its input in
build/fuzz/pictures-<format>-artifacts/ and the runs go on with the next format. Exits non-zero when a run
failed. ZIL_FUZZ_TIMEOUT (seconds an input may take, default 20) is handed on to scripts/fuzz.sh: files that
claim a picture of nearly 1 GiB take seconds to load, more under ASan on a busy machine, and are not hangs.

  scripts/fuzz_long.sh campaign [--cores LIST] [--executions N] [--minutes M] [--cap-mb [FORMAT=]MB]... [FORMAT...]

fuzzes all the formats at once on the cores of LIST (taskset syntax, default all), each format with
libFuzzer's -fork=W (W processes on W cores of its own, one shared corpus, build/fuzz/pictures-<format>-corpus),
until the format has had N executions (default 10,000,000) or M minutes (default 100) have passed. Formats
start with one core each in the order given (default png tga dds bmp pcx ico tif jpeg psd gif; those beyond
the number of cores wait). A core that a finished format gives up goes to a waiting format, else to the
running format that needs the fewest core-seconds to reach N of those that would not reach it in time at their
pace so far (the one that would finish last when all would); that format restarts with more processes on the
same corpus. Cores move only when a format is done: a restart loses the jobs under way.
Every process is limited to 1200 MB resident (-rss_limit_mb), so 9 cores stay under 11 GB.

The cap (--cap-mb, default 24, and 65 for psd; FORMAT=MB sets one format's): in the campaign only, no single
allocation may exceed MB megabytes (ASan's max_allocation_size_mb), and one that would fails
(allocator_may_return_null=1: malloc returns null). A file of a few bytes may claim a picture of up to the 1 GiB
that FreeImage accepts, which is then allocated and cleared: under ASan every page of it is a fresh page fault,
seconds per input on these machines, so a few such inputs held the slow formats to a few inputs a second.
Capped, the bitmap's allocation fails at once and the loader takes its no-memory path, a real path of the 32-bit
viewer that the loaders must survive (and do: scripts/fuzz.sh allocations); pictures under the cap decode as
before. The target, the FreeImage build and the load flags are those of scripts/fuzz.sh; only the environment
differs. 24 MB is the least that libFuzzer allows itself (it allocates 20 MB for its corpus when it starts).
libFuzzer's -malloc_limit_mb (1200 here) does not see an allocation the cap refused: its hook runs after an
allocation succeeds. A C++ new above the cap is not refused but reported by ASan ("allocator is out of memory
trying to allocate"), which the campaign counts as a crash: such an artifact is replayed without the cap
(scripts/fuzz.sh pictures' settings) before it is taken for a finding. The PSD loader reads colour mode data
and image resources of up to 64 MiB with new[], and a few bytes of file claim that much: under a cap of 24 MB
nearly every PSD job ended there within seconds, so PSD's cap lies just above that bound.
The fuzz target's own limits reach it through the environment, in both ways: ZIL_FUZZ_BITMAP_LIMIT_KB (no
bitmap above that many kilobytes: refused at once, as when memory runs out) and libjpeg-turbo's JPEGMEM (e.g. 4m:
what a progressive JPEG's whole-picture buffers may take); see docs/hostile-files-and-fuzzing.md.

  scripts/fuzz_long.sh summary|triage [--cap-mb [FORMAT=]MB]...   sums up the last campaign again, or judges its
                                                                   artifacts again (below)

Crashes, leaks, timeouts and out-of-memory inputs do not stop the campaign (-ignore_crashes=1; libFuzzer's fork
mode goes on after timeouts and ooms by itself); their inputs are left in build/fuzz/pictures-<format>-artifacts/.
Logs: build/fuzz/campaign/<format>-<segment>.log, events.txt, the state every 20 s in status.txt; at the end,
per format, the executions in all, the coverage (cov: edges, ft: features) of the corpus as libFuzzer counts it
once it has read it (-runs=0, its INITED line) at the start and at the end, and the campaign time when the
fork parents' counts last grew, in build/fuzz/campaign/summary.txt (also printed, and appended to
build/fuzz/long-runs.log). Then every artifact is replayed (see triage below) and the verdicts written to
build/fuzz/campaign/triage.txt. Exits non-zero when an artifact is a finding.
"""

import concurrent.futures
import dataclasses
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
FUZZ = pathlib.Path("build/fuzz")
DIR = FUZZ / "campaign"
ALL_FORMATS = ["jpeg", "png", "gif", "bmp", "tga", "pcx", "ico", "tif", "dds", "psd"]
CAMPAIGN_ORDER = ["png", "tga", "dds", "bmp", "pcx", "ico", "tif", "jpeg", "psd", "gif"]
UBSAN = "halt_on_error=1:print_stacktrace=1"
UNCAPPED = "detect_leaks=1:abort_on_error=0:max_allocation_size_mb=1536:hard_rss_limit_mb=3072"
REPORT = re.compile(r"^#(\d+): cov: ", re.M)
NO_RATE = 999999999


def quotient(a, b):
    """A / B rounded towards zero, as the shell's arithmetic has it."""
    return abs(a) // b * (1 if a >= 0 else -1)


def seeds(format):
    return f"tests/fuzz/pictures_seeds/{format}"


def corpus(format):
    return FUZZ / f"pictures-{format}-corpus"


def artifacts(format):
    return FUZZ / f"pictures-{format}-artifacts"


def utc(form):
    return time.strftime(form, time.gmtime())


def minutes_text(seconds):
    return f"{seconds // 60}:{seconds % 60:02d}" if isinstance(seconds, int) else "-"


def text_of(path):
    try:
        return pathlib.Path(path).read_text(errors="replace")
    except FileNotFoundError:
        return ""


def append(path, line):
    with open(path, "a") as file:
        file.write(line + "\n")


def tee(path, text):
    """TEXT printed and appended to the file."""
    print(text, flush=True)
    append(path, text)


def reports(path):
    """The fork parent's reports in a log: "#RUNS: cov: C ft: F corp: ... time: Ss ..." lines."""
    return [line for line in text_of(path).splitlines() if REPORT.match(line)]


def last_runs(path):
    """The executions of the last report in a fork parent's log."""
    found = reports(path)
    return int(REPORT.match(found[-1]).group(1)) if found else 0


def dictionary(format):
    path = f"tests/fuzz/{format}.dict"
    return [f"-dict={path}"] if os.path.isfile(path) else []


def turns(arguments):
    seconds = arguments[0] if arguments else "600"
    rounds = int(arguments[1]) if len(arguments) > 1 else 1
    formats = arguments[2:] or ALL_FORMATS
    failed = False
    for _ in range(rounds):
        for format in formats:
            started = utc("%Y-%m-%dT%H:%M:%SZ")
            with open(FUZZ / "long-run.out", "w") as out:
                ok = subprocess.run(["scripts/fuzz.sh", "pictures", seconds, format], stdout=out,
                                    stderr=subprocess.STDOUT).returncode == 0
            runs = re.findall(r"stat::number_of_executed_units: *(\d+)", text_of(FUZZ / f"pictures-{format}.log"))
            files = sum(len(names) for _, _, names in os.walk(corpus(format)))
            line = (f"{started} {format} {seconds}s {runs[-1] if runs else 0} executions, corpus {files}: "
                    f"{'ok' if ok else 'FAILED'}")
            tee(FUZZ / "long-runs.log", line)
            if not ok:
                found = [l for l in text_of(FUZZ / "long-run.out").splitlines()
                         if re.search("ERROR|runtime error|Test unit written", l)]
                print("\n".join(found[:3]), file=sys.stderr)
                failed = True
    return 1 if failed else 0


@dataclasses.dataclass
class Fuzzing:
    """One format in the campaign: its cores, the segment that runs on them (a fork parent and its jobs, one
    process group) and what its ended segments did."""
    name: str
    cores: list = dataclasses.field(default_factory=list)
    process: subprocess.Popen = None
    segment: int = 0
    segment_started: int = 0
    ended_runs: int = 0
    ended_core_seconds: int = 0
    done_at: int = None

    def log(self):
        return DIR / f"{self.name}-{self.segment}.log"

    def runs(self):
        """The executions so far."""
        return self.ended_runs + (last_runs(self.log()) if self.process else 0)

    def need(self, target):
        """The core-seconds it still needs to reach TARGET at its rate so far (a large number before it has one)."""
        runs = self.runs()
        if runs < 1000:
            return NO_RATE
        spent = self.ended_core_seconds + len(self.cores) * (int(time.time()) - self.segment_started)
        return quotient((target - runs) * spent, runs) if spent >= 1 else NO_RATE


class Campaign:
    def __init__(self, caps, cap):
        self.caps, self.cap = caps, cap
        self.binary = str(ROOT / FUZZ / "picture_fuzz")
        self.formats, self.target, self.minutes, self.started = [], 10000000, 100, 0
        self.fuzzing = {}

    def caps_text(self):
        return ", ".join(f"{format} {mb} MB" for format, mb in self.caps.items())

    def asan(self, format):
        """ASan's settings with the format's cap."""
        return (f"detect_leaks=1:abort_on_error=0:max_allocation_size_mb={self.caps.get(format, self.cap)}"
                ":allocator_may_return_null=1")

    def environment(self, format, asan, **more):
        return dict(os.environ, ZIL_FUZZ_FORMAT=format, UBSAN_OPTIONS=UBSAN, ASAN_OPTIONS=asan, **more)

    def event(self, text):
        append(DIR / "events.txt", f"{utc('%H:%M:%SZ')} {text}")

    # --- the formats' segments ---

    def start(self, fuzzing):
        """A new segment of the format, with one process a core of its own."""
        format = fuzzing.name
        fuzzing.segment += 1
        for folder in (corpus(format), artifacts(format), DIR / "tmp"):
            folder.mkdir(parents=True, exist_ok=True)
        fuzzing.segment_started = int(time.time())
        offset = fuzzing.segment_started - self.started
        cores = ",".join(fuzzing.cores)
        self.event(f"+{offset}s {format}: segment {fuzzing.segment}, {len(fuzzing.cores)} processes on cores {cores}")
        command = (["taskset", "-c", cores, self.binary] + dictionary(format) + [
            f"-fork={len(fuzzing.cores)}", "-ignore_crashes=1", "-ignore_timeouts=1", "-ignore_ooms=1",
            "-max_len=65536", f"-timeout={os.environ.get('ZIL_FUZZ_TIMEOUT', '20')}", "-rss_limit_mb=1200",
            "-malloc_limit_mb=1200", f"-artifact_prefix={artifacts(format)}/", str(corpus(format)), seeds(format)])
        with open(fuzzing.log(), "w") as log:
            fuzzing.process = subprocess.Popen(
                command, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                env=self.environment(format, self.asan(format) + ":hard_rss_limit_mb=1536",
                                     TMPDIR=str(ROOT / DIR / "tmp")))
        append(DIR / f"{format}.segments", f"segment {fuzzing.segment} started +{offset}")

    def stop(self, fuzzing):
        """Ends the running segment and counts its runs. The jobs still running are lost: the reports count finished
        jobs only."""
        kill_group(fuzzing.process, signal.SIGINT)
        try:
            fuzzing.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        kill_group(fuzzing.process, signal.SIGKILL)
        fuzzing.process.wait()
        fuzzing.process = None
        fuzzing.ended_runs += last_runs(fuzzing.log())
        fuzzing.ended_core_seconds += len(fuzzing.cores) * (int(time.time()) - fuzzing.segment_started)

    def assign(self, free, waiting, running):
        """Hands the free cores out; the formats whose cores changed start (again)."""
        changed = []
        while free:
            if waiting:
                fuzzing = waiting.pop(0)
                fuzzing.cores = [free.pop(0)]
                running.append(fuzzing)
                changed.append(fuzzing)
                continue
            # The core goes to the format that needs the least to reach N of those that would not reach it by
            # the end at their present pace; when all would, to the one that would finish last.
            left = self.started + self.minutes * 60 - int(time.time())
            late, on_time = [], []
            for fuzzing in running:
                if fuzzing.done_at is None:
                    need = fuzzing.need(self.target)
                    pace = quotient(need, len(fuzzing.cores))
                    if pace > left:
                        late.append((need, fuzzing))
                    elif pace >= 0:
                        on_time.append((pace, fuzzing))
            if late:
                best = min(late, key=lambda pair: pair[0])[1]
            elif on_time:
                best = max(on_time, key=lambda pair: pair[0])[1]
            else:
                break
            best.cores.append(free.pop(0))
            if best not in changed:
                changed.append(best)
        for fuzzing in changed:
            if fuzzing.process:
                self.stop(fuzzing)
            self.start(fuzzing)

    def run(self, cores):
        """The campaign itself: returns when every format is done or the time is up."""
        self.fuzzing = {format: Fuzzing(format) for format in self.formats}
        free = expand_cores(cores)
        waiting, running = list(self.fuzzing.values()), []
        try:
            self.assign(free, waiting, running)
            while True:
                time.sleep(20)
                now = int(time.time())
                for fuzzing in running:
                    if fuzzing.done_at is not None:
                        continue
                    if fuzzing.runs() >= self.target:
                        self.stop(fuzzing)
                        fuzzing.done_at = int(time.time()) - self.started
                        free += fuzzing.cores
                        self.event(f"+{now - self.started}s {fuzzing.name}: {self.target} executions reached")
                    elif fuzzing.process.poll() is not None:
                        # The fork parent ended by itself: counted, and started again on the same cores.
                        self.stop(fuzzing)
                        self.start(fuzzing)
                if now - self.started >= self.minutes * 60 or all(
                        f.done_at is not None for f in self.fuzzing.values()):
                    break
                self.assign(free, waiting, running)
                self.write_status()
            for fuzzing in running:
                if fuzzing.process:
                    self.stop(fuzzing)
        finally:
            for fuzzing in running:
                if fuzzing.process:
                    kill_group(fuzzing.process, signal.SIGKILL)

    # --- what the logs say ---

    def coverage(self, format, *folders):
        """The coverage of a corpus as libFuzzer counts it once it has read every input (its INITED line), under
        the campaign's settings: "cov ft"."""
        output = subprocess.run(
            [self.binary, "-runs=0", "-max_len=65536", "-timeout=60", "-rss_limit_mb=1200", "-malloc_limit_mb=1200",
             f"-artifact_prefix={DIR}/", *map(str, folders)], env=self.environment(format, self.asan(format)),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode(errors="replace")
        found = re.findall(r"INITED cov: (\d+) ft: (\d+)", output)
        return " ".join(found[-1]) + "\n" if found else ""

    def segments(self, format):
        """(segment, campaign seconds it started at) of every segment of the format."""
        return [(fields[1], int(fields[3].lstrip("+")))
                for fields in map(str.split, text_of(DIR / f"{format}.segments").splitlines())]

    def growth(self, format):
        """The last report's cov and ft and the campaign seconds when each last grew. Every segment's first report
        is left out: it gives the features of the corpus read for both counts."""
        best, grew, last = [0, 0], [None, None], None
        for segment, offset in self.segments(format):
            at = 0
            for report in reports(DIR / f"{format}-{segment}.log")[1:]:
                fields = report.split()
                if "time:" in fields:
                    at = int(fields[fields.index("time:") + 1].rstrip("s"))
                last = [int(fields[2]), int(fields[4])]
                for i in (0, 1):
                    if last[i] > best[i]:
                        best[i], grew[i] = last[i], at + offset
        return (last or ["-", "-"]) + grew

    def runs_of_segments(self, format):
        return sum(last_runs(DIR / f"{format}-{segment}.log") for segment, _ in self.segments(format))

    def new_artifacts(self, format):
        since = os.path.getmtime(DIR / "started")
        return [f for f in sorted(artifacts(format).rglob("*")) if f.is_file() and os.path.getmtime(f) > since]

    def write_status(self):
        lines = ["%-5s %12s %6s %6s %8s %8s %s" % ("format", "executions", "cov", "ft", "cov grew", "ft grew",
                                                    "artifacts")]
        for fuzzing in self.fuzzing.values():
            if not fuzzing.segment:
                lines.append("%-5s waiting" % fuzzing.name)
                continue
            cov, ft, cov_grew, ft_grew = self.growth(fuzzing.name)
            done = "" if fuzzing.done_at is None else f" (done at {minutes_text(fuzzing.done_at)})"
            lines.append("%-5s %12s %6s %6s %8s %8s %s%s" % (
                fuzzing.name, fuzzing.runs(), cov, ft, minutes_text(cov_grew), minutes_text(ft_grew),
                len(self.new_artifacts(fuzzing.name)), done))
        (DIR / "status.txt").write_text("\n".join(lines) + "\n")

    def report(self):
        """Per format the executions, the coverage of the corpus at the start (seeds and what earlier runs left) and
        at the end, the campaign time when the fork parents' counts last grew, the artifacts and when the
        executions were reached."""
        formats = [f for f in ALL_FORMATS if (DIR / f"{f}.segments").is_file()]
        for format in formats:
            if not text_of(DIR / f"{format}.start"):
                (DIR / f"{format}.start").write_text(self.coverage(format, seeds(format)))
        self.coverages(formats, "end")
        row = "%-5s %12s %13s %13s %8s %8s %9s %s"
        lines = [row % ("format", "executions", "cov start>end", "ft start>end", "cov grew", "ft grew", "artifacts",
                        "done at")]
        events = text_of(DIR / "events.txt")
        for format in formats:
            start = text_of(DIR / f"{format}.start").split() + ["?", "?"]
            end = text_of(DIR / f"{format}.end").split() + ["?", "?"]
            _, _, cov_grew, ft_grew = self.growth(format)
            done = re.findall(rf"^.* \+(\d+)s {format}: .* executions reached$", events, re.M)
            lines.append(row % (format, self.runs_of_segments(format), f"{start[0]}>{end[0]}", f"{start[1]}>{end[1]}",
                                minutes_text(cov_grew), minutes_text(ft_grew), len(self.new_artifacts(format)),
                                minutes_text(int(done[-1]) if done else None)))
        return lines

    def coverages(self, formats, which):
        """FORMAT.start or FORMAT.end of every format, measured at once: the corpus and the seeds."""
        with concurrent.futures.ThreadPoolExecutor(max(1, len(formats))) as pool:
            for format, text in zip(formats, pool.map(lambda f: self.coverage(f, corpus(f), seeds(f)), formats)):
                (DIR / f"{format}.{which}").write_text(text)

    def summarise(self):
        """The summary and the triage of the campaign in build/fuzz/campaign."""
        events = text_of(DIR / "events.txt").splitlines() or [""]
        lines = [events[0], events[-1], "coverage: of the corpus as read (libFuzzer's INITED); grew: campaign "
                 "minutes:seconds"] + self.report()
        text = "\n".join(lines)
        (DIR / "summary.txt").write_text(text + "\n")
        tee(FUZZ / "long-runs.log", text)
        return self.triage()

    def replay(self, file, format, asan, log):
        """The artifact run once, its output in LOG; true when it passes."""
        with open(log, "w") as out:
            return subprocess.run(
                ["timeout", "120", self.binary, "-timeout=60", f"-artifact_prefix={DIR}/", "-rss_limit_mb=3072",
                 "-malloc_limit_mb=1536", str(file)], env=self.environment(format, asan), stdout=out,
                stderr=subprocess.STDOUT).returncode == 0

    def triage(self):
        """Every artifact of the campaign replayed once under the cap: one that passes was slow only under the load
        of the campaign (a timeout or a resident-memory stop); one that ASan stopped at a C++ new above the cap is
        replayed again with scripts/fuzz.sh's settings (no cap) and, passing, is the cap's and no finding; the rest
        are findings. The verdicts: build/fuzz/campaign/triage.txt. Returns non-zero when there is a finding."""
        log, uncapped = DIR / "replay.log", DIR / "replay.log.uncapped"
        verdicts, counts = [], {"passes": 0, "cap": 0, "findings": 0}
        files = sorted(str(f) for f in FUZZ.glob("pictures-*-artifacts/**/*") if f.is_file()
                       and os.path.getmtime(f) > os.path.getmtime(DIR / "started"))
        for file in files:
            format = re.match(r"build/fuzz/pictures-(.*?)-artifacts/", file).group(1)
            started = time.monotonic()
            if self.replay(file, format, self.asan(format), log):
                verdict, kind = f"passes on replay ({int((time.monotonic() - started) * 1000)} ms)", "passes"
            elif ("allocator is out of memory trying to allocate" in text_of(log) and "in operator new" in text_of(log)
                  and self.replay(file, format, UNCAPPED, uncapped)):
                size = re.search(r"allocate (0x[0-9a-f]+) bytes", text_of(log))
                size = int(size.group(1), 16) if size else 0
                at = re.search(r"#1 .* in [^(]*", text_of(log))
                at = re.sub(r".* in ", "", at.group(0)) if at else ""
                verdict, kind = f"the cap's: a new of {size} bytes at {at}, passes uncapped", "cap"
            else:
                first = re.search(r"^.*(ERROR: |runtime error|SUMMARY).*$", text_of(log), re.M)
                verdict, kind = f"FINDING: {first.group(0)[:160] if first else ''}", "findings"
            counts[kind] += 1
            verdicts.append(f"{format} {os.path.basename(file)}: {verdict}")
        (DIR / "triage.txt").write_text("".join(v + "\n" for v in verdicts))
        for path in (log, uncapped):
            path.unlink(missing_ok=True)
        print(f"triage: {len(verdicts)} artifacts: {counts['passes']} pass on replay, {counts['cap']} the cap's, "
              f"{counts['findings']} findings (see {DIR}/triage.txt)")
        for verdict in verdicts:
            if "FINDING" in verdict:
                print(verdict)
        return 1 if counts["findings"] else 0


def kill_group(process, sent):
    """SENT to the process group that PROCESS leads: the fork parent and its jobs."""
    try:
        os.killpg(process.pid, sent)
    except (ProcessLookupError, PermissionError):
        pass


def expand_cores(cores):
    """A taskset list (e.g. 6-14 or 0,2,4-7), one core a string."""
    found = []
    for part in cores.split(","):
        first, _, last = part.partition("-")
        found += [str(core) for core in range(int(first), int(last or first) + 1)]
    return found


def read_caps(arguments, campaign):
    """The --cap-mb options out of ARGUMENTS (for the campaign its other options too): the caps and the rest."""
    rest, options = [], {"--cores": "", "--executions": "10000000", "--minutes": "100"}
    caps, cap = {"psd": 65}, 24
    while arguments:
        argument = arguments.pop(0)
        if argument == "--cap-mb" and arguments:
            value = arguments.pop(0)
            if "=" in value:
                caps[value.split("=", 1)[0]] = int(value.split("=", 1)[1])
            else:
                cap = int(value)
        elif campaign and argument in options and arguments:
            options[argument] = arguments.pop(0)
        elif not campaign:
            break
        elif argument.startswith("-"):
            usage_line = next(line for line in __doc__.splitlines() if "campaign [" in line)
            print(usage_line.strip(), file=sys.stderr)
            sys.exit(2)
        else:
            rest.append(argument)
    return caps, cap, options, rest


def campaign(arguments):
    caps, cap, options, formats = read_caps(arguments, campaign=True)
    fuzz = Campaign(caps, cap)
    fuzz.formats = formats or CAMPAIGN_ORDER
    fuzz.target, fuzz.minutes = int(options["--executions"]), int(options["--minutes"])
    cores = options["--cores"] or f"0-{os.cpu_count() - 1}"
    for format in fuzz.formats:
        if not os.path.isdir(seeds(format)):
            print(f"fuzz_long: no format {format}", file=sys.stderr)
            return 2
    fuzz.binary = str(ROOT / subprocess.run(["scripts/fuzz.sh", "picture-target"], check=True,
                                            stdout=subprocess.PIPE, text=True).stdout.strip())
    shutil.rmtree(DIR, ignore_errors=True)
    DIR.mkdir(parents=True)
    (DIR / "started").touch()
    for format in fuzz.formats:
        corpus(format).mkdir(parents=True, exist_ok=True)
    fuzz.coverages(fuzz.formats, "start")
    fuzz.started = int(time.time())
    line = (f"started {utc('%Y-%m-%dT%H:%M:%SZ')}: formats {' '.join(fuzz.formats)}, cores {cores}, {fuzz.target} "
            f"executions a format, at most {fuzz.minutes} minutes, allocations capped at {cap} MB ({fuzz.caps_text()})")
    tee(DIR / "events.txt", line)
    fuzz.run(cores)
    shutil.rmtree(DIR / "tmp", ignore_errors=True)
    append(DIR / "events.txt", f"ended {utc('%Y-%m-%dT%H:%M:%SZ')}, {int(time.time()) - fuzz.started} s")
    return fuzz.summarise()


def main(arguments):
    os.chdir(ROOT)
    FUZZ.mkdir(parents=True, exist_ok=True)
    if arguments[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if arguments[:1] == ["campaign"]:
        return campaign(arguments[1:])
    if arguments[:1] in (["summary"], ["triage"]):
        # The last campaign summed up or its artifacts judged again.
        caps, cap, _, _ = read_caps(arguments[1:], campaign=False)
        fuzz = Campaign(caps, cap)
        return fuzz.triage() if arguments[0] == "triage" else fuzz.summarise()
    return turns(arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
