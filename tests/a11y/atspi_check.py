"""What a screen reader gets from the running program over AT-SPI.

Drives the program with real key presses (xdotool, through the X server and the window
manager) while listening on the accessibility bus, and checks roles, names, states, focus and
the events a screen reader would speak. Run by run_atspi.sh; exits non-zero on any failure.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
events = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds=0.6):
    """Lets the program work and the bus deliver its events to the listener."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)
    pump()


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump()


last_focus = [None]


def on_event(event):
    try:
        source = event.source
        if event.type.startswith("object:state-changed:focused") and event.detail1:
            last_focus[0] = source
        events.append((event.type, source.getRoleName(), source.name,
                       source.parent.name if source.parent else "", event.detail1))
    except Exception:  # an object gone meanwhile
        pass


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name and "aimwright" in app.name.lower():
                return app
        time.sleep(0.1)
    return None


def descendants(root, role=None, name=None):
    def wanted(acc):
        try:
            return ((role is None or acc.getRoleName() == role)
                    and (name is None or acc.name == name))
        except Exception:
            return False
    return pyatspi.findAllDescendants(root, wanted)


def one(root, role, name):
    found = descendants(root, role, name)
    return found[0] if found else None


class _Nothing:
    childCount = -1


goals_absent = _Nothing()


