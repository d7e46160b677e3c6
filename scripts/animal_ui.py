#!/usr/bin/env python3
"""Writes the animals' interface content: the dialog templates of the love jar, the hearts, the
interaction board, the outings, naming and replacement, the animal lists and the fragment boxes,
the jar on the main board, and their texts in every language.

    scripts/animal_ui.py            write the files
    scripts/animal_ui.py --check    exit 1 when a written file differs from what it would write
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_content as wc  # noqa: E402

RES = wc.RES
FONT = wc.FONT
ui, image, text, vec = wc.ui, wc.image, wc.text, wc.vec

# Text on the game's blue frames and rows, and ink on its cream panels.
DARK = (1, 0.97, 0.9, 1)
INK = (0.3, 0.22, 0.18, 1)
WHITE = (1, 1, 1, 1)


def label(value, size, colour_=DARK, key=None, name="Label", box=(0, 0), pos=(0, 0), stretch=False):
    comps = [text(value, size, colour_)]
    if key:
        comps.append({"type": "TextHelper", "fields": {"Key": key}})
    return ui(name, box, comps, pos=pos, stretch=stretch)


def button(name, size, pos, method, key=None, sprite="Atlas/Main:btn_green", target="", extra=(), children=(),
           active=True):
    comps = [image(sprite, taps=True), {"type": "Button"}]
    if method:
        comps.append({"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": target, "index": 0},
                                                                    "method": method}}})
    comps += list(extra)
    kids = [label("", 40, WHITE, key, stretch=True)] if key else []
    return ui(name, size, comps, kids + list(children), pos=pos, active=active)


def back_button(pos=(380, 480)):
    return ui("CloseBtn", (100, 100), [image("Atlas/Main:close", taps=True), {"type": "Button"}, {"type": "AnimBackBtn"}],
              pos=pos)


def dialog(name, component, fields, size, children, title_key=None):
    content = [label("", 56, DARK, title_key, "Title", (size[0] - 100, 100), (0, size[1] / 2 - 80))] if title_key else []
    root = ui(name, (0, 0), [{"type": component, "fields": fields}] if component else [], [
        ui("Content", size, [image("Atlas/Main:dialog_bg", (1, 0.97, 0.9, 1), taps=True)], content + list(children)),
    ], stretch=True)
    return root


def bar(name, size, pos, colour_=(1, 0.45, 0.6, 1), fill=True):
    filled = {"type": 3, "fillMethod": 0, "fillAmount": 0} if fill else {}
    return ui(name, size, [image("Atlas/Main:bar_bg", (0, 0, 0, 0.25))], [
        ui("Fill", (0, 0), [image("Atlas/Main:bar", colour_, **filled)], stretch=True)], pos=pos)


def fill_from_left(name, size, colour_=(1, 0.45, 0.6, 1)):
    """A bar whose width is set by code: anchored and pivoted at its parent's left edge."""
    node = ui(name, size, [image("Atlas/Main:bar", colour_)])
    node["rect"].update({"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]})
    return node


# --- Love jar --------------------------------------------------------------------------------------

def jar_templates():
    collect = dialog("AiXinChuDialog", "AiXinChuDialog", {
        "proIm": "Content/Bar/Fill", "propar": "Content/Bar", "Aixin": "Content/Amount",
        "closeBtn": "Content/CloseBtn", "rewardBtn": "Content/OkBtn"}, (900, 900), [
        ui("Jar", (260, 260), [image("Atlas/Sprites:Love2")], pos=(0, 170)),
        ui("Bar", (700, 50), [image("Atlas/Main:bar_bg", (0, 0, 0, 0.25))], [fill_from_left("Fill", (700, 50))]),
        label("0", 64, (0.9, 0.3, 0.45, 1), None, "Amount", (700, 90), (0, -90)),
        button("OkBtn", (320, 130), (-190, -300), "OnButtonGetClick", "UI_AIXINCHUDIALOG_GET"),
        button("VideoBtn", (320, 130), (190, -300), "OnButtonDoubleGetClick", "UI_AIXINCHUDIALOG_VIDEO",
               "Atlas/Main:btn_yellow", children=[ui("Ad", (60, 60), [image("Atlas/Main:ad_icon")], pos=(-130, 40))]),
        button("CloseBtn", (100, 100), (380, 380), "OnCloseClick", None, "Atlas/Main:close"),
    ], "UI_AIXINCHUDIALOG_TITLE")
    # The counter's text rolls on the same node as the number roll.
    counter = label("0000", 120, (0.9, 0.3, 0.45, 1), None, "Counter", (600, 160), (0, 100))
    counter["components"].append({"type": "NumberShake"})
    change = dialog("AiXinChangeDialog", "AiXinChangeDialog", {
        "finalNum": "Content/Final", "numberShake": "Content/Counter", "ps": "Content/Effect"}, (900, 700), [
        counter,
        label("0", 64, DARK, None, "Final", (700, 90), (0, -80)),
        {"name": "Effect", "components": [{"type": "ParticleSystem", "fields": {
            "duration": 1.5, "loop": False, "playOnAwake": False}}]},
    ], "UI_AIXINCHANGEDIALOG_TITLE")
    return {"UI/AiXinChuDialog": collect, "UI/AiXinChangeDialog": change}


def jar_widget():
    """The jar on the main board."""
    jar = ui("AixinChuxu", (110, 140), [
        image("Atlas/Sprites:Love2", (1, 1, 1, 0.35), taps=True), {"type": "Button"},
        {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "AixinChuxu", "index": 3},
                                                       "method": "OnAiXinClick"}}},
        {"type": "AixinChuxu", "fields": {"Aixins": "AixinChuxu/Fill", "ps1": "AixinChuxu/Glow",
                                          "ps2": "AixinChuxu/Sparks", "floatingText": "AixinChuxu/Float",
                                          "ro": [0, 0, 12], "roTime": 0.6}}], [
        ui("Fill", (0, 0), [image("Atlas/Sprites:Love2", WHITE, type=3, fillMethod=1, fillAmount=0, fillOrigin=0)],
           stretch=True),
        {"name": "Glow", "components": [{"type": "ParticleSystem", "fields": {"loop": True, "playOnAwake": False}}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"loop": True, "playOnAwake": False}}]},
        ui("Float", (240, 60), [text("+0", 40, (1, 0.45, 0.6, 1))], pos=(0, 100), active=False),
    ])
    # Under the top bar, clear of the park's first land.
    jar["rect"] = wc.rect((110, 140), (660, -290), anchor=(0, 1))
    return jar


def heart_template():
    return {
        "name": "HeartTip",
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Atlas/Sprites:Love1", "color": "#FF6F91", "size": 1.2}},
            {"type": "BoxCollider", "fields": {"size": [1.2, 1.2, 0.4]}},
            {"type": "AnimalHeart"},
        ],
        "children": [
            {"name": "Shine", "transform": {"position": [0, 0.15, -0.05]},
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Atlas/Sprites:Love2", "color": "#FFFFFFB0",
                                                                  "size": 0.5}}]},
        ],
    }


