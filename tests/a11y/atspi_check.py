"""What a screen reader gets from the running program over AT-SPI.

Drives the program with real key presses (xdotool, through the X server and the window
manager) while listening on the accessibility bus, and checks roles, names, states, focus and
the events a screen reader would speak. Every page is walked with Tab in English and again in
French after a switch, the way a person who cannot use a mouse meets it. A screen reader keeps
the names and descriptions it has read and changes them only when the program says they
changed (as Orca does): `memory` does the same, so a word the program changes without telling
is heard stale here too. Run by run_atspi.sh; exits non-zero on any failure.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
events = []
PAGES_FR = ["Buts", "Visions", "Récompenses", "Brainstorming 20", "6 Critiques", "Vos succès",
            "Buts atteints "]
# Texts of the person's own (goals, ideas, tasks, achievements) and names that read the same in
# both languages: a French walk may hear these.
SAME_IN_BOTH = {"Swim", "Run a marathon", "Join a club", "Week one", "Week two",
                "Learn to swim - Completed 5/1/2026", "Visions", "https://aimwright.example/",
                "Aimwright", "OK"}


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        if not failures:
            # What the listener heard last, to tell a slow bus from a fault.
            for event in events[-15:]:
                print("      heard: %s" % (event,), flush=True)
        failures.append(what)


def pump(seconds=0.6):
    """Lets the program work and the bus deliver its events to the listener."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def keys(*names, settle=0.6):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)
    pump(settle)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump()


class Memory:
    """A screen reader's memory: a name or description as first read, changed by events only."""

    def __init__(self):
        self.names = {}
        self.descriptions = {}

    def name(self, acc):
        if acc not in self.names:
            self.names[acc] = acc.name or ""
        return self.names[acc]

    def description(self, acc):
        if acc not in self.descriptions:
            self.descriptions[acc] = acc.description or ""
        return self.descriptions[acc]

    def heard(self, event):
        if event.type.startswith("object:property-change:accessible-name"):
            self.names[event.source] = event.source.name or ""
        elif event.type.startswith("object:property-change:accessible-description"):
            self.descriptions[event.source] = event.source.description or ""


memory = Memory()
last_focus = [None]


def on_event(event):
    try:
        source = event.source
        memory.heard(event)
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
    return [d for d in descendants(app, None, name)
            if d.getRoleName() in ("dialog", "alert") and "showing" in states(d)]


def boxes_opened(name):
    """How many times a box of that title became the active window."""
    return len([e for e in events if e[0].startswith("window:activate") and e[2] == name])


def value_of(box):
    """A combo box's value as Orca reads it with the list holding no single selection: its text."""
    try:
        return box.queryText().getText(0, -1)
    except Exception:
        return None


def selected_in_list(box):
    """The entries the box's list reports selected (what a screen reader asks for the value)."""
    try:
        entries = box.getChildAtIndex(0)
        return [entries.getChildAtIndex(i).name for i in range(entries.childCount)
                if "selected" in states(entries.getChildAtIndex(i))]
    except Exception as error:
        return "unreadable: %s" % error


def box_keeps_keyboard(app, name):
    """Whether the keyboard is (or comes back within seconds) on the combo box of that name."""
    return wait_for(lambda: heard(focused(app))[:2] == ("combo box", name), 3)


def heard(acc):
    """What a screen reader says of a control it meets: role, name, description."""
    if acc is None:
        return None
    return (acc.getRoleName(), memory.name(acc), memory.description(acc))


def walk(app, page, said=None):
    """Tabs once round the page from where the keyboard is; what each stop says (its names and
    descriptions also go into `said`). A control that keeps the keyboard for a Tab or two (the
    date picker's parts) is one stop."""
    stops = []
    visited = []
    for _ in range(40):
        keys("Tab", settle=0.3)
        now = focused(app)
        if now is None:
            break
        if visited and now == visited[0] and len(set(visited)) > 1:
            break
        if visited and now == visited[-1]:
            continue
        visited.append(now)
        stops.append(heard(now))
    unnamed = [s[0] for s in stops if not s[1]]
    check(stops and not unnamed,
          "every stop of %s has a name (%d stops, unnamed: %s)" % (page, len(stops), unnamed))
    if said is not None:
        for stop in stops:
            said.update(stop[1:])
    return stops


