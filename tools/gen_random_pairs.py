#!/usr/bin/env python3
"""gen_random_pairs.py OUTDIR COUNT [SEED]: writes COUNT random text pairs (NNN-left.txt, NNN-right.txt)
into OUTDIR for holding two builds of tavlo-cli against each other. The pairs mix many edits of every
kind, line-ending kinds (LF, CRLF, lone CR, mixed), missing final line breaks, runs of blanks and tabs,
case changes, non-ASCII text, malformed UTF-8, long lines around the character-comparison cut-off and
empty files."""
import os
import random
import sys

WORDS = ["value", "Index", "count", "TOTAL", "buffer", "off set", "länge", "Ergebnis", "ΣΟΦΊΑ", "σοφία",
         "日本語", "x", "", "  ", "\t", "end;", "{", "}", "naïve", "İstanbul", "ﬁle", "a\u00a0b", "\u3000"]


def line(rng):
    kind = rng.random()
    if kind < 0.03:
        return ""
    if kind < 0.05:  # around the 2,000-character cut-off
        return "".join(rng.choice("ab ") for _ in range(rng.choice([1999, 2000, 2001, 2500])))
    if kind < 0.07:
        return rng.choice(["\xff\xfe", "ok \xc3", "\xed\xa0\x80z"])  # malformed, kept as latin-1 bytes
    n = rng.randint(1, 8)
    parts = [rng.choice(WORDS) for _ in range(n)]
    sep = rng.choice([" ", "  ", "\t", "", "_"])
    return rng.choice(["", " ", "    ", "\t"]) + sep.join(parts) + rng.choice(["", " ", ";"])


def mutate(rng, text):
    ops = rng.random()
    if ops < 0.3:
        return text.upper()
    if ops < 0.5:
        return text.replace(" ", "  ")
    if ops < 0.6:
        return text.replace(" ", "")
    if ops < 0.8 and text:
        i = rng.randrange(len(text))
        return text[:i] + rng.choice(WORDS) + text[i + 1:]
    return line(rng)


def encode(lines, rng, ending, final):
    out = bytearray()
    for i, t in enumerate(lines):
        raw = t.encode("latin-1") if any(c in t for c in "\xff\xc3\xed") and all(ord(c) < 256 for c in t) \
            else t.encode("utf-8")
        out += raw
        if i + 1 < len(lines) or final:
            e = ending if ending != "mixed" else rng.choice(["\n", "\r\n", "\r"])
            out += e.encode()
    return bytes(out)


def pair(rng):
    n = rng.choice([0, 1, 2, 5, 20, 100, 400, 2000])
    left = [line(rng) for _ in range(n)]
    right = []
    edit_rate = rng.choice([0.01, 0.1, 0.4, 0.9])
    for t in left:
        r = rng.random()
        if r < edit_rate / 3:
            continue
        if r < 2 * edit_rate / 3:
            right.append(mutate(rng, t))
        elif r < edit_rate:
            right.append(line(rng))
            right.append(t)
        else:
            right.append(t)
    if rng.random() < 0.1:
        right = [line(rng) for _ in range(rng.randint(0, 50))]
    endings = ["\n", "\r\n", "\r", "mixed"]
    le, re_ = rng.choice(endings), rng.choice(endings)
    if rng.random() < 0.6:
        re_ = le
    return (encode(left, rng, le, rng.random() < 0.8), encode(right, rng, re_, rng.random() < 0.8))


def main():
    out, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    os.makedirs(out, exist_ok=True)
    for i in range(count):
        l, r = pair(rng)
        with open(os.path.join(out, f"{i:03}-left.txt"), "wb") as f:
            f.write(l)
        with open(os.path.join(out, f"{i:03}-right.txt"), "wb") as f:
            f.write(r)


main()
