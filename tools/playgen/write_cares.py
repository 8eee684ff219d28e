#!/usr/bin/env python3
"""Writes the care steps of the whole-game play-through.

Stages 2 and 3 earn their levels by care: hundreds of meals, baths and sweeps, each followed by a
check of the EXP it gave, which follows from the care before it. Those steps sit between marker
lines in the stage scripts,

    # >>> cares: NAME (tools/playgen/write_cares.py)
    # <<< cares

and this script rewrites what lies between them from the plans below and the level and friend
tables in assets/Data (python3 tools/playgen/write_cares.py from the repository root). Run it
again after a change to the care rules, those tables or the length of the care shows.
"""

import os
import plistlib
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
STAGES = os.path.join(ROOT, "tests", "playthrough", "whole_game")
DATA = os.path.join(ROOT, "assets", "Data")

with open(os.path.join(DATA, "level.plist"), "rb") as f:
    MAX_EXP = [int(v) for v in plistlib.load(f)["maxExp"]]
with open(os.path.join(DATA, "friend.plist"), "rb") as f:
    FRIEND_LEVELS = [int(v["userLevel"]) for _, v in sorted(plistlib.load(f).items(), key=lambda kv: int(kv[0]))]

TOP_EXP = 7420
# Time away between cares: half-hour steps of the stomach and the trash are passed by the first
# stage's, the trash and the dirt by the later one's.
AWAY_FIRST = 2400
AWAY_LATER = 600
LEVEL_QUERY = 'SELECT level FROM LevelModel WHERE maxExp >= (SELECT exp FROM UserModel WHERE ID = 1) ORDER BY ID LIMIT 1'


def level(exp):
    for i, top in enumerate(MAX_EXP):
        if top >= exp:
            return i + 1
    return 1


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


class Player:
    """What the care rules read: EXP, trust, the trust flag of a return, the owned friend forms."""

    def __init__(self, exp, trust, forms):
        self.exp, self.trust, self.forms, self.back = exp, trust, forms, True

    def gain(self):
        if level(self.exp) <= 11:
            return int(self.exp + 10.0)
        if self.trust < 10:
            return min(self.exp + 1, TOP_EXP)
        return min(int(f32(f32(self.exp) + f32(f32(10.0) * f32(self.trust) / f32(100)))), TOP_EXP)

    def care(self, dirty, commit=True):
        """One care's EXP: 'ok', 'up' (a level-up show follows) or 'held' (kept back, Grumbo dirty)."""
        trust = min(self.trust + 5, 100) if self.back else self.trust
        saved = self.trust
        self.trust = trust
        new, old = self.gain(), level(self.exp)
        self.trust = saved
        outcome = "ok"
        if level(new) > old:
            friend = FRIEND_LEVELS[self.forms] if self.forms < len(FRIEND_LEVELS) else None
            if level(new) == friend and old != 7 and dirty:
                return "held"
            new, outcome = MAX_EXP[old - 1] + 1, "up"
        if commit:
            self.trust, self.back, self.exp = trust, False, new
        return outcome


def meal():
    return "tap-tag 63/50\ntap-tag 2000/51\ntap-tag 81/21\nanswer 70 1\nwait 17.5\n"


def bath():
    return "tap-tag 63/52\ntap-tag 120/1000/2000/59\nwait 0.7\n" + "tap-tag 111\n" * 12 + "wait 4\n"


def sweep():
    # Trash lies at x 40 to 600, y 200 to 840, each piece a 76-point box from its corner: rows
    # 70 points apart cover every place it can lie.
    rows = "".join(f"drag 30 {y} 630 {y} 0.5\n" for y in range(270, 901, 70))
    return "expect-tag 300\ntap-tag 63/52\ntap-tag 120/1000/2000/60\n" + rows + "wait 5\n"


def away(seconds):
    return f"background\nclock +{seconds}\nforeground\nwait 5.1\n"


def expect(query, value):
    return f'expect-db "{query}" {value}\n'


def story(last_wait):
    return "tap 320 480\nwait 0.8\n" * 3 + f"tap 320 480\nwait {last_wait}\n"


def level_up(lv):
    return ("wait 6\nexpect-tag 121\ntap 320 480\nwait 1.2\nexpect-scene StoryLayer\n" + story(0.8) +
            story(0.2) + "expect-scene MainLayer\n" + expect(LEVEL_QUERY, lv))


def evolution(lv, forms, shot):
    # The level-up's two stories, the shedding and evolution show (about 21 s), the share of the
    # news to LINE with the fairy hint, and the story of the evolution.
    return ("wait 6\nexpect-tag 121\ntap 320 480\nwait 1.2\nexpect-scene StoryLayer\n" + story(1.2) +
            story(1.2) + "expect-scene MainLayer\n" + expect(LEVEL_QUERY, lv) +
            expect("SELECT count(*) FROM UserFriendModel", forms) + "wait 22\n" +
            (f"shot {shot}\n" if shot else "") +
            "tap 320 480\nexpect-dialog 300\nanswer 300 1\nwait 0.2\nexpect-dialog 0\nanswer 0 0\n"
            "tap 320 480\nwait 1.2\nexpect-scene StoryLayer\n" + story(1.2) + "expect-scene MainLayer\n")


