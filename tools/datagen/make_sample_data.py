#!/usr/bin/env python3
"""Writes the game's sample data set into assets/Data.

The files are committed; run this again only to regenerate them after changing the tables
below (python3 tools/datagen/make_sample_data.py from the repository root).
"""

import json
import os
import plistlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Data")

LEVEL_COUNT = 80
TOP_EXP = 7420
STORY_COUNT = 120

# Friend forms in arrival order: (name, arrival level).
FRIENDS = [
    ("小圆石", 8),
    ("圆石宝宝", 14),
    ("青苔石", 22),
    ("花花石", 27),
    ("水晶石", 33),
    ("彩虹石", 39),
    ("月光石", 47),
    ("星星石", 55),
    ("火焰石", 62),
    ("云朵石", 68),
    ("石头大王", 74),
]

# Per form: (delay, reverse) of its first and second action, matching the frame timings the
# friend book and its card use for the same sheets.
FRIEND_ACTION1 = [(0.15, True), (0.15, True), (0.15, True), (0.15, True), (0.15, True), (0.15, True),
                  (0.2, False), (0.125, True), (0.125, False), (0.25, True), (0.2, False)]
FRIEND_ACTION2 = [(0.15, True), (0.15, True), (0.15, True), (0.3, False), (0.15, True), (0.15, False),
                  (0.25, False), (0.125, False), (0.125, True), (0.25, False), (0.25, True)]

FOODS = ["香蕉", "番茄", "胡萝卜", "土豆", "玉米", "南瓜", "茄子", "卷心菜", "草莓", "西瓜", "葡萄",
         "苹果", "桃子", "白萝卜", "洋葱", "青椒"]
# Farm foods no friend count can reach in a harvest carry this level.
UNREACHABLE_LEVEL = 500

# Fairies in book order: (name, friend forms required, detail). The required count is what the
# fairy book's condition line tells the player ("好友进化N次以上出现" = N forms); fairies whose
# line only says "出现时机" need none.
FAIRIES = [
    ("秘密妖精", 0, "总是躲在秘密按钮的后面，\n很少有人见过它。"),
    ("绘本妖精", 0, "最喜欢翻看大叔的绘本，\n按住绘本不放就会出来。"),
    ("戳戳妖精", 1, "大叔被戳得团团转的时候，\n它就会笑着飞过来。"),
    ("逗友妖精", 1, "喜欢和好友一起玩耍，\n好友被逗得生气时最开心。"),
    ("小鸟妖精", 1, "衔着大叔的消息\n飞向远方的小鸟妖精。"),
    ("绿叶妖精", 2, "带着一片绿叶，\n会把消息送给朋友们。"),
    ("跳跳妖精", 0, "跳得很高很高，\n在两万五千米的高空等你。"),
    ("飞天妖精", 0, "住在五万米的高空，\n只和跳得更高的人见面。"),
    ("云端妖精", 0, "在七万五千米的云端睡觉，\n很少醒过来。"),
    ("十日妖精", 0, "每天都来看大叔的人，\n第十天会遇见它。"),
    ("二十日妖精", 0, "坚持了二十天的人\n才能见到的妖精。"),
    ("图鉴妖精", 0, "最喜欢整理图鉴，\n按住图鉴不放就会出来。"),
    ("分享妖精", 4, "喜欢把好成绩\n告诉所有的朋友。"),
    ("红心妖精", 4, "红心全部用光的时候，\n它会悄悄来安慰你。"),
    ("矮人妖精", 2, "和田里的小矮人是好朋友，\n常常一起散步。"),
    ("饭碗妖精", 3, "闻到饭菜的香味就会出现，\n是个贪吃鬼。"),
    ("扫帚妖精", 3, "骑着扫帚飞来飞去，\n最讨厌垃圾。"),
    ("幸运妖精", 2, "会把登录奖励的好运\n分给大家。"),
    ("游玩妖精", 10, "喜欢各种各样的应用，\n总是玩个不停。"),
    ("高分妖精", 5, "专门收集大叔跳跃游戏\n的高分纪录。"),
    ("游戏妖精", 5, "一按住游戏按钮\n它就兴奋地跳出来。"),
    ("其他妖精", 6, "住在“其他”按钮里面，\n很害羞。"),
    ("喇叭妖精", 6, "拿着小喇叭，\n到处宣传大叔的事情。"),
    ("礼物妖精", 7, "背着一个大礼包，\n不知道里面装着什么。"),
    ("摇摇妖精", 0, "手机摇一摇，\n它就晕乎乎地掉下来。"),
    ("开饭妖精", 8, "听到“我开动了”\n就会马上赶来。"),
    ("聊天妖精", 8, "很会聊天，\n能和任何人交朋友。"),
    ("帮助妖精", 9, "有困难的时候\n它会第一个来帮忙。"),
    ("消息妖精", 9, "总是第一个知道\n最新的消息。"),
    ("远行妖精", 0, "喜欢出门旅行，\n回来时会带着礼物。"),
    ("下载妖精", 10, "一有新的应用\n就迫不及待地下载。"),
    ("种子妖精", 11, "抱着一颗大种子，\n梦想种出最大的果实。"),
    ("伙伴妖精", 11, "最喜欢大叔的好友们，\n总是跟在它们后面。"),
    ("土地妖精", 13, "守护着大叔的田地，\n是个勤劳的妖精。"),
    ("回家妖精", 13, "不管走多远\n都记得回家的路。"),
    ("泡泡妖精", 12, "在浴缸里吹泡泡，\n浑身香喷喷的。"),
    ("清扫妖精", 12, "打扫房间的高手，\n房间里一尘不染。"),
    ("彩虹妖精", 15, "雨过天晴的时候\n会出现在彩虹的尽头。"),
    ("星光妖精", 15, "夜晚在星空中闪闪发光，\n非常稀有。"),
    ("月亮妖精", 15, "只在满月的夜晚出现，\n谁也不知道它的真面目。"),
    ("太阳妖精", 14, "带来温暖的阳光，\n让大叔精神百倍。"),
    ("梦幻妖精", 14, "传说中的妖精，\n见到它的人会得到幸福。"),
]