def event(path, index, method):
    return {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": path, "index": index}, "method": method}}}


def input_field(at, size, pos, placeholder_key):
    """A text input at path `at` in its template."""
    name = at.split("/")[-1]
    return ui(name, size, [image("Atlas/Main:row_bg", WHITE, taps=True),
                           {"type": "InputField", "fields": {"textComponent": at + "/Text", "characterLimit": 12}}], [
        ui("Placeholder", (0, 0), [text("", 40, (0.6, 0.55, 0.5, 1)), {"type": "TextHelper", "fields": {"Key": placeholder_key}}],
           stretch=True),
        ui("Text", (0, 0), [text("", 44, DARK)], stretch=True),
    ], pos=pos)


def fill_bar(name, size, pos, colour_=(1, 0.45, 0.6, 1)):
    return ui(name, size, [image("Atlas/Main:bar_bg", (0, 0, 0, 0.25))], [
        ui("Fill", (0, 0), [image("Atlas/Main:bar", colour_, type=3, fillMethod=0, fillAmount=0)], stretch=True)], pos=pos)


# --- Naming and replacement -------------------------------------------------------------------------

def naming_templates():
    def naming(name, component, title_key):
        return ui(name, (0, 0), [{"type": component, "fields": {"content": "Content", "InputField": "Content/Input"}}], [
            ui("Content", (900, 620), [image("Atlas/Main:dialog_bg", (1, 0.97, 0.9, 1), taps=True)], [
                label("", 52, DARK, title_key, "Title", (800, 90), (0, 220)),
                input_field("Content/Input", (700, 120), (0, 40), "UI_MODIFYNAME_PLACEHOLDER"),
                button("OkBtn", (340, 130), (0, -190), "OnConfirmClick", "UI_MODIFYNAME_OK"),
            ], pos=(0, -200)),
        ], stretch=True)
    play = ui("ModifyNamePlayModeDialog", (0, 0), [
        {"type": "ModifyNamePlayModeDialog", "fields": {"content_block": "Block", "animalIcon": "Block/Icon",
                                                        "namingDesText": "Block/Des", "InputField": "Block/Input"}}], [
        ui("Block", (900, 760), [image("Atlas/Main:dialog_bg", (1, 0.97, 0.9, 1), taps=True)], [
            ui("Icon", (160, 160), [image("Atlas/Main:animal")], pos=(0, 260)),
            label("", 36, DARK, None, "Des", (800, 80), (0, 130)),
            input_field("Block/Input", (700, 120), (0, 10), "UI_MODIFYNAME_PLACEHOLDER"),
            button("OkBtn", (380, 130), (0, -200), "OnConfirmClick", "UI_MODIFYNAME_VIDEO", "Atlas/Main:btn_yellow",
                   children=[ui("Ad", (60, 60), [image("Atlas/Main:ad_icon")], pos=(-150, 40))]),
            ui("CloseBtn", (100, 100), [image("Atlas/Main:close", taps=True), {"type": "Button"}, {"type": "AnimBackBtn"}],
               pos=(380, 320)),
        ], pos=(0, -480)),
    ], stretch=True)
    return {
        "UI/ModifyNameDialog": naming("ModifyNameDialog", "ModifyNameDialog", "UI_MODIFYNAME_TITLE"),
        "UI/ModifyNameMagicalDialog": naming("ModifyNameMagicalDialog", "ModifyNameMagicalDialog", "UI_MODIFYNAME_MAGICAL_TITLE"),
        "UI/ModifyNamePlayModeDialog": play,
    }


def choose_cell(at):
    """A replacement cell; `at` is its path in the template."""
    return ui("Cell", (220, 260), [
        {"type": "OwnAnimalChooseItem", "fields": {"Icon": at + "/Icon", "chooseFrame": at + "/Frame",
                                                   "likability_face": at + "/Face", "likability_bar": at + "/Bar/Fill",
                                                   "animalName": at + "/Name"}},
        image("Atlas/Main:row_bg", WHITE, taps=True), {"type": "Button"}, event(at, 0, "OnClick")], [
        ui("Frame", (230, 270), [image("Atlas/Main:unlock_bubble", (1, 0.8, 0.2, 1))]),
        ui("Icon", (140, 140), [image("Atlas/Main:animal")], pos=(0, 40)),
        ui("Face", (50, 50), [image("Illustration:emoji_0")], pos=(-70, -60)),
        fill_bar("Bar", (120, 20), (30, -60)),
        label("", 28, DARK, None, "Name", (210, 40), (0, -100)),
    ])


def grid(at, size, pos, cell):
    """A recycling grid of three columns at path `at`, its cell template `cell` (named "Cell")."""
    return ui(at.split("/")[-1], size, [image("Atlas/Main:panel_bg", (1, 1, 1, 0.01), taps=True),
                                        {"type": "SimpleScroller", "fields": {"cellPrefab": at + "/Cell",
                                                                              "cellsPerGroup": 3, "margin": 0}}],
              [cell], pos=pos)


def replacement_templates():
    def with_grid(name, component, fields, title_key, buttons):
        node = dialog(name, component, fields, (900, 1200),
                      [grid("Content/Scroller", (760, 760), (0, 40), choose_cell("Content/Scroller/Cell"))] + buttons, title_key)
        return node
    first = with_grid("ReplacementChooseDialog", "ReplacementChooseDialog",
                      {"Scroller": "Content/Scroller", "ConfirmBtn": "Content/ConfirmBtn",
                       "ReplacementBtn": "Content/ReplacementBtn"}, "UI_REPLACEMENTCHOOSE_TITLE",
                      [button("ConfirmBtn", (340, 130), (0, -470), "OnConfirmBtnClick", "UI_REPLACEMENT_NEXT"),
                       button("ReplacementBtn", (340, 130), (0, -470), None, "UI_REPLACEMENT_NEXT", active=False),
                       back_button((380, 530))])
    second = with_grid("ReplacementChooseNextDialog", "ReplacementChooseNextDialog", {"Scroller": "Content/Scroller"},
                       "UI_REPLACEMENTCHOOSENEXT_TITLE",
                       [button("ReplaceBtn", (340, 130), (0, -470), "OnReplaceBtnClick", "UI_REPLACEMENT_REPLACE"),
                        back_button((380, 530))])

    def side(prefix, x):
        return [ui(prefix.capitalize(), (180, 180), [image("Atlas/Main:animal")], pos=(x, 120)),
                ui(prefix.capitalize() + "Face", (70, 70), [image("Illustration:emoji_0")], pos=(x - 80, -20)),
                fill_bar(prefix.capitalize() + "Bar", (200, 26), (x + 40, -20)),
                label("", 34, DARK, None, prefix.capitalize() + "Name", (300, 50), (x, -80))]
    confirm = dialog("ReplacementDialog", "ReplacementDialog", {
        "before": "Content/Before", "after": "Content/After", "before_face": "Content/BeforeFace",
        "after_face": "Content/AfterFace", "before_bar": "Content/BeforeBar/Fill", "after_bar": "Content/AfterBar/Fill",
        "before_text": "Content/BeforeName", "after_text": "Content/AfterName"}, (900, 800),
        side("before", -220) + side("after", 220) + [
            ui("Arrow", (80, 80), [image("Atlas/Main:btn_green")], pos=(0, 120)),
            button("OkBtn", (340, 130), (190, -280), "OnConfirmClick", "UI_REPLACEMENT_CONFIRM", "Atlas/Main:btn_yellow",
                   children=[ui("Ad", (60, 60), [image("Atlas/Main:ad_icon")], pos=(-130, 40))]),
            button("GiveUpBtn", (340, 130), (-190, -280), "OnGiveUpClick", "UI_REPLACEMENT_GIVEUP", "Atlas/Main:btn_grey"),
        ], "UI_REPLACEMENT_TITLE")
    return {"UI/ReplacementChooseDialog": first, "UI/ReplacementChooseNextDialog": second, "UI/ReplacementDialog": confirm}


# --- Interaction board, power and help ------------------------------------------------------------------

def board_template():
    def action(name, method, key, sprite, x, icon=None):
        kids = [ui("Icon", (110, 110), [image(icon)])] if icon else []
        return ui(name, (170, 170), [image(sprite, taps=True), {"type": "Button"}, event("", 0, method)],
                  kids + [label("", 30, WHITE, key, "Label", (170, 50), (0, -110))], pos=(x, 0))
    bar = ui("BottomBar", (1000, 200), [image("Atlas/Main:panel_bg", (1, 0.97, 0.9, 0.95))], [
        action("StrokeBtn", "OnStrokeBtnClick", "UI_INTERACTIVEBOARD_STROKE", "Atlas/Main:hand", -400),
        action("FeedBtn", "OnAnimalPlayBallBtnClick", "UI_INTERACTIVEBOARD_FEED", "Atlas/Main:btn_yellow", -200, "Atlas/Main:feed"),
        action("PlayBtn", "OnPlayWithAnimalClick", "UI_INTERACTIVEBOARD_PLAY", "Atlas/Main:btn_green", 0, "Atlas/Main:outing"),
        action("RenameBtn", "OnModifyNameBtnClick", "UI_INTERACTIVEBOARD_RENAME", "Atlas/Main:btn_pink", 200, "Atlas/Main:rename"),
        action("ReplaceBtn", "OnReplaceBtnClick", "UI_INTERACTIVEBOARD_REPLACE", "Atlas/Main:btn_grey", 400, "Atlas/Main:replace"),
    ])
    bar["rect"].update({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, -300]})
    top = ui("Top", (1000, 200), [image("Atlas/Main:panel_bg", (1, 0.97, 0.9, 0.9))], [
        ui("Face", (110, 110), [image("Illustration:emoji_0")], pos=(-420, 40)),
        fill_bar("Likability", (500, 36), (-100, 40)),
        ui("PowerIcon", (70, 70), [image("Atlas/Main:power")], pos=(-420, -50)),
        fill_bar("Power", (500, 30), (-100, -50), (0.4, 0.75, 1, 1)),
        label("100/100", 32, INK, None, "PowerText", (200, 50), (270, -50)),
    ], pos=(0, 780))
    stroke_bar = ui("StrokeBar", (400, 40), [image("Atlas/Main:bar_bg", (0, 0, 0, 0.3))], [
        ui("Fill", (0, 0), [image("Atlas/Main:bar", (1, 0.45, 0.6, 1), type=3, fillMethod=0, fillAmount=0),
                            {"type": "AutoBar", "fields": {"bg": "StrokeBar", "top": "StrokeBar/Fill"}}], stretch=True)],
                    pos=(0, 300))
    children = [
        ui("RayMask", (0, 0), [image("Atlas/Main:panel_bg", (0, 0, 0, 0.01), taps=True)], stretch=True),
        top,
        ui("BackBtn", (120, 120), [image("Atlas/Main:close", taps=True), {"type": "Button"}, event("", 0, "OnCloseBtnClick")],
           pos=(-440, 620)),
        ui("QuestionBtn", (100, 100), [image("Atlas/Main:unlock_bubble", taps=True), {"type": "Button"},
                                       event("", 0, "OnQuestionBtnClick")], [label("?", 60, DARK, None, "Q", (100, 100))],
           pos=(440, 620)),
        ui("TimeChanger", (140, 100), [image("Atlas/Main:btn_yellow", taps=True), {"type": "Button"},
                                       {"type": "ChangeTime", "fields": {"TimeScaleShow": "TimeChanger/Text"}},
                                       event("TimeChanger", 2, "OnTimeChangeClick")],
           [label("X1", 44, WHITE, None, "Text", (140, 100))], pos=(440, 480)),
        ui("StrokeBack", (0, 0), [], [], active=True),
        ui("Hand", (120, 120), [image("Atlas/Main:hand")]),
        stroke_bar,
        {"name": "TouchLove", "components": [{"type": "ParticleSystem", "fields": {"loop": False, "playOnAwake": False,
                                                                                   "duration": 1}}]},
        bar,
    ]
    # The stroke mode's own back: the board's back button serves it (its back state).
    children = [c for c in children if c["name"] != "StrokeBack"]
    return ui("InteractiveBoard", (0, 0), [{"type": "InteractiveBoard", "fields": {
        "normalBackBtn": "BackBtn", "rayMask": "RayMask", "questionBtn": "QuestionBtn", "replaceBtn": "BottomBar/ReplaceBtn",
        "timeChanger": "TimeChanger", "stroke": "Hand", "bottomBar": "BottomBar", "strokeBar": "StrokeBar/Fill",
        "touchLove": "TouchLove", "powerText": "Top/PowerText", "powerProBar": "Top/Power/Fill",
        "likabilityEmoji": "Top/Face", "likabilityBar": "Top/Likability/Fill", "playBallBtn": "BottomBar/FeedBtn",
        "strokeBtn": "BottomBar/StrokeBtn", "playBtn": "BottomBar/PlayBtn", "modifyNameBtn": "BottomBar/RenameBtn"}}],
        children, stretch=True)