CARES = {"meal": meal, "bath": bath, "sweep": sweep}


def after_level_up(player):
    lv = level(player.exp)
    if lv in FRIEND_LEVELS and player.forms >= 1:
        player.forms += 1
        shot = "friend_evolved.png" if player.forms == 2 else None
        return f"# --- level {lv}: the friend evolves into form {player.forms}\n" + evolution(lv, player.forms, shot)
    if lv in FRIEND_LEVELS:
        # The first friend moves in with the level-up's stories, without an evolution.
        player.forms += 1
    return f"# --- level {lv}\n" + level_up(lv)


def planned(player, plan, away_seconds):
    """Steps for a plan written by hand ("meal meal away bath ..."), where the stomach and the food
    decide what can be done: the EXP of each care and the level-ups follow from the rules."""
    out = ""
    for word in plan.split():
        if word == "away":
            player.back = True
            out += away(away_seconds)
            continue
        outcome = player.care(dirty=word == "bath")
        assert outcome != "held", f"{word} at {player.exp} is held back"
        out += CARES[word]() + expect("SELECT exp FROM UserModel WHERE ID = 1", player.exp)
        if outcome == "up":
            out += after_level_up(player)
    return out


def to_level(player, target, away_seconds):
    """Steps up to `target`: a bath and a sweep after each time away. A rise to a friend form's level
    is kept back while Grumbo is dirty, so it must come with the sweep after a bath: where the bath
    itself would make it, the time away before holds only a bath."""
    out = ""
    while level(player.exp) < target:
        player.back = True
        for cares in (("bath", "sweep"), ("bath",)):
            trial = Player(player.exp, player.trust, player.forms)
            trial.back, outcomes = True, []
            for care in cares:
                outcomes.append(trial.care(dirty=care == "bath"))
                if outcomes[-1] != "ok":
                    break
            if "held" in outcomes:
                continue
            after = Player(trial.exp, trial.trust, trial.forms + (outcomes[-1] == "up" and level(trial.exp) in FRIEND_LEVELS))
            if len(cares) > 1 and after.care(dirty=True, commit=False) == "held":
                continue
            break
        else:
            raise SystemExit(f"no care reaches past EXP {player.exp}")
        out += away(away_seconds)
        for care in cares[: len(outcomes)]:
            outcome = player.care(dirty=care == "bath")
            out += CARES[care]()
        out += expect("SELECT exp FROM UserModel WHERE ID = 1", player.exp)
        if outcome == "up":
            out += after_level_up(player)
    return out


# Trash thresholds of the room (whole minutes since the last cleaning, "more than"), the dirt
# threshold of a bath, and the stomach's half hours, in seconds.
TRASH_STEPS = [m * 60 + 60 for m in (4, 29, 59, 179, 359, 720)]
BATH_DIRTY = 5 * 60 + 60
HALF_HOUR = 1800
# A check keeps this far from a threshold, for the steps whose length the model does not know.
MARGIN = 60
SLACK_STEPS = ("wait-scene", "wait-tag", "wait-dialog", "wait-web")


class Clock:
    """The stage's virtual time as an interval [lo, hi] of seconds: a step that waits for the
    network takes between nothing and its limit."""

    def __init__(self):
        self.lo = self.hi = 0.0

    def step(self, words):
        if words[0] == "wait":
            self.add(float(words[1]))
        elif words[0] in ("drag", "hold", "hold-tag"):
            self.add(float(words[-1]))
        elif words[0] == "clock":
            self.add(float(words[1]))
        elif words[0] in SLACK_STEPS:
            self.hi += float(words[-1])

    def add(self, seconds):
        self.lo += seconds
        self.hi += seconds


def straddles(since, steps, lasting=0.0):
    """Whether a time since [lo, hi] (plus what the care lasts) may lie either side of a step."""
    lo, hi = since[0] - MARGIN, since[1] + lasting + MARGIN
    return any(lo < step <= hi for step in steps)