SEASONS = ["春天", "夏天", "秋天", "冬天"]
# A lead-in per season and panel, so that a theme told again in another season reads anew.
SEASON_LEADS = [["春天，", "春风吹着，", "樱花飘落时，", "春日的傍晚，"],
                ["夏天，", "知了叫着，", "太阳火辣辣，", "夏夜里，"],
                ["秋天，", "落叶纷纷，", "秋风凉凉，", "秋夜里，"],
                ["冬天，", "北风呼呼，", "雪花飘飘，", "冬夜里，"]]
# Story themes: (title, four panel lines).
THEMES = [
    ("散步", ["大叔出门去散步。", "路边开满了小花。", "遇到了一只小猫。", "心情变得很好。"]),
    ("午睡", ["吃完饭有点困了。", "大叔躺在垫子上。", "做了一个美梦。", "醒来已经傍晚了。"]),
    ("下雨", ["窗外下起了大雨。", "大叔没带雨伞。", "只好在屋檐下等。", "雨停后出现了彩虹。"]),
    ("做饭", ["大叔想自己做饭。", "切菜切得手忙脚乱。", "锅里冒出了黑烟。", "最后还是吃了香蕉。"]),
    ("洗衣服", ["衣服堆成了小山。", "大叔卷起了袖子。", "泡泡飞得到处都是。", "衣服终于洗干净了。"]),
    ("看星星", ["夜空里星星闪闪。", "大叔数起了星星。", "数着数着就乱了。", "明天再接着数吧。"]),
    ("寄信", ["大叔写了一封信。", "走到邮筒前面。", "发现忘了贴邮票。", "又跑回家拿邮票。"]),
    ("钓鱼", ["大叔去河边钓鱼。", "等了很久都没动静。", "鱼竿突然弯了下来。", "钓到的是一只旧鞋。"]),
    ("唱歌", ["大叔想唱一首歌。", "清了清嗓子。", "邻居的狗也叫了起来。", "两个一起合唱了。"]),
    ("照镜子", ["大叔照了照镜子。", "发现长了一根白发。", "犹豫要不要拔掉。", "决定留着当纪念。"]),
    ("买东西", ["冰箱里空空的。", "大叔去商店买菜。", "买了一大堆零食。", "忘了买要买的菜。"]),
    ("打扫", ["房间变得乱糟糟。", "大叔拿起了扫帚。", "扫出了很多宝贝。", "房间焕然一新。"]),
    ("做体操", ["早上要做体操。", "大叔伸了个懒腰。", "腰发出了咔嚓声。", "还是慢慢来吧。"]),
    ("种花", ["大叔买了花种子。", "小心地埋进土里。", "每天都去浇水。", "终于冒出了嫩芽。"]),
    ("生日", ["今天是特别的日子。", "大叔烤了一个蛋糕。", "插上了一根蜡烛。", "许了一个小愿望。"]),
    ("迷路", ["大叔走进了小巷。", "转来转去找不到路。", "问了路边的老奶奶。", "原来家就在旁边。"]),
    ("读书", ["大叔翻开一本书。", "书里的故事很有趣。", "看得忘了时间。", "肚子咕咕叫了起来。"]),
    ("泡澡", ["水放得热热的。", "大叔慢慢泡进去。", "舒服得哼起了歌。", "差点在浴缸里睡着。"]),
    ("放风筝", ["今天风很大。", "大叔拿出了风筝。", "风筝越飞越高。", "线断了飞走了。"]),
    ("写日记", ["大叔打开日记本。", "回想今天的事情。", "写着写着笑了。", "明天也要加油。"]),
    ("大扫除", ["年底要大扫除。", "大叔爬上了椅子。", "擦干净了窗户。", "阳光照进了房间。"]),
    ("吃西瓜", ["天气热得不得了。", "大叔切开了西瓜。", "红红的瓜瓤真甜。", "吐籽比赛开始了。"]),
    ("赏月", ["今晚的月亮很圆。", "大叔泡了一壶茶。", "边喝茶边看月亮。", "觉得月亮在笑。"]),
    ("堆雪人", ["下了一整夜的雪。", "大叔跑到院子里。", "堆了一个大雪人。", "雪人长得像大叔。"]),
    ("搬家具", ["大叔想换换摆设。", "把桌子搬来搬去。", "累得满头大汗。", "最后放回了原处。"]),
    ("打喷嚏", ["鼻子有点痒痒的。", "大叔忍了又忍。", "阿嚏！一个大喷嚏。", "桌上的纸都飞走了。"]),
    ("找东西", ["眼镜不见了。", "大叔到处翻找。", "找遍了整个房间。", "原来戴在头上。"]),
    ("学画画", ["大叔拿起了画笔。", "想画一幅自画像。", "画出来像个土豆。", "也挺可爱的嘛。"]),
    ("晒太阳", ["今天阳光明媚。", "大叔坐在窗边。", "暖洋洋的真舒服。", "脸被晒得红红的。"]),
    ("想家", ["大叔望着远方。", "想起了小时候的事。", "眼睛有点湿润。", "今天要好好吃饭。"]),
]