def power_template():
    return dialog("PowerNotEnoughNewDialog", "PowerNotEnoughDialog", {
        "todayLeftTimesText": "Content/Left", "countDownText": "Content/CountDown"}, (900, 760), [
        ui("Icon", (200, 200), [image("Atlas/Main:power")], pos=(0, 160)),
        label("", 36, DARK, "UI_POWERNOTENOUGH_DES", "Des", (800, 70), (0, 20)),
        label("00:30", 36, DARK, None, "CountDown", (300, 60), (0, -50)),
        label("(0/0)", 34, DARK, None, "Left", (300, 60), (190, -150)),
        button("OkBtn", (340, 130), (190, -260), "OnAddPowerClick", "UI_POWERNOTENOUGH_ADD", "Atlas/Main:btn_yellow",
               children=[ui("Ad", (60, 60), [image("Atlas/Main:ad_icon")], pos=(-130, 40))]),
        button("GiveUpBtn", (340, 130), (-190, -260), "OnGiveUpClick", "UI_POWERNOTENOUGH_GIVEUP", "Atlas/Main:btn_grey"),
    ], "UI_POWERNOTENOUGH_TITLE")


def help_templates():
    def tip(name, key):
        return ui(name, (0, 0), [{"type": "PlayStrokeTip", "fields": {"alphaBg": "AlphaBg"}}], [
            ui("AlphaBg", (0, 0), [image("Atlas/Main:panel_bg", (0, 0, 0, 0.6), taps=True)], stretch=True),
            ui("Panel", (860, 600), [image("Atlas/Main:dialog_bg", (1, 0.97, 0.9, 1), taps=True)], [
                ui("Picture", (300, 260), [image("Atlas/Main:hand")], pos=(0, 110)),
                label("", 36, DARK, key, "Text", (780, 120), (0, -70)),
                button("OkBtn", (340, 120), (0, -220), "OnLearnedClick", "UI_PLAYTIP_LEARNED"),
            ]),
        ], stretch=True)
    return {"Guide/PlayStrokeTip": tip("PlayStrokeTip", "UI_PLAYTIP_STROKE"),
            "Guide/PlayFeedTip": tip("PlayFeedTip", "UI_PLAYTIP_FEED"),
            "Guide/PlayTourTip": tip("PlayTourTip", "UI_PLAYTIP_TOUR")}


# --- Outings ------------------------------------------------------------------------------------------

