#!/usr/bin/env python3
"""Synthesises the game's sounds as WAV files (44.1 kHz, 16-bit, mono) into a folder that the game
reads after resources/:

  Music/<name>.wav   five loops of 20-40 s that loop without a seam: the park by day, the board,
                     autumn, winter and night; and the weather's two sounds, rain and snow, 20-40 s
                     of patter or wind that fade in and out, played once over the music
  Audio/<name>.wav   the interface's effects (click, pick-ups, sparkle, jingles, reels)
  Sound/<name>.wav   the park's effects (the land's rise, growth, cards, tiles) and each animal's call,
                     one for every "_animalClipStr" that an animal template in resources/ names

Levels stay quiet: the music peaks at -6 dBFS, the weather, effects and calls below it. Every clip begins and
ends at rest, and a loop's last sample leads into its first as any two neighbours do.

    scripts/make_clips.py --out DIR [--stamp FILE]   write every clip into DIR
    scripts/make_clips.py --list                     print each clip's path, kind and bounds

Only the standard library is used, so the build needs nothing beyond Python.
"""
import argparse
import array
import glob
import json
import math
import multiprocessing
import os
import random
import struct
import sys
import wave
import zlib
from operator import add, mul

RATE = 44100
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")

MUSIC_PEAK_DB = -6.0
EFFECT_PEAK_DB = -10.0
CALL_PEAK_DB = -13.0
WEATHER_PEAK_DB = -12.0

TAU = 2 * math.pi


def db(value):
    return 10 ** (value / 20.0)


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


# --- building blocks --------------------------------------------------------------------------------

def zeros(n):
    return array.array("d", bytes(8 * n))


def mix_into(buf, samples, at, gain=1.0, wrap=False):
    """Adds samples into buf from index at; past the end they wrap to the start when wrap is set
    (a loop's tails), else they are cut."""
    n = len(buf)
    if gain != 1.0:
        samples = array.array("d", [s * gain for s in samples])
    pos = at % n if wrap else at
    i = 0
    while i < len(samples):
        if pos >= n:
            if not wrap:
                return
            pos = 0
        take = min(len(samples) - i, n - pos)
        buf[pos:pos + take] = array.array("d", map(add, buf[pos:pos + take], samples[i:i + take]))
        pos += take
        i += take


def envelope(n, attack, release, sustain_curve=None):
    """Attack and release in samples (release ends at n), a straight or decaying middle."""
    out = array.array("d", [1.0]) * n
    attack = max(1, min(attack, n))
    release = max(1, min(release, n - attack)) if n > attack else 1
    for i in range(attack):
        out[i] = 0.5 - 0.5 * math.cos(math.pi * i / attack)
    if sustain_curve:
        for i in range(attack, n):
            out[i] *= sustain_curve(i - attack)
    start = n - release
    for i in range(release):
        out[start + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / release)
    return out


def partials(n, hz, weights, decay=None, detune=0.0, phase=0.0):
    """A sum of harmonics (weights of 1x, 2x, 3x ...), each decaying faster the higher it is."""
    out = zeros(n)
    for k, weight in enumerate(weights, start=1):
        if weight == 0 or hz * k >= RATE / 2.2:
            continue
        w = TAU * hz * k * (1 + detune) / RATE
        if decay:
            d = decay * (1 + 0.6 * (k - 1))
            wave_ = [weight * math.sin(w * i + phase) * math.exp(-d * i / RATE) for i in range(n)]
        else:
            wave_ = [weight * math.sin(w * i + phase) for i in range(n)]
        out = array.array("d", map(add, out, wave_))
    return out


def noise(n, seed):
    r = random.Random(seed).random
    return array.array("d", [2.0 * r() - 1.0 for _ in range(n)])


def lowpass(samples, hz):
    a = 1 - math.exp(-TAU * hz / RATE)
    out = array.array("d", samples)
    y = 0.0
    for i, x in enumerate(samples):
        y += a * (x - y)
        out[i] = y
    return out


def bandpass(samples, low, high):
    lowered = lowpass(samples, high)
    return array.array("d", map(lambda x, y: x - y, lowered, lowpass(lowered, low)))


def glide(n, start_hz, end_hz, weights=(1.0,), curve=1.0):
    """A tone whose pitch moves from start to end (curve > 1 lingers at the start)."""
    out = zeros(n)
    for k, weight in enumerate(weights, start=1):
        phase = 0.0
        vals = []
        for i in range(n):
            t = (i / n) ** curve
            phase += TAU * k * (start_hz + (end_hz - start_hz) * t) / RATE
            vals.append(weight * math.sin(phase))
        out = array.array("d", map(add, out, vals))
    return out


