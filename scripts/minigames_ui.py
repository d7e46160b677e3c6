#!/usr/bin/env python3
"""Writes the mini-games' screens, tables and pictures into resources/ (their sounds are synthesised
at build time by make_clips.py):

  UI/LuckyGameInACDialog, UI/LuckyGameRewardDialog   the lucky reels and what a spin won
  LuckyGameData.json                                  the reels' five symbols
  Texture/LuckyReel.svg                               the reel strip: five symbol slots, top to bottom
  UI/LittleGameBtn, UI/LittleGame2Btn, UI/CandyBtn, UI/TreasureBtn  the world's mini-game buttons
  UI/ShengdanlaotouDialog                             the Santa surprise
  UI/FanPaiGameDialog, UI/FanPaiFailDialog            the pairs game and the games' time-out screen
  UI/BuChongGameDialog                                the insect game
  Atlas/LittleGame.atlas.json, Atlas/LittleGame/*.svg the mini-games' sprites (icons, or SVGs of ours)

    scripts/minigames_ui.py           write the files
    scripts/minigames_ui.py --check   exit 1, naming the files, when they differ from what this writes
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_content  # noqa: E402
from fishing_ui import RES, WHITE, button, dialog, image, json_text, label, node, rect, text  # noqa: E402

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
LITTLE_GAME_SPRITES = {"flipCardBtn": (128, 128), "insectBtn": (128, 128), "candyBtn": (128, 128),
                       "treasureBtn": (128, 128), "santa": (256, 256), "star": (64, 64), "grass": (128, 128),
                       "grass_leaf": (64, 64), "net": (128, 128), "card_back": (180, 230), "card_front": (180, 230),
                       "grass_tile": (200, 200), "slot": (80, 80), "ring": (128, 128), "jar_closed": (160, 200),
                       "jar_open": (160, 200)}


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
    return {"sprites": [{"name": name, "size": list(size)} for name, size in LITTLE_GAME_SPRITES.items()]}


# --- the pairs game ---
CARD_W, CARD_H = 180, 230
STAR = "Atlas/LittleGame:star"
CURRENCY_PRIZES = ["Atlas/Sprites:i_love1", "Atlas/Sprites:i_coin1", "Atlas/Sprites:i_diamond1"]


def off(component):
    # A component that starts switched off.
    component["enabled"] = False
    return component


def card_svg(front):
    fill, stroke = ("#FFFDF5", "#E8B64C") if front else ("#5AA9E6", "#2F7BBF")
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (CARD_W, CARD_H, CARD_W, CARD_H),
             '  <rect x="6" y="6" width="%d" height="%d" rx="22" fill="%s" stroke="%s" stroke-width="8"/>'
             % (CARD_W - 12, CARD_H - 12, fill, stroke)]
    if not front:
        # The back: a leaf in a ring.
        parts.append('  <circle cx="%d" cy="%d" r="52" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-opacity="0.8"/>'
                     % (CARD_W // 2, CARD_H // 2))
        parts.append('  <path d="M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" fill="#FFFFFF" fill-opacity="0.85"/>'
                     % (CARD_W // 2, CARD_H // 2 + 34, CARD_W // 2 - 40, CARD_H // 2, CARD_W // 2 - 10, CARD_H // 2 - 36,
                        CARD_W // 2, CARD_H // 2 - 40, CARD_W // 2 + 10, CARD_H // 2 - 36, CARD_W // 2 + 40, CARD_H // 2,
                        CARD_W // 2, CARD_H // 2 + 34))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def stars(name, r):
    return node(name, r, [], [node("Star%d" % i, rect((60, 60), ((i - 2) * 70, 0)), [image(STAR)]) for i in range(5)])


def prize_panel(method_again, method_ok):
    # The prize drawn: its name, picture, stars, currency and count, the video for one more and OK.
    return node("GetDialog", rect((760, 760), (0, -60)), [image("Atlas/Common:dialog_frame", [1, 0.97, 0.9, 1], True)], [
        label("RewardName", rect((660, 80), (0, 290)), None, 48),
        node("RewardImage", rect((220, 220), (0, 130)), [image("Atlas/Sprites:i_coin1")]),
        stars("Stars", rect((380, 70), (0, -20))),
        node("Coin", rect((70, 70), (-120, -110)), [image("Atlas/Main:coin")], active=False),
        node("Diamond", rect((70, 70), (-120, -110)), [image("Atlas/Main:diamond")], active=False),
        node("Love", rect((70, 70), (-120, -110)), [image("Atlas/Main:love")], active=False),
        label("RewardCount", rect((260, 70), (40, -110)), None, 44, align=3),
        button("ADButton", rect((320, 110), (-170, -270)), method_again, "", "Atlas/Common:btn_yellow",
               key="UI_LITTLEGAME_AGAIN", size=34, children=[node("Ad", rect((60, 60), (-130, 0)), [image("Atlas/Main:ad_icon")])]),
        button("OkBtn", rect((320, 110), (170, -270)), method_ok, "", key="UI_LITTLEGAME_OK"),
    ], active=False)


def time_bar(y):
    return node("TimeBar", rect((800, 44), (0, y)), [image("Atlas/Main:bar_bg", [0.85, 0.85, 0.85, 1])], [
        node("TimePer", rect((800, 44), (0, 0), anchor=(0, 0.5), pivot=(0, 0.5)), [image("Atlas/Main:bar", [0.35, 0.8, 0.35, 1])]),
    ])


def tip(key):
    return node("Tip", rect((820, 560), (0, 0)), [image("Atlas/Common:dialog_frame", [1, 1, 0.95, 1], True)], [
        label("Text", rect((720, 380), (0, 40)), key, 38),
        button("TipOk", rect((300, 110), (0, -200)), "OnButtonTipClick", "", key="UI_LITTLEGAME_OK"),
    ], active=False)


def flip_card_dialog():
    cards = [node("Card%d" % i, rect((CARD_W, CARD_H)), [
        image("Atlas/LittleGame:card_back", WHITE, True), {"type": "Card", "fields": {}},
    ], [node("Face", rect((130, 130)), [off(image())])]) for i in range(16)]
    board = node("Board", rect((900, 1080), (0, -120)), [{"type": "CardsController", "fields": {
        "cardw": CARD_W, "cardh": CARD_H, "Sub": "Atlas/LittleGame:card_back", "Main": "Atlas/LittleGame:card_front",
        "main3": CURRENCY_PRIZES, "per1": 0.5, "per2": 0.125, "per3": 0, "per4": 0.375}}], cards)
    component = {"type": "FanPaiGameDialog", "fields": {
        "time": 30, "TimePer": "TimeBar/TimePer", "GetDialog": "GetDialog", "ADButton": "GetDialog/ADButton",
        "Tip": "Tip", "RewardName": "GetDialog/RewardName", "RewardIamge": "GetDialog/RewardImage",
        "t1": "GetDialog/Stars", "title": "WinTitle", "g1": "Title", "g2": "TimeBar", "coin": "GetDialog/Coin",
        "diamond": "GetDialog/Diamond", "love": "GetDialog/Love", "rewardCount": "GetDialog/RewardCount",
        "board": "Board"}}
    return dialog("FanPaiGameDialog", (1000, 1560), component, [
        label("Title", rect((800, 90), (0, 700)), "UI_FANPAIGAMEDIALOG_TITLE", 52),
        time_bar(600),
        node("WinTitle", rect((800, 90), (0, 620)), text("", 50, key="UI_LITTLEGAME_PICK"), active=False),
        board,
        button("TipBtn", rect((100, 100), (-430, 700)), "OnButtonTipClick", "", "Atlas/Common:btn_yellow", key="UI_LITTLEGAME_HELP"),
        button("BackBtn", rect((110, 110), (430, 700)), "Back", "", "Atlas/Main:close"),
        prize_panel("ADReWwardAgain", "Back"),
        tip("UI_FANPAIGAMEDIALOG_TIP"),
    ])


def fail_dialog():
    return dialog("FanPaiFailDialog", (720, 520), {"type": "FanPaiFailDialog", "fields": {}}, [
        label("Title", rect((640, 90), (0, 150)), "UI_FANPAIFAILDIALOG_TITLE", 50),
        label("Text", rect((640, 90), (0, 30)), "UI_FANPAIFAILDIALOG_TEXT", 36),
        button("OkBtn", rect((320, 120), (0, -150)), "Back", "", key="UI_LITTLEGAME_OK"),
    ])


# --- the insect game ---
TILE = 200
GRASS_MATERIALS = ["GrassStir1", "GrassStir2", "GrassStir3"]


def ring_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '  <circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-opacity="0.85"/>\n'
            '</svg>\n')


def slot_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">\n'
            '  <circle cx="40" cy="40" r="32" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" stroke-width="5"/>\n'
            '  <path d="M40 18 L46 34 L63 34 L49 44 L54 61 L40 51 L26 61 L31 44 L17 34 L34 34 Z" fill="#FFFFFF"/>\n'
            '</svg>\n')


def tile_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <rect x="6" y="6" width="%d" height="%d" rx="28" fill="#7CC46A" stroke="#5AA04C" stroke-width="6"/>\n'
            '</svg>\n') % (TILE, TILE, TILE, TILE, TILE - 12, TILE - 12)


def jar_svg(open_):
    lid = '' if open_ else '  <rect x="40" y="18" width="80" height="22" rx="8" fill="#C98A3A"/>\n'
    glow = '  <ellipse cx="80" cy="56" rx="38" ry="10" fill="#FFE89A" fill-opacity="0.8"/>\n' if open_ else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 160 200">\n'
            '  <path d="M44 48 H116 Q146 60 144 110 V168 Q144 190 120 190 H40 Q16 190 16 168 V110 Q14 60 44 48 Z" '
            'fill="#BFE6FF" fill-opacity="0.75" stroke="#6FB7E0" stroke-width="6"/>\n'
            + glow + lid + '</svg>\n')


def insect_dialog():
    tiles = []
    for i in range(16):
        x, y = (i % 4 - 1.5) * (TILE + 16), (1.5 - i // 4) * (TILE + 16)
        tiles.append(node("Grass%d" % i, rect((TILE, TILE), (x, y)), [
            image("Atlas/LittleGame:grass_tile"), {"type": "GrassAction", "fields": {"gameDialog": ""}},
        ], [
            node("Main", rect((150, 150)), [image("Atlas/LittleGame:grass")]),
            node("Ima1", rect((80, 80), (-50, -40)), [image("Atlas/LittleGame:grass_leaf")]),
            node("Ima2", rect((80, 80), (50, -40)), [image("Atlas/LittleGame:grass_leaf")]),
            # The tap area over the whole tile.
            node("Click", rect((TILE, TILE)), [image(None, [1, 1, 1, 0], True), {"type": "GrassClick"}]),
        ]))
    glasses = []
    for k in range(10):
        comps = [image("Atlas/LittleGame:slot", [0.4, 0.4, 0.4, 0.7], k % 2 == 0 and k < 8)]
        if k % 2 == 0 and k < 8:
            comps.append({"type": "GlassClick", "fields": {"i": k // 2, "gameDialog": ""}})
        glasses.append(node("Glass%d" % k, rect((80, 80)), comps))
    glass_row = node("PGlass", rect((960, 100), (0, 520)), [
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "childAlignment": 4}}], glasses)
    wave = node("Wave", rect((TILE, TILE)), [{"type": "WaveAction", "fields": {
        "image1": "Wave/Ring1", "image2": "Wave/Ring2", "image3": "Wave/Ring3"}}],
        [node("Ring%d" % i, rect((TILE, TILE)), [image("Atlas/LittleGame:ring")]) for i in (1, 2, 3)], active=False)
    for ring in wave["children"]:
        ring["transform"] = {"scale": [0, 0, 0]}
    component = {"type": "BuChongGameDialog", "fields": {
        "coin": "GetDialog/Coin", "diamond": "GetDialog/Diamond", "love": "GetDialog/Love",
        "rewardCount": "GetDialog/RewardCount", "PGrass": "PGrass", "PGlass": "PGlass",
        "grassAnim1": GRASS_MATERIALS[0], "grassAnim2": GRASS_MATERIALS[1], "grassAnim3": GRASS_MATERIALS[2],
        "TimePer": "TimeBar/TimePer", "star": "Star", "waveAction": "Wave", "buwang": "Net",
        "GetDialog": "GetDialog", "RewardName": "GetDialog/RewardName", "ADButton": "GetDialog/ADButton",
        "Tip": "Tip", "T1": "GetDialog/Stars", "RewardIamge": "GetDialog/RewardImage", "title": "WinTitle",
        "g1": "Title", "g2": "TimeBar", "parPinz": "Shelf", "pz1": "Atlas/LittleGame:jar_closed",
        "pz2": "Atlas/LittleGame:jar_open",
        # The jars' last move hops towards the middle and back; the tile's squash goes and returns.
        "Creturn": [[0, 0, 0, 0], [0.5, 0.12, 0, 0], [1, 0, 0, 0]],
        "CGrassBu": [[0, 0, 0, 0], [0.3, 1, 0, 0], [1, 0, 0, 0]],
        "main3": CURRENCY_PRIZES}}
    return dialog("BuChongGameDialog", (1000, 1560), component, [
        label("Title", rect((800, 90), (0, 700)), "UI_BUCHONGGAMEDIALOG_TITLE", 52),
        time_bar(630),
        node("Shelf", rect((980, 120), (0, 520)), [image("Atlas/Main:bar_bg", [0.55, 0.75, 0.5, 0.6])]),
        glass_row,
        node("WinTitle", rect((800, 90), (0, 700)), text("", 50, key="UI_LITTLEGAME_PICK"), active=False),
        node("PGrass", rect((900, 900), (0, -80)), [], tiles),
        wave,
        node("Net", rect((160, 160)), [off(image("Atlas/LittleGame:net")), {"type": "BuWangAction"}]),
        node("Star", rect((70, 70)), [image(STAR), {"type": "StarMove"}], active=False),
        button("TipBtn", rect((100, 100), (-430, 700)), "OnButtonTipClick", "", "Atlas/Common:btn_yellow", key="UI_LITTLEGAME_HELP"),
        button("BackBtn", rect((110, 110), (430, 700)), "Back", "", "Atlas/Main:close"),
        prize_panel("ADReWwardAgain", "Back2"),
        tip("UI_BUCHONGGAMEDIALOG_TIP"),
    ])


def outputs():
    texts = {
        "UI/LuckyGameInACDialog.template.json": json_text(lucky_dialog()),
        "UI/LuckyGameRewardDialog.template.json": json_text(lucky_reward_dialog()),
        "LuckyGameData.json": json_text(lucky_table()),
        REEL_TEXTURE + ".svg": reel_svg(),
        "UI/ShengdanlaotouDialog.template.json": json_text(santa_dialog()),
        "Atlas/LittleGame.atlas.json": json_text(little_game_atlas()),
        "UI/FanPaiGameDialog.template.json": json_text(flip_card_dialog()),
        "UI/FanPaiFailDialog.template.json": json_text(fail_dialog()),
        "UI/BuChongGameDialog.template.json": json_text(insect_dialog()),
        "Atlas/LittleGame/card_back.svg": card_svg(False),
        "Atlas/LittleGame/card_front.svg": card_svg(True),
        "Atlas/LittleGame/grass_tile.svg": tile_svg(),
        "Atlas/LittleGame/slot.svg": slot_svg(),
        "Atlas/LittleGame/ring.svg": ring_svg(),
        "Atlas/LittleGame/jar_closed.svg": jar_svg(False),
        "Atlas/LittleGame/jar_open.svg": jar_svg(True),
    }
    for name, index, sprite in WORLD_BUTTONS:
        texts["UI/%s.template.json" % name] = json_text(world_button(name, index, sprite))
    return {path: content.encode("utf-8") for path, content in texts.items()}


def main():
    return world_content.sync(outputs(), sys.argv, "mini-games interface content", "scripts/minigames_ui.py")


if __name__ == "__main__":
    sys.exit(main())