def outing_templates():
    mode = dialog("ChooseAnimalPlayPosDialog", "ChooseAnimalPlayPosDialog", {
        "placeName": "Content/Place", "placeIcon": "Content/Icon", "playTimeText": "Content/Time/Value",
        "likabilityText": "Content/Likability/Value", "loveValueText": "Content/Love/Value",
        "powerReduceText": "Content/Power/Value"}, (900, 1000), [
        label("", 44, DARK, None, "Place", (700, 70), (0, 335)),
        ui("Icon", (150, 150), [image("Atlas/Main:land_0")], pos=(0, 220)),
        ui("Time", (700, 70), [], [label("", 36, DARK, "UI_PLAYMODE_TIME", "Label", (340, 70), (-170, 0)),
                                   label("", 40, DARK, None, "Value", (340, 70), (170, 0))], pos=(0, 100)),
        ui("Likability", (700, 70), [], [label("", 36, DARK, "UI_PLAYMODE_LIKABILITY", "Label", (340, 70), (-170, 0)),
                                         label("", 40, (0.9, 0.3, 0.45, 1), None, "Value", (340, 70), (170, 0))], pos=(0, 20)),
        ui("Love", (700, 70), [], [label("", 36, DARK, "UI_PLAYMODE_LOVE", "Label", (340, 70), (-170, 0)),
                                   label("", 40, (0.9, 0.3, 0.45, 1), None, "Value", (340, 70), (170, 0))], pos=(0, -60)),
        ui("Power", (700, 70), [], [label("", 36, DARK, "UI_PLAYMODE_POWER", "Label", (340, 70), (-170, 0)),
                                    label("", 40, (0.3, 0.5, 0.9, 1), None, "Value", (340, 70), (170, 0))], pos=(0, -140)),
        button("LeftBtn", (110, 110), (-380, 40), "OnLeftButtonClick", None, "Atlas/Main:btn_grey",
               children=[label("<", 60, WHITE, None, "Arrow", (110, 110))]),
        button("RightBtn", (110, 110), (380, 40), "OnRightButtonClick", None, "Atlas/Main:btn_grey",
               children=[label(">", 60, WHITE, None, "Arrow", (110, 110))]),
        button("StartBtn", (360, 130), (0, -330), "OnStartGoToPlayBtnClick", "UI_PLAYMODE_START"),
        back_button((380, 430)),
    ], "UI_PLAYMODE_TITLE")
    marker = dialog("ChooseAnimalPlayPosInfoDialog", "ChooseAnimalPlayPosInfoDialog", {
        "title": "Content/Title", "desText": "Content/Des", "animalIcon": "Content/Icon"}, (900, 700), [
        ui("Icon", (180, 180), [image("Atlas/Main:animal")], pos=(0, 120)),
        label("", 36, DARK, None, "Des", (800, 80), (0, -30)),
        button("OkBtn", (340, 130), (0, -220), "OnConfirmBtnClick", "UI_PLAYMARKER_GO"),
        back_button((380, 280)),
    ], "UI_PLAYMARKER_TITLE")
    # The Title of the marker dialog shows the marker's name, set by code.
    marker["children"][0]["children"][0]["components"] = [text("", 52, DARK)]
    return {"UI/ChooseAnimalPlayPosDialog": mode, "UI/ChooseAnimalPlayPosInfoDialog": marker}


# --- The animal tab's rows ------------------------------------------------------------------------------

ROWS_PATH = "TabContent/AnimalPage/Scroll/Viewport/Content/AnimalLandItem"


def land_section():
    at = ROWS_PATH
    header = ui("Header", (0, 163), [], [
        ui("Unlocked", (0, 0), [], [
            ui("Icon", (110, 110), [image("Atlas/Main:land_0")], pos=(-400, 0)),
            label("", 38, DARK, None, "Name", (300, 60), (-180, 25)),
            label("", 30, DARK, None, "Earning", (360, 50), (-150, -30)),
            ui("People", (60, 60), [image("Atlas/Main:people")], pos=(260, 0)),
            label("0/0", 36, DARK, None, "Count", (160, 60), (370, 0)),
        ], stretch=True),
        ui("Locked", (0, 0), [], [
            ui("Icon", (110, 110), [image("Atlas/Main:land_0", (0.5, 0.5, 0.5, 1))], pos=(-400, 0)),
            label("", 38, (0.8, 0.78, 0.75, 1), None, "Name", (300, 60), (-180, 0)),
        ], stretch=True, active=False),
    ])
    header["rect"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 163],
                           "anchoredPosition": [0, 0]})
    row_path = at + "/AnimalItem"
    row = ui("AnimalItem", (0, 180), [
        {"type": "AnimalItem", "fields": {
            "unlockObj": row_path + "/Unlocked", "lockObj": row_path + "/Locked", "upBtn": row_path + "/BuyBtn",
            "maxBtn": row_path + "/Unlocked/Max", "replacementBtn": row_path + "/Unlocked/ReplaceBtn",
            "icon": row_path + "/Icon", "btnBg": row_path + "/BuyBtn", "animalName": row_path + "/Name",
            "gainText": row_path + "/Unlocked/Gain", "amountText": row_path + "/Unlocked/Amount",
            "lockNeed": row_path + "/Locked/Need", "buyCostText": row_path + "/BuyBtn/Cost"}},
        image("Atlas/Main:row_bg", (1, 1, 1, 0.7))], [
        ui("Icon", (120, 120), [image("Atlas/Main:animal")], pos=(-400, 0)),
        label("", 34, DARK, None, "Name", (240, 50), (-200, 40)),
        ui("Unlocked", (0, 0), [], [
            label("", 28, DARK, None, "Gain", (300, 44), (-170, -10)),
            label("", 28, DARK, None, "Amount", (200, 44), (-220, -55)),
            ui("Max", (200, 90), [image("Atlas/Sprites:max_mark")],
               [label("", 34, INK, "UI_ANIMALITEM_MAX", "Label", (200, 90))], pos=(320, 0)),
            ui("ReplaceBtn", (120, 90), [image("Atlas/Main:btn_yellow", taps=True), {"type": "Button"},
                                         event(row_path, 0, "OnReplaceBtnClick")],
               [label("", 26, WHITE, "UI_ANIMALITEM_REPLACE", "Label", (120, 90))], pos=(110, 0)),
        ], stretch=True),
        ui("Locked", (0, 0), [], [label("", 30, (0.8, 0.78, 0.75, 1), None, "Need", (600, 60), (120, 0))], stretch=True,
           active=False),
        # A direct child, so that scripts can name it AnimalItem[i]/BuyBtn.
            ui("BuyBtn", (260, 110), [image("Atlas/Main:btn_green", taps=True), {"type": "Button"},
                                  event(row_path, 0, "BuyClick")], [
            ui("Coin", (50, 50), [image("Atlas/Main:coin")], pos=(-80, 0)),
            ui("Cost", (150, 60), [text("", 36, WHITE), {"type": "ContentSizeFitter", "fields": {"horizontalFit": 2}}],
               pos=(30, 0))], pos=(320, 0)),
    ])
    row["rect"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 180],
                        "anchoredPosition": [0, -163]})
    row["active"] = False
    section = ui("AnimalLandItem", (0, 343), [
        image("Atlas/Main:row_bg", (1, 0.97, 0.9, 1), taps=True),
        {"type": "LayoutElement", "fields": {"preferredHeight": 343}},
        {"type": "AnimalLandItem", "fields": {
            "landTransform": at + "/Header", "unlockObj": at + "/Header/Unlocked", "lockObj": at + "/Header/Locked",
            "icon": at + "/Header/Unlocked/Icon", "lockIcon": at + "/Header/Locked/Icon",
            "landName": at + "/Header/Unlocked/Name", "landAnimalNum": at + "/Header/Unlocked/Count",
            "lockName": at + "/Header/Locked/Name", "earningText": at + "/Header/Unlocked/Earning",
            "animalTemplate": row_path}}], [header, row])
    section["rect"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 343]})
    section["active"] = False
    return section


