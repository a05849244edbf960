#!/usr/bin/env python3
"""Writes scenario.txt: the browser test's harness script, recorded by playing
the desktop harness through it and reading the positions from `state`:
title -> room select -> room 1 -> a purchase -> the not-enough-coins pop-up ->
a hidden-object level played to its reward -> back in the room -> the exit
pop-up -> room select -> the back key -> the title. The run's options are in
scenario.args (one a line); a screenshot is taken at each main moment.

    record_scenario.py CASOLARA_BINARY ASSET_DIR

Run it again when the game's layout or timings change.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


class Recorder:
    def __init__(self, binary, assets, data):
        args = [line.strip() for line in open(os.path.join(HERE, "scenario.args")) if line.strip()]
        self.game = subprocess.Popen([binary, "--headless", "--script", "-", "--assets", assets,
                                      "--data-dir", data] + args,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.script = []

    def send(self, command, record=True):
        if record:
            self.script.append(command)
        self.game.stdin.write(command + "\nsync\n")
        self.game.stdin.flush()
        lines = []
        while True:
            line = self.game.stdout.readline()
            if not line:
                raise RuntimeError("the game ended after: " + command)
            fields = line.rstrip("\n").split("\t")
            if fields[1] == "sync":
                return lines
            lines.append(fields)

    def state(self):
        return {f[2]: f[3] if len(f) > 3 else "" for f in self.send("state", record=False) if f[1] == "state"}

    def tap(self, field):
        x, y = self.state()[field].split()[:2]
        self.send(f"tap {x} {y}")

    def expect(self, screen, after):
        if self.state()["screen"] != screen:
            raise RuntimeError(f"not on {screen} after {after}: {self.state()['screen']}")


# Taps the listed objects one by one, each once its find has been counted,
# then waits for the level's reward pop-up.
def play_level(r):
    for _ in range(60):
        state = r.state()
        if state.get("complete_open") == "1":
            return
        found = state.get("found")
        if found == "10":  # all found: the reward pop-up is on its way
            r.send("wait 0.5")
            continue
        for k in range(1, 6):
            tag = state.get(f"slot{k}", "0")
            if tag != "0" and state.get(f"obj{tag}", "").endswith(" 1"):
                x, y = state[f"obj{tag}"].split()[:2]
                r.send(f"tap {x} {y}")
                break
        # The find's flight to its slot and the refill, while taps are blocked.
        r.send("wait 1.5")
        if r.state().get("found") == found and r.state().get("complete_open") != "1":
            raise RuntimeError(f"a tap on object {tag} found nothing: {r.state()}")
    raise RuntimeError("the level was not completed")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as data:
        r = Recorder(sys.argv[1], sys.argv[2], data)
        r.script.append("# Recorded by record_scenario.py from the desktop harness; the options are in scenario.args.")
        r.send("wait 1.2")
        r.send("screenshot title.png")
        r.tap("play_btn")
        r.send("wait 2.5")
        r.expect("level_screen", "Play")
        r.send("screenshot room-select.png")
        r.tap("room1")
        r.send("wait 2.6")
        r.send("screenshot room.png")
        r.tap("thumb" + r.state()["next_item"])  # enough coins: they fly, the variant panel comes
        r.send("wait 2")
        r.send("screenshot purchase.png")
        r.tap("variant1")
        r.send("wait 0.5")
        r.tap("done_btn")
        r.send("wait 2")
        r.tap("thumb" + r.state()["next_item"])  # too few coins now: the pop-up
        r.send("wait 0.6")
        if r.state().get("popup_open") != "1":
            raise RuntimeError("no not-enough-coins pop-up")
        r.send("screenshot not-enough-coins.png")
        r.tap("popup_play")
        r.send("wait 1.6")
        r.expect("Hidden_Object", "the pop-up's Play")
        r.send("screenshot hidden-object.png")
        play_level(r)
        r.send("wait 1")
        r.send("screenshot reward.png")
        r.tap("complete_next")
        r.send("wait 2")
        r.send("screenshot back-in-room.png")
        r.tap("level_btn")
        r.send("wait 0.7")
        r.tap("exit_yes")
        r.send("wait 2")
        r.expect("level_screen", "the exit pop-up's Yes")
        r.send("key back")
        r.send("wait 2")
        r.expect("Main_Screen", "the back key")
        r.send("screenshot title-again.png")
        r.send("store")
        r.script.append("quit")
        r.game.stdin.close()
        r.game.wait()
    with open(os.path.join(HERE, "scenario.txt"), "w") as out:
        out.write("\n".join(r.script) + "\n")
    print(f"wrote {os.path.join(HERE, 'scenario.txt')}: {len(r.script)} lines")


if __name__ == "__main__":
    main()
