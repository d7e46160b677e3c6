#!/usr/bin/env python3
"""Writes the activities' screens and tables into resources/:

  UI/AcTotalDialog                       the activity centre: its row of five tab icons
  UI/KeepActivityDialog                  the retention week's own dialog: sign, task and exchange pages
  UI/KeepActivityTaskDialog, UI/KeepActivityExchageDialog   the week's two tabs of the centre
  UI/ChrActivityDialog                   the festival's candy exchange

    scripts/activities_ui.py           write the files
    scripts/activities_ui.py --check   exit 1, naming the files, when they differ from what this writes
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_content  # noqa: E402
from fishing_ui import DARK, RES, WHITE, button, dialog, image, json_text, label, node, rect, text  # noqa: E402,F401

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
            node("Connect", rect((180, 30), (0, -25)), [image("Atlas/Main:bar", [1, 0.85, 0.35, 0])]),
            node("Main", rect((170, 170), (0, AC_ICON_OFF_Y)), [image("Atlas/Main:tab_bg", [1, 0.97, 0.88, 1])], [
                node("Icon", rect((110, 110), (0, 20)), [image(sprite)]),
                label("Name", rect((200, 44), (0, -62)), key, 28, DARK),
                node("RedPoint", rect((40, 40), (70, 70)), [image("Atlas/Main:red_point"),
                                                           {"type": "ActionRedPoint"}], active=False),
            ]),
        ]))
    row = node("Icons", rect((1080, 300), (0, -760)), [image("Atlas/Main:tab_bar", [1, 0.95, 0.85, 1])], icons)
    component = {"type": "AcTotalDialog", "fields": {}}
    controller = {"type": "AcIconActionController",
                  "fields": {"acIconActions": ["Icons/" + name for name, *_ in AC_TABS]}}
    return node("AcTotalDialog", rect(stretch=True), [component, controller], [row])


RED = [1, 0.3, 0.3, 1]
PANEL = [1, 0.97, 0.9, 1]
BAMBOO = "Atlas/Main:bamboo"
EXCHANGE_ICONS = ["Atlas/Main:panda", "Atlas/Main:coin", "Atlas/Main:love", "Atlas/Main:diamond"]


def pbutton(name, r, method, parameter, sprite="Atlas/Common:btn_green", color=WHITE, children=(), index=0,
            active=True, key=None, size=34):
    """A button whose tap calls `method` of the template root's behaviour `index` with one parameter."""
    comps = [image(sprite, color, True, type=1), {"type": "Button"},
             {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "", "index": index}, "method": method,
                                                            "parameters": [str(parameter)]}}}]
    kids = list(children)
    if key:
        kids.insert(0, label("Label", rect(stretch=True), key, size, WHITE))
    return node(name, r, comps, kids, active)


def back_button(pos):
    return pbutton("BackBtn", rect((110, 110), pos), "Back", "", "Atlas/Main:close")


def red_dot(name, pos, active=False):
    return node(name, rect((40, 40), pos), [image("Atlas/Main:red_point")], active=active)


def bamboo_count(name, pos, text_name, key=None):
    return node(name, rect((300, 70), pos), [], [
        node("Icon", rect((64, 64), (-100, 0)), [image(BAMBOO)]),
        label(text_name, rect((200, 64), (30, 0)), key, 38, BROWN, align=3),
    ])


def mubu_sprites():
    return {"type": "MuBuSprites", "fields": {
        "di1": "Atlas/Common:land_row", "di2": "Atlas/Common:tab_on", "di3": "Atlas/Main:btn_grey",
        "zuzi1": BAMBOO, "zuzi2": "Atlas/Main:sign_tick", "goon": "Atlas/Common:land_row", "fin": "Atlas/Main:btn_grey"}}