# --- Fragments, the magical strip and the owned list ----------------------------------------------------

def fragment_card():
    return ui("Card", (360, 480), [image("Atlas/Main:dialog_bg", (1, 1, 0.95, 1))], [
        ui("Icon", (220, 220), [image("Atlas/Main:animal")], pos=(0, 80)),
        label("", 40, DARK, None, "Name", (340, 60), (0, -60)),
        label("x1", 40, (0.9, 0.3, 0.45, 1), None, "Count", (340, 60), (0, -120)),
        fill_bar("Bar", (300, 30), (0, -180), (0.7, 0.5, 1, 1)),
        label("", 28, DARK, None, "BarText", (300, 40), (0, -180)),
    ], pos=(0, 60))


def fragment_fields(extra=None):
    fields = {"box": "Content/Box", "skipBtn": "Content/SkipBtn", "confirmBtn": "Content/OkBtn", "card": "Content/Card",
              "cardIcon": "Content/Card/Icon", "cardName": "Content/Card/Name", "cardCount": "Content/Card/Count",
              "barText": "Content/Card/BarText", "barFill": "Content/Card/Bar/Fill", "levelText": "Content/Level",
              "stateText": "Content/State", "summaryArea": "Content/Summary"}
    fields.update(extra or {})
    return fields


def fragment_children(extra=()):
    box = ui("Box", (300, 300), [], [ui("Close", (300, 300), [image("Atlas/Main:btn_grey")]),
                                     ui("Open", (300, 300), [image("Atlas/Main:btn_yellow")], active=False)], pos=(0, -250))
    summary = ui("Summary", (800, 300), [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 20, "childAlignment": 4}}],
                 pos=(0, 80))
    ok = button("OkBtn", (340, 130), (0, -470), "OnConfirmClick", "UI_FRAGMENT_OK", active=False)
    return [box, fragment_card(), summary,
            label("", 36, DARK, None, "Level", (300, 60), (0, 380)),
            label("", 32, (0.9, 0.3, 0.45, 1), None, "State", (700, 60), (0, 320)),
            button("SkipBtn", (200, 90), (330, 520), "Skip", "UI_FRAGMENT_SKIP", "Atlas/Main:btn_grey"),
            ok] + list(extra)


def fragment_templates():
    single = dialog("FragmentGetDialog", "FragmentGetDialog",
                    fragment_fields({"popupBg": "Content/PopupBg", "boxBg": "Content/BoxBg"}), (900, 1200),
                    [ui("PopupBg", (0, 0), [image("Atlas/Main:panel_bg", (1, 0.95, 0.85, 1))], stretch=True, active=False),
                     ui("BoxBg", (0, 0), [image("Atlas/Main:panel_bg", (0.9, 0.9, 1, 1))], stretch=True, active=False)]
                    + fragment_children(), "UI_FRAGMENT_TITLE")
    gold = dialog("FragmentGetGoldDialog", "FragmentGetGoldDialog", fragment_fields({"leftText": "Content/Left"}), (900, 1200),
                  [ui("TapArea", (0, 0), [image("Atlas/Main:panel_bg", (1, 1, 1, 0.01), taps=True), {"type": "Button"},
                                          event("", 0, "OnScreenClick")], stretch=True)]
                  + fragment_children([label("x3", 36, DARK, None, "Left", (200, 60), (-330, 520))]), "UI_FRAGMENT_GOLD_TITLE")
    frame = ui("IconFrame", (220, 280), [
        {"type": "IconFrame", "fields": {"icon_img": "Icon", "give_text": "Give", "state_text": "State"}},
        image("Atlas/Main:row_bg", WHITE), {"type": "LayoutElement", "fields": {"preferredWidth": 220, "preferredHeight": 280}}], [
        ui("Icon", (150, 150), [image("Atlas/Main:animal")], pos=(0, 40)),
        label("x1", 34, (0.9, 0.3, 0.45, 1), None, "Give", (200, 50), (0, -60)),
        label("", 24, DARK, None, "State", (210, 60), (0, -110)),
    ])
    popup = dialog("MagicalAnimalPopupDialog", "MagicalAnimalPopupDialog", {
        "FragmentProText": "Content/Fragments", "AnimalNameText": "Content/Name", "BuffDesText": "Content/Buff",
        "animalIcon": "Content/Icon", "fragmentFillBar": "Content/Bar/Fill", "unlockBtn": "Content/OkBtn"}, (900, 900), [
        ui("Icon", (240, 240), [image("Atlas/Main:animal")], pos=(0, 200)),
        label("", 40, DARK, None, "Name", (600, 60), (0, 50)),
        fill_bar("Bar", (500, 34), (0, -20), (0.7, 0.5, 1, 1)),
        label("", 30, DARK, None, "Fragments", (300, 50), (0, -20)),
        label("", 34, DARK, None, "Buff", (760, 80), (0, -110)),
        button("OkBtn", (340, 130), (0, -300), "OnUnlockBtnClick", "UI_MAGICAL_UNLOCK"),
        back_button((380, 380)),
    ], "UI_MAGICAL_TITLE")
    cell_at = "Content/Grid/Cell"
    own_cell = ui("Cell", (240, 300), [
        {"type": "OwnAnimalItem", "fields": {"animalIcon": cell_at + "/Icon", "likabilityBar": cell_at + "/Bar/Fill",
                                             "likabilityEmoji": cell_at + "/Face", "animalName": cell_at + "/Name",
                                             "buffDes": cell_at + "/Buff", "animalLv": cell_at + "/Lv",
                                             "playingObj": cell_at + "/Playing"}},
        image("Atlas/Main:row_bg", WHITE, taps=True), {"type": "Button"}, event(cell_at, 0, "OnItemClick")], [
        ui("Icon", (150, 150), [image("Atlas/Main:animal")], pos=(0, 50)),
        label("", 28, DARK, None, "Name", (230, 40), (0, -45)),
        label("LV.1", 26, DARK, None, "Lv", (100, 36), (-60, -85)),
        label("100%", 26, (0.9, 0.3, 0.45, 1), None, "Buff", (100, 36), (60, -85)),
        ui("Face", (44, 44), [image("Illustration:emoji_0")], pos=(-85, -125)),
        fill_bar("Bar", (150, 18), (20, -125)),
        ui("Playing", (70, 70), [image("Atlas/Main:unlock_bubble")], [label("", 22, DARK, "UI_OWNANIMALS_PLAYING", "Text", (70, 70))],
           pos=(85, 115), active=False),
    ])
    own = dialog("OwnAnimalsDialog", "OwnAnimalsDialog", {"grid": "Content/Grid"}, (900, 1400), [
        ui("Grid", (800, 1120), [image("Atlas/Main:panel_bg", (1, 1, 1, 0.01), taps=True),
                                 {"type": "SimpleScroller", "fields": {"cellPrefab": cell_at, "cellsPerGroup": 3, "margin": 0}}],
           [own_cell], pos=(0, -40)),
        back_button((380, 630)),
    ], "UI_OWNANIMALS_TITLE")
    return {"UI/FragmentGetDialog": single, "UI/FragmentGetGoldDialog": gold, "IconFrame": frame,
            "UI/MagicalAnimalPopupDialog": popup, "UI/OwnAnimalsDialog": own}


PAGE_PATH = "TabContent/AnimalPage"
TUJIAN_PATH = PAGE_PATH + "/TuJian"
MAGICAL_PATH = TUJIAN_PATH + "/Body/MagicalPage"
RARE_PATH = TUJIAN_PATH + "/Body/RarePage"


