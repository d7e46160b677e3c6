#!/usr/bin/env python3
"""Gives every button of the game's templates its click sound: an "AutoAudioBtn" component (it plays
"Audio/click" on each tap) on each node that has a "Button", except the few taps listed in SILENT.

The component goes at the end of the node's component list, so the index of every behaviour already
there (a callback's {"path": ..., "index": n} counts them) stays what it was. The files keep their
own layout: only the new entries are added to the text.

    scripts/click_sounds.py           add the missing click components to resources/**/*.template.json
    scripts/click_sounds.py --check   exit 1, naming each button, when one lacks its click (or a
                                      silent one has one)

The scripts that write templates (world_content.py, fishing_ui.py, minigames_ui.py) pass their trees
through with_clicks() before writing them, so their own --check agrees with this one.
"""
import glob
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")

BUTTON = "Button"
CLICK = "AutoAudioBtn"

# Node paths (from the template's root, its own name first) whose taps make no click, and why.
SILENT = {
    "FishingBoard/TapArea": "the reel's tap area, tapped many times a second while a fish pulls",
}


def _types(components):
    return [c.get("type") for c in components if isinstance(c, dict)]


def _nodes(value, path=""):
    """Every node of a template (a dict with a component list), with its path from the root."""
    if isinstance(value, dict):
        here = path
        if isinstance(value.get("components"), list):
            name = value.get("name", "")
            here = name if not path else path + "/" + name
            yield here, value
        for key, child in value.items():
            if key != "components":
                yield from _nodes(child, here)
    elif isinstance(value, list):
        for child in value:
            yield from _nodes(child, path)


def wants_click(path, components):
    types = _types(components)
    return BUTTON in types and path not in SILENT


def with_clicks(tree):
    """The tree with a click component appended to every button node that lacks one (in place; the
    tree is returned for chaining)."""
    for path, node in _nodes(tree):
        components = node["components"]
        if wants_click(path, components) and CLICK not in _types(components):
            components.append({"type": CLICK})
    return tree


def problems(tree):
    """The node paths of buttons without their click, and of silent taps that click."""
    found = []
    for path, node in _nodes(tree):
        types = _types(node["components"])
        if wants_click(path, node["components"]) and CLICK not in types:
            found.append("%s: a button without its click" % path)
        elif path in SILENT and CLICK in types:
            found.append("%s: clicks, but %s" % (path, SILENT[path]))
    return found


# --- editing a file's text in place -------------------------------------------------------------------

class _Span:
    """A JSON value of a text and where it lies: dicts keep (key, span) pairs, lists their spans."""

    def __init__(self, start, end, value, items=None):
        self.start, self.end, self.value, self.items = start, end, value, items


_DECODER = json.JSONDecoder()
_SPACE = " \t\r\n"


def _skip(text, i):
    while i < len(text) and text[i] in _SPACE:
        i += 1
    return i


def _parse(text, i):
    i = _skip(text, i)
    start = i
    if text[i] == "{":
        pairs, value = [], {}
        i = _skip(text, i + 1)
        if text[i] == "}":
            return _Span(start, i + 1, value, pairs)
        while True:
            key, i = _DECODER.raw_decode(text, _skip(text, i))
            i = _skip(text, i)
            assert text[i] == ":", "expected ':' at %d" % i
            child = _parse(text, i + 1)
            pairs.append((key, child))
            value[key] = child.value
            i = _skip(text, child.end)
            if text[i] == "}":
                return _Span(start, i + 1, value, pairs)
            assert text[i] == ",", "expected ',' at %d" % i
            i += 1
    if text[i] == "[":
        spans = []
        i = _skip(text, i + 1)
        if text[i] == "]":
            return _Span(start, i + 1, [], spans)
        while True:
            child = _parse(text, i)
            spans.append(child)
            i = _skip(text, child.end)
            if text[i] == "]":
                return _Span(start, i + 1, [s.value for s in spans], spans)
            assert text[i] == ",", "expected ',' at %d" % i
            i += 1
    value, end = _DECODER.raw_decode(text, i)
    return _Span(start, end, value)


def _span_nodes(span, path=""):
    if isinstance(span.value, dict):
        here = path
        pairs = dict(span.items)
        if "components" in pairs and isinstance(pairs["components"].value, list):
            name = span.value.get("name", "")
            here = name if not path else path + "/" + name
            yield here, pairs["components"]
        for key, child in span.items:
            if key != "components":
                yield from _span_nodes(child, here)
    elif isinstance(span.value, list):
        for child in span.items:
            yield from _span_nodes(child, path)


def add_clicks_to_text(text):
    """The template text with the missing click components added, its layout kept."""
    root = _parse(text, 0)
    inserts = []
    for path, components in _span_nodes(root):
        items = components.items
        if not wants_click(path, components.value) or CLICK in _types(components.value):
            continue
        button = next(s for s in items if isinstance(s.value, dict) and s.value.get("type") == BUTTON)
        if button.items[0][0] == "type":
            # Written as the button's own entry is: its braces and its type, the rest left out.
            first_key = _skip(text, button.start + 1)
            kind = text[first_key:button.items[0][1].end].replace('"%s"' % BUTTON, '"%s"' % CLICK)
            entry = "{" + text[button.start + 1:first_key] + kind + text[button.items[-1][1].end:button.end - 1] + "}"
        else:
            entry = '{"type": "%s"}' % CLICK
        last = items[-1]
        separator = text[items[-2].end:last.start] if len(items) > 1 else ", "
        inserts.append((last.end, separator + entry))
    for at, piece in sorted(inserts, reverse=True):
        text = text[:at] + piece + text[at:]
    return text


def templates():
    return sorted(glob.glob(os.path.join(RES, "**", "*.template.json"), recursive=True))


def main(argv):
    check = "--check" in argv[1:]
    found, changed = [], []
    for path in templates():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        relative = os.path.relpath(path, RES)
        try:
            tree = json.loads(text)
        except ValueError as error:
            found.append("%s: not JSON (%s)" % (relative, error))
            continue
        if check:
            found += ["%s %s" % (relative, p) for p in problems(tree)]
            continue
        updated = add_clicks_to_text(text)
        if updated != text:
            assert json.loads(updated) == with_clicks(tree), relative
            with open(path, "w", encoding="utf-8") as f:
                f.write(updated)
            changed.append(relative)
    if found:
        print("buttons without their click sound (run scripts/click_sounds.py; a script that writes "
              "templates passes them through click_sounds.with_clicks):")
        for line in found:
            print("  " + line)
        return 1
    if not check:
        print("added clicks to %d templates" % len(changed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
