#!/usr/bin/env python3
"""Writes the item handbook's and fishing's tables into resources/, and their texts:

  IllustratedHandbookData.json  six categories of entries (fruit, vegetable, insect, fish, alga,
                                rubbish), each with sixteen common ones (rarity 1 to 4) and two of rarity 5
  IllustratedHandbookTask.json  the collection tasks, every reward type among them
  FishData.json                 what the water gives: every fish of the handbook, some algae and some
                                rubbish, each collecting its handbook entry by name
  FishRate.json                 the rarity weights of a normal and of a perfect cast
  LandFishData.json             the catches of each map area
  <lang>/ScriptText.json        each entry's name and description, each task's title and reward label,
  <lang>/UIPrefabText.json      and the texts of the fishing and handbook screens (added or updated;
                                other texts are left as they are)
  SpriteIcons.json              each entry's picture: an icon of the icon set

Entry names are text keys, sprite names and saved-value key bases at once, so they all begin with
"tj_", which no other saved value uses.

    scripts/handbook_content.py           write the files
    scripts/handbook_content.py --check   exit 1, naming the files, when they differ from what this writes
"""
import json
import os
import sys

import world_content  # noqa: E402  (the scripts' folder is on the path)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")

# Per category: (its word in the three languages for the descriptions, entries). An entry is
# (key, rarity, en, zh, zht); the first sixteen are common, the last two rare.
CATEGORIES = [
    (("fruit", "水果", "水果"), [
        ("apple", 1, "Apple", "苹果", "蘋果"), ("pear", 1, "Pear", "梨", "梨"),
        ("peach", 1, "Peach", "桃子", "桃子"), ("orange", 1, "Orange", "橙子", "橙子"),
        ("banana", 2, "Banana", "香蕉", "香蕉"), ("grape", 2, "Grape", "葡萄", "葡萄"),
        ("plum", 2, "Plum", "李子", "李子"), ("apricot", 2, "Apricot", "杏", "杏"),
        ("cherry", 3, "Cherry", "樱桃", "櫻桃"), ("lemon", 3, "Lemon", "柠檬", "檸檬"),
        ("kiwi", 3, "Kiwi", "猕猴桃", "獼猴桃"), ("mango", 3, "Mango", "芒果", "芒果"),
        ("lychee", 4, "Lychee", "荔枝", "荔枝"), ("strawberry", 4, "Strawberry", "草莓", "草莓"),
        ("blueberry", 4, "Blueberry", "蓝莓", "藍莓"), ("fig", 4, "Fig", "无花果", "無花果"),
        ("golden_peach", 5, "Golden Peach", "金桃", "金桃"), ("star_fruit", 5, "Star Fruit", "杨桃", "楊桃"),
    ]),
    (("vegetable", "蔬菜", "蔬菜"), [
        ("carrot", 1, "Carrot", "胡萝卜", "胡蘿蔔"), ("cabbage", 1, "Cabbage", "白菜", "白菜"),
        ("potato", 1, "Potato", "土豆", "馬鈴薯"), ("tomato", 1, "Tomato", "番茄", "番茄"),
        ("cucumber", 2, "Cucumber", "黄瓜", "黃瓜"), ("onion", 2, "Onion", "洋葱", "洋蔥"),
        ("garlic", 2, "Garlic", "大蒜", "大蒜"), ("pepper", 2, "Pepper", "辣椒", "辣椒"),
        ("pumpkin", 3, "Pumpkin", "南瓜", "南瓜"), ("eggplant", 3, "Eggplant", "茄子", "茄子"),
        ("radish", 3, "Radish", "萝卜", "蘿蔔"), ("spinach", 3, "Spinach", "菠菜", "菠菜"),
        ("celery", 4, "Celery", "芹菜", "芹菜"), ("corn", 4, "Corn", "玉米", "玉米"),
        ("pea", 4, "Pea", "豌豆", "豌豆"), ("broccoli", 4, "Broccoli", "西兰花", "西蘭花"),
        ("giant_pumpkin", 5, "Giant Pumpkin", "巨型南瓜", "巨型南瓜"), ("jade_cabbage", 5, "Jade Cabbage", "翡翠白菜", "翡翠白菜"),
    ]),
    (("insect", "昆虫", "昆蟲"), [
        ("ladybird", 1, "Ladybird", "瓢虫", "瓢蟲"), ("ant", 1, "Ant", "蚂蚁", "螞蟻"),
        ("bee", 1, "Bee", "蜜蜂", "蜜蜂"), ("cricket", 1, "Cricket", "蟋蟀", "蟋蟀"),
        ("butterfly", 2, "Butterfly", "蝴蝶", "蝴蝶"), ("grasshopper", 2, "Grasshopper", "蚱蜢", "蚱蜢"),
        ("moth", 2, "Moth", "飞蛾", "飛蛾"), ("caterpillar", 2, "Caterpillar", "毛毛虫", "毛毛蟲"),
        ("dragonfly", 3, "Dragonfly", "蜻蜓", "蜻蜓"), ("firefly", 3, "Firefly", "萤火虫", "螢火蟲"),
        ("beetle", 3, "Beetle", "甲虫", "甲蟲"), ("cicada", 3, "Cicada", "蝉", "蟬"),
        ("mantis", 4, "Mantis", "螳螂", "螳螂"), ("stag_beetle", 4, "Stag Beetle", "锹甲", "鍬甲"),
        ("weevil", 4, "Weevil", "象鼻虫", "象鼻蟲"), ("water_strider", 4, "Water Strider", "水黾", "水黽"),
        ("golden_beetle", 5, "Golden Beetle", "金龟子", "金龜子"), ("rainbow_butterfly", 5, "Rainbow Butterfly", "彩虹蝶", "彩虹蝶"),
    ]),
    (("fish", "鱼", "魚"), [
        ("carp", 1, "Carp", "鲤鱼", "鯉魚"), ("crucian", 1, "Crucian", "鲫鱼", "鯽魚"),
        ("minnow", 1, "Minnow", "米诺鱼", "米諾魚"), ("loach", 1, "Loach", "泥鳅", "泥鰍"),
        ("perch", 2, "Perch", "鲈鱼", "鱸魚"), ("bream", 2, "Bream", "鳊鱼", "鯿魚"),
        ("tilapia", 2, "Tilapia", "罗非鱼", "羅非魚"), ("grass_carp", 2, "Grass Carp", "草鱼", "草魚"),
        ("catfish", 3, "Catfish", "鲶鱼", "鯰魚"), ("trout", 3, "Trout", "鳟鱼", "鱒魚"),
        ("goldfish", 3, "Goldfish", "金鱼", "金魚"), ("eel", 3, "Eel", "鳗鱼", "鰻魚"),
        ("pike", 4, "Pike", "狗鱼", "狗魚"), ("salmon", 4, "Salmon", "三文鱼", "三文魚"),
        ("koi", 4, "Koi", "锦鲤", "錦鯉"), ("sturgeon", 4, "Sturgeon", "鲟鱼", "鱘魚"),
        ("golden_carp", 5, "Golden Carp", "金鲤", "金鯉"), ("golden_koi", 5, "Golden Koi", "金锦鲤", "金錦鯉"),
    ]),
    (("alga", "藻类", "藻類"), [
        ("duckweed", 1, "Duckweed", "浮萍", "浮萍"), ("pondweed", 1, "Pondweed", "眼子菜", "眼子菜"),
        ("waterweed", 1, "Waterweed", "水蕴草", "水蘊草"), ("green_alga", 1, "Green Alga", "绿藻", "綠藻"),
        ("hornwort", 2, "Hornwort", "金鱼藻", "金魚藻"), ("moss_ball", 2, "Moss Ball", "球藻", "球藻"),
        ("sea_lettuce", 2, "Sea Lettuce", "石莼", "石蓴"), ("water_milfoil", 2, "Water Milfoil", "狐尾藻", "狐尾藻"),
        ("kelp", 3, "Kelp", "海带", "海帶"), ("nori", 3, "Nori", "紫菜", "紫菜"),
        ("stonewort", 3, "Stonewort", "轮藻", "輪藻"), ("eelgrass", 3, "Eelgrass", "大叶藻", "大葉藻"),
        ("red_alga", 4, "Red Alga", "红藻", "紅藻"), ("brown_alga", 4, "Brown Alga", "褐藻", "褐藻"),
        ("sea_grapes", 4, "Sea Grapes", "海葡萄", "海葡萄"), ("water_lily_pad", 4, "Water Lily Pad", "睡莲叶", "睡蓮葉"),
        ("glowing_alga", 5, "Glowing Alga", "荧光藻", "螢光藻"), ("crystal_alga", 5, "Crystal Alga", "水晶藻", "水晶藻"),
    ]),
    (("rubbish", "垃圾", "垃圾"), [
        ("old_boot", 1, "Old Boot", "旧靴子", "舊靴子"), ("tin_can", 1, "Tin Can", "易拉罐", "易拉罐"),
        ("plastic_bag", 1, "Plastic Bag", "塑料袋", "塑膠袋"), ("bottle_cap", 1, "Bottle Cap", "瓶盖", "瓶蓋"),
        ("glass_bottle", 2, "Glass Bottle", "玻璃瓶", "玻璃瓶"), ("old_tyre", 2, "Old Tyre", "旧轮胎", "舊輪胎"),
        ("broken_cup", 2, "Broken Cup", "破杯子", "破杯子"), ("rusty_key", 2, "Rusty Key", "生锈的钥匙", "生鏽的鑰匙"),
        ("old_hat", 3, "Old Hat", "旧帽子", "舊帽子"), ("umbrella", 3, "Broken Umbrella", "破雨伞", "破雨傘"),
        ("toy_duck", 3, "Toy Duck", "玩具鸭", "玩具鴨"), ("old_clock", 3, "Old Clock", "旧钟表", "舊鐘錶"),
        ("teapot", 4, "Teapot", "茶壶", "茶壺"), ("old_coin", 4, "Old Coin", "古钱币", "古錢幣"),
        ("lantern", 4, "Lantern", "灯笼", "燈籠"), ("compass", 4, "Compass", "指南针", "指南針"),
        ("treasure_chest", 5, "Treasure Chest", "宝箱", "寶箱"), ("message_bottle", 5, "Message in a Bottle", "漂流瓶", "漂流瓶"),
    ]),
]

