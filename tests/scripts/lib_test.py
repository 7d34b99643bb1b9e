#!/usr/bin/env python3
"""The shared steps of the scripts (scripts/lib.sh): the verdict of a run whose failed cases ran once more, as the
test command and the 32-bit smoke test sum it up."""

import os
import subprocess
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def rerun_summary(first, again):
    result = subprocess.run(["bash", "-c", 'source scripts/lib.sh && zil_rerun_summary "$@"', "-", "Tests", first,
                             again], cwd=ROOT, capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    return result.stdout.splitlines()


class RerunSummary(unittest.TestCase):
    def test_flaky_and_failed_cases_are_named_and_counted(self):
        # Each case: failed at the first run, failed again, the summary's lines.
        cases = [
            ("all passed again", "A.one\nB.two", "",
             ["Tests: 2 FLAKY (failed, then passed when run again), 0 failed twice", "  FLAKY: A.one",
              "  FLAKY: B.two"]),
            ("one failed twice", "A.one\nB.two", "B.two",
             ["Tests: 1 FLAKY (failed, then passed when run again), 1 failed twice", "  FLAKY: A.one",
              "  FAILED: B.two"]),
            ("all failed twice", "A.one", "A.one",
             ["Tests: 0 FLAKY (failed, then passed when run again), 1 failed twice", "  FAILED: A.one"]),
            ("the second run named no case", "A.one", "(ctest failed without naming a test)",
             ["Tests: 1 FLAKY (failed, then passed when run again), 1 failed twice", "  FLAKY: A.one",
              "  FAILED: (ctest failed without naming a test)"]),
        ]
        for name, first, again, expected in cases:
            with self.subTest(name):
                self.assertEqual(rerun_summary(first, again), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
