#!/usr/bin/env python3
"""Writes the mini-games' screens, tables and pictures into resources/ (their sounds are synthesised
at build time by make_clips.py):

  UI/LuckyGameInACDialog, UI/LuckyGameRewardDialog   the lucky reels and what a spin won
  LuckyGameData.json                                  the reels' five symbols
  Texture/LuckyReel.svg                               the reel strip: five symbol slots, top to bottom
  UI/LittleGameBtn, UI/LittleGame2Btn, UI/CandyBtn, UI/TreasureBtn  the world's mini-game buttons
  UI/ShengdanlaotouDialog                             the Santa surprise
  Atlas/LittleGame.atlas.json                         the mini-games' sprites (icons or SVGs of ours)

    scripts/minigames_ui.py           write the files
    scripts/minigames_ui.py --check   exit 1, naming the files, when they differ from what this writes
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fishing_ui import RES, WHITE, button, dialog, image, json_text, label, node, rect  # noqa: E402

# The reels' symbols, by slot from the top of the strip: (type, probability, one, two, three of a
# kind, computed, the slot's colour). Coins and love are computed from the park's income.
SYMBOLS = [
    (0, 0.3, 0.2, 0.5, 2, 1, "#F5C542"),
    (1, 0.25, 0.2, 0.5, 2, 1, "#F06A8A"),
    (2, 0.2, 2, 5, 20, 0, "#7BC67B"),
    (3, 0.15, 2, 5, 30, 0, "#5AB4F0"),
    (7, 0.1, 1, 2, 5, 0, "#E59A3C"),
]
REEL_TEXTURE = "Texture/LuckyReel"
SLOT = 180


def lucky_table():
    return [{"Type": t, "Probability": p, "Value1": v1, "Value2": v2, "Value3": v3, "CalculateWay": way,
             "Position": slot} for slot, (t, p, v1, v2, v3, way, _) in enumerate(SYMBOLS)]


# One shape a symbol, drawn in a 100 x 100 box around (0, 0).
SHAPES = {
    0: '<circle r="38" fill="{c}" stroke="#ffffff" stroke-width="6"/><circle r="22" fill="none" stroke="#ffffff" '
       'stroke-width="5" stroke-opacity="0.8"/>',
    1: '<path d="M0 36 C-52 2 -36 -42 0 -18 C36 -42 52 2 0 36 Z" fill="{c}" stroke="#ffffff" stroke-width="6"/>',
    2: '<path d="M8 -44 L-26 6 H-2 L-10 44 L26 -8 H2 Z" fill="{c}" stroke="#ffffff" stroke-width="6" '
       'stroke-linejoin="round"/>',
    3: '<path d="M-36 -14 L-18 -34 H18 L36 -14 L0 38 Z" fill="{c}" stroke="#ffffff" stroke-width="6" '
       'stroke-linejoin="round"/>',
    7: '<circle cx="-16" cy="-16" r="18" fill="none" stroke="{c}" stroke-width="12"/><path d="M-4 -4 L34 34 '
       'M20 20 L30 10 M28 28 L36 20" stroke="{c}" stroke-width="12" stroke-linecap="round"/>',
}


def reel_svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SLOT, SLOT * 5, SLOT, SLOT * 5),
             '  <!-- The lucky reel: one symbol a slot, the strip repeating downwards. -->',
             '  <rect width="%d" height="%d" fill="#fff8e8"/>' % (SLOT, SLOT * 5)]
    for slot, (t, *_rest, colour) in enumerate(SYMBOLS):
        y = slot * SLOT
        parts.append('  <rect x="10" y="%d" width="%d" height="%d" rx="24" fill="#ffffff" stroke="#e6dcc8" '
                     'stroke-width="4"/>' % (y + 10, SLOT - 20, SLOT - 20))
        parts.append('  <g transform="translate(%d %d) scale(1.2)">%s</g>'
                     % (SLOT // 2, y + SLOT // 2, SHAPES[t].format(c=colour)))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def lucky_dialog():
    reels = []
    for i in range(3):
        reels.append(node("Reel%d" % (i + 1), rect((SLOT, SLOT * 5), ((i - 1) * (SLOT + 30), 0)), [
            {"type": "RawImage", "fields": {"raycastTarget": False, "texture": REEL_TEXTURE}},
            {"type": "ImageUVMoveII", "fields": {}},
        ]))
    window = node("Reels", rect((3 * SLOT + 60, SLOT), (0, 60)), [
        image("Atlas/Main:panel_bg", [1, 1, 1, 1]), {"type": "Mask", "fields": {"showMaskGraphic": True}},
        {"type": "CardController", "fields": {"reel1": "Reels/Reel1", "reel2": "Reels/Reel2",
                                               "reel3": "Reels/Reel3"}},
    ], reels)
    start = button("BtnStart", rect((420, 130), (0, -260)), "StartCardScrolFree", "", children=[
        label("BtnText", rect((300, 110), (20, 0)), None, 44, WHITE),
        node("Ad", rect((80, 80), (-150, 0)), [image("Atlas/Main:ad_icon")], active=False),
    ])
    component = {"type": "LuckyGameInACDialog", "fields": {
        "DailyTimes": "DailyTimes", "btnStart": "BtnStart", "BtnText": "BtnStart/BtnText", "ad": "BtnStart/Ad",
        "cardController": "Reels", "ps": "Win"}}
    return dialog("LuckyGameInACDialog", (900, 900), component, [
        label("Title", rect((700, 90), (0, 360)), "UI_LUCKYGAMEINACDIALOG_TITLE", 50),
        label("Rule", rect((800, 80), (0, 260)), "UI_LUCKYGAMEINACDIALOG_RULE", 32),
        window,
        label("DailyTimes", rect((700, 60), (0, -120)), None, 36),
        start,
        node("Win", rect((10, 10), (0, 60)), [{"type": "ParticleSystem", "fields": {}}]),
        button("BackBtn", rect((110, 110), (410, 410)), "Back", "", "Atlas/Main:close"),
    ])


def lucky_reward_dialog():
    component = {"type": "LuckyGameRewardDialog", "fields": {"icon": "Icon", "amount": "Amount"}}
    return dialog("LuckyGameRewardDialog", (700, 640), component, [
        label("Title", rect((600, 90), (0, 230)), "UI_LUCKYGAMEREWARDDIALOG_TITLE", 50),
        node("Icon", rect((200, 200), (0, 50)), [image("Atlas/Sprites:Coin2")]),
        label("Amount", rect((500, 80), (0, -110)), None, 48),
        button("OkBtn", rect((320, 120), (0, -230)), "Back", "", key="UI_LUCKYGAMEREWARDDIALOG_OK"),
    ])


# The world buttons: (template, index, sprite).
WORLD_BUTTONS = [("LittleGameBtn", 1, "Atlas/LittleGame:flipCardBtn"), ("LittleGame2Btn", 2, "Atlas/LittleGame:insectBtn"),
                 ("CandyBtn", 3, "Atlas/LittleGame:candyBtn"), ("TreasureBtn", 4, "Atlas/LittleGame:treasureBtn")]
# The mini-games' sprites: name -> size (their pictures are icons mapped in SpriteIcons.json or SVGs
# written below).
LITTLE_GAME_SPRITES = {"flipCardBtn": 128, "insectBtn": 128, "candyBtn": 128, "treasureBtn": 128, "santa": 256}


def world_button(name, index, sprite):
    return node(name, rect((150, 150)), [
        image("Atlas/Common:btn_yellow", WHITE, True), {"type": "Button"},
        {"type": "LittleGameBtn", "fields": {"index": index, "shou": "Shou"}},
    ], [
        node("Icon", rect((110, 110)), [image(sprite)]),
        # The hint hand, pointing up at the button from below.
        node("Shou", rect((110, 110), (40, -110)), [image("Atlas/Main:hand")], active=False),
    # Made hidden: the spawner shows it when its time comes.
    ], active=False)


def santa_dialog():
    component = {"type": "ShengdanlaotouDialog", "fields": {
        "diamond": "Atlas/Sprites:Diamond2", "coin": "Atlas/Sprites:Coin2", "love": "Atlas/Sprites:Love2",
        "icon": "Icon", "num": "Num"}}
    take = button("TakeBtn", rect((300, 120), (-170, -250)), "Click", "", key="UI_SHENGDANLAOTOUDIALOG_TAKE")
    video = button("AdBtn", rect((300, 120), (170, -250)), "AdClick", "", "Atlas/Common:btn_yellow",
                   key="UI_SHENGDANLAOTOUDIALOG_AD", children=[node("Ad", rect((70, 70), (-120, 0)),
                                                                     [image("Atlas/Main:ad_icon")])])
    return dialog("ShengdanlaotouDialog", (800, 760), component, [
        label("Title", rect((700, 90), (0, 300)), "UI_SHENGDANLAOTOUDIALOG_TITLE", 50),
        node("Santa", rect((220, 220), (-170, 90)), [image("Atlas/LittleGame:santa")]),
        node("Icon", rect((160, 160), (140, 110)), [image("Atlas/Sprites:Diamond2")]),
        label("Num", rect((360, 80), (140, -10)), None, 48),
        label("Rule", rect((700, 70), (0, -110)), "UI_SHENGDANLAOTOUDIALOG_RULE", 32),
        take, video,
        button("BackBtn", rect((110, 110), (360, 340)), "Back", "", "Atlas/Main:close"),
    ])


def little_game_atlas():
    return {"sprites": [{"name": name, "size": [size, size]} for name, size in LITTLE_GAME_SPRITES.items()]}


def outputs():
    texts = {
        "UI/LuckyGameInACDialog.template.json": json_text(lucky_dialog()),
        "UI/LuckyGameRewardDialog.template.json": json_text(lucky_reward_dialog()),
        "LuckyGameData.json": json_text(lucky_table()),
        REEL_TEXTURE + ".svg": reel_svg(),
        "UI/ShengdanlaotouDialog.template.json": json_text(santa_dialog()),
        "Atlas/LittleGame.atlas.json": json_text(little_game_atlas()),
    }
    for name, index, sprite in WORLD_BUTTONS:
        texts["UI/%s.template.json" % name] = json_text(world_button(name, index, sprite))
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
        print("out of date (run scripts/minigames_ui.py): " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