INTRO = {
    "en": "A {rarity}-star {word} for the collection: {name}.",
    "zh": "{rarity}星{word}收藏品:{name}。",
    "zht": "{rarity}星{word}收藏品:{name}。",
}


def entries():
    rows = []
    for category, (word, items) in enumerate(CATEGORIES):
        for index, (key, rarity, en, zh, zht) in enumerate(items, start=1):
            rows.append({"No": category * 10000 + index, "Rarity": rarity, "Name": "tj_" + key,
                         "Intro": "tj_" + key + "_intro", "_texts": {"en": en, "zh": zh, "zht": zht},
                         "_word": dict(zip(("en", "zh", "zht"), word))})
    return rows


# Tasks: (content pairs, reward type, reward content, reward range, title (en, zh, zht), label (en, zh, zht)).
# A one-time grant's label (type 3) ends in ")", which the task cell replaces by " ×amount)".
TASKS = [
    ([(30001, 1), (30002, 1), (30003, 1)], 3, 0, 50000, ("First Catches", "初次垂钓", "初次垂釣"), ("Reward (coins)", "奖励(金币)", "獎勵(金幣)")),
    ([(30000, 2)], 3, 2, 20, ("Golden Waters", "金色水域", "金色水域"), ("Reward (diamonds)", "奖励(钻石)", "獎勵(鑽石)")),
    ([(40001, 2), (40002, 2)], 6, 0, 1, ("Pond Gardener", "池塘园丁", "池塘園丁"),
     ("One more ad purchase a day", "每日广告购买次数+1", "每日廣告購買次數+1")),
    ([(50001, 3)], 7, 0, 0.05, ("Lake Cleaner", "湖泊清洁工", "湖泊清潔工"),
     ("Double love chance +5%", "双倍爱心概率+5%", "雙倍愛心機率+5%")),
    ([(30005, 2), (30006, 2), (30007, 1)], 3, 1, 20000, ("Angler", "钓鱼能手", "釣魚能手"), ("Reward (love)", "奖励(爱心)", "獎勵(愛心)")),
    ([(1, 3), (2, 2)], 2, 0, 0.1, ("Orchard Picker", "果园采摘", "果園採摘"),
     ("Land 1 coin income +10%", "土地1金币收益+10%", "土地1金幣收益+10%")),
    ([(10001, 2), (10002, 2)], 4, 0, 0.05, ("Vegetable Patch", "菜园", "菜園"),
     ("Love income +5%", "爱心收益+5%", "愛心收益+5%")),
    ([(20001, 1), (20002, 1), (20003, 1)], 5, 0, -0.1, ("Bug Hunter", "捕虫人", "捕蟲人"),
     ("Gift box wait -10%", "礼盒等待时间-10%", "禮盒等待時間-10%")),
    ([(0, 1)], 8, 0, 0.1, ("Rare Fruit", "稀有水果", "稀有水果"),
     ("Love box reward +10%", "爱心宝箱奖励+10%", "愛心寶箱獎勵+10%")),
    ([(30013, 1), (30014, 1), (30015, 1), (30016, 1)], 1, 1032, 1, ("Master Angler", "钓鱼大师", "釣魚大師"),
     ("A rare animal", "稀有动物", "稀有動物")),
    ([(20000, 1)], 3, 2, 10, ("Rare Insect", "稀有昆虫", "稀有昆蟲"), ("Reward (diamonds)", "奖励(钻石)", "獎勵(鑽石)")),
    ([(10000, 1)], 2, 1, 0.1, ("Rare Vegetable", "稀有蔬菜", "稀有蔬菜"),
     ("Land 2 coin income +10%", "土地2金币收益+10%", "土地2金幣收益+10%")),
]