def friend_story(level):
    """The last story that the arrival level unlocks, or 0 when the stories run out first."""
    story = 2 * (level - 1)
    return story if story <= STORY_COUNT else 0


def write_plist(name, value):
    with open(os.path.join(OUT, name), "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=False)


def write_json(name, value):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def levels():
    exps = [round(TOP_EXP * (level / LEVEL_COUNT) ** 1.6) for level in range(1, LEVEL_COUNT + 1)]
    assert exps[-1] == TOP_EXP and all(a < b for a, b in zip(exps, exps[1:]))
    return {"maxExp": exps}


def foods():
    # Farm food d (catalogue ID d + 1) can come from a harvest once d + 1 friend forms are unlocked
    # (food 2 at any count); its level is the arrival level of that form.
    entries = {}
    for food_id, name in enumerate(FOODS, start=1):
        if food_id == 1 or food_id == 2:
            level = 1
        elif food_id <= len(FRIENDS):
            level = FRIENDS[food_id - 1][1]
        else:
            level = UNREACHABLE_LEVEL
        entries[str(food_id)] = {"name": name, "userLevel": str(level), "available": "1"}
    return entries


def friends():
    return {str(i): {"name": name, "userLevel": str(level), "storyID": str(friend_story(level))}
            for i, (name, level) in enumerate(FRIENDS, start=1)}


def friend_animation():
    def entries(table):
        return [{"delay": str(delay), "reverseFlag": "true" if reverse else "false"} for delay, reverse in table]

    assert len(FRIEND_ACTION1) == len(FRIENDS) == len(FRIEND_ACTION2)
    return {"Action1": entries(FRIEND_ACTION1), "Action2": entries(FRIEND_ACTION2)}


def fairies():
    return {str(i): {"name": name, "detail": detail, "userLevel": str(forms)}
            for i, (name, forms, detail) in enumerate(FAIRIES, start=1)}


def stories():
    special = {1: ("第1话 相遇", ["有一天，在路边……", "遇到了一个变小的大叔。", "大叔看起来很难过。", "决定把他带回家。"]),
               2: ("第2话 新家", ["大叔来到了新家。", "好奇地东张西望。", "找到了一个小角落。", "好像很喜欢这里。"]),
               3: ("第3话 约定", ["大叔肚子饿了。", "给了他一根香蕉。", "大叔开心地笑了。", "以后要好好照顾他。"])}
    for form, (name, level) in enumerate(FRIENDS, start=1):
        story = friend_story(level)
        if story == 0:
            continue
        if form == 1:
            special[story] = (f"第{story}话 {name}来了",
                              ["门口有个小石头在动。", f"原来是{name}！", "它想和大叔做朋友。", "房间里变得热闹了。"])
        else:
            old = FRIENDS[form - 2][0]
            special[story] = (f"第{story}话 {name}",
                              [f"{old}吃掉了大叔的皮。", f"{old}全身开始发光。", f"变成了{name}！",
                               f"大叔看着{name}笑了。"])
    entries = {}
    for n in range(1, STORY_COUNT + 1):
        if n in special:
            title, panels = special[n]
        else:
            round_ = (n - 1) // len(THEMES)
            theme, lines = THEMES[(n - 1) % len(THEMES)]
            title = f"第{n}话 {SEASONS[round_]}的{theme}"
            panels = [lead + "\n" + line for lead, line in zip(SEASON_LEADS[round_], lines)]
        entries[str(n)] = {"title": title, "coment": panels}
    texts = [text for entry in entries.values() for text in entry["coment"]]
    assert len(set(texts)) == len(texts) == 4 * STORY_COUNT
    return entries


def grumbo_data():
    return {
        "gruSpeak": ["又是香蕉", "%s，今天也谢谢你。", "好想出去走走啊。", "肚子有点饿了。", "今天天气真好。",
                     "%s，陪我聊聊天吧。", "房间干净真舒服。", "洗澡的时候最幸福了。", "好友今天也很精神。",
                     "我想快点变回原来的样子。", "%s做的饭最好吃了。", "有点困了……", "听说田里长出了好东西。",
                     "再玩一次跳跃游戏吧！"],
        "LuckWord": {
            "1": ["大吉！今天会有好事发生！", "大吉！运气好得不得了！"],
            "2": ["中吉！今天是不错的一天。", "中吉！做什么都顺利。"],
            "3": ["小吉！小小的幸福在等你。", "小吉！慢慢来就好。"],
            "4": ["吉！平平安安的一天。", "吉！和大叔一起加油吧。"],
            "5": ["末吉！好运会晚一点来。", "末吉！明天会更好。"],
            "6": ["凶……出门要小心哦。", "凶……今天要早点睡。"],
            "7": ["大凶……不过种子还是有的！", "大凶……大叔会陪着你的。"],
        },
    }


def information_apps():
    return {"data": [{"appkey": "line", "packagekey": "jp.naver.line.android"},
                     {"appkey": "twitter", "packagekey": "com.twitter.android"},
                     {"appkey": "facebook", "packagekey": "com.facebook.katana"}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write_plist("level.plist", levels())
    write_plist("food.plist", foods())
    write_plist("friend.plist", friends())
    write_plist("friendAnimation.plist", friend_animation())
    write_plist("fairy.plist", fairies())
    write_plist("story.plist", stories())
    write_json("grumboData.json", grumbo_data())
    write_json("information_app_data_grumbo_android.json", information_apps())


if __name__ == "__main__":
    main()