def toggle_button(name, pos, target, method, key, on_visible):
    """One button of a toggle bar at `pos` from its parent's top centre; its "On" child is the
    selected look."""
    node = ui(name, (300, 110), [image("Atlas/Main:btn_grey", taps=True), {"type": "Button"}, event(target, 0, method)], [
        ui("On", (0, 0), [image("Atlas/Main:btn_yellow")], stretch=True, active=on_visible),
        label("", 38, WHITE, key, stretch=True),
    ], pos=pos)
    node["rect"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]})
    return node


def page_toggle():
    """The animal tab's switch between its rows and the handbook page, in the panel's top strip."""
    return ui("Toggle", (0, 0), [], [
        toggle_button("RowsBtn", (-300, -85), TUJIAN_PATH, "ClosePage", "UI_ANIMALTAB_ROWS", True),
        toggle_button("HandbookBtn", (20, -85), TUJIAN_PATH, "OpenPage", "UI_ANIMALTAB_HANDBOOK", False),
    ], stretch=True)


def magical_page():
    """Every magical animal in a grid of three, with the silver box above it."""
    at = MAGICAL_PATH + "/Grid"
    cell_at = at + "/Cell"
    cell = ui("Cell", (320, 380), [
        {"type": "MagicalAnimalItem", "fields": {
            "animalIcon": cell_at + "/Icon", "fragmentBarFill": cell_at + "/Bar/Fill", "animalName": cell_at + "/Name",
            "lvText": cell_at + "/Lv", "buffDes": cell_at + "/Buff", "fragmentProText": cell_at + "/Fragments",
            "BuffValueText": cell_at + "/Value"}},
        image("Atlas/Main:row_bg", (1, 1, 1, 0.9), taps=True), {"type": "Button"}, event(cell_at, 0, "OnItemClick")], [
        ui("Icon", (160, 160), [image("Atlas/Main:animal")], pos=(0, 75)),
        label("", 34, DARK, None, "Name", (300, 50), (0, -25)),
        label("", 30, DARK, None, "Lv", (120, 40), (-90, 160)),
        label("", 32, (0.9, 0.3, 0.45, 1), None, "Value", (140, 40), (80, 160)),
        fill_bar("Bar", (260, 34), (0, -80), (0.7, 0.5, 1, 1)),
        label("", 26, DARK, None, "Fragments", (260, 34), (0, -80)),
        label("", 26, DARK, None, "Buff", (300, 70), (0, -140)),
    ])
    grid_node = ui("Grid", (960, 780), [image("Atlas/Main:panel_bg", (1, 1, 1, 0.01), taps=True),
                                         {"type": "SimpleScroller", "fields": {"cellPrefab": cell_at, "cellsPerGroup": 3,
                                                                               "margin": 0}}], [cell], pos=(0, -120))
    silver = ui("SilverBox", (200, 190), [image("Atlas/Main:btn_grey", taps=True), {"type": "Button"},
                                          {"type": "CycleTimeOpenBtn", "fields": {"leftTimeText": MAGICAL_PATH + "/SilverBox/Time"}},
                                          event(MAGICAL_PATH + "/SilverBox", 2, "OnClick")], [
        ui("Icon", (120, 120), [image("Atlas/Sprites:Chip1")], pos=(0, 25)),
        label("", 32, WHITE, None, "Time", (200, 50), (0, -65))], pos=(-400, 395))
    return ui("MagicalPage", (0, 0), [{"type": "MagicalAnimalShowArea", "fields": {"Scroller": at}}], [
        silver,
        label("", 34, INK, "UI_MAGICAL_SILVER", "SilverText", (700, 120), (70, 395)),
        grid_node,
    ], stretch=True)


def rare_kinds():
    with open(os.path.join(RES, "AnimalData.json"), encoding="utf-8") as f:
        return [row["AnimalID"] for row in json.load(f) if row["LandID"] == -1]


def rare_page():
    """A heading, then one fixed cell per rare kind in rows of four."""
    cells = []
    for n in range(len(rare_kinds())):
        at = RARE_PATH + "/Cell%d" % n
        # Four rows of 250 under the heading, clear of the panel's bottom strip.
        x, y = -375 + 250 * (n % 4), 385 - 250 * (n // 4)
        cells.append(ui("Cell%d" % n, (230, 230), [
            {"type": "RareAnimalItem", "fields": {"animalIcon": at + "/Icon", "animalName": at + "/Name",
                                                  "lockBlock": at + "/Locked", "unlockBlock": at + "/Unlocked"}},
            image("Atlas/Main:row_bg", (1, 1, 1, 0.9))], [
            ui("Icon", (140, 140), [image("Atlas/Main:animal")], pos=(0, 25)),
            ui("Locked", (0, 0), [image("Atlas/Main:panel_bg", (0.25, 0.2, 0.3, 0.55))], [
                ui("Lock", (80, 80), [image("Atlas/Main:lock")], pos=(0, 25))], stretch=True),
            ui("Unlocked", (64, 64), [image("Atlas/Main:sign_tick")], pos=(80, 80), active=False),
            label("", 30, WHITE, None, "Name", (220, 44), (0, -80)),
        ], pos=(x, y)))
    heading = label("", 34, INK, "UI_RARE_TITLE", "Title", (900, 60), (0, 515))
    return ui("RarePage", (0, 0), [{"type": "RareAnimals"}], [heading] + cells, stretch=True, active=False)


def tujian_page():
    """The animal tab's handbook page: the magical and the rare animals behind a toggle bar."""
    bar_ = ui("Bar", (0, 0), [], [
        toggle_button("MagicalBtn", (-170, -60), TUJIAN_PATH, "ShowMagical", "UI_TUJIAN_MAGICAL", True),
        toggle_button("RareBtn", (170, -60), TUJIAN_PATH, "ShowRare", "UI_TUJIAN_RARE", False),
    ], stretch=True)
    body = ui("Body", (0, 0), [], [magical_page(), rare_page()])
    body["rect"].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -130], "anchoredPosition": [0, -65]})
    page = ui("TuJian", (0, 0), [
        {"type": "AnimalTuJianContent", "fields": {
            "mutual": PAGE_PATH + "/Scroll", "magicalPage": MAGICAL_PATH, "rarePage": RARE_PATH, "magicalOn": TUJIAN_PATH + "/Bar/MagicalBtn/On",
            "rareOn": TUJIAN_PATH + "/Bar/RareBtn/On", "rowsOn": PAGE_PATH + "/Toggle/RowsBtn/On",
            "pageOn": PAGE_PATH + "/Toggle/HandbookBtn/On"}},
        image("Atlas/Main:panel_bg", (1, 0.97, 0.9, 1), taps=True)], [bar_, body], active=False)
    # Where the rows' list lies: below the panel's top strip.
    page["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [-40, -260],
                    "anchoredPosition": [0, -40]}
    return page


def red_point():
    """The animal tab button's red point: a magical animal waits to be unlocked."""
    node = ui("RedPoint", (60, 60), [image("Atlas/Main:red_point"), {"type": "AnimalTuJianRedPoint"}], pos=(85, 70))
    return node


# --- Texts -----------------------------------------------------------------------------------------