def tasks():
    rows = []
    for n, (pairs, kind, content, amount, title, label) in enumerate(TASKS, start=1):
        rows.append({"No": n, "Name": "tj_task_%d" % n, "Content": "_".join("%d_%d" % p for p in pairs),
                     "ReWard": "tj_task_reward_%d" % n, "ReWardType": kind, "ReWardContent": content,
                     "ReWardRange": amount,
                     "_title": dict(zip(("en", "zh", "zht"), title)), "_label": dict(zip(("en", "zh", "zht"), label))})
    return rows


def fish(handbook):
    """Every fish entry, the common algae as seaweed and the rubbish as boxes; a fish's rarity is its
    entry's, and the treasure chest is the rarity-6 catch that pays golden keys."""
    by_no = {row["No"]: row for row in handbook}
    rows = []
    next_id = 1
    for row in handbook:
        category, index = divmod(row["No"], 10000)
        rare = row["Rarity"]
        if category == 3:
            kind = 0
            award = [1, 2, 1, 0, 0][rare - 1] if index % 2 else [2, 1, 0, 1, 0][rare - 1]
            lo = 10 + 10 * rare
            length = (lo, lo + 20 + 10 * rare)
        elif category == 4 and rare <= 3:
            kind, award, length = 2, 2, (1, 3)
        elif category == 5 and (rare <= 3 or row["Name"] == "tj_treasure_chest"):
            kind, award, length = 1, 1, (1, 3)
        else:
            continue
        golden = 1 if (category == 3 and rare == 5) else 0
        if row["Name"] == "tj_treasure_chest":
            rare, award = 6, 3
        if award == 0:
            value = (rare, rare * 3)
        elif award == 3:
            value = (1, 1)
        else:
            value = (60 * rare, 60 * rare + 120)
        rows.append({"ID": next_id, "FishType": kind, "Rare": rare, "AwardType": award,
                     "MinLength": length[0], "MaxLength": length[1], "MinValue": value[0], "MaxValue": value[1],
                     "WheGol": golden, "FishName": row["Name"]})
        next_id += 1
    return rows