def shaped(samples, env):
    return array.array("d", map(mul, samples, env))


def normalise(buf, peak_db):
    peak = max(max(buf), -min(buf)) or 1.0
    gain = db(peak_db) / peak
    return array.array("d", [s * gain for s in buf])


def seconds(s):
    return int(round(s * RATE))


def at_rest(samples):
    """Fades the first 3 ms in and the last part out, so that a clip starts and stops without a click
    whatever its sounds were cut at."""
    out = array.array("d", samples)
    n = len(out)
    fade_in = min(seconds(0.003), n // 4)
    fade_out = min(seconds(0.15), n // 4)
    for i in range(fade_in):
        out[i] *= i / fade_in
    for i in range(fade_out):
        out[n - 1 - i] *= (i / fade_out) ** 2
    return out


# --- instruments (cached: a loop repeats its notes) ----------------------------------------------

_NOTE_CACHE = {}


def instrument(kind, note, length):
    key = (kind, note, length)
    if key in _NOTE_CACHE:
        return _NOTE_CACHE[key]
    hz = midi_hz(note)
    if kind == "marimba":
        n = seconds(min(length, 1.2))
        tone = partials(n, hz, (1.0, 0.0, 0.0, 0.25), decay=5.0)
        out = shaped(tone, envelope(n, seconds(0.004), seconds(0.05)))
    elif kind == "pluck":
        n = seconds(min(length, 1.6))
        tone = partials(n, hz, (1.0, 0.45, 0.22, 0.1, 0.05), decay=3.0)
        out = shaped(tone, envelope(n, seconds(0.003), seconds(0.08)))
    elif kind == "bell":
        n = seconds(min(length + 1.0, 2.5))
        out = zeros(n)
        # Inharmonic partials of a small bell.
        for ratio, weight, decay in ((1.0, 1.0, 2.2), (2.76, 0.35, 4.0), (5.4, 0.12, 7.0)):
            w = TAU * hz * ratio / RATE
            out = array.array("d", map(add, out, [weight * math.sin(w * i) * math.exp(-decay * i / RATE) for i in range(n)]))
        out = shaped(out, envelope(n, seconds(0.003), seconds(0.1)))
    elif kind == "pad":
        n = seconds(length)
        tone = partials(n, hz, (1.0, 0.3, 0.12))
        tone = array.array("d", map(add, tone, partials(n, hz, (0.6,), detune=0.003)))
        out = shaped(tone, envelope(n, seconds(min(0.5, length / 3)), seconds(min(0.6, length / 3))))
    elif kind == "bass":
        n = seconds(length)
        tone = partials(n, hz, (1.0, 0.25), decay=1.2)
        out = shaped(tone, envelope(n, seconds(0.01), seconds(min(0.2, length / 2))))
    else:
        raise ValueError(kind)
    _NOTE_CACHE[key] = out
    return out


# --- music -------------------------------------------------------------------------------------------

# Scale steps from the key's root, a major or a minor key.
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)

# name: key root (MIDI), scale, beats a minute, chords as scale degrees (one a bar, four beats),
# bars, melody instrument, pad level, melody density (notes a beat), extra texture, seed.
MUSIC = {
    "BgMusic": (60, MAJOR, 96, (0, 4, 5, 3), 12, "marimba", 0.22, 1.0, None, 11),
    "GameMusic": (67, MAJOR, 108, (0, 5, 3, 4), 16, "marimba", 0.18, 1.5, None, 12),
    "Autumn": (57, MINOR, 88, (0, 5, 2, 6), 12, "pluck", 0.24, 1.0, None, 13),
    "Winter": (62, MAJOR, 80, (0, 3, 5, 4), 10, "bell", 0.26, 0.5, None, 14),
    "Night": (57, MINOR, 66, (0, 3, 5, 4), 8, "marimba", 0.32, 0.5, "crickets", 17),
}


def chord_notes(root, scale, degree):
    def step(d):
        octave, index = divmod(d, len(scale))
        return root + scale[index] + 12 * octave
    return [step(degree), step(degree + 2), step(degree + 4)]


def loop_crossfade(samples, length):
    """A loop of `length` samples from longer material: its tail is faded into its start, so that the
    end runs on into the beginning."""
    fade = len(samples) - length
    out = array.array("d", samples[:length])
    for i in range(fade):
        t = i / fade
        out[i] = samples[i] * math.sin(0.5 * math.pi * t) + samples[length + i] * math.cos(0.5 * math.pi * t)
    return out


def texture(kind, n, seed):
    rnd = random.Random(seed)
    extra = seconds(1.0)
    if kind == "rain":
        base = bandpass(noise(n + extra, seed), 400, 5000)
        base = loop_crossfade(base, n)
        out = array.array("d", [0.18 * s for s in base])
        drops = [shaped(glide(seconds(0.05), f, f * 0.7), envelope(seconds(0.05), 20, seconds(0.04)))
                 for f in (1800, 2300, 2900, 3500)]
        for _ in range(int(n / RATE * 6)):
            mix_into(out, rnd.choice(drops), rnd.randrange(n), gain=rnd.uniform(0.05, 0.14), wrap=True)
        return out
    if kind == "wind":
        base = lowpass(lowpass(noise(n + extra, seed), 500), 700)
        base = loop_crossfade(base, n)
        # A slow swell, whole cycles over the loop so that it meets itself.
        return array.array("d", [2.2 * s * (0.6 + 0.4 * math.sin(TAU * 3 * i / n)) for i, s in enumerate(base)])
    if kind == "crickets":
        out = zeros(n)
        chirp = shaped(partials(seconds(0.035), 4200, (1.0,)), envelope(seconds(0.035), 40, 200))
        t = 0
        while t < n:
            for k in range(3):
                mix_into(out, chirp, t + k * seconds(0.05), gain=0.05, wrap=True)
            t += seconds(rnd.uniform(0.7, 1.6))
        return out
    raise ValueError(kind)


def music(name):
    root, scale, bpm, chords, bars, lead, pad_level, density, extra, seed = MUSIC[name]
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    n = seconds(bars * 4 * beat)
    out = zeros(n)

    def at(b):
        return int(round(b * beat * RATE))

    for bar in range(bars):
        degree = chords[bar % len(chords)]
        notes = chord_notes(root - 12, scale, degree)
        for note in notes:
            # Pads hold the whole bar and overlap the next a little; the last bar's tail wraps round.
            mix_into(out, instrument("pad", note, 4 * beat + 0.5), at(bar * 4), gain=pad_level / 3, wrap=True)
        bass = chord_notes(root - 24, scale, degree)[0]
        for b in (0, 2):
            mix_into(out, instrument("bass", bass, 2 * beat), at(bar * 4 + b), gain=0.28, wrap=True)
    # The tune: a walk over the chord's tones and the scale, phrased in two-bar halves, resting at the
    # end of each phrase.
    step = 1.0 / density if density >= 1 else 2.0
    position = 0
    tones = sorted({n + 12 * o for n in scale for o in (0, 1)})
    for bar in range(bars):
        degree = chords[bar % len(chords)]
        chord = [n - root for n in chord_notes(root, scale, degree)]
        b = 0.0
        while b < 4 - 1e-9:
            phrase_end = bar % 2 == 1 and b >= 3
            if not phrase_end and rnd.random() < 0.85:
                if b == 0 or rnd.random() < 0.5:
                    target = rnd.choice(chord)
                    position = min(range(len(tones)), key=lambda i: abs(tones[i] - target))
                else:
                    position = max(0, min(len(tones) - 1, position + rnd.choice((-2, -1, 1, 1, 2))))
                note = root + tones[position]
                mix_into(out, instrument(lead, note, step * beat), at(bar * 4 + b), gain=0.3, wrap=True)
            b += step
    if extra:
        out = array.array("d", map(add, out, texture(extra, n, seed)))
    return normalise(out, MUSIC_PEAK_DB)


# The weather's sounds: they play once on the scene's sound player over whatever music the season
# plays, so they hold no tune of their own. name: texture, seconds, seed.
WEATHER = {
    "Rain": ("rain", 26.0, 15),
    "Snow": ("wind", 24.0, 16),
}


def weather(name):
    kind, length, seed = WEATHER[name]
    n = seconds(length)
    out = shaped(texture(kind, n, seed), envelope(n, seconds(2.5), seconds(5.0)))
    return normalise(out, WEATHER_PEAK_DB)


# --- effects -----------------------------------------------------------------------------------------

def fx_click():
    n = seconds(0.06)
    tone = partials(n, 1400, (1.0, 0.2), decay=70)
    tick = shaped(lowpass(noise(n, 1), 6000), envelope(n, 8, n - 10, lambda i: math.exp(-i / 60.0)))
    return array.array("d", map(add, tone, [0.3 * s for s in tick]))


def notes_sequence(notes, kind="bell", total=None):
    length = total or (notes[-1][0] + 1.0)
    out = zeros(seconds(length))
    for start, note, gain in notes:
        mix_into(out, instrument(kind, note, 0.6), seconds(start), gain=gain)
    return out


def fx_coin():
    return notes_sequence([(0.0, 83, 0.7), (0.08, 88, 1.0)], total=0.7)


def fx_love():
    n = seconds(0.55)
    tone = glide(n, 660, 990, (1.0, 0.3), curve=0.6)
    return shaped(tone, envelope(n, seconds(0.02), seconds(0.3)))


def fx_boost():
    out = notes_sequence([(i * 0.06, 72 + s, 0.5 + 0.05 * i) for i, s in enumerate((0, 4, 7, 12, 16, 19, 24))], total=1.2)
    shimmer = shaped(bandpass(noise(seconds(1.2), 3), 5000, 9000), envelope(seconds(1.2), seconds(0.3), seconds(0.6)))
    return array.array("d", map(add, out, [0.1 * s for s in shimmer]))


def fx_win():
    seq = [(0.0, 72, 0.7), (0.12, 76, 0.7), (0.24, 79, 0.7), (0.36, 84, 0.9)]
    out = notes_sequence(seq, kind="marimba", total=1.8)
    for note in (72, 76, 79, 84):
        mix_into(out, instrument("bell", note, 1.0), seconds(0.55), gain=0.35)
    return out


def fx_reels():
    n = seconds(2.5)
    out = zeros(n)
    tick = shaped(partials(seconds(0.03), 1800, (1.0, 0.4), decay=90), envelope(seconds(0.03), 5, seconds(0.02)))
    t = 0.0
    while t < 2.45:
        mix_into(out, tick, seconds(t), gain=0.6)
        t += 1 / 14.0
    return shaped(out, envelope(n, seconds(0.01), seconds(0.3)))


def fx_quake():
    n = seconds(3.5)
    splash = shaped(bandpass(noise(seconds(0.9), 4), 600, 6000), envelope(seconds(0.9), seconds(0.01), seconds(0.7),
                                                                              lambda i: math.exp(-i / (0.25 * RATE))))
    rumble = lowpass(lowpass(noise(n, 5), 90), 120)
    rumble = array.array("d", map(add, [6.0 * s for s in rumble], [0.35 * s for s in partials(n, 42, (1.0, 0.3))]))
    rumble = shaped(rumble, envelope(n, seconds(0.3), seconds(1.2)))
    out = zeros(n)
    mix_into(out, rumble, 0)
    mix_into(out, splash, 0, gain=0.6)
    return out


def fx_grow():
    n = seconds(0.7)
    rustle = bandpass(noise(n, 6), 1500, 7000)
    wobble = [0.5 + 0.5 * math.sin(TAU * 9 * i / RATE) ** 2 for i in range(n)]
    rustle = shaped(shaped(rustle, wobble), envelope(n, seconds(0.08), seconds(0.3)))
    rise = shaped(glide(n, 500, 1000, (1.0,)), envelope(n, seconds(0.1), seconds(0.3)))
    return array.array("d", map(add, rustle, [0.25 * s for s in rise]))


def fx_flip():
    n = seconds(0.18)
    swish = shaped(bandpass(noise(n, 7), 1200, 6000), envelope(n, seconds(0.06), seconds(0.1)))
    tap = partials(seconds(0.04), 700, (1.0,), decay=80)
    out = array.array("d", swish)
    mix_into(out, shaped(tap, envelope(len(tap), 10, seconds(0.02))), seconds(0.12), gain=0.5)
    return out


def fx_pop():
    n = seconds(0.22)
    return shaped(glide(n, 380, 820, (1.0, 0.2), curve=0.5), envelope(n, seconds(0.005), seconds(0.12),
                                                                     lambda i: math.exp(-i / (0.08 * RATE))))


# path: (maker, shortest and longest seconds)
EFFECTS = {
    "Audio/click": (fx_click, 0.03, 0.2),
    "Audio/coin": (fx_coin, 0.2, 1.0),
    # The development samples' path constants spell these two with a capital.
    "Audio/Click": (fx_click, 0.03, 0.2),
    "Audio/Coin": (fx_coin, 0.2, 1.0),
    "Audio/love": (fx_love, 0.2, 1.0),
    "Audio/Boost": (fx_boost, 0.4, 2.0),
    "Audio/winLucky": (fx_win, 0.8, 3.0),
    "Audio/conlucky": (fx_reels, 1.0, 4.0),
    "Sound/EarthQuack": (fx_quake, 2.0, 5.0),
    "Sound/TreeGrow": (fx_grow, 0.3, 1.5),
    "Sound/fanpai": (fx_flip, 0.08, 0.5),
    "Sound/buchong": (fx_pop, 0.08, 0.5),
}

CALL_BOUNDS = (0.08, 1.0)
MUSIC_BOUNDS = (20.0, 40.0)


def components(doc):
    """Every component of a template, as (type, fields)."""
    stack = [doc]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if isinstance(node.get("fields"), dict):
                yield node.get("type"), node["fields"]
            stack.extend(node.values())
        elif isinstance(node, list):
            stack.extend(node)


def animal_clips():
    """Every animal template's call, with the size of its marker (bigger animals call lower)."""
    calls = {}
    for path in sorted(glob.glob(os.path.join(RES, "Animals", "*.template.json"))):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        size = 1.5
        clip = None
        for kind, fields in components(doc):
            if isinstance(fields.get("_animalClipStr"), str):
                clip = fields["_animalClipStr"]
            if kind == "WorldMarker" and isinstance(fields.get("size"), (int, float)):
                size = float(fields["size"])
        if clip:
            calls[clip] = size
    return calls


def call(name, size):
    seed = zlib.crc32(name.encode("utf-8"))
    rnd = random.Random(seed)
    base = 1300 / math.sqrt(max(size, 0.3)) * rnd.uniform(0.85, 1.15)
    syllables = 1 + seed % 3
    gap = 0.03
    parts = []
    for s in range(syllables):
        length = rnd.uniform(0.08, 0.16)
        up = rnd.choice((1.25, 1.4, 0.8, 1.15))
        n = seconds(length)
        tone = glide(n, base, base * up, (1.0, 0.3, 0.1), curve=rnd.uniform(0.6, 1.6))
        parts.append(shaped(tone, envelope(n, seconds(0.01), seconds(0.04))))
        base *= rnd.uniform(0.92, 1.08)
    total = sum(len(p) for p in parts) + seconds(gap) * (syllables - 1) + seconds(0.02)
    out = zeros(total)
    t = 0
    for p in parts:
        mix_into(out, p, t)
        t += len(p) + seconds(gap)
    return out


def clips():
    """Every clip: path -> (kind, maker, shortest, longest seconds)."""
    table = {}
    for name in MUSIC:
        table["Music/" + name] = ("music", lambda name=name: music(name), *MUSIC_BOUNDS)
    for name in WEATHER:
        table["Music/" + name] = ("weather", lambda name=name: weather(name), *MUSIC_BOUNDS)
    for path, (maker, low, high) in EFFECTS.items():
        table[path] = ("effect", lambda maker=maker: normalise(at_rest(maker()), EFFECT_PEAK_DB), low, high)
    for name, size in animal_clips().items():
        table["Sound/" + name] = ("call", lambda name=name, size=size: normalise(at_rest(call(name, size)), CALL_PEAK_DB),
                                  *CALL_BOUNDS)
    return table


def wav_bytes(samples):
    pcm = array.array("h", [max(-32767, min(32767, int(round(s * 32767)))) for s in samples])
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm.tobytes()


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".part"
    with wave.open(temporary, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(wav_bytes(samples))
    os.replace(temporary, path)


def _make_one(job):
    path, file = job
    write(file, clips()[path][1]())
    return path


def main(argv):
    parser = argparse.ArgumentParser(description="Synthesises the game's clips.")
    parser.add_argument("--out", help="folder to write the clips into")
    parser.add_argument("--stamp", help="file to touch once every clip is written")
    parser.add_argument("--list", action="store_true", help="print each clip's path, kind and bounds")
    args = parser.parse_args(argv[1:])
    table = clips()
    if args.list:
        for path, (kind, _, low, high) in sorted(table.items()):
            print("%s %s %g %g" % (path, kind, low, high))
        return 0
    if not args.out:
        parser.error("--out or --list is needed")
    # One clip a task: the music loops take seconds each.
    jobs = [(path, os.path.join(args.out, path + ".wav")) for path in sorted(table)]
    workers = max(1, min(4, os.cpu_count() or 1))
    with multiprocessing.Pool(workers) as pool:
        for _ in pool.imap_unordered(_make_one, jobs):
            pass
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d clips\n" % len(table))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
