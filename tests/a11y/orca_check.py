"""What Orca itself says of the user box, read from its debug log as it grows.

Orca runs on the private accessibility bus with speech off (nothing can sound here, and it would
wait on a speech server) and its descriptions off: the box's entry must be heard as its value,
not as its description. The program is driven with real key presses; each step waits, within a
bounded time, for Orca to say the box and the entry it shows. The user is chosen and created in
English, and created again after a switch to French. Run by hand through run_orca.sh (not part of
ctest: Orca's timing under load is not yet known to be steady); exits non-zero on any failure,
77 when Orca is missing.
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


class OrcaLog:
    """Orca's debug file, read line by line as Orca writes it."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.lines = []

    def said(self):
        """What Orca said since the last step, one utterance a line."""
        if os.path.exists(self.path):
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                text = f.read()
                self.offset = f.tell()
            for line in text.splitlines():
                # SPEECH OUTPUT: 'words'{voice} or 'key ' {voice}
                spoken = re.search(r"SPEECH OUTPUT: '(.*)' ?\{.*\}", line)
                if spoken:
                    self.lines.append(spoken.group(1))
        return self.lines

    def contains(self, text):
        if not os.path.exists(self.path):
            return False
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return text in f.read()

    def step(self):
        """Forgets what was said so far."""
        self.said()
        self.lines = []


def wait_for(condition, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False


def said_in_order(log, *utterances):
    """Whether Orca said these utterances in this order since the step began."""
    said = log.said()
    at = 0
    for utterance in utterances:
        while at < len(said) and said[at] != utterance:
            at += 1
        if at == len(said):
            return False
        at += 1
    return True


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


def hears_box(log, label, entry, what, seconds=15):
    """Orca says the box by its label, then the entry it shows."""
    heard = wait_for(lambda: said_in_order(log, label + ": combo box.", entry + "."), seconds)
    check(heard, "%s: Orca says %r then %r (it said %s)"
          % (what, label + ": combo box.", entry + ".", log.said()[-8:]))
    return heard


def stop(process, seconds=10):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def orca_command(prefs, log_path):
    """Orca, with its debug file line-buffered so that it can be read while Orca runs."""
    launcher = (
        "import builtins, sys\n"
        "log = sys.argv[sys.argv.index('--debug-file') + 1]\n"
        "plain = builtins.open\n"
        "def opened(file, mode='r', *args, **kwargs):\n"
        "    if file == log and 'w' in mode:\n"
        "        return plain(file, mode, 1, *args, **kwargs)\n"
        "    return plain(file, mode, *args, **kwargs)\n"
        "builtins.open = opened\n"
        "sys.argv[0] = sys.argv[1]\n"
        "del sys.argv[1]\n"
        "exec(compile(plain(sys.argv[0]).read(), sys.argv[0], 'exec'))\n")
    return [sys.executable, "-c", launcher, shutil.which("orca"), "-u", prefs,
            "--debug-file", log_path]


def main(program, work):
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs, exist_ok=True)
    general = {"enableSpeech": False, "enableBraille": False, "speakDescription": False}
    with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
        json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": dict(general, profile=["Default", "default"])}}, f)
    log = OrcaLog(os.path.join(work, "orca.log"))
    orca = subprocess.Popen(orca_command(prefs, log.path), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    running.append(orca)
    check(wait_for(lambda: log.contains("ORCA: ATSPI registry initialized"), 60),
          "Orca is listening on the accessibility bus")
    with open(os.environ["AIMWRIGHT_LOG"], "wb") as out:
        running.append(subprocess.Popen([program], stdout=out, stderr=subprocess.STDOUT))

    # The window manager gives the window the keyboard (slowly on a loaded machine); the keyboard
    # waits on the user box, which shows its prompt.
    def activated():
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Aimwright$",
                        "windowactivate"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return said_in_order(log, "Aimwright frame.", "User: combo box.")
    check(wait_for(activated, 60), "Orca says the window and the user box (it said %s)"
          % log.said()[-8:])
    check(wait_for(lambda: said_in_order(log, "User: combo box.", "Select User."), 10),
          "the prompt is heard with descriptions off (it said %s)" % log.said()[-8:])

    # Anna chosen with Enter: the keyboard stays on the box, which says her.
    log.step()
    keys("alt+Down")
    keys("Home", "Return")
    hears_box(log, "User", "Anna", "a user chosen")
    # Tab goes on to the goal field, Shift+Tab comes back to the box.
    log.step()
    keys("Tab")
    wait_for(lambda: said_in_order(log, "Enter a list of goals you want to accomplish text."), 10)
    keys("shift+Tab")
    hears_box(log, "User", "Anna", "Shift+Tab from the goal field")

    # A user created: OK in the name box comes back to the box, which says the new user.
    for label, prompt, name in (("User", "Enter new user name text.", "Ben"),
                                ("Usager", "Entrez le nom du nouvel usager text.", "Cleo")):
        if label == "Usager":
            # French from the Language menu (the keyboard goes back to the box unannounced).
            keys("alt+l")
            keys("f")
            time.sleep(2)
        log.step()
        keys("alt+u")
        keys("End", "Return")
        check(wait_for(lambda: said_in_order(log, prompt), 15),
              "the new-user box opens in %s (it said %s)" % (label, log.said()[-8:]))
        log.step()
        typed(name)
        keys("Return")
        hears_box(log, label, name, "a user created (%s)" % label)


running = []

if __name__ == "__main__":
    if not shutil.which("orca"):
        print("orca_check.py: Orca is not installed", flush=True)
        sys.exit(77)
    try:
        main(sys.argv[1], sys.argv[2])
    finally:
        for process in reversed(running):
            stop(process)
        print("%d failure(s)" % len(failures), flush=True)
    sys.exit(1 if failures else 0)