RATES = [
    {"Type": 0, "Star1": 40, "Star2": 30, "Star3": 15, "Star4": 8, "Star5": 3, "Star6": 4, "Star7": 0, "Star8": 0, "Star9": 0},
    {"Type": 1, "Star1": 15, "Star2": 25, "Star3": 25, "Star4": 15, "Star5": 10, "Star6": 10, "Star7": 0, "Star8": 0, "Star9": 0},
]


def land_fish(fish_rows):
    """Each of the eight areas holds every fish but a few of the commoner ones, so the areas differ
    while each keeps every rarity the weights can draw."""
    rows = []
    for area in range(8):
        ids = [f["ID"] for f in fish_rows if f["Rare"] >= 3 or f["ID"] % 4 != area % 4]
        rows.append({"ID": area, "FishIds": ",".join(str(i) for i in ids)})
    return rows


def public(rows):
    return [{k: v for k, v in row.items() if not k.startswith("_")} for row in rows]


def table_text(rows):
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


def texts(handbook, task_rows, lang):
    out = {}
    for row in handbook:
        name = row["_texts"][lang]
        out[row["Name"]] = name
        out[row["Intro"]] = INTRO[lang].format(rarity=row["Rarity"], word=row["_word"][lang], name=name)
    for row in task_rows:
        out[row["Name"]] = row["_title"][lang]
        out[row["ReWard"]] = row["_label"][lang]
    i = ("en", "zh", "zht").index(lang)
    for key, value in CODE_TEXTS.items():
        out[key] = value[i]
    return out