def wait_for(condition, seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            if condition():
                return True
        except Exception:
            pass
        pump(0.1)
    return False


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def focused(app):
    """What a screen reader was last told has the focus (states of cells can be stale)."""
    return last_focus[0]


def showing_dialogs(app, name):
    return [d for d in descendants(app, "dialog", name) if "showing" in states(d)]


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:state-changed:checked",
        "object:selection-changed", "object:state-changed:selected")
    app = find_app()
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    # The window manager gives the window the keyboard (slowly on a loaded machine).
    for _ in range(150):
        frame = one(app, "frame", "Aimwright")
        if frame is not None and "active" in states(frame):
            break
        subprocess.run(["xdotool", "search", "--name", "^Aimwright$", "windowactivate"],
                       stderr=subprocess.DEVNULL)
        pump(0.2)
    check(frame is not None and "active" in states(frame), "the window is active")

    # Choose Anna from the user box's list by keyboard.
    keys("alt+u")
    wait_for(lambda: one(app, "list", "User") is not None or True, 0.5)
    keys("Home", "Return")
    wait_for(lambda: (one(app, "list", "Goal List") or goals_absent).childCount == 2, 3)
    goals = one(app, "list", "Goal List")
    check(goals is not None and goals.childCount == 2, "Anna's two goals are listed")

    # The marks are check boxes named by mark and goal, with their state.
    specific = one(app, "list", "Specific")
    cells = [specific.getChildAtIndex(i) for i in range(specific.childCount)] if specific else []
    check([c.getRoleName() for c in cells] == ["check box", "check box"],
          "the marks are check boxes")
    check([c.name for c in cells] == ["Specific, Run a marathon", "Specific, Swim"],
          "each mark says its criterion and its goal")
    check(len(cells) == 2 and "checked" in states(cells[0]) and "checked" not in states(cells[1]),
          "the checked state is the stored one")

    # Tab to the first mark column; Space toggles the mark and the change is announced.
    for _ in range(12):
        now = focused(app)
        if now is not None and (now.name.startswith("Specific,") or now.name == "Specific"):
            break
        keys("Tab")
    now = focused(app)
    check(now is not None and now.name.startswith("Specific"),
          "Tab reaches the Specific marks (focus on %r)" % (now.name if now else None))
    del events[:]
    keys("space")
    toggled = [e for e in events if e[0].startswith("object:state-changed:checked")
               and e[2] == "Specific, Run a marathon"]
    check(len(toggled) >= 1, "toggling the mark is announced")
    check(len(cells) == 2 and "checked" not in states(cells[0]), "the mark is cleared")

    # To the goal list; Down chooses the next goal. Only that list speaks.
    for _ in range(8):
        now = focused(app)
        if now is not None and (now.name == "Goal List" or
                                (now.parent is not None and now.parent.name == "Goal List")):
            break
        keys("Tab")
    del events[:]
    keys("Down")
    keys("Down")
    noisy = {e[2] if e[1] == "list" else e[3] for e in events
             if e[0].startswith(("object:selection-changed", "object:state-changed:focused",
                                 "object:state-changed:selected"))
             and "Goal List" not in (e[2], e[3])}
    check(not noisy, "only the goal list reports focus and selection (others: %s)" % sorted(noisy))
    now = focused(app)
    check(now is not None and now.name == "Swim", "the focus is on the goal Swim")
    active = one(app, "text", "Active Goal")
    check(active is not None and active.queryText().getText(0, -1) == "Swim",
          "Swim is the active goal")

    # A page change says where the person is.
    keys("ctrl+Tab")
    now = focused(app)
    check(now is not None and now.getRoleName() in ("page tab", "page tab list")
          and now.name == "Visions",
          "the page change is heard (focus on %r %r)"
          % (now.getRoleName() if now else None, now.name if now else None))
    vision = one(app, "text", "Enter the vision of the accomplishment of the goal:")
    check(vision is not None and vision.description == "Active Goal: Swim",
          "the vision field says which goal it is for")
    picker = one(app, "spin button", "Select the date that you would like to reach your goal")
    check(picker is not None and picker.description.startswith("Active Goal: Swim;"),
          "the date picker says its goal and that no date is set (%r)"
          % (picker.description if picker else None))
    labels = []
    if picker is not None:
        for relation in picker.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    check("Date not set!" in labels, "the not-set label labels the date picker (%s)" % labels)

    # Rewards, Mastermind 20, Critical 6: every control a person can reach has a name, and the
    # tasks are check boxes named by their text.
    keys("ctrl+Tab", "ctrl+Tab", "ctrl+Tab")
    now = focused(app)
    check(now is not None and now.name == "Critical 6", "on the Critical 6 page")
    for page in ("Mastermind 20", "Critical 6"):
        filler = one(app, "filler", page)
        unnamed = [a.getRoleName() for a in descendants(filler) if "focusable" in states(a)
                   and not a.name and a.getRoleName() not in ("scroll bar", "filler")]
        check(filler is not None and not unnamed,
              "every control of %s has a name (unnamed: %s)" % (page, unnamed))
    critical6 = one(app, "filler", "Critical 6")
    tasks = next(iter(descendants(critical6, "list")), None) if critical6 else None
    cells = [tasks.getChildAtIndex(i) for i in range(tasks.childCount)] if tasks else []
    check([(c.getRoleName(), c.name) for c in cells] == [("check box", "Join a club")],
          "the task is a check box named by its text (%s)"
          % [(c.getRoleName(), c.name) for c in cells])

    # The Completed Goals page: its list says what it holds, and its row is readable.
    keys("ctrl+Tab", "ctrl+Tab")
    now = focused(app)
    check(now is not None and now.name == "Completed Goals",
          "on the Completed Goals page (focus on %r)" % (now.name if now else None))
    done = one(app, "list", "Completed Goals")
    rows = [done.getChildAtIndex(i).name for i in range(done.childCount)] if done else []
    check(rows == ["Learn to swim - Completed 5/1/2026"], "the achievement is listed (%s)" % rows)
    keys(*["ctrl+Prior"] * 5)

    # The About box from the Help menu: every control named, Enter closes it.
    keys("alt+h")
    keys("Return")
    pump(1.0)
    about = showing_dialogs(app, "About Aimwright")
    check(len(about) == 1, "the About box opens from the keyboard")
    if about:
        unnamed = [a.getRoleName() for a in descendants(about[0])
                   if "focusable" in states(a) and not a.name]
        check(not unnamed, "every control of the About box has a name (unnamed: %s)" % unnamed)
    keys("Return")
    pump(1.0)
    check(not showing_dialogs(app, "About Aimwright"), "Enter closes the About box")

    # The restore dialog from the File menu (its last command but one).
    keys("alt+f")
    keys("Up", "Up", "Return")
    pump(1.0)
    restore = showing_dialogs(app, "Restore from a Backup")
    check(len(restore) == 1, "the restore dialog opens from the keyboard")
    if restore:
        unnamed = [a.getRoleName() for a in descendants(restore[0])
                   if "focusable" in states(a) and not a.name
                   and a.getRoleName() not in ("scroll bar", "filler")]
        check(not unnamed, "every control of the restore dialog has a name (unnamed: %s)"
              % unnamed)
    keys("Escape")
    pump(1.0)
    check(not showing_dialogs(app, "Restore from a Backup"), "Escape closes the restore dialog")

    # Back to the Goals page; "New User" chosen from the list with Enter opens one box.
    keys("ctrl+Prior")
    keys("alt+u")
    keys("End", "Return")
    pump(1.5)
    boxes = showing_dialogs(app, "New User")
    check(len(boxes) == 1, "one new-user box with a listener on the bus (%d)" % len(boxes))
    typed("Ben")
    keys("Return")
    pump(1.5)
    check(not showing_dialogs(app, "New User"), "no second new-user box follows")
    data = os.environ["AIMWRIGHT_DATA"]
    profiles = sorted(f for f in os.listdir(data) if f.endswith(".gol"))
    check(profiles == ["Anna.gol", "Ben.gol"], "one user created: %s" % profiles)


if __name__ == "__main__":
    try:
        main()
    finally:
        print("%d failure(s)" % len(failures), flush=True)
    sys.exit(1 if failures else 0)
