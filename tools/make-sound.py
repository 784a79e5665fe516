#!/usr/bin/env python3
"""Writes the game's own music pieces and sound clips.

Usage: tools/make-sound.py [output-folder]   (default: resources/ beside this folder)

Everything is composed here from fixed seeds, so the same files come out on every run:
four Standard MIDI Files (ferral.mid, gokuraku.mid, velmar.mid, gisors.mid) on five-note
scales, and three 8 kHz 16-bit mono WAV clips (selectil.wav, enlever.wav, impossib.wav)
of 684, 2961 and 543 samples.
"""

import math
import os
import struct
import sys

DIVISION = 480  # ticks per quarter note


class Lcg:
    """A small generator of our own, so the pieces never depend on the library's random."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def below(self, n):
        return self.next() % n

    def pick(self, items):
        return items[self.below(len(items))]


# ---------------------------------------------------------------- MIDI writing

def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name):
        self.events = []  # (tick, order, bytes)
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + var_len(len(data)) + data))

    def control(self, tick, channel, number, value):
        self.events.append((tick, 1, bytes([0xB0 | channel, number, value])))

    def program(self, tick, channel, program):
        self.events.append((tick, 1, bytes([0xC0 | channel, program])))

    def note(self, tick, length, channel, key, velocity):
        key = max(0, min(127, key))
        velocity = max(1, min(127, velocity))
        # Offs sort before ons at the same tick, so a repeated key is never cut short.
        self.events.append((tick, 3, bytes([0x90 | channel, key, velocity])))
        self.events.append((tick + length, 2, bytes([0x80 | channel, key, 0])))

    def encode(self, end_tick):
        body = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += var_len(tick - now) + data
            now = tick
        body += var_len(max(0, end_tick - now)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)

    def last_tick(self):
        return max(tick for tick, _, _ in self.events)


def write_midi(path, tracks, tail):
    end = max(t.last_tick() for t in tracks) + tail
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION)
    for t in tracks:
        data += t.encode(end)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- composing

class Piece:
    """A piece in a five-note scale: melody, answering voice, pad, bass and arpeggio."""

    def __init__(self, name, seed, tonic, scale, bpm, bars, programs, chords, swing=False):
        self.name = name
        self.rng = Lcg(seed)
        self.tonic = tonic
        self.scale = scale
        self.bpm = bpm
        self.bars = bars
        self.programs = programs  # melody, answer, pad, bass, arpeggio
        self.chords = chords      # scale degrees, one per two bars, cycled
        self.swing = swing

    def pitch(self, degree, octave=0):
        n = len(self.scale)
        o, d = divmod(degree, n)
        return self.tonic + 12 * (o + octave) + self.scale[d]

    def motif(self, beats):
        """A phrase of rhythm cells and a walk over the scale, ending on a rest point."""
        cells = [[1, 1, 2], [0.5, 0.5, 1, 2], [1.5, 0.5, 2], [2, 1, 1], [1, 0.5, 0.5, 2],
                 [0.5, 0.5, 0.5, 0.5, 2], [3, 1], [1, 1, 1, 1]]
        rhythm = []
        while sum(rhythm) < beats:
            cell = self.rng.pick(cells)
            if sum(rhythm) + sum(cell) > beats:
                cell = [beats - sum(rhythm)]
            rhythm += cell
        degree = self.rng.pick([0, 2, 3, 4, 5])
        notes = []
        for i, length in enumerate(rhythm):
            if i == len(rhythm) - 1:
                degree = self.rng.pick([0, 5, 3]) if degree > 2 else self.rng.pick([0, 3])
            else:
                step = self.rng.pick([-2, -1, -1, 1, 1, 2, 0, 3, -3])
                degree = max(-2, min(6, degree + step))
            notes.append((length, degree))
        return notes

    def vary(self, notes):
        """The same phrase with a few notes moved by one step and the ending kept."""
        out = []
        for i, (length, degree) in enumerate(notes):
            if i < len(notes) - 1 and self.rng.below(4) == 0:
                degree = max(-2, min(6, degree + self.rng.pick([-1, 1])))
            out.append((length, degree))
        return out

    def compose(self, path):
        beat = DIVISION
        bar = 4 * beat
        tempo = Track("Tempo")
        tempo.meta(0, 0x51, struct.pack(">I", round(60_000_000 / self.bpm))[1:])
        tempo.meta(0, 0x58, bytes([4, 2, 24, 8]))
        names = ["Melody", "Answer", "Pad", "Bass", "Arpeggio"]
        volumes = [100, 78, 62, 88, 66]
        pans = [64, 44, 64, 64, 86]
        tracks = []
        for ch, (name, prog) in enumerate(zip(names, self.programs)):
            t = Track(name)
            t.program(0, ch, prog)
            t.control(0, ch, 7, volumes[ch])
            t.control(0, ch, 10, pans[ch])
            t.control(0, ch, 91, 50)  # reverb
            tracks.append(t)
        melody, answer, pad, bass, arp = tracks

        a = self.motif(8)
        b = self.motif(8)
        c = self.motif(8)
        plan = [a, self.vary(a), b, a, c, self.vary(b), self.vary(a), a]
        intro = 2  # bars of pad and arpeggio before the tune comes in

        # Harmony: a drone of root and fifth (or the scale's fourth note) every two bars.
        for i in range(self.bars):
            start = i * bar
            chord = self.chords[(i // 2) % len(self.chords)]
            if i % 2 == 0:
                for d in (chord, chord + 2, chord + 4):
                    pad.note(start, 2 * bar - 20, 2, self.pitch(d, 0), 54)
            root = self.pitch(chord, -1)
            bass.note(start, beat * 2 - 30, 3, root, 80)
            bass.note(start + 2 * beat, beat - 30, 3, root + (7 if i % 2 else 12), 66)
            bass.note(start + 3 * beat, beat - 30, 3, self.pitch(chord + 1, -1), 60)
            # The arpeggio breathes: thinner in the middle, full at the start and the end.
            pattern = [0, 2, 4, 5, 4, 2, 0, 2] if i % 4 < 2 else [0, 4, 5, 7, 5, 4, 2, 4]
            for k, d in enumerate(pattern):
                if 8 <= i < self.bars - 6 and k % 2 == 1 and i % 4 == 3:
                    continue
                offset = k * beat // 2
                if self.swing and k % 2 == 1:
                    offset += beat // 8
                arp.note(start + offset, beat // 2 - 10, 4, self.pitch(chord + d, 0),
                         52 + (10 if k == 0 else 0) + self.rng.below(8))

        # The tune: phrases of two bars, the answering voice echoes each second phrase.
        bar_at = intro
        phrase = 0
        while bar_at + 2 <= self.bars - 2:
            notes = plan[phrase % len(plan)]
            lift = 1 if (phrase // len(plan)) % 2 == 1 and phrase % 4 == 2 else 0
            tick = bar_at * bar
            for length, degree in notes:
                ticks = int(length * beat)
                vel = 84 + self.rng.below(14) + (8 if ticks >= 2 * beat else 0)
                melody.note(tick, ticks - 24, 0, self.pitch(degree + 2 * lift, 1), vel)
                tick += ticks
            if phrase % 2 == 1:
                tick = bar_at * bar + beat
                for length, degree in notes[: max(2, len(notes) // 2)]:
                    ticks = int(length * beat)
                    answer.note(tick, ticks - 30, 1, self.pitch(degree - 2, 0), 64)
                    tick += ticks
            bar_at += 2
            phrase += 1

        # Ending: the tonic held over a last open chord.
        end = self.bars * bar
        for d in (0, 2, 4):
            pad.note(end, 3 * bar, 2, self.pitch(d, 0), 58)
        bass.note(end, 3 * bar, 3, self.pitch(0, -1), 78)
        melody.note(end, 3 * bar, 0, self.pitch(0, 1), 88)
        arp.note(end, 2 * bar, 4, self.pitch(4, 0), 50)
        write_midi(path, [tempo] + tracks, tail=beat)


# General MIDI programs, counted from 0.
KOTO, SHAMISEN, SHAKUHACHI, PAN_FLUTE, FLUTE = 107, 106, 77, 75, 73
STRINGS, WARM_PAD, HARP, MARIMBA, CELESTA, KALIMBA, VIBES = 48, 89, 46, 12, 8, 108, 11
ACOUSTIC_BASS, FRETLESS = 32, 35

PIECES = [
    # name, seed, tonic, scale, bpm, bars, programs, chords
    Piece("ferral", 0xFE22A1, 62, [0, 2, 5, 7, 9], 84, 32,
          [KOTO, SHAKUHACHI, STRINGS, ACOUSTIC_BASS, HARP], [0, 3, 1, 4]),
    Piece("gokuraku", 0x60CA2A, 55, [0, 2, 4, 7, 9], 100, 40,
          [FLUTE, CELESTA, WARM_PAD, FRETLESS, MARIMBA], [0, 3, 4, 2], swing=True),
    Piece("velmar", 0x7E1A4A, 57, [0, 2, 3, 7, 8], 72, 28,
          [PAN_FLUTE, KOTO, WARM_PAD, ACOUSTIC_BASS, HARP], [0, 3, 0, 4]),
    Piece("gisors", 0x615025, 52, [0, 3, 5, 7, 10], 96, 40,
          [SHAMISEN, FLUTE, STRINGS, FRETLESS, KALIMBA], [0, 2, 3, 0]),
]


# ---------------------------------------------------------------- clips

RATE = 8000


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s))))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def envelope(i, n, attack, decay):
    """Short rise, exponential fall, and a fade over the last samples so no clip ends in a click."""
    a = min(1.0, i / attack) if attack else 1.0
    fade = min(1.0, (n - 1 - i) / 24)
    return a * math.exp(-decay * i / RATE) * fade


def select_clip():
    # A light wooden tick with a bell on top.
    n = 684
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.55 * math.sin(2 * math.pi * 1568 * t) + 0.3 * math.sin(2 * math.pi * 3136 * t)
        s += 0.2 * math.sin(2 * math.pi * 784 * t)
        out.append(14000 * s * envelope(i, n, 16, 38))
    return out


def remove_clip():
    # Two chime strokes a fifth apart, the second longer, with slightly detuned partials.
    n = 2961
    out = []
    second = 720
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f, amp, decay in ((0, 1174.7, 0.6, 14), (second, 1760.0, 0.7, 9)):
            if i >= start:
                u = t - start / RATE
                k = i - start
                e = envelope(k, n - start, 12, decay)
                s += amp * e * (math.sin(2 * math.pi * f * u) + 0.35 * math.sin(2 * math.pi * f * 2.01 * u)
                                + 0.15 * math.sin(2 * math.pi * f * 3.0 * u))
        out.append(12000 * s)
    return out


def refuse_clip():
    # A short low double buzz.
    n = 543
    out = []
    for i in range(n):
        t = i / RATE
        square = 1.0 if math.sin(2 * math.pi * 196 * t) >= 0 else -1.0
        s = 0.5 * square + 0.4 * math.sin(2 * math.pi * 147 * t)
        gate = 0.35 if 250 <= i < 300 else 1.0
        out.append(11000 * s * gate * envelope(i, n, 20, 20))
    return out


CLIPS = [("selectil.wav", select_clip), ("enlever.wav", remove_clip), ("impossib.wav", refuse_clip)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out, exist_ok=True)
    for piece in PIECES:
        piece.compose(os.path.join(out, piece.name + ".mid"))
    for name, make in CLIPS:
        write_wav(os.path.join(out, name), make())
    print("Music and sound clips written to " + os.path.normpath(out) + "/.")


if __name__ == "__main__":
    main()