def prefab_texts(lang):
    i = ("en", "zh", "zht").index(lang)
    return {key: value[i] for key, value in PREFAB_TEXTS.items()}


# Texts of the fishing and handbook code (ScriptText) and of their templates (UIPrefabText):
# key -> (en, zh, zht).
CODE_TEXTS = {
    "UI_FISHINGBOARD_ONFISHINGCLICK": ("No fishing times left", "钓鱼次数不足", "釣魚次數不足"),
    "UI_FISHINGBOARD_ONFISHINGCLICK_1": ("Perfect cast!", "完美抛竿!", "完美拋竿!"),
    "UI_FISHMANAGER_WAITFORFISH": ("A fish is biting! Get ready!", "鱼儿上钩了,准备收线!", "魚兒上鉤了,準備收線!"),
    "UI_FISHGETDIALOG_ONUISHOW": ("Length: {0:F1} cm", "长度:{0:F1}厘米", "長度:{0:F1}釐米"),
    "UI_FISHGETDIALOG_SENDREWARD": ("Golden keys +{0}", "金钥匙+{0}", "金鑰匙+{0}"),
    "FISHTIMESRECOVERDIALOG_ONBUTTONDIAMONDFULLCLICK": ("Not enough diamonds", "钻石不足", "鑽石不足"),
}
PREFAB_TEXTS = {
    "UI_FISHINGBOARD_TAP": ("Tap!", "点击!", "點擊!"),
    "UI_FISHINGBOARD_BAITS": ("Fishing times", "钓鱼次数", "釣魚次數"),
    "UI_FISHGETDIALOG_TITLE": ("You caught", "你钓到了", "你釣到了"),
    "UI_FISHGETDIALOG_AGAIN": ("Watch a video: again", "看视频再领一次", "看影片再領一次"),
    "UI_FISHGETDIALOG_OK": ("OK", "确定", "確定"),
    "UI_FISHRUNDIALOG_TITLE": ("The fish got away...", "鱼跑掉了……", "魚跑掉了……"),
    "UI_FISHRUNDIALOG_OK": ("Try again", "再试一次", "再試一次"),
    "UI_FISHTIMESRECOVERDIALOG_TITLE": ("Out of fishing times", "钓鱼次数用完了", "釣魚次數用完了"),
    "UI_FISHTIMESRECOVERDIALOG_NEXT": ("Next time in", "下次恢复", "下次恢復"),
    "UI_FISHTIMESRECOVERDIALOG_VIDEO": ("Video: refill", "看视频恢复", "看影片恢復"),
    "UI_FISHTIMESRECOVERDIALOG_DIAMOND": ("10 diamonds: refill", "10钻石恢复", "10鑽石恢復"),
    "UI_NOFISHINGTIMESDIALOG_TITLE": ("No fishing times left", "没有钓鱼次数了", "沒有釣魚次數了"),
    "UI_NOFISHINGTIMESDIALOG_GET": ("Get more", "获取次数", "獲取次數"),
    "UI_FISHINGTIP_TEXT": ("Tap to cast when the hook is over the star: a perfect cast catches rarer fish. "
                           "When a fish bites, tap to keep the float on the fish until the bar is full.",
                           "鱼钩经过星星时点击抛竿,完美抛竿更容易钓到稀有的鱼。鱼上钩后,点击让浮漂停在鱼身上,直到进度条填满。",
                           "魚鉤經過星星時點擊拋竿,完美拋竿更容易釣到稀有的魚。魚上鉤後,點擊讓浮漂停在魚身上,直到進度條填滿。"),
    "UI_FISHINGTIP_OK": ("Got it", "知道了", "知道了"),
    "UI_FISHINGGUIDE_1": ("Tap to cast!", "点击抛竿!", "點擊拋竿!"),
    "UI_FISHINGGUIDE_2": ("Tap to keep the float on the fish!", "点击让浮漂跟住鱼!", "點擊讓浮漂跟住魚!"),
}

