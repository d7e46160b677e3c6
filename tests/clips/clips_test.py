#!/usr/bin/env python3
"""The synthesised clips: every clip that the code, a template or a table names is made, each within
its length and level bounds, effects start and stop at rest, and a music loop's end runs on into its
start without a jump.

    tests/clips/clips_test.py GENERATED_DIR
"""
import array
import glob
import json
import math
import os
import re
import sys
import unittest
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import make_clips  # noqa: E402

GENERATED = None
CODE_FOLDERS = ("engine", "foundation", "client", "game", "world", "minigames", "activities", "app")
CLIP_LITERAL = re.compile(r'"((?:Audio|Sound|Music)/[A-Za-z0-9_]+)"')


def read(path):
    with wave.open(os.path.join(GENERATED, path + ".wav"), "rb") as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    return params, [s / 32767.0 for s in data]


def peak_db(samples):
    peak = max(abs(s) for s in samples)
    return 20 * math.log10(peak) if peak > 0 else -math.inf


def named_clips():
    """Every clip path the game's code and resources name, with where."""
    named = {}
    for folder in CODE_FOLDERS:
        for path in glob.glob(os.path.join(ROOT, folder, "**", "*.*"), recursive=True):
            if not path.endswith((".cpp", ".h")):
                continue
            with open(path, encoding="utf-8") as f:
                for clip in CLIP_LITERAL.findall(f.read()):
                    named.setdefault(clip, os.path.relpath(path, ROOT))
    for path in glob.glob(os.path.join(ROOT, "resources", "**", "*.json"), recursive=True):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        for kind, fields in make_clips.components(doc):
            where = os.path.relpath(path, ROOT)
            if isinstance(fields.get("_animalClipStr"), str):
                named.setdefault("Sound/" + fields["_animalClipStr"], where)
            if kind == "PlaySfxOnEnable" and isinstance(fields.get("clip"), str):
                named.setdefault(fields["clip"], where)
    return named


class Clips(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table = make_clips.clips()

    def test_every_named_clip_is_made(self):
        missing = sorted("%s (%s)" % (clip, where) for clip, where in named_clips().items() if clip not in self.table)
        self.assertEqual(missing, [], "clips named but not made: " + ", ".join(missing))
        for path in self.table:
            self.assertTrue(os.path.isfile(os.path.join(GENERATED, path + ".wav")), path)

    def test_lengths_levels_and_format(self):
        music_peaks = []
        for path, (kind, _, shortest, longest) in sorted(self.table.items()):
            with self.subTest(clip=path):
                params, samples = read(path)
                self.assertEqual(params, (1, 2, 44100))
                length = len(samples) / 44100.0
                self.assertGreaterEqual(length, shortest)
                self.assertLessEqual(length, longest)
                level = peak_db(samples)
                if kind == "music":
                    # Peaks near -6 dBFS: loud enough to hear, far from clipping.
                    self.assertGreater(level, -7.0)
                    self.assertLess(level, -5.0)
                    music_peaks.append(level)
                else:
                    # The weather, effects and calls sit below the music, and are not silent.
                    self.assertLess(level, make_clips.MUSIC_PEAK_DB - 3.0)
                    self.assertGreater(level, -30.0)
                    # They start and stop at rest, so a cut start or end makes no click.
                    self.assertLess(abs(samples[0]), 0.01)
                    self.assertLess(abs(samples[-1]), 0.01)
        self.assertEqual(len(music_peaks), len(make_clips.MUSIC))

    def test_music_loops_without_a_seam(self):
        for path, (kind, _, _, _) in sorted(self.table.items()):
            if kind != "music":
                continue
            with self.subTest(clip=path):
                _, samples = read(path)
                # Played round, the loop's last samples lead into its first: neither the step across
                # the seam nor its bend (a click) is one the music does not take anyway.
                ring = samples[-2:] + samples[:2]
                steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
                bends = sorted(abs(a - 2 * b + c) for a, b, c in zip(samples, samples[1:], samples[2:]))
                limit = lambda values: values[int(len(values) * 0.999)]
                self.assertLessEqual(abs(ring[2] - ring[1]), limit(steps), "the loop jumps at its seam")
                for i in range(2):
                    self.assertLessEqual(abs(ring[i] - 2 * ring[i + 1] + ring[i + 2]), limit(bends),
                                         "the loop clicks at its seam")

if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: clips_test.py GENERATED_DIR")
    GENERATED = sys.argv.pop(1)
    unittest.main()
