"""The map's check (compare.py) against the committed measurements and
against copies of them edited to hold a fault it must name:

  python3 travel/map_test.py <case>

committed          the committed files agree with themselves: no required
                   extension contradicted, every "left as they were" holding
                   the patterns in both runs
missing-extension  linux-riscv64's Integer with its bits 32-63 zeroed, which
                   its convention requires sign-extended (the range 16-63 the
                   measurement names): the check fails, naming the platform,
                   the parameter and the convention
partial-slot       the Windows x64 Single at stack+40, whose slot the caller
                   writes only in part, reads "left as they were" in both
                   runs, and the fully written Double beside it does not; with
                   the Single's upper half set to what it held by chance
                   before (00000001), the check fails
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kinds  # pylint: disable=wrong-import-position

COMMITTED = kinds.DATA


def edited(platform, call, parameter, change):
    """A copy of the committed files with one entry changed; its folder."""
    folder = tempfile.mkdtemp()
    for name in os.listdir(COMMITTED):
        if name.endswith(".json"):
            shutil.copy(os.path.join(COMMITTED, name), folder)
    path = os.path.join(folder, platform + ".json")
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    entry = next(e for e in data[call] if e["parameter"] == parameter)
    change(entry)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out)
    return folder


def check(folder):
    run = subprocess.run([sys.executable, os.path.join(HERE, "compare.py"),
                          COMMITTED, folder], capture_output=True, text=True,
                         check=False)
    return run.returncode, run.stdout


def expect_failure(folder, *words):
    status, printed = check(folder)
    shutil.rmtree(folder)
    print(printed, end="")
    if status != 1 or not all(w in printed for w in words):
        raise SystemExit("the check did not fail naming %s" % (words,))


def entry(platform, call, parameter):
    with open(os.path.join(COMMITTED, platform + ".json"),
              encoding="utf-8") as source:
        data = json.load(source)
    return data, next(e for e in data[call] if e["parameter"] == parameter)


def main(case):
    if case == "committed":
        status, printed = check(COMMITTED)
        print(printed, end="")
        if status:
            raise SystemExit("the committed files fail their own check")
    elif case == "missing-extension":
        def unextend(e):
            e["bits"] = "0x00000000" + e["bits"][-8:]
        expect_failure(edited("linux-riscv64", "PrintValues", "integer",
                              unextend),
                       "linux-riscv64", "Integer integer", "bits 16-63",
                       "RISC-V", "requires")
    elif case == "partial-slot":
        data, single = entry("windows", "PrintValues", "single")
        _, double = entry("windows", "PrintValues", "double_value")
        patterns = [kinds.pattern_of(p, 8) for p in data["patterns"]]
        if single["location"] != "stack+40" or [
                (r["bits"], r["extension"]) for r in single["above"]] != [
                    ("32-63", kinds.LEFT)]:
            raise SystemExit("the Single at stack+40 is not left as it was: %s"
                             % single)
        for bits, pattern in zip((single["bits"], single["bits_b"]), patterns):
            if int(bits, 16) >> 32 != pattern >> 32:
                raise SystemExit("the Single's slot does not hold the pattern "
                                 "%#x: %s" % (pattern, bits))
        if double.get("above") or any(
                int(b, 16) == p for b, p in zip(
                    (double["bits"], double["bits_b"]), patterns)):
            raise SystemExit("the fully written Double reads as left: %s" %
                             double)

        def leftover(e):
            e["bits"] = "0x00000001" + e["bits"][-8:]
        expect_failure(edited("windows", "PrintValues", "single", leftover),
                       "windows", "single", "left as they were",
                       "do not hold the patterns")
    else:
        raise SystemExit("no case " + case)
    print("travel map check: %s passed" % case)


if __name__ == "__main__":
    main(sys.argv[1])
