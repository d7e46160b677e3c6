#!/usr/bin/env python3
"""Writes the activities' screens and tables into resources/:

  UI/AcTotalDialog                       the activity centre: its row of five tab icons

    scripts/activities_ui.py           write the files
    scripts/activities_ui.py --check   exit 1, naming the files, when they differ from what this writes
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fishing_ui import RES, WHITE, button, dialog, image, json_text, label, node, rect, text  # noqa: E402,F401

BROWN = [0.53, 0.33, 0.13, 1]

# The centre's tabs, left to right: (object name, tab number, icon sprite, text key).
AC_TABS = [
    ("DailySign", 1, "Atlas/Main:ac_daily", "UI_ACTOTALDIALOG_DAILYSIGN"),
    ("MonthSign", 2, "Atlas/Main:monthSignBtn", "UI_ACTOTALDIALOG_MONTHSIGN"),
    ("LuckyGame", 3, "Atlas/Main:luckyGameBtn", "UI_ACTOTALDIALOG_LUCKYGAME"),
    ("KeepExchange", 4, "Atlas/Main:ac_exchange", "UI_ACTOTALDIALOG_KEEPEXCHANGE"),
    ("KeepTask", 5, "Atlas/Main:dailyTaskBtn", "UI_ACTOTALDIALOG_KEEPTASK"),
]
AC_ICON_OFF_Y = 79.5


def ac_total_dialog():
    icons = []
    for i, (name, tab, sprite, key) in enumerate(AC_TABS):
        base = "Icons/" + name
        icons.append(node(name, rect((200, 300), ((i - 2) * 210, 0)), [
            image("Atlas/Main:panel_bg", [1, 1, 1, 0.01], True),
            {"type": "Button"},
            {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "", "index": 1}, "method": "ChooseOne",
                                                           "parameters": [name]}}},
            {"type": "AcIconAction", "fields": {"mainIcon": base + "/Main", "connect": base + "/Connect",
                                                "redPoint": base + "/Main/RedPoint", "Iconnect": base + "/Connect",
                                                "dialogType": tab}},
        ], [
            node("Connect", rect((180, 40), (0, -40)), [image("Atlas/Main:bar", [1, 0.85, 0.35, 0])]),
            node("Main", rect((170, 170), (0, AC_ICON_OFF_Y - 100)), [image("Atlas/Main:tab_bg", [1, 0.97, 0.88, 1])], [
                node("Icon", rect((110, 110), (0, 20)), [image(sprite)]),
                label("Name", rect((200, 44), (0, -60)), key, 28, BROWN),
                node("RedPoint", rect((40, 40), (70, 70)), [image("Atlas/Main:red_point"),
                                                           {"type": "ActionRedPoint"}], active=False),
            ]),
        ]))
    row = node("Icons", rect((1080, 300), (0, -760)), [image("Atlas/Main:tab_bar", [1, 0.95, 0.85, 1])], icons)
    component = {"type": "AcTotalDialog", "fields": {}}
    controller = {"type": "AcIconActionController",
                  "fields": {"acIconActions": ["Icons/" + name for name, *_ in AC_TABS]}}
    return node("AcTotalDialog", rect(stretch=True), [component, controller], [row])


def outputs():
    texts = {
        "UI/AcTotalDialog.template.json": json_text(ac_total_dialog()),
    }
    return {path: content.encode("utf-8") for path, content in texts.items()}


def main():
    check = "--check" in sys.argv[1:]
    differ = []
    for path, content in outputs().items():
        full = os.path.join(RES, path)
        old = open(full, "rb").read() if os.path.exists(full) else None
        if old == content:
            continue
        differ.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(content)
    if check and differ:
        print("out of date (run scripts/activities_ui.py): " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