class Room:
    """What a care needs from the room, followed along a stage: trash, dirt, the stomach (the set of
    values it may have)."""

    def __init__(self, cleaned, bathed, ate, stomach):
        self.cleaned, self.bathed, self.ate, self.stomach = cleaned, bathed, ate, stomach
        self.checking = True

    def since(self, clock, at):
        return (clock.lo - at[1], clock.hi - at[0])

    def ensure(self, holds, message):
        assert holds or not self.checking, message

    def check(self, where, words, clock):
        if words[:2] == ["tap-tag", "120/1000/2000/60"]:
            since = self.since(clock, self.cleaned)
            # A trash step during the sweep that passes a threshold would lay new pieces.
            self.ensure(not straddles(since, TRASH_STEPS, lasting=6), f"{where}: the sweep at {since} s is near a trash step")
            self.cleaned = (clock.lo + 5, clock.hi + 6)
        elif words[:2] == ["tap-tag", "120/1000/2000/59"]:
            since = self.since(clock, self.bathed)
            self.ensure(since[0] > BATH_DIRTY, f"{where}: the bath at {since} s finds Grumbo clean")
            self.bathed = (clock.lo + 1, clock.hi + 2)
        elif words[:3] == ["answer", "70", "1"]:
            self.ensure(max(self.stomach) < 100, f"{where}: the meal may find the stomach full")
            self.stomach, self.ate = {min(v + 40, 100) for v in self.stomach}, (clock.lo, clock.hi)
        elif words == ["room-set-up"]:
            # The stomach step: 10 for each whole half hour since the last meal or step, toward
            # zero, so a stored time ahead of the clock fills it instead.
            since = self.since(clock, self.ate)
            steps = {int(t / HALF_HOUR) for t in (since[0] - MARGIN, since[1] + MARGIN)}
            self.stomach = {max(0, min(v - 10 * n, 100)) for v in self.stomach for n in steps}
            if steps != {0}:
                self.ate = (clock.lo, clock.hi)

    def relaunched(self):
        """The next launch's clock starts at the real time: what this one stored lies ahead of it
        by this launch's virtual time less its real time (a minute at most)."""
        def moved(at):
            return (at[0] - 60, at[1])
        return Room(moved(self.cleaned), moved(self.bathed), moved(self.ate), set(self.stomach))


def follow(name, text, room):
    """Runs the model along a stage script and returns the room as the launch leaves it. The room
    is set up at the launch and again after each story."""
    clock = Clock()
    room.check(f"{name}:0", ["room-set-up"], clock)
    after_story = False
    for number, line in enumerate(text.split("\n"), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words == ["expect-scene", "StoryLayer"]:
            after_story = True
        elif words == ["expect-scene", "MainLayer"] and after_story:
            room.check(f"{name}:{number}", ["room-set-up"], clock)
            after_story = False
        room.check(f"{name}:{number}", words, clock)
        clock.step(words)
    return room


def rewrite(name, regions):
    path = os.path.join(STAGES, name)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, i = [], 0
    while i < len(lines):
        out.append(lines[i])
        if lines[i].startswith("# >>> cares: "):
            key = lines[i][len("# >>> cares: "):].split(" (")[0]
            out.append(regions.pop(key).rstrip("\n"))
            while not lines[i].startswith("# <<< cares"):
                i += 1
            out.append(lines[i])
        i += 1
    assert not regions, f"{name} has no markers for {sorted(regions)}"
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    return "\n".join(out)


def stage(name):
    with open(os.path.join(STAGES, name), encoding="utf-8") as f:
        return f.read()


def main():
    # Stage 2, one launch: level 4 with stomach 40 and trust 5 (the first launch's meal), 40
    # minutes away each time (well clear of the trash steps at 30 and 60). The meals are placed
    # where the stomach has room: each level-up's room set-up lets it empty by 10 a half hour.
    player = Player(40, 5, 0)
    first = planned(player,
                    "meal meal away bath "
                    "sweep meal away bath "
                    "sweep meal away bath "
                    "sweep meal away bath sweep "
                    "meal away bath sweep away bath "
                    "meal sweep away bath sweep", AWAY_FIRST)
    # The farm in between changes neither EXP nor trust.
    second = planned(player, "meal bath sweep away bath sweep "
                             "meal away bath sweep away bath sweep", AWAY_FIRST)
    second_text = rewrite("2_care_and_farm.txt", {"levels 4 to 10": first, "levels 10 to 12": second})
    # Stage 3, a new launch: leaving the game's top after playing gave 5 EXP; ten minutes away
    # between cares.
    player.exp += 5
    player.back = True
    third_text = rewrite("3_jump_to_level_33.txt", {"levels 12 to 33": to_level(player, 33, AWAY_LATER)})

    # Every care must find what it needs, with room to spare for what the model cannot know.
    # The first launch's tutorial moves the stored times itself: it is followed for the times of
    # its cares only.
    first_launch = Room((0, 0), (0, 0), (0, 0), {0})
    first_launch.checking = False
    room = follow("1_first_launch.txt", stage("1_first_launch.txt"), first_launch).relaunched()
    room = follow("2_care_and_farm.txt", second_text, room).relaunched()
    follow("3_jump_to_level_33.txt", third_text, room)


if __name__ == "__main__":
    main()