CODE_TEXTS.update({
    "ICONDIALOG_ONUISHOW": ("Fruit", "水果", "水果"),
    "ICONDIALOG_ONUISHOW_1": ("Vegetables", "蔬菜", "蔬菜"),
    "ICONDIALOG_ONUISHOW_2": ("Insects", "昆虫", "昆蟲"),
    "ICONDIALOG_ONUISHOW_3": ("Fish", "鱼类", "魚類"),
    "ICONDIALOG_ONUISHOW_4": ("Algae", "藻类", "藻類"),
    "ICONDIALOG_ONUISHOW_5": ("Rubbish", "垃圾", "垃圾"),
    "ILLUSTRATIONDIALOG_ONTOGGLECLICK": ("Fruit and vegetables open when the first land reaches its third evolve",
                                         "第一块土地进化到3级后开放水果和蔬菜", "第一塊土地進化到3級後開放水果和蔬菜"),
    "ILLUSTRATIONDIALOG_ONTOGGLECLICK_1": ("Insects open when the second land reaches its third evolve",
                                           "第二块土地进化到3级后开放昆虫", "第二塊土地進化到3級後開放昆蟲"),
    "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK": ("Handbook", "图鉴", "圖鑑"),
    "ILLUSTRATIONDIALOG_ACHIEVEMENTBTNCLICK_1": ("Tasks", "任务", "任務"),
})
PREFAB_TEXTS.update({
    "UI_ILLUSTRATION_TAB_0": ("Fruit", "水果", "水果"),
    "UI_ILLUSTRATION_TAB_1": ("Veg", "蔬菜", "蔬菜"),
    "UI_ILLUSTRATION_TAB_2": ("Insects", "昆虫", "昆蟲"),
    "UI_ILLUSTRATION_TAB_3": ("Fish", "鱼类", "魚類"),
    "UI_ILLUSTRATION_TAB_4": ("Algae", "藻类", "藻類"),
    "UI_ILLUSTRATION_TAB_5": ("Rubbish", "垃圾", "垃圾"),
    "UI_ILLUSTRATION_TASK_GET": ("Claim", "领取", "領取"),
    "UI_ILLUSTRATION_TASK_OPEN": ("Open", "未完成", "未完成"),
    "UI_ILLUSTRATION_TASK_CLAIMED": ("Claimed", "已领取", "已領取"),
    "UI_ICONDIALOG_TIMES": ("Collected:", "收集次数:", "收集次數:"),
})