def keep_sign_page():
    cells = []
    for i in range(7):
        base = "Pages/P1/Cell%d" % (i + 1)
        x, y = ((i % 4) - 1.5) * 205, 200 - (i // 4) * 280
        if i >= 4:
            x = ((i - 4) - 1) * 205
        cell = pbutton("Cell%d" % (i + 1), rect((190, 250), (x, y)), "DailySign", i, "Atlas/Common:land_row", children=[
            node("Frame", rect((200, 260)), [image("Atlas/Main:bar_bg", [1, 0.8, 0.2, 0.9])], active=False),
            label("Day", rect((170, 50), (0, 90)), None, 34, BROWN, content=str(i + 1)),
            node("Bamboo", rect((100, 100), (0, 10)), [image(BAMBOO)]),
            label("Num", rect((170, 50), (0, -85)), None, 34, BROWN),
        ])
        cell["components"].append({"type": "AcSet", "fields": {
            "Sprites": "", "di": base, "zuzi": base + "/Bamboo", "frame": base + "/Frame", "day": base + "/Day",
            "num": base + "/Num"}})
        cells.append(cell)
    return node("P1", rect((860, 900)), [{"type": "KeepAcPannel1Set"}], cells)


def keep_task_page():
    rows = []
    for d in range(7):
        base = "Pages/P2/Day%d" % (d + 1)

        def reward(name, inner, slot, claimable):
            kids = [node("Icon", rect((50, 50), (-35, 0)), [image(BAMBOO)]),
                    label(inner, rect((80, 44), (30, 0)), None, 28, BROWN)]
            if claimable:
                return pbutton(name, rect((140, 70), (0, 0)), "OnTaskFinButtonClick", slot, "Atlas/Common:btn_yellow",
                               children=kids)
            return node(name, rect((140, 70), (0, 0)), [image("Atlas/Main:btn_grey")], kids)

        row = node("Day%d" % (d + 1), rect((840, 112), (0, 390 - d * 128)), [image("Atlas/Common:land_row", type=1)], [
            label("DayNo", rect((70, 90), (-380, 0)), None, 40, BROWN, content=str(d + 1)),
            label("Renwu1", rect((440, 48), (-110, 26)), None, 28, BROWN, align=3),
            label("Renwu2", rect((440, 48), (-110, -26)), None, 28, BROWN, align=3),
            node("Task1", rect((140, 70), (230, 0)), [], [reward("Lv", "Zuo1", 2 * d, True), reward("Hui", "Zuo2", 2 * d, False)]),
            node("Task2", rect((140, 70), (370, 0)), [], [reward("Lv", "You1", 2 * d + 1, True),
                                                          reward("Hui", "You2", 2 * d + 1, False)]),
            node("Cando", rect((840, 112)), [image("Atlas/Common:land_row", [0.3, 0.3, 0.3, 0.45], type=1)], active=False),
        ])
        row["components"].append({"type": "Ac2Set", "fields": {
            "huizuzi1": base + "/Task1/Hui", "huizuzi2": base + "/Task2/Hui", "lvzuzi1": base + "/Task1/Lv",
            "lvzuzi2": base + "/Task2/Lv", "cando": base + "/Cando", "day": base + "/DayNo",
            "zuo1": base + "/Task1/Lv/Zuo1", "zuo2": base + "/Task1/Hui/Zuo2", "you1": base + "/Task2/Lv/You1",
            "you2": base + "/Task2/Hui/You2", "renwu1": base + "/Renwu1", "renwu2": base + "/Renwu2", "Bg": base,
            "Sprites": ""}})
        rows.append(row)
    fields = {"ac2Sets": ["Pages/P2/Day%d" % (d + 1) for d in range(7)]}
    return node("P2", rect((860, 900)), [{"type": "KeepAcPannel2Set", "fields": fields}], rows, active=False)


def exchange_rows(prefix, method, cell_component=None, icons=None, currency=None):
    """Four exchange rows; returns (nodes, reward paths, price paths, button paths)."""
    rows, rewards, prices, btns = [], [], [], []
    for r in range(4):
        base = "%s/Row%d" % (prefix, r)
        kids = [
            node("Icon", rect((120, 120), (-330, 0)), [image((icons or EXCHANGE_ICONS)[r])]),
            label("Reward", rect((260, 60), (-130, 0)), None, 40, BROWN, align=3),
            node("Price", rect((240, 100), (90, 0)), [], [
                label("Label", rect((240, 40), (0, 28)), None, 28, BROWN),
                node("Bamboo", rect((44, 44), (-50, -20)), [image(currency or BAMBOO)]),
                label("Num", rect((140, 44), (30, -20)), None, 32, BROWN, align=3),
            ]),
            pbutton("Btn", rect((180, 90), (320, 0)), method, r, "Atlas/Common:btn_green",
                    key="UI_KEEPACTIVITYDIALOG_EXCHANGEBTN"),
        ]
        row = node("Row%d" % r, rect((840, 145), (0, 250 - r * 165)), [image("Atlas/Common:land_row", type=1)], kids)
        if cell_component:
            row["components"].append({"type": cell_component, "fields": {
                "getNum": base + "/Reward", "zhuziNeed": base + "/Price/Num", "Exchange": base + "/Price/Label"}})
        rows.append(row)
        rewards.append(base + "/Reward")
        prices.append(base + "/Price/Num")
        btns.append(base + "/Btn")
    return rows, rewards, prices, btns


def keep_exchange_page():
    rows, rewards, prices, btns = exchange_rows("Pages/P3", "OnExchangeButtonClick")
    fields = {"rewards": rewards, "zhuzis": prices, "btns": btns}
    return node("P3", rect((860, 900)), [{"type": "KeepAcPannel3Set", "fields": fields}], rows, active=False)


def page_toggle(name, x, key, dot, on):
    return node(name, rect((270, 100), (x, 0)), [
        image("Atlas/Common:btn_yellow", WHITE if on else [0.79, 0.66, 0.48, 1], True, type=1),
        {"type": "Toggle", "fields": {"isOn": on, "group": "Toggles"}},
    ], [
        label("Label", rect((260, 90)), key, 36, [1, 0.96, 0.82, 1] if on else [0.63, 0.52, 0.36, 1]),
        label("Shadow", rect((260, 90), (0, -3)), None, 36, [0, 0, 0, 0]),
        red_dot(dot, (120, 40)),
    ])


def keep_activity_dialog():
    toggles = node("Toggles", rect((840, 100), (0, 470)), [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], [
        page_toggle("T_leiji", -280, "UI_KEEPACTIVITYDIALOG_SIGN", "RedLj", True),
        page_toggle("T_richang", 0, "UI_KEEPACTIVITYDIALOG_TASKS", "RedRw", False),
        page_toggle("T_duihuan", 280, "UI_KEEPACTIVITYDIALOG_EXCHANGE", "RedDh", False),
    ])
    pages = node("Pages", rect((860, 900), (0, -20)), [], [keep_sign_page(), keep_task_page(), keep_exchange_page()])
    panda = node("Panda", rect((840, 120), (0, -570)), [], [
        label("Name", rect((300, 60), (-250, 0)), "UI_KEEPACTIVITYDIALOG_PANDA", 36, BROWN),
        node("Icon", rect((100, 100), (-60, 0)), [image("Atlas/Main:panda")]),
        node("Btns", rect((400, 110), (200, 0)), [], [
            pbutton("MainPanda", rect((380, 100)), "GetPandaInMain", "", "Atlas/Common:btn_yellow", children=[
                node("Bamboo", rect((50, 50), (-100, 0)), [image(BAMBOO)]),
                label("Price", rect((200, 60), (20, 0)), None, 36, BROWN, align=3),
            ]),
        ]),
    ])
    component = {"type": "KeepActivityDialog", "fields": {
        "Tleiji": "Toggles/T_leiji", "Trenwu": "Toggles/T_richang", "Tjiangli": "Toggles/T_duihuan",
        "p1": "Pages/P1", "p2": "Pages/P2", "p3": "Pages/P3",
        "redlj": "Toggles/T_leiji/RedLj", "redrw": "Toggles/T_richang/RedRw", "reddh": "Toggles/T_duihuan/RedDh",
        "zuzhiCount": "Bamboo/Count", "Time": "Ends/Time", "pandazhuzi": "Panda/Btns/MainPanda/Price",
        "btns": "Panda/Btns", "Mainpanda": "Panda/Btns/MainPanda"}}
    frame = node("Panel", rect((900, 1500)), [image("Atlas/Common:dialog_frame", PANEL, True, type=1)])
    return node("KeepActivityDialog", rect((900, 1500)), [component, mubu_sprites()], [
        frame,
        label("Title", rect((700, 90), (0, 690)), "UI_KEEPACTIVITYDIALOG_TITLE", 50),
        node("Ends", rect((700, 60), (0, 615)), [], [
            label("Label", rect((300, 60), (-150, 0)), "UI_KEEPACTIVITYDIALOG_ENDS", 32, BROWN, align=5),
            label("Time", rect((300, 60), (150, 0)), None, 32, RED, align=3),
        ]),
        bamboo_count("Bamboo", (0, 550), "Count"),
        toggles,
        pages,
        panda,
        back_button((410, 700)),
    ])


def top_line(prefix):
    return node("Top", rect((840, 100), (0, 330)), [image("Atlas/Common:land_row", type=1)], [
        node("Icon", rect((90, 90), (-360, 0)), [image("Atlas/Main:panda")]),
        label("Exchange", rect((200, 50), (-200, 0)), None, 32, BROWN),
        node("Bamboo", rect((50, 50), (-60, 0)), [image(BAMBOO)]),
        label("Need", rect((150, 50), (40, 0)), None, 34, BROWN, align=3),
        pbutton("PandaBtn", rect((200, 84), (300, 0)), "GetPanda", "", "Atlas/Common:btn_yellow",
                key="UI_KEEPACTIVITYDIALOG_EXCHANGEBTN"),
    ])


def tab_frame(name, component, title, children):
    frame = node("Panel", rect((900, 1100)), [image("Atlas/Common:dialog_frame", PANEL, True, type=1)])
    return node(name, rect((900, 1100)), [component], [
        frame,
        label("Title", rect((700, 90), (0, 490)), title, 50),
        node("Ends", rect((700, 60), (0, 415)), [], [
            label("Label", rect((300, 60), (-150, 0)), "UI_KEEPACTIVITYDIALOG_ENDS", 32, BROWN, align=5),
            label("Time", rect((300, 60), (150, 0)), None, 32, RED, align=3),
        ]),
        top_line(name),
    ] + children + [back_button((410, 500))])


def keep_task_tab():
    cells = []
    for d in range(7):
        base = "Cells/Day%d" % (d + 1)

        def claim(name, slot, x):
            return pbutton(name, rect((150, 84), (x, 0)), "OnTaskFinButtonClick", slot, "Atlas/Common:btn_yellow", children=[
                node("Icon", rect((40, 40), (-40, 14)), [image(BAMBOO)]),
                label("Reward", rect((90, 36), (20, 14)), None, 26, BROWN),
                label("Sit", rect((150, 34), (0, -22)), None, 24, WHITE),
            ])
        cell = node("Day%d" % (d + 1), rect((860, 100), (0, 220 - d * 108)), [image("Atlas/Common:land_row", type=1)], [
            label("DayNo", rect((60, 80), (-395, 0)), None, 36, BROWN, content=str(d + 1)),
            label("Task1", rect((250, 80), (-225, 0)), None, 24, BROWN, align=3),
            claim("Get1", 2 * d, -20),
            label("Task2", rect((250, 80), (175, 0)), None, 24, BROWN, align=3),
            claim("Get2", 2 * d + 1, 370),
            node("Cando", rect((860, 100)), [image("Atlas/Common:land_row", [0.3, 0.3, 0.3, 0.45], type=1)], active=False),
        ])
        cell["components"].append({"type": "KeepActivityTaskInit", "fields": {
            "cando": base + "/Cando", "zhuziReward1": base + "/Get1/Reward", "zhuziReward2": base + "/Get2/Reward",
            "sit1": base + "/Get1/Sit", "sit2": base + "/Get2/Sit", "task1": base + "/Task1", "task2": base + "/Task2",
            "getImage1": base + "/Get1", "getImage2": base + "/Get2"}})
        cells.append(cell)
    component = {"type": "KeepActivityTaskDialog", "fields": {
        "Exchange": "Top/Exchange", "zhuziNeed": "Top/Need", "timeCountDown": "Ends/Time",
        "keepActivityTaskInits": ["Cells/Day%d" % (d + 1) for d in range(7)]}}
    return tab_frame("KeepActivityTaskDialog", component, "UI_KEEPACTIVITYTASKDIALOG_TITLE",
                     [node("Cells", rect((860, 760), (0, -100)), [], cells)])


def keep_exchange_tab():
    rows, *_ = exchange_rows("Rows", "OnExchangeButtonClick", "KeepAcExchangeInit")
    component = {"type": "KeepActivityExchageDialog", "fields": {
        "Exchange": "Top/Exchange", "zhuziNeed": "Top/Need", "zuhziCount": "Bamboo/Count",
        "timeCountDown": "Ends/Time", "keepAcExchangeInits": ["Rows/Row%d" % r for r in range(4)]}}
    return tab_frame("KeepActivityExchageDialog", component, "UI_KEEPACTIVITYEXCHAGEDIALOG_TITLE", [
        bamboo_count("Bamboo", (0, 240), "Count"),
        node("Rows", rect((860, 800), (0, -160)), [], rows),
    ])


CANDY = "Atlas/Main:candy"
FESTIVAL_ICONS = ["Atlas/Main:love", "Atlas/Main:coin", "Atlas/Main:love", "Atlas/Main:diamond"]


def festival_dialog():
    rows, rewards, prices, btns = exchange_rows("Rows", "OnExchangeButtonClick", icons=FESTIVAL_ICONS, currency=CANDY)
    board = node("Rows", rect((860, 800), (0, -120)), [{"type": "ChrBoardSet", "fields": {
        "rewards": rewards, "zhuzis": prices, "btns": btns}}], rows)
    component = {"type": "ChrActivityDialog", "fields": {"candyCount": "Candy/Count"}}
    frame = node("Panel", rect((900, 1100)), [image("Atlas/Common:dialog_frame", PANEL, True, type=1)])
    return node("ChrActivityDialog", rect((900, 1100)), [component], [
        frame,
        label("Title", rect((700, 90), (0, 490)), "UI_CHRACTIVITYDIALOG_TITLE", 50),
        label("Desc", rect((800, 60), (0, 410)), "UI_CHRACTIVITYDIALOG_DESC", 30, BROWN),
        node("Candy", rect((300, 80), (0, 330)), [], [
            node("Icon", rect((70, 70), (-100, 0)), [image(CANDY)]),
            label("Count", rect((200, 70), (30, 0)), None, 40, BROWN, align=3),
        ]),
        board,
        back_button((410, 500)),
    ])


def outputs():
    texts = {
        "UI/AcTotalDialog.template.json": json_text(ac_total_dialog()),
        "UI/KeepActivityDialog.template.json": json_text(keep_activity_dialog()),
        "UI/KeepActivityTaskDialog.template.json": json_text(keep_task_tab()),
        "UI/KeepActivityExchageDialog.template.json": json_text(keep_exchange_tab()),
        "UI/ChrActivityDialog.template.json": json_text(festival_dialog()),
    }
    return {path: content.encode("utf-8") for path, content in texts.items()}


def main():
    return world_content.sync(outputs(), sys.argv, "activities interface content", "scripts/activities_ui.py")


if __name__ == "__main__":
    sys.exit(main())