# key -> (table, zh, zht, en)
TEXTS = {
    "UI_AIXINCHUDIALOG_TITLE": ("UIPrefabText", "爱心储蓄罐", "愛心儲蓄罐", "Love jar"),
    "UI_AIXINCHUDIALOG_GET": ("UIPrefabText", "领取", "領取", "Collect"),
    "UI_AIXINCHUDIALOG_VIDEO": ("UIPrefabText", "多倍领取", "多倍領取", "Multiply"),
    "UI_AIXINCHANGEDIALOG_TITLE": ("UIPrefabText", "多倍收益", "多倍收益", "Multiplied"),
    "duobeishouyi": ("ScriptText", "获得{0}倍爱心！", "獲得{0}倍愛心！", "{0} times the love!"),
    # The magical animals and their buffs.
    "AnimalName_2001": ("ScriptText", "星光鹿", "星光鹿", "Star Deer"),
    "AnimalName_2002": ("ScriptText", "月亮猫", "月亮貓", "Moon Cat"),
    "AnimalName_2003": ("ScriptText", "金兔", "金兔", "Gold Bunny"),
    "AnimalName_2004": ("ScriptText", "爱心熊", "愛心熊", "Heart Bear"),
    "AnimalName_2005": ("ScriptText", "宝石龟", "寶石龜", "Gem Tortoise"),
    "AnimalName_2006": ("ScriptText", "云朵羊", "雲朵羊", "Cloud Lamb"),
    "MagicalBuff_1": ("ScriptText", "所有土地收益提升", "所有土地收益提升", "All land income up "),
    "MagicalBuff_2": ("ScriptText", "每{0}小时获得一张广告券", "每{0}小時獲得一張廣告券", "An ad ticket every {0} h"),
    "MagicalBuff_3": ("ScriptText", "金币礼盒奖励提升", "金幣禮盒獎勵提升", "Coin gift box up "),
    "MagicalBuff_4": ("ScriptText", "爱心礼盒奖励提升", "愛心禮盒獎勵提升", "Love gift box up "),
    "MagicalBuff_5": ("ScriptText", "每天获得钻石", "每天獲得鑽石", "Diamonds every day"),
    "MagicalBuff_6": ("ScriptText", "图鉴爱心加成提升", "圖鑑愛心加成提升", "Handbook love bonus up "),
    # The animal rows.
    "UI_ANIMALITEM_REFRESHINFO": ("ScriptText", "收益+{0}%", "收益+{0}%", "Income +{0}%"),
    "yyy_1": ("ScriptText", "已拥有：", "已擁有：", "Owned: "),
    "UI_ANIMALITEM_SETINFO": ("ScriptText", "解锁条件：{0}", "解鎖條件：{0}", "Unlocks at {0}"),
    "EvolveLevel": ("ScriptText", "进化{0}级", "進化{0}級", "evolve level {0}"),
    "UI_ANIMALITEM_REPLACE": ("UIPrefabText", "替换", "替換", "Swap"),
    "UI_ANIMALITEM_MAX": ("UIPrefabText", "已满", "已滿", "Full"),
    # The interaction board.
    "UI_INTERACTIVEBOARD_STROKE": ("UIPrefabText", "抚摸", "撫摸", "Stroke"),
    "UI_INTERACTIVEBOARD_FEED": ("UIPrefabText", "喂食", "餵食", "Feed"),
    "UI_INTERACTIVEBOARD_PLAY": ("UIPrefabText", "出游", "出遊", "Outing"),
    "UI_INTERACTIVEBOARD_RENAME": ("UIPrefabText", "改名", "改名", "Rename"),
    "UI_INTERACTIVEBOARD_REPLACE": ("UIPrefabText", "替换", "替換", "Replace"),
    "LIKABILITY_UP_HEART_UP": ("ScriptText", "{0}更喜欢你了！爱心产出{1}%", "{0}更喜歡你了！愛心產出{1}%",
                               "{0} likes you more! Love output {1}%"),
    "GOODSBTN_NICETHROW": ("ScriptText", "好感度+", "好感度+", "Likability +"),
    "DONT_TOUCH_ME": ("ScriptText", "让我休息一下吧", "讓我休息一下吧", "Let me rest a little"),
    "PowerNotEnough": ("ScriptText", "体力不足", "體力不足", "Not enough power"),
    "INTERACTIVEBOARD_ONREPLACEBTNCLICK": ("ScriptText", "没有可以替换的动物", "沒有可以替換的動物",
                                           "There is no other animal to swap for"),
    "UI_POWERNOTENOUGH_TITLE": ("UIPrefabText", "体力不足", "體力不足", "Out of power"),
    "UI_POWERNOTENOUGH_DES": ("UIPrefabText", "观看视频恢复50点体力", "觀看影片恢復50點體力", "Watch a video for 50 power"),
    "UI_POWERNOTENOUGH_ADD": ("UIPrefabText", "恢复", "恢復", "Refill"),
    "UI_POWERNOTENOUGH_GIVEUP": ("UIPrefabText", "放弃", "放棄", "Not now"),
    "UI_PLAYTIP_STROKE": ("UIPrefabText", "按住动物不放，就能抚摸它", "按住動物不放，就能撫摸它",
                          "Hold your finger on the animal to stroke it"),
    "UI_PLAYTIP_FEED": ("UIPrefabText", "把食物扔给动物吧", "把食物扔給動物吧", "Throw food to the animal"),
    "UI_PLAYTIP_TOUR": ("UIPrefabText", "选择一个地方，让动物去玩吧", "選擇一個地方，讓動物去玩吧",
                        "Choose a place for the animal to play"),
    "UI_PLAYTIP_LEARNED": ("UIPrefabText", "知道了", "知道了", "Got it"),
    # Outings.
    "UI_PLAYMODE_TITLE": ("UIPrefabText", "出游", "出遊", "Outing"),
    "UI_PLAYMODE_TIME": ("UIPrefabText", "时长", "時長", "Time"),
    "UI_PLAYMODE_LIKABILITY": ("UIPrefabText", "好感度", "好感度", "Likability"),
    "UI_PLAYMODE_LOVE": ("UIPrefabText", "爱心", "愛心", "Love"),
    "UI_PLAYMODE_POWER": ("UIPrefabText", "体力", "體力", "Power"),
    "UI_PLAYMODE_START": ("UIPrefabText", "出发", "出發", "Go"),
    "UI_PLAYMARKER_GO": ("UIPrefabText", "去吧", "去吧", "Go there"),
    "Minute": ("ScriptText", "分钟", "分鐘", " min"),
    "EAT": ("ScriptText", "吃东西", "吃東西", "Eat"),
    "DRINK": ("ScriptText", "喝水", "喝水", "Drink"),
    "REST": ("ScriptText", "休息", "休息", "Rest"),
    "CHOOSEANIMALPLAYPOSINFODIALOG_ONUISHOW": ("ScriptText", "让{0}去{1}吗？", "讓{0}去{1}嗎？", "Send {0} to {1}?"),
    "SPEED_CHANGE": ("ScriptText", "速度x{0}", "速度x{0}", "Speed x{0}"),
    # Naming and replacement.
    "UI_MODIFYNAME_TITLE": ("UIPrefabText", "给它起个名字", "給牠取個名字", "Name your animal"),
    "UI_MODIFYNAME_MAGICAL_TITLE": ("UIPrefabText", "给神奇动物起个名字", "給神奇動物取個名字", "Name your magical animal"),
    "UI_MODIFYNAME_PLACEHOLDER": ("UIPrefabText", "最多5个字", "最多5個字", "Up to 5 characters"),
    "UI_MODIFYNAME_OK": ("UIPrefabText", "确定", "確定", "OK"),
    "UI_MODIFYNAME_VIDEO": ("UIPrefabText", "改名", "改名", "Rename"),
    "MODIFYNAMEPLAYMODEDIALOG_ONUISHOW": ("ScriptText", "现在的名字：{0}", "現在的名字：{0}", "Now called: {0}"),
    "UI_REPLACEMENTCHOOSE_TITLE": ("UIPrefabText", "选择要替换的动物", "選擇要替換的動物", "Choose the animal to swap"),
    "UI_REPLACEMENTCHOOSENEXT_TITLE": ("UIPrefabText", "选择新的种类", "選擇新的種類", "Choose its new kind"),
    "UI_REPLACEMENT_TITLE": ("UIPrefabText", "替换动物", "替換動物", "Swap the animal"),
    "UI_REPLACEMENT_NEXT": ("UIPrefabText", "下一步", "下一步", "Next"),
    "UI_REPLACEMENT_REPLACE": ("UIPrefabText", "替换", "替換", "Swap"),
    "UI_REPLACEMENT_CONFIRM": ("UIPrefabText", "替换", "替換", "Swap"),
    "UI_REPLACEMENT_GIVEUP": ("UIPrefabText", "放弃", "放棄", "Cancel"),
    "REPLACEMENTCHOOSEDIALOG_ONCONFIRMBTNCLICK": ("ScriptText", "请先选择一只动物", "請先選擇一隻動物", "Choose an animal first"),
    "REPLACEMENTDIALOG_BUYCLICK": ("ScriptText", "替换成功", "替換成功", "Swapped"),
    # Fragments and the magical animals.
    "UI_FRAGMENT_TITLE": ("UIPrefabText", "获得碎片", "獲得碎片", "Fragments"),
    "UI_FRAGMENT_GOLD_TITLE": ("UIPrefabText", "黄金宝箱", "黃金寶箱", "Gold box"),
    "UI_FRAGMENT_OK": ("UIPrefabText", "确定", "確定", "OK"),
    "UI_FRAGMENT_SKIP": ("UIPrefabText", "跳过", "跳過", "Skip"),
    "FRAGMENTGETDIALOG_DOPROANIM": ("ScriptText", "可以解锁了！", "可以解鎖了！", "Ready to unlock!"),
    "FRAGMENTGETDIALOG_DOPROANIM_1": ("ScriptText", "升级了！", "升級了！", "Level up!"),
    "magical_animla_": ("ScriptText", "打开", "打開", "Open"),
    "MAGICALANIMALITEM_UPDATECELL": ("ScriptText", "收集碎片解锁", "收集碎片解鎖", "Collect fragments"),
    "MAGICALANIMALITEM_UPDATECELL_1": ("ScriptText", "点击解锁", "點擊解鎖", "Tap to unlock"),
    "UI_MAGICAL_TITLE": ("UIPrefabText", "神奇动物", "神奇動物", "Magical animal"),
    "UI_MAGICAL_UNLOCK": ("UIPrefabText", "解锁", "解鎖", "Unlock"),
    "UI_ANIMALTAB_ROWS": ("UIPrefabText", "动物", "動物", "Animals"),
    "UI_ANIMALTAB_HANDBOOK": ("UIPrefabText", "图鉴", "圖鑑", "Collection"),
    "UI_TUJIAN_MAGICAL": ("UIPrefabText", "神奇动物", "神奇動物", "Magical"),
    "UI_TUJIAN_RARE": ("UIPrefabText", "稀有动物", "稀有動物", "Rare"),
    "UI_MAGICAL_SILVER": ("UIPrefabText", "白银宝箱：免费获得神奇动物碎片", "白銀寶箱：免費獲得神奇動物碎片",
                          "Silver box: free magical animal fragments"),
    "UI_RARE_TITLE": ("UIPrefabText", "完成图鉴任务和活动，获得稀有动物", "完成圖鑑任務和活動，獲得稀有動物",
                      "Rare animals come from collection tasks and events"),
    "UI_OWNANIMALS_TITLE": ("UIPrefabText", "我的动物", "我的動物", "My animals"),
    "UI_OWNANIMALS_PLAYING": ("UIPrefabText", "出游", "出遊", "Out"),
}