def tab_list(app):
    return next(iter(descendants(app, "page tab list")), None)


def to_page(app, caption):
    """From wherever the keyboard is, Ctrl+Tab round to the page of that caption."""
    bar = tab_list(app)
    for _ in range(8):
        if bar is not None and bar.name == caption:
            break
        keys("ctrl+Tab", settle=0.4)
    pump(0.4)
    check(bar is not None and memory.name(bar) == caption,
          "the tab bar is called %r to a screen reader that keeps names (%r)"
          % (caption, memory.name(bar) if bar else None))


def main(program):
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:state-changed:checked",
        "object:selection-changed", "object:state-changed:selected",
        "object:property-change:accessible-name", "object:property-change:accessible-description",
        "window:activate")
    with open(os.environ["AIMWRIGHT_LOG"], "wb") as log:
        running.append(subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT))
    app = find_app()
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    # The window manager gives the window the keyboard (slowly on a loaded machine).
    for _ in range(150):
        frame = one(app, "frame", "Aimwright")
        if frame is not None and "active" in states(frame):
            break
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Aimwright$",
                        "windowactivate"],
                       stderr=subprocess.DEVNULL)
        pump(0.2)
    check(frame is not None and "active" in states(frame), "the window is active")
    pump(1.0)
    bar = tab_list(app)
    check(bar is not None and memory.name(bar) == "Goals", "the tab bar says the Goals page")

    # No user yet: the keyboard is on the user box, which says how its list opens; Tab leaves
    # it there, the one control there is to use.
    wait_for(lambda: focused(app) is not None, 3)
    start = heard(focused(app))
    check(start is not None and start[:2] == ("combo box", "User") and "Alt+U" in start[2],
          "at start the keyboard is on the user box, which names its keys (%r)" % (start,))
    keys("Tab")
    check(heard(focused(app)) == start, "Tab keeps the keyboard on the user box")

    # Its list opens from the keyboard; Anna chosen.
    keys("alt+Down")
    keys("Home", "Return")
    wait_for(lambda: (one(app, "list", "Goal List") or goals_absent).childCount == 2, 3)
    goals = one(app, "list", "Goal List")
    check(goals is not None and goals.childCount == 2, "Anna's two goals are listed")
    user_box = one(app, "combo box", "User")
    check(user_box is not None and value_of(user_box) == "Anna",
          "the user box is named by its label and its value is the user it shows (%r)"
          % (value_of(user_box) if user_box else None))
    check(user_box is not None and selected_in_list(user_box) == ["Anna"],
          "its list's selected entry is the user chosen (%r)"
          % (selected_in_list(user_box) if user_box else None))
    check(box_keeps_keyboard(app, "User"),
          "after the choice the keyboard stays on the user box (%r)" % (heard(focused(app)),))

    # The marks are check boxes named by mark and goal, with their state.
    specific = one(app, "list", "Specific")
    cells = [specific.getChildAtIndex(i) for i in range(specific.childCount)] if specific else []
    check([c.getRoleName() for c in cells] == ["check box", "check box"],
          "the marks are check boxes")
    check([memory.name(c) for c in cells] == ["Specific, Run a marathon", "Specific, Swim"],
          "each mark says its criterion and its goal")
    check(len(cells) == 2 and "checked" in states(cells[0]) and "checked" not in states(cells[1]),
          "the checked state is the stored one")

    # The Goals page round with Tab from the user box: the priority column is never a stop; the
    # goal field follows the user box, and Shift+Tab from it goes back there.
    english = set()
    stops = walk(app, "Goals", english)
    check(not [s for s in stops if s[1] == "Priority"],
          "Tab passes the priority column by (%s)" % [s[1] for s in stops])
    # (The walk starts on the user box: its first stop is the next one, its last the box.)
    round_trip = [s[:2] for s in stops[-1:] + stops[:1]]
    check(round_trip == [("combo box", "User"),
                         ("text", "Enter a list of goals you want to accomplish")],
          "the goal field follows the user box in the Tab order (%s)" % round_trip)
    keys("shift+Tab")
    check(heard(focused(app))[:2] == ("combo box", "User"),
          "Shift+Tab from the goal field reaches the user box (%r)" % (heard(focused(app)),))

    # Tab to the first mark column; Space toggles the mark and the change is announced.
    for _ in range(16):
        now = focused(app)
        if now is not None and (now.name.startswith("Specific,") or now.name == "Specific"):
            break
        keys("Tab", settle=0.3)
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
        keys("Tab", settle=0.3)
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

    # A page change says where the person is, and how to change pages.
    keys("ctrl+Tab")
    now = focused(app)
    check(now is not None and now.getRoleName() in ("page tab", "page tab list")
          and memory.name(now) == "Visions",
          "the page change is heard (focus on %r)" % (heard(now),))
    check(now is not None and "Ctrl+Tab" in memory.description(now),
          "the page tabs name the keys that change pages (%r)" % (heard(now),))
    check(memory.name(bar) == "Visions", "the tab bar's new name is told (%r)" % memory.name(bar))
    vision = one(app, "text", "Enter the vision of the accomplishment of the goal:")
    check(vision is not None and vision.description == "Active Goal: Swim",
          "the vision field says which goal it is for")
    picker = one(app, "spin button", "Select the date that you would like to reach your goal")
    check(picker is not None and memory.description(picker) == "Active Goal: Swim; Date not set!",
          "the date picker says its goal and that no date is set (%r)"
          % (memory.description(picker) if picker else None))
    labels = []
    if picker is not None:
        for relation in picker.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    check("Date not set!" in labels, "the not-set label labels the date picker (%s)" % labels)
    # A date chosen from the keyboard: the picker says so at once, and when met again.
    keys("Tab")
    keys("F4")
    keys("Return", settle=1.0)
    check(picker is not None and memory.description(picker) == "Active Goal: Swim",
          "once a date is chosen the picker no longer says it is not set (%r)"
          % (memory.description(picker) if picker else None))
    keys("Tab", "shift+Tab")
    check(heard(focused(app)) == ("spin button",
                                  "Select the date that you would like to reach your goal",
                                  "Active Goal: Swim"),
          "met again, the picker says its goal only (%r)" % (heard(focused(app)),))
    walk(app, "Visions", english)

    # Rewards, Mastermind 20: a page at a time, each change told.
    to_page(app, "Rewards")
    walk(app, "Rewards", english)
    to_page(app, "Mastermind 20")
    keys("Tab")
    session_box = focused(app)
    check(heard(session_box) is not None
          and heard(session_box)[:2] == ("combo box", "Mastermind Session Name")
          and value_of(session_box) == "Select a Mastermind Session",
          "the session box is named by its label and its value is what it shows (%r, %r)"
          % (heard(session_box), value_of(session_box)))
    # Entering the new-idea field without a session: one word about it, not two.
    del events[:]
    keys("Tab", settle=1.5)
    check(len(showing_dialogs(app, "Missing Selection")) == 1,
          "entering the new-idea field without a session says so")
    keys("Return", settle=2.0)
    check(boxes_opened("Missing Selection") == 1 and
          not showing_dialogs(app, "Missing Selection"),
          "the missing-session box shows once (%d)" % boxes_opened("Missing Selection"))
    # The idea commands wait for an idea.
    commands = [one(app, "push button", n)
                for n in ("Move Idea Up", "Move Idea Down", "Edit Idea", "Delete Idea")]
    check(all(c is not None and "enabled" not in states(c) for c in commands),
          "with no idea chosen the idea commands are disabled")
    # "New Mastermind Session" chosen with the keys opens one box, also with a listener.
    keys("shift+Tab")
    del events[:]
    keys("alt+Down")
    keys("Home", "Return", settle=1.5)
    check(len(showing_dialogs(app, "New Mastermind Session")) == 1,
          "one new-session box with a listener on the bus")
    keys("Escape", settle=1.5)
    check(boxes_opened("New Mastermind Session") == 1
          and not showing_dialogs(app, "New Mastermind Session"),
          "no second new-session box follows (%d)" % boxes_opened("New Mastermind Session"))
    keys("alt+Down")
    keys("End", "Return", settle=1.0)
    check(session_box is not None and memory.name(session_box) == "Mastermind Session Name"
          and value_of(session_box) == "Week one",
          "with a session chosen the box keeps its name and its value is the session (%r, %r)"
          % (heard(session_box), value_of(session_box) if session_box else None))
    check(session_box is not None and "Alt+Down" in memory.description(session_box),
          "the session box says how its list opens (%r)" % (heard(session_box),))
    check(box_keeps_keyboard(app, "Mastermind Session Name"),
          "after the choice the keyboard stays on the session box (%r)" % (heard(focused(app)),))
    # A session created: the box says it, its list too, and the keyboard stays on it.
    del events[:]
    keys("alt+Down")
    keys("Home", "Return", settle=1.5)
    typed("Week two")
    keys("Return", settle=1.5)
    check(boxes_opened("New Mastermind Session") == 1
          and not showing_dialogs(app, "New Mastermind Session"),
          "one new-session box, answered (%d)" % boxes_opened("New Mastermind Session"))
    check(session_box is not None and value_of(session_box) == "Week two"
          and selected_in_list(session_box) == ["Week two"],
          "the new session is the box's value and its list's selected entry (%r, %r)"
          % (value_of(session_box) if session_box else None,
             selected_in_list(session_box) if session_box else None))
    check(box_keeps_keyboard(app, "Mastermind Session Name"),
          "after the creation the keyboard stays on the session box (%r)"
          % (heard(focused(app)),))
    legend = one(app, None, "Idea Completed")
    check(legend is not None and legend.getRoleName() == "label",
          "the legend over the ticks is text, not a check box")
    walk(app, "Mastermind 20", english)

    # Critical 6: the tasks are check boxes named by their text; the legend is text.
    to_page(app, "Critical 6")
    critical6 = one(app, "filler", "Critical 6")
    tasks = next(iter(descendants(critical6, "list")), None) if critical6 else None
    cells = [tasks.getChildAtIndex(i) for i in range(tasks.childCount)] if tasks else []
    check([(c.getRoleName(), c.name) for c in cells] == [("check box", "Join a club")],
          "the task is a check box named by its text (%s)"
          % [(c.getRoleName(), c.name) for c in cells])
    legend = one(critical6, None, "Task Completed") if critical6 else None
    check(legend is not None and legend.getRoleName() == "label"
          and "focusable" not in states(legend),
          "the Task Completed legend is text, out of the Tab order")
    walk(app, "Critical 6", english)

    # Success Stories; Completed Goals, whose list says what it holds.
    to_page(app, "Success Stories")
    walk(app, "Success Stories", english)
    to_page(app, "Completed Goals")
    done = one(app, "list", "Completed Goals")
    rows = [done.getChildAtIndex(i).name for i in range(done.childCount)] if done else []
    check(rows == ["Learn to swim - Completed 5/1/2026"], "the achievement is listed (%s)" % rows)
    walk(app, "Completed Goals", english)
    keys(*["ctrl+Prior"] * 6)

    # The About box from the Help menu: every control named, the link a link that Tab reaches
    # and shows, Enter on OK closes it.
    keys("alt+h")
    keys("Return")
    pump(1.0)
    about = showing_dialogs(app, "About Aimwright")
    check(len(about) == 1, "the About box opens from the keyboard")
    if about:
        unnamed = [a.getRoleName() for a in descendants(about[0])
                   if "focusable" in states(a) and not a.name]
        check(not unnamed, "every control of the About box has a name (unnamed: %s)" % unnamed)
        keys("Tab")
        now = focused(app)
        check(now is not None and now.getRoleName() == "link"
              and now.name == "https://aimwright.example/" and "focused" in states(now),
              "Tab reaches the link, a link to a screen reader (%r)" % (heard(now),))
        keys("shift+Tab")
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

    # French from the Language menu: every page again, every name and description French,
    # told to the screen reader as it changes.
    keys("alt+l")
    keys("f", settle=1.5)
    check(memory.name(bar) == "Buts", "the tab bar's French name is told (%r)" % memory.name(bar))
    check(user_box is not None and memory.name(user_box) == "Usager"
          and "Alt+U" in memory.description(user_box),
          "the user box speaks French (%r)" % (heard(user_box),))
    check(one(app, "text", "But sélectionné") is not None and one(app, "text", "Active Goal") is None,
          "the active goal field is named in French")
    specific = one(app, "list", "Spécifique")
    cell = specific.getChildAtIndex(1) if specific else None
    check(cell is not None and memory.name(cell) == "Spécifique, Swim",
          "the marks speak French (%r)" % (memory.name(cell) if cell else None))
    french = []
    for caption in PAGES_FR:
        to_page(app, caption)
        for stop in walk(app, caption):
            french.append((caption,) + stop)
    english_only = english - SAME_IN_BOTH - {""}
    left = sorted({(page, said) for page, role, name, description in french
                   for said in (name, description) if said in english_only})
    check(not left, "no English word is left in French (%s)" % left)
    mixed = sorted({(page, d) for page, role, name, d in french
                    if "Active Goal" in d or "Date not set" in d})
    check(not mixed, "no description mixes the languages (%s)" % mixed)
    vision = one(app, "text", "Entrez la vision de l'accomplissement de votre but:")
    check(vision is not None and memory.description(vision) == "But sélectionné: Swim",
          "the vision field says its goal in French (%r)"
          % (memory.description(vision) if vision else None))

    # Qt's own words follow the program's language: the delete question of a goal has "Oui"
    # and "Non".
    to_page(app, "Buts")
    for _ in range(16):
        now = focused(app)
        if now is not None and "Liste de buts" in (now.name, now.parent.name if now.parent else ""):
            break
        keys("Tab", settle=0.3)
    keys("Delete", settle=1.5)
    question = showing_dialogs(app, "Attention!")
    buttons = sorted(b.name for b in descendants(question[0], "push button")) if question else []
    check(buttons == ["Non", "Oui"], "the question's buttons speak French (%s)" % buttons)
    keys("Escape", settle=1.0)

    # The new-user entry chosen from the list with Enter opens one box.
    keys("alt+u")
    keys("End", "Return")
    pump(1.5)
    boxes = showing_dialogs(app, "Nouvel usager")
    check(len(boxes) == 1, "one new-user box with a listener on the bus (%d)" % len(boxes))
    typed("Ben")
    keys("Return")
    pump(1.5)
    check(not showing_dialogs(app, "Nouvel usager"), "no second new-user box follows")
    data = os.environ["AIMWRIGHT_DATA"]
    profiles = sorted(f for f in os.listdir(data) if f.endswith(".gol"))
    check(profiles == ["Anna.gol", "Ben.gol"], "one user created: %s" % profiles)
    check(user_box is not None and value_of(user_box) == "Ben"
          and selected_in_list(user_box) == ["Ben"],
          "the new user is the box's value and its list's selected entry (%r, %r)"
          % (value_of(user_box) if user_box else None,
             selected_in_list(user_box) if user_box else None))
    check(box_keeps_keyboard(app, "Usager"),
          "after the creation the keyboard stays on the user box (%r)" % (heard(focused(app)),))


running = []

if __name__ == "__main__":
    try:
        main(sys.argv[1])
    finally:
        for process in running:
            process.terminate()
        print("%d failure(s)" % len(failures), flush=True)
    sys.exit(1 if failures else 0)
