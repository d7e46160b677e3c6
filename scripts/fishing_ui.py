#!/usr/bin/env python3
"""Writes the fishing and handbook screens' templates and the item atlases into resources/:

  UI/FishingBoard.template.json          the fishing screen: the swinging hook, the reel-in bar with
                                         the fish marker and the float, the progress bar, the
                                         fishing-times counter, the back and question buttons
  UI/FishGetDialog, UI/FishRunDialog, UI/FishTimesRecoverDialog, UI/NoFishingTimesDialog,
  UI/FishBtn                             the dialogs around a cast and the world's fishing button
  Guide/FishingTip, Guide/FishingGuide1, Guide/FishingGuide2   the first-fishing explanation and guides
  Fruit, Vegetable, Insect, Fish, alga, rubbish (.atlas.json)  one sprite per handbook entry
  UI/IllustrationDialog, UI/IconDialog   the item handbook with its task panel, and an entry's detail
  Texture.atlas.json                     the question mark of a never-collected entry

    scripts/fishing_ui.py           write the files
    scripts/fishing_ui.py --check   exit 1, naming the files, when they differ from what this writes
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_content  # noqa: E402
import handbook_content  # noqa: E402
from click_sounds import with_clicks  # noqa: E402

FONT = "Font/GameFont"
DARK = [0.2, 0.2, 0.2, 1]
WHITE = [1, 1, 1, 1]


def rect(size=(0, 0), pos=(0, 0), anchor=(0.5, 0.5), stretch=False, pivot=(0.5, 0.5)):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
                "anchoredPosition": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot), "sizeDelta": list(size),
            "anchoredPosition": list(pos)}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "rect": r}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, raycast=False, **extra):
    fields = {"raycastTarget": raycast, "color": color}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(content="", size=40, align=4, color=DARK, key=None):
    comps = [{"type": "Text", "fields": {"text": content, "font": FONT, "fontSize": size, "alignment": align,
                                         "raycastTarget": False, "color": color}}]
    if key:
        comps.append({"type": "TextHelper", "fields": {"Key": key}})
    return comps


def label(name, r, key=None, size=40, color=DARK, align=4, content=""):
    return node(name, r, text(content, size, align, color, key))


def button(name, r, method, target="", sprite="Atlas/Common:btn_green", color=WHITE, key=None, children=(),
           active=True, size=40, index=0, text_color=WHITE):
    # `index` picks the target among the behaviours of its node (an image counts).
    comps = [image(sprite, color, True), {"type": "Button"},
             {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": target, "index": index}, "method": method}}}]
    kids = list(children)
    if key:
        kids.insert(0, label("Label", rect(stretch=True), key, size, text_color))
    return node(name, r, comps, kids, active)


def dialog(name, size, component, children):
    frame = node("Panel", rect(size), [image("Atlas/Common:dialog_frame", [1, 0.97, 0.9, 1], True)])
    return node(name, rect(size), [component], [frame] + children)


def fishing_board():
    hook = node("Hook", rect((1080, 600), (0, 420)), [
        {"type": "ThrowHook", "fields": {"hookStart": "Hook/HookStart", "hookEnd": "Hook/HookEnd",
                                         "lineStart": "Hook/LineStart", "lineEnd": "Hook/HookObj/LineEnd",
                                         "hookObj": "Hook/HookObj", "prefectPoint": "Hook/PrefectPoint"}},
        {"type": "LineRenderer", "fields": {"useWorldSpace": True, "width": 4}},
    ], [
        node("HookStart", rect((10, 10), (-420, -100))),
        node("HookEnd", rect((10, 10), (420, -100))),
        node("LineStart", rect((10, 10), (0, 260))),
        node("PrefectPoint", rect((90, 90), (0, -100)), [image("Atlas/Main:unlock_bubble", [1, 0.85, 0.2, 1])]),
        node("HookObj", rect((60, 60), (-420, -100)), [image("Atlas/Main:hand", [0.55, 0.55, 0.6, 1])],
             [node("LineEnd", rect((4, 4), (0, 30)))]),
    ])
    bar = node("Reel", rect((240, 520), (0, -250)), [], [
        node("Bg", rect((200, 520), (0, 0)), [image("Atlas/Main:bar_bg", [0.3, 0.55, 0.8, 0.8])]),
        node("FishBar", rect((10, 10), (0, -220)), [], [
            node("Marker", rect((110, 70), (0, 0)), [image("Atlas/Main:animal", [1, 0.6, 0.3, 1]),
                                                     {"type": "FishMove", "fields": {}}]),
            node("FloatBar", rect((10, 10), (0, 0)), [], [
                node("Float", rect((70, 70), (0, 0)), [
                    image("Atlas/Main:red_point", [1, 0.3, 0.3, 1]),
                    {"type": "Rigidbody2D", "fields": {"gravityScale": 60, "mass": 1}},
                    {"type": "FishFloat", "fields": {"forceArgs": 300, "minY": 0, "maxY": 400}},
                ]),
            ]),
        ]),
    ])
    slider = node("Slider", rect((60, 520), (200, -250)), [
        image("Atlas/Main:bar_bg", [0.9, 0.9, 0.9, 1]),
        {"type": "FishSlider", "fields": {"fishSliderFg": "Slider/Fill"}},
    ], [node("Fill", rect((50, 510)), [image("Atlas/Main:bar", [0.3, 0.8, 0.3, 1], type=3, fillMethod=1,
                                                 fillOrigin=0, fillAmount=0)])])
    baits = node("Baits", rect((360, 110), (-330, 800)), [
        image("Atlas/Main:panel_bg", [1, 1, 1, 0.9]),
        {"type": "BaitsShow", "fields": {"Counts": "Baits/Counts", "finger": "Baits/Finger"}},
    ], [
        label("Title", rect((220, 40), (-50, 30)), "UI_FISHINGBOARD_BAITS", 28),
        label("Counts", rect((120, 60), (-50, -20)), None, 44),
        button("AddBtn", rect((80, 80), (130, 0)), "OnAddButtonClick", "Baits", "Atlas/Common:btn_yellow", index=1,
               children=[label("Plus", rect(stretch=True), None, 50, WHITE, content="+")]),
        node("Finger", rect((80, 80), (130, -80)), [image("Atlas/Main:hand")], active=False),
    ])
    children = [
        # The water: a tap anywhere casts or reels.
        button("TapArea", rect(stretch=True), "OnFishingClick", "", None, [0.35, 0.6, 0.85, 1]),
        hook,
        bar,
        slider,
        node("ButtonTips", rect((400, 80), (0, -600)), text("", 44, 4, WHITE, "UI_FISHINGBOARD_TAP")),
        node("Knob", rect((120, 120), (330, -250)), [image("Atlas/Main:settingBtn")]),
        node("Rod", rect((200, 300), (300, 100)), [image("Atlas/Main:people", [0.6, 0.4, 0.2, 1]),
                                                   {"type": "Animator", "fields": {"defaultState": "fishing rod4"}}]),
        baits,
        button("BackBtn", rect((110, 110), (460, 800)), "OnBackBtnClick", "", "Atlas/Main:close"),
        button("QuestionBtn", rect((110, 110), (320, 800)), "OnQuestionClick", "", "Atlas/Common:btn_yellow",
               children=[label("Mark", rect(stretch=True), None, 60, WHITE, content="?")]),
    ]
    return node("FishingBoard", rect(stretch=True), [
        {"type": "FishingBoard", "fields": {"questionMark": "QuestionBtn", "throwHook": "Hook",
                                            "fishFloat": "Reel/FishBar/FloatBar/Float",
                                            "knobObj": "Knob", "fishingRod": "Rod"}},
        {"type": "FishManager", "fields": {"buttonTips": "ButtonTips", "fishMove": "Reel/FishBar/Marker",
                                           "fishFloat": "Reel/FishBar/FloatBar/Float", "fishSlider": "Slider"}},
    ], children)


def fish_get_dialog():
    stars = node("Quality", rect((500, 80), (0, 140)), [], [
        node("Stars", rect((500, 80)), [], [
            node("Star%d" % i, rect((80, 80), (-200 + 100 * i, 0)), [image("Atlas/Main:unlock_bubble", [1, 0.8, 0.1, 1])])
            for i in range(5)])])
    return dialog("FishGetDialog", (820, 1000), {"type": "FishGetDialog", "fields": {
        "nameLabel": "Name", "lengthLabel": "Length", "prizeLabel": "Price/Amount", "goldkey": "GoldKey",
        "fishIcon": "Icon", "QualityObj": "Quality/Stars", "Price": "Price", "heartObj": "Price/Heart",
        "diamondObj": "Price/Diamond", "coinObj": "Price/Coin", "goldObj": "Golden", "doubleBtn": "AgainBtn"}}, [
        label("Title", rect((700, 80), (0, 420)), "UI_FISHGETDIALOG_TITLE", 48),
        node("Golden", rect((420, 420), (0, 200)), [image("Atlas/Main:unlock_bubble", [1, 0.85, 0.2, 0.6])], active=False),
        node("Icon", rect((260, 260), (0, 250)), [image(None)]),
        label("Name", rect((700, 70), (0, 60)), None, 44),
        stars,
        label("Length", rect((700, 60), (0, -20)), None, 36),
        node("Price", rect((500, 100), (0, -130)), [], [
            node("Coin", rect((80, 80), (-120, 0)), [image("Atlas/Main:coin")], active=False),
            node("Heart", rect((80, 80), (-120, 0)), [image("Atlas/Main:love")], active=False),
            node("Diamond", rect((80, 80), (-120, 0)), [image("Atlas/Main:diamond")], active=False),
            label("Amount", rect((300, 80), (60, 0)), None, 44, align=3),
        ]),
        label("GoldKey", rect((500, 80), (0, -130)), None, 44),
        button("AgainBtn", rect((460, 110), (0, -280)), "GetAgain", "", "Atlas/Main:btn_pink",
               key="UI_FISHGETDIALOG_AGAIN", active=False, size=34),
        button("OkBtn", rect((300, 110), (0, -410)), "Back", "", key="UI_FISHGETDIALOG_OK"),
    ])


def fish_run_dialog():
    return dialog("FishRunDialog", (760, 520), {"type": "FishRunDialog", "fields": {}}, [
        label("Title", rect((680, 120), (0, 100)), "UI_FISHRUNDIALOG_TITLE", 46),
        button("OkBtn", rect((320, 110), (0, -140)), "Back", "", key="UI_FISHRUNDIALOG_OK"),
    ])


def recover_dialog():
    return dialog("FishTimesRecoverDialog", (800, 820), {"type": "FishTimesRecoverDialog", "fields": {
        "CountDown": "CountDown", "VideoButton": "VideoBtn", "count": "VideoBtn/Count"}}, [
        label("Title", rect((700, 90), (0, 320)), "UI_FISHTIMESRECOVERDIALOG_TITLE", 46),
        label("Next", rect((700, 60), (0, 200)), "UI_FISHTIMESRECOVERDIALOG_NEXT", 34),
        label("CountDown", rect((700, 70), (0, 130)), None, 44),
        button("VideoBtn", rect((480, 120), (0, -40)), "OnButtonVideoFullClick", "", "Atlas/Main:btn_pink",
               key="UI_FISHTIMESRECOVERDIALOG_VIDEO", size=34,
               children=[label("Count", rect((200, 50), (0, -85)), None, 30)]),
        button("DiamondBtn", rect((480, 120), (0, -230)), "OnButtonDiamondFullClick", "",
               key="UI_FISHTIMESRECOVERDIALOG_DIAMOND", size=34),
        button("CloseBtn", rect((90, 90), (360, 370)), "Back", "", "Atlas/Main:close"),
    ])


def no_times_dialog():
    return dialog("NoFishingTimesDialog", (760, 520), {"type": "NoFishingTimesDialog", "fields": {}}, [
        label("Title", rect((680, 120), (0, 100)), "UI_NOFISHINGTIMESDIALOG_TITLE", 46),
        button("GetBtn", rect((320, 110), (0, -140)), "Get", "", key="UI_NOFISHINGTIMESDIALOG_GET"),
        button("CloseBtn", rect((90, 90), (340, 220)), "Back", "", "Atlas/Main:close"),
    ])


def fish_btn():
    return node("FishBtn", rect((140, 140)), [image("Atlas/Common:btn_yellow", WHITE, True), {"type": "Button"},
                                             {"type": "FishBtn", "fields": {}}],
                [node("Icon", rect((100, 100)), [image("Atlas/Main:animal", [0.3, 0.6, 0.9, 1])])])


def fishing_tip():
    return node("FishingTip", rect(stretch=True), [{"type": "FishingTip", "fields": {"bg": "Bg"}}], [
        node("Bg", rect(stretch=True), [image(None, [0, 0, 0, 0.6], True)]),
        node("Panel", rect((860, 760)), [image("Atlas/Common:dialog_frame", [1, 0.97, 0.9, 1], True)], [
            label("Text", rect((760, 480), (0, 80)), "UI_FISHINGTIP_TEXT", 38, align=4),
            button("OkBtn", rect((320, 110), (0, -270)), "OnLearnedClick", "", key="UI_FISHINGTIP_OK"),
        ]),
    ])


def fishing_guide(step, pos):
    # A hint over the screen that lets every tap through to the water.
    return node("FishingGuide%d" % step, rect(stretch=True), [], [
        node("Hand", rect((140, 140), pos), [image("Atlas/Main:hand")]),
        label("Text", rect((700, 80), (pos[0], pos[1] + 130)), "UI_FISHINGGUIDE_%d" % step, 44, WHITE),
    ])


def illustration_dialog():
    tabs = []
    names = ["UI_ILLUSTRATION_TAB_0", "UI_ILLUSTRATION_TAB_1", "UI_ILLUSTRATION_TAB_2",
             "UI_ILLUSTRATION_TAB_3", "UI_ILLUSTRATION_TAB_4", "UI_ILLUSTRATION_TAB_5"]
    for i, key in enumerate(names):
        tab = button("Tab%d" % i, rect((150, 90), (-375 + 150 * i, 560)), "OnToggleClick", "", "Atlas/Common:tab_on",
                     key=key, size=30, text_color=DARK)
        tab["components"][2]["fields"]["onClick"]["parameters"] = [str(i)]
        tab["children"].append(node("RedPoint", rect((30, 30), (60, 35)), [image("Atlas/Main:red_point")], active=False))
        tabs.append(tab)
    cell = node("IconInfoSet", rect((200, 200)), [
        image(None, [1, 1, 1, 0], True), {"type": "Button"},
        {"type": "IconInfoSet", "fields": {"redPoint": "Pannel1/Grid/IconInfoSet/RedPoint"}}], [
        node("Top", rect((190, 190)), [image("Atlas/Main:row_bg")], [
            node("Bottom", rect((190, 50), (0, -70)), [image("Atlas/Main:bar_bg")], [
                label("Name", rect(stretch=True), None, 26)])]),
        node("Photo", rect((120, 120), (0, 20)), [image(None)]),
        node("RedPoint", rect((30, 30), (80, 80)), [image("Atlas/Main:red_point")], active=False),
    ])
    grid = node("Grid", rect((840, 1020), (0, -40)), [
        image(None, [1, 1, 1, 0.2], True),
        {"type": "SimpleScroller", "fields": {"cellPrefab": "Pannel1/Grid/IconInfoSet", "cellsPerGroup": 4, "margin": 0}},
    ], [cell])
    pannel1 = node("Pannel1", rect((900, 1300), (0, -60)), [], tabs + [
        grid,
        node("Gtip", rect((800, 200), (0, 0)), [], [label("Tip", rect(stretch=True), None, 40)], active=False),
    ])
    line = node("Line", rect((380, 62)), [{"type": "SetObj", "fields": {"text": "Pannel2/TaskList/TaskCell/Content/Line/Text",
                                                                          "photo": "Pannel2/TaskList/TaskCell/Content/Line/Photo"}}],
                [node("Photo", rect((56, 56), (-160, 0)), [image(None)]),
                 label("Text", rect((300, 56), (30, 0)), None, 26, align=3)], active=False)
    base = "Pannel2/TaskList/TaskCell/"
    task_cell = node("TaskCell", rect((840, 151)), [
        image("Atlas/Main:row_bg", WHITE, False),
        {"type": "TujianTaskDataSet", "fields": {
            "ReWardText": base + "Reward", "Name": base + "Name", "proText": base + "ProText",
            "setPro": base + "Bar", "genTask": base + "Content", "fin": base + "Fin", "rPro": base + "Bar",
            "getBtn": base + "GetBtn", "illustrationDialog": ""}}], [
        label("Name", rect((500, 50), (-150, 45)), None, 34, align=3),
        label("Reward", rect((500, 40), (-150, 0)), None, 28, align=3),
        node("Bar", rect((400, 32), (-200, -45)), [image("Atlas/Main:bar_bg"),
                                                   {"type": "ImageSetPro", "fields": {"bottom": base + "Bar",
                                                                                      "top": base + "Bar/Fill"}}],
             [node("Fill", rect((400, 32)), [image("Atlas/Main:bar", [0.3, 0.8, 0.3, 1])])]),
        label("ProText", rect((120, 40), (80, -45)), None, 28),
        node("Fin", rect((80, 80), (300, 0)), [image("Atlas/Main:unlock_bubble", [0.4, 0.8, 0.4, 1])], active=False),
        node("GetBtn", rect((200, 90), (300, 0)), [image("Atlas/Common:btn_green", WHITE, True), {"type": "Button"}],
             [label("Label", rect(stretch=True), "UI_ILLUSTRATION_TASK_GET", 30, WHITE)]),
        node("Content", rect((840, 0), (0, -100)), [{"type": "GenTaskContent", "fields": {
            "lineTemplate": base + "Content/Line", "simpleFitterScroller": "Pannel2/TaskList", "row": "Pannel2/TaskList/TaskCell"}}],
             [line]),
    ], active=False)  # the row template: the list shows copies of it
    pannel2 = node("Pannel2", rect((900, 1300), (0, -60)), [], [
        button("UnFinBtn", rect((220, 80), (-130, 560)), "OnTaskToggleClick", "", "Atlas/Common:tab_on",
               children=[label("Text", rect(stretch=True), "UI_ILLUSTRATION_TASK_OPEN", 30)]),
        button("FinBtn", rect((220, 80), (130, 560)), "OnTaskToggleClick", "", "Atlas/Common:tab_off",
               children=[label("Text", rect(stretch=True), "UI_ILLUSTRATION_TASK_CLAIMED", 30, [0.5, 0.5, 0.5, 1])]),
        node("Knob", rect((60, 60), (0, 560)), [image("Atlas/Main:hand")]),
        node("TaskList", rect((860, 1060), (0, -60)), [
            image(None, [1, 1, 1, 0.2], True),
            {"type": "SimpleFitterScroller", "fields": {"_Params": {"ItemPrefab": "Pannel2/TaskList/TaskCell"}}}],
             [task_cell]),
    ], active=False)
    pannel2["children"][0]["components"][2]["fields"]["onClick"]["parameters"] = ["1"]
    pannel2["children"][1]["components"][2]["fields"]["onClick"]["parameters"] = ["2"]
    return dialog("IllustrationDialog", (960, 1500), {"type": "IllustrationDialog", "fields": {
        "simpleScroller": "Pannel1/Grid", "taskSimpleScroller": "Pannel2/TaskList", "pannel1": "Pannel1",
        "pannel2": "Pannel2", "task": "SwitchBtn/TaskIcon", "top": "Pannel2/Knob", "TEfin": "Pannel2/FinBtn/Text",
        "TEunfin": "Pannel2/UnFinBtn/Text", "strInBtnBottom": "SwitchBtn/Bottom", "strInTop": "Title",
        "redPoint": "SwitchBtn/RedPoint", "tip": "Pannel1/Gtip/Tip", "gtip": "Pannel1/Gtip", "tujian": "Pannel1/Grid",
        **{"redpoint%d" % i: "Pannel1/Tab%d/RedPoint" % i for i in range(6)}}}, [
        label("Title", rect((700, 90), (0, 690)), None, 48),
        pannel1,
        pannel2,
        button("SwitchBtn", rect((240, 110), (-330, 690)), "AchievementBtnClick", "", "Atlas/Common:btn_yellow",
               children=[node("TaskIcon", rect((70, 70), (-70, 0)), [image("Atlas/Main:dailyTaskBtn")]),
                         label("Bottom", rect((150, 60), (30, 0)), None, 28, WHITE),
                         node("RedPoint", rect((30, 30), (100, 45)), [image("Atlas/Main:red_point")], active=False)]),
        button("CloseBtn", rect((100, 100), (430, 700)), "Back", "", "Atlas/Main:close"),
    ])


def icon_dialog():
    return dialog("IconDialog", (760, 900), {"type": "IconDialog", "fields": {
        "shine": "Shine", "xiyoudu": "Stars", "photo": "Photo", "roleName": "Name", "times": "Times/Count",
        "intro": "Intro", "title": "Title", "Diamond": "Diamond"}}, [
        label("Title", rect((640, 80), (0, 380)), None, 44),
        node("Shine", rect((380, 380), (0, 170)), [image("Atlas/Main:unlock_bubble", [1, 0.85, 0.2, 0.6])], active=False),
        node("Photo", rect((260, 260), (0, 170)), [image(None)]),
        node("Stars", rect((500, 70), (0, -10)), [], [
            node("Star%d" % i, rect((70, 70), (-200 + 100 * i, 0)), [image("Atlas/Main:unlock_bubble", [1, 0.8, 0.1, 1])])
            for i in range(5)]),
        label("Name", rect((640, 70), (0, -90)), None, 44),
        node("Times", rect((640, 60), (0, -160)), [], [
            label("Label", rect((300, 60), (-90, 0)), "UI_ICONDIALOG_TIMES", 32, align=5),
            label("Count", rect((200, 60), (175, 0)), None, 32, align=3)]),
        label("Intro", rect((640, 140), (0, -270)), None, 30),
        node("Diamond", rect((90, 90), (300, 380)), [image("Atlas/Main:diamond")], active=False),
        button("CloseBtn", rect((90, 90), (340, 410)), "Back", "", "Atlas/Main:close"),
    ])


def atlas(names):
    return {"sprites": [{"name": n, "size": [128, 128]} for n in names]}


def json_text(value):
    return json.dumps(with_clicks(value), indent=1, ensure_ascii=False) + "\n"


def outputs():
    files = {
        "UI/FishingBoard.template.json": fishing_board(),
        "UI/FishGetDialog.template.json": fish_get_dialog(),
        "UI/FishRunDialog.template.json": fish_run_dialog(),
        "UI/FishTimesRecoverDialog.template.json": recover_dialog(),
        "UI/NoFishingTimesDialog.template.json": no_times_dialog(),
        "UI/FishBtn.template.json": fish_btn(),
        "Guide/FishingTip.template.json": fishing_tip(),
        "Guide/FishingGuide1.template.json": fishing_guide(1, (0, 200)),
        "Guide/FishingGuide2.template.json": fishing_guide(2, (0, -560)),
        "UI/IllustrationDialog.template.json": illustration_dialog(),
        "UI/IconDialog.template.json": icon_dialog(),
        "Texture.atlas.json": atlas(["wenhao"]),
    }
    names = {}
    for row in handbook_content.entries():
        names.setdefault(row["No"] // 10000, []).append(row["Name"])
    for category, atlas_name in enumerate(["Fruit", "Vegetable", "Insect", "Fish", "alga", "rubbish"]):
        files[atlas_name + ".atlas.json"] = atlas(names.get(category, []))
    return {path: json_text(value) for path, value in files.items()}


def main():
    return world_content.sync({path: text.encode("utf-8") for path, text in outputs().items()}, sys.argv, "fishing interface content", "scripts/fishing_ui.py")


if __name__ == "__main__":
    sys.exit(main())
