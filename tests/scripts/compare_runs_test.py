"""scripts/compare-runs without builds: which plays a content folder asks for, how two report
lines are told apart, and that a usage error exits 2 (1 means "the runs differ")."""

import json
import subprocess
import sys
import tempfile
import types
import unittest
from pathlib import Path

SCRIPT = sys.argv.pop(1)
compare = types.ModuleType("compare_runs")  # the script has no .py name to import it by
exec(compile(Path(SCRIPT).read_text(), SCRIPT, "exec"), compare.__dict__)


class Plays(unittest.TestCase):
    def test_levels_by_file_name_promised_pilots_and_greedy_always(self):
        with tempfile.TemporaryDirectory() as tmp:
            levels = Path(tmp) / "content" / "levels"
            levels.mkdir(parents=True)
            files = {
                "level_10.json": {"expect": {"boat": "drowned", "greedy": "win"}},
                "level_02.json": {"expect": {"car": "win"}},
                "level_00_start.json": {},
                "notes.txt": {"expect": {"car": "win"}},
            }
            for name, doc in files.items():
                (levels / name).write_text(json.dumps(doc))
            (levels / "level_05.json").write_text("{ not json")
            side = compare.Side("A", "x", Path(tmp), Path(tmp) / "tollrace")
            self.assertEqual(compare.plays(side, 2), [
                ("level_00_start", 0, "greedy", 1), ("level_00_start", 0, "greedy", 2),
                ("level_02", 1, "greedy", 1), ("level_02", 1, "greedy", 2),
                ("level_02", 1, "car", 1), ("level_02", 1, "car", 2),
                ("level_05", 2, "greedy", 1), ("level_05", 2, "greedy", 2),
                ("level_10", 3, "boat", 1), ("level_10", 3, "boat", 2),
                ("level_10", 3, "greedy", 1), ("level_10", 3, "greedy", 2),
            ])


class Changes(unittest.TestCase):
    BOT = {"name": "Ann", "result": "finished", "time": 40.5}
    LINE = {"level": 3, "place": 2, "arrival": 41.0, "hash": "ab12", "bots": [BOT]}

    def test_one_line_per_differing_field(self):
        cases = [
            ({}, []),
            ({"place": 3}, ["place 2 -> 3"]),
            ({"hash": "cd34", "arrival": None}, ["arrival 41.0 -> null", "hash ab12 -> cd34"]),
            ({"bots": [dict(self.BOT, time=41.25)]}, ["bots[0] Ann: time 40.5 -> 41.25"]),
            ({"bots": [dict(self.BOT, name="Bo", result="out")]},
             ["bots[0] Ann: name Ann -> Bo", "bots[0] Ann: result finished -> out"]),
            ({"bots": [self.BOT, {"name": "Cy"}]}, ["bots 1 -> 2", 'bots[1] (none) -> {"name": "Cy"}']),
            ({"bots": []}, ["bots 1 -> 0", 'bots[0] {"name": "Ann", "result": "finished", "time": 40.5} -> (none)']),
            ({"coins": 7}, ["coins (none) -> 7"]),
        ]
        for change, expected in cases:
            with self.subTest(change=change):
                self.assertEqual(compare.field_changes(self.LINE, dict(self.LINE, **change)), expected)

    def test_a_field_only_a_has(self):
        b = dict(self.LINE)
        del b["hash"]
        self.assertEqual(compare.field_changes(self.LINE, b), ["hash ab12 -> (none)"])


class Usage(unittest.TestCase):
    def test_usage_errors_exit_2(self):
        for args, says in [([], "REV_A"), (["HEAD"], "REV_B"), (["no-such-revision", "HEAD"], "no such commit"),
                           (["HEAD", "HEAD", "--seeds", "0"], "--seeds")]:
            with self.subTest(args=args):
                r = subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertIn(says, r.stderr)


if __name__ == "__main__":
    unittest.main()