# The picture of each entry: an icon of the icon set (resources/SpriteIcons.json).
ICONS = {
    # fruit
    "apple": "red-apple", "pear": "pear", "peach": "peach", "orange": "tangerine", "banana": "banana",
    "grape": "grapes", "plum": "cherries", "apricot": "peach", "cherry": "cherries", "lemon": "lemon",
    "kiwi": "kiwi-fruit", "mango": "mango", "lychee": "strawberry", "strawberry": "strawberry",
    "blueberry": "blueberries", "fig": "green-apple", "golden_peach": "peach", "star_fruit": "star",
    # vegetables
    "carrot": "carrot", "cabbage": "leafy-green", "potato": "potato", "tomato": "tomato", "cucumber": "cucumber",
    "onion": "onion", "garlic": "garlic", "pepper": "hot-pepper", "pumpkin": "jack-o-lantern",
    "eggplant": "eggplant", "radish": "carrot", "spinach": "leafy-green", "celery": "herb", "corn": "ear-of-corn",
    "pea": "pea-pod", "broccoli": "broccoli", "giant_pumpkin": "jack-o-lantern", "jade_cabbage": "leafy-green",
    # insects
    "ladybird": "lady-beetle", "ant": "ant", "bee": "honeybee", "cricket": "cricket", "butterfly": "butterfly",
    "grasshopper": "cricket", "moth": "butterfly", "caterpillar": "bug", "dragonfly": "fly", "firefly": "light-bulb",
    "beetle": "beetle", "cicada": "fly", "mantis": "cricket", "stag_beetle": "beetle", "weevil": "beetle",
    "water_strider": "mosquito", "golden_beetle": "beetle", "rainbow_butterfly": "butterfly",
    # fish
    "carp": "fish", "crucian": "fish", "minnow": "fish", "loach": "fish", "perch": "tropical-fish",
    "bream": "fish", "tilapia": "tropical-fish", "grass_carp": "fish", "catfish": "fish", "trout": "tropical-fish",
    "goldfish": "tropical-fish", "eel": "fish", "pike": "fish", "salmon": "fish", "koi": "tropical-fish",
    "sturgeon": "shark", "golden_carp": "tropical-fish", "golden_koi": "tropical-fish",
    # algae
    "duckweed": "herb", "pondweed": "seedling", "waterweed": "herb", "green_alga": "shamrock", "hornwort": "herb",
    "moss_ball": "four-leaf-clover", "sea_lettuce": "leafy-green", "water_milfoil": "seedling", "kelp": "leaf-fluttering-in-wind",
    "nori": "leaf-fluttering-in-wind", "stonewort": "herb", "eelgrass": "sheaf-of-rice", "red_alga": "maple-leaf",
    "brown_alga": "fallen-leaf", "sea_grapes": "grapes", "water_lily_pad": "lotus", "glowing_alga": "sparkles",
    "crystal_alga": "gem-stone",
    # rubbish
    "old_boot": "hiking-boot", "tin_can": "canned-food", "plastic_bag": "shopping-bags", "bottle_cap": "coin",
    "glass_bottle": "bottle-with-popping-cork", "old_tyre": "wheel", "broken_cup": "teacup-without-handle",
    "rusty_key": "old-key", "old_hat": "top-hat", "umbrella": "closed-umbrella", "toy_duck": "duck",
    "old_clock": "mantelpiece-clock", "teapot": "teapot", "old_coin": "coin", "lantern": "red-paper-lantern",
    "compass": "compass", "treasure_chest": "wrapped-gift", "message_bottle": "scroll",
}

QUESTION_MARK_ICON = "red-question-mark"

ANCHOR = "ProduceGainDes_5"  # new texts go after this one, as one block


def merge(table, new, anchor=ANCHOR):
    """The table with the new texts: a key it has keeps its place, the others follow the anchor."""
    for key in list(new):
        if key in table:
            table[key] = new.pop(key)
    if anchor not in table:
        table.update(new)
        return table
    out = {}
    for key, value in table.items():
        out[key] = value
        if key == anchor:
            out.update(new)
    return out


def outputs():
    handbook = entries()
    task_rows = tasks()
    fish_rows = fish(handbook)
    files = {
        "IllustratedHandbookData.json": table_text(public(handbook)),
        "IllustratedHandbookTask.json": table_text(public(task_rows)),
        "FishData.json": table_text(fish_rows),
        "FishRate.json": table_text(RATES),
        "LandFishData.json": table_text(land_fish(fish_rows)),
    }
    with open(os.path.join(RES, "SpriteIcons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    mapped = {"Texture:wenhao": QUESTION_MARK_ICON}
    atlases = ["Fruit", "Vegetable", "Insect", "Fish", "alga", "rubbish"]
    for row in handbook:
        mapped["%s:%s" % (atlases[row["No"] // 10000], row["Name"])] = ICONS[row["Name"][3:]]
    files["SpriteIcons.json"] = json.dumps(merge(icons, mapped, list(icons)[-1]), indent=1, ensure_ascii=False) + "\n"
    for lang in ("zh", "zht", "en"):
        path = os.path.join(lang, "ScriptText.json")
        with open(os.path.join(RES, path), encoding="utf-8") as f:
            table = json.load(f)
        files[path] = json.dumps(merge(table, texts(handbook, task_rows, lang)), indent=2, ensure_ascii=False) + "\n"
        path = os.path.join(lang, "UIPrefabText.json")
        with open(os.path.join(RES, path), encoding="utf-8") as f:
            table = json.load(f)
        files[path] = json.dumps(merge(table, prefab_texts(lang), list(table)[len(table) // 2]), indent=2,
                                 ensure_ascii=False) + "\n"
    return files


def main():
    return world_content.sync({path: text.encode("utf-8") for path, text in outputs().items()}, sys.argv, "handbook content", "scripts/handbook_content.py")


if __name__ == "__main__":
    sys.exit(main())