def patched_main_board():
    path = os.path.join(RES, "UI", "MainBoard.template.json")
    with open(path, encoding="utf-8") as f:
        board = json.load(f)
    board["children"] = [c for c in board["children"] if c["name"] != "AixinChuxu"]
    at = next(i for i, c in enumerate(board["children"]) if c["name"] == "AdBtn") + 1
    board["children"].insert(at, jar_widget())
    content = board
    for step in ROWS_PATH.split("/")[:-1]:
        content = next(c for c in content["children"] if c["name"] == step)
    content["children"] = [land_section() if c["name"] == "AnimalLandItem" else c for c in content["children"]]
    # The magical animals live on the animal tab's handbook page.
    board["children"] = [c for c in board["children"] if c["name"] != "MagicalAnimals"]
    page = child(board, PAGE_PATH)
    page["children"] = [c for c in page["children"] if c["name"] not in ("Toggle", "TuJian")] + [page_toggle(), tujian_page()]
    tab_button = child(board, "Tab/TabBtns/AnimalBtn")
    tab_button["children"] = [c for c in tab_button.get("children", []) if c["name"] != "RedPoint"] + [red_point()]
    main = next(c for c in board["components"] if c["type"] == "MainBoard")
    main["fields"]["_MagicalAnimalShowArea"] = MAGICAL_PATH
    return board


def child(node, path):
    for step in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == step)
    return node


def sprite_icons():
    """The icon table with the pictures the animal screens add."""
    path = os.path.join(RES, "SpriteIcons.json")
    with open(path, encoding="utf-8") as f:
        icons = json.load(f)
    icons.update(ICONS)
    return (json.dumps(icons, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


ICONS = {"Atlas/Main:lock": "locked", "Atlas/Main:feed": "carrot", "Atlas/Main:outing": "footprints",
         "Atlas/Main:rename": "pencil", "Atlas/Main:replace": "counterclockwise-arrows-button"}


def text_tables():
    out = {}
    for lang_index, lang in enumerate(["zh", "zht", "en"]):
        for table in ("ScriptText", "UIPrefabText"):
            path = os.path.join(RES, lang, table + ".json")
            with open(path, encoding="utf-8") as f:
                texts = json.load(f)
            for key, (t, *values) in TEXTS.items():
                if t == table:
                    texts[key] = values[lang_index]
            out[os.path.join(lang, table + ".json")] = (json.dumps(texts, ensure_ascii=False, indent=2) + "\n").encode("utf-8")
    return out


def sprite_table():
    """The sprite table with the magical animals' icons (their id names their picture)."""
    path = os.path.join(RES, "Sprites.json")
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    with open(os.path.join(RES, "MagicalAnimalInfo.json"), encoding="utf-8") as f:
        magical = [row[1] for row in json.load(f)["MagicalAnimalInfo"]["Values"]]
    for animal_id in magical:
        name, sprite = str(animal_id), "Atlas/Animals:" + wc.ANIMALS[animal_id][0]
        if name in table["SpriteNames"]:
            table["Sprites"][table["SpriteNames"].index(name)] = sprite
        else:
            table["SpriteNames"].append(name)
            table["Sprites"].append(sprite)
    return (json.dumps(table, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def outputs():
    files = {}
    templates = {}
    templates.update(jar_templates())
    templates["HeartTip"] = heart_template()
    templates.update(naming_templates())
    templates.update(replacement_templates())
    templates["UI/InteractiveBoard"] = board_template()
    templates["UI/PowerNotEnoughNewDialog"] = power_template()
    templates.update(help_templates())
    templates.update(outing_templates())
    templates.update(fragment_templates())
    templates["UI/MainBoard"] = patched_main_board()
    for path, template in templates.items():
        files[path + ".template.json"] = wc.dump(template).encode("utf-8")
    files.update(text_tables())
    files["Sprites.json"] = sprite_table()
    files["SpriteIcons.json"] = sprite_icons()
    return files


def main(argv):
    return wc.sync(outputs(), argv, "animal interface content", "scripts/animal_ui.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
