#!/usr/bin/python3
"""One user's session with the editor, driven from outside the program.

Run by scripts/e2e_test.sh inside xvfb-run and a session bus. Controls are found by
their accessible names through the desktop's accessibility interface (AT-SPI) and
clicked and typed into with xdotool, as a user's pointer and keyboard would:

    drive.py <program> <object path> <station path>

The session that saves: open the object through the open dialog, change Build Time,
open the dependencies editor, choose "Full Tech (Basic Tree)" and "Not buildable, but
dependent items can still be built", OK, change a hardpoint in the hardpoints editor,
OK, take that change back with the Edit menu's "Undo Hardpoints", save, answer the
message, exit without saving again. On the way it visits every other window of the program once and leaves it by
its Cancel (or Close, Exit, No, Escape), so that the visits write nothing: the splash
window, the frame's root manager with its folder browser, the game check, Find in Game
Files and the wizard before the object is opened, Show Changes before the save, and after
it Where Used, the sounds, dependencies (with the prerequisite entry), weapons (with the hardpoint entry),
hardpoints, craft names and misc editors, Restore Last Save, and the build menu of the
station. Every step waits for what it needs, at most WAIT seconds, and fails with the
step's name. With E2E_SHOTS set, each window is pictured once, under its own name.

Then the recovery of unsaved work: a second run opens the object from the File menu's
recent objects, changes Build Time and is killed (SIGKILL) once its recovery file in
$XDG_DATA_HOME holds the change; a third run answers Recover at its start, finds the
change in the box and exits without saving, which leaves no recovery file behind.
"""

import glob
import os
import re
import subprocess
import sys
import time

import pyatspi

WAIT = float(os.environ.get("E2E_WAIT", "20"))
SHOTS = os.environ.get("E2E_SHOTS", "")


class Failure(Exception):
    pass


def shot(name):
    if SHOTS:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")])


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def until(what, probe):
    """The first true result of probe, polled until WAIT seconds have passed."""
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.05)
    shot("failed")
    raise Failure("waited %gs for %s" % (WAIT, what))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "velko":
            return app
    return None


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def descendants(acc, depth=0):
    yield acc
    if depth > 20:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child, depth + 1)


def windows():
    """The program's shown top-level windows."""
    app = application()
    if app is None:
        return []
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
            if w is not None and showing(w)]


def has_control(win, name):
    return any(acc.name == name and showing(acc) for acc in descendants(win))


def window(title, prefix=False, contains=""):
    """The program's shown top-level window with this title (or title start), whose
    title holds contains."""
    def probe():
        for w in windows():
            if (w.name.startswith(title) if prefix else w.name == title) and contains in w.name:
                return w
        return None
    return settled(until("the window '%s%s'" % (title, contains), probe))


def window_with(title, name):
    """The shown top-level window with this title that holds a control of this name."""
    return settled(until("the window '%s' with '%s'" % (title, name), lambda: next(
        (w for w in windows() if w.name == title and has_control(w, name)), None)))


def settled(win):
    """The window once the window manager has put it in its place: a window just shown
    may still be moved, and a click meant for it would miss."""
    def extents():
        e = win.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    last = [None]

    def still():
        now = extents()
        same = now == last[0]
        last[0] = now
        if not same:
            time.sleep(0.1)
        return same
    until("the window '%s' to settle" % win.name, still)
    return win


def gone(title):
    until("the window '%s' to close" % title,
          lambda: not any(w.name == title for w in windows()))


def control(win, name, role=None):
    """A shown control of the window by its accessible name (and role name)."""
    def probe():
        for acc in descendants(win):
            if acc.name == name and showing(acc) and (role is None or acc.getRoleName() == role):
                return acc
        return None
    try:
        return until("'%s' in '%s'" % (name, win.name), probe)
    except Failure:
        for acc in descendants(win):
            print("  %s '%s'%s" % (acc.getRoleName(), acc.name, "" if showing(acc) else " (hidden)"),
                  file=sys.stderr)
        raise


def click(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", "--sync", str(e.x + e.width // 2), str(e.y + e.height // 2), "click", "1")


def checked(acc):
    return acc.getState().contains(pyatspi.STATE_CHECKED)


def menu_command(frame, menu, item):
    click(control(frame, menu, "menu item"))
    click(control(frame, item, "menu item"))


def answer(button, text_part, title="Velko II", picture=None):
    """Clicks a button of the program's message box that says text_part (after its
    picture, when named)."""
    box = window(title)
    until("the message '%s'" % text_part,
          lambda: any(text_part in (a.name or "") for a in descendants(box)))
    if picture:
        shot(picture)
    click(control(box, button, "push button"))
    gone(title)


ENV = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


def recovery_files():
    """The recovery files in the user's data folder."""
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "velko", "recovery")
    return glob.glob(os.path.join(folder, "*.json"))


def kill_and_recover(program):
    print("-- a run opens the object from the recent objects, changes it and is killed")
    app = subprocess.Popen([program], env=ENV)
    try:
        frame = visit_splash()
        click(control(frame, "File", "menu item"))
        recent = until("the object among the recent objects", lambda: next(
            (a for a in descendants(frame) if a.getRoleName() == "menu item" and
             "odf/ships/fdestroy.odf" in (a.name or "") and showing(a)), None))
        shot("recent-objects")
        click(recent)
        frame = window("Velko - [", prefix=True, contains="Meridian Class")
        box = control(frame, "Build Time", "text")
        click(box)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "10", "77")
        until("the recovery file to hold the change", lambda: any(
            '"77"' in open(path, encoding="utf-8").read() for path in recovery_files()))
        app.kill()
        app.wait()
    finally:
        if app.poll() is None:
            app.kill()

    print("-- the next run recovers the change and exits without saving it")
    app = subprocess.Popen([program], env=ENV)
    try:
        visit_splash()
        answer("Recover", "VelKO ended before your changes to", picture="recover-question")
        frame = window("Velko - [", prefix=True, contains="Meridian Class")
        box = control(frame, "Build Time", "text")
        until("the recovered build time shown", lambda: box.queryText().getText(0, -1) == "77")
        menu_command(frame, "File", "Exit")
        answer("No", "Save before exiting?")
        until("the program to end", lambda: app.poll() is not None)
        if app.returncode != 0:
            raise Failure("the program ended with exit status %d" % app.returncode)
        if recovery_files():
            raise Failure("a recovery file stayed after the normal end: %s" % recovery_files())
    finally:
        if app.poll() is None:
            app.kill()


def main(program, odf, station):
    app = subprocess.Popen([program], env=ENV)
    try:
        frame = visit_splash()
        visit_frame_windows(frame)

        print("-- open the object through the open dialog")
        frame = open_object(frame, "File", "Open Object", odf, "Meridian Class")

        print("-- change the build time")
        box = control(frame, "Build Time", "text")
        click(box)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "10", "50")

        print("-- open the dependencies editor and change a state")
        click(control(frame, "Edit Dependencies", "push button"))
        deps = window("Dependencies")
        choose_tree(deps, "Full Tech (Basic Tree)")
        # (Options the window keeps exclusive itself show as check boxes.)
        option = control(deps, "Not buildable, but dependent items can still be built")
        until("the tree's state shown", lambda: checked(
            control(deps, "Buildable with no prerequisites")))
        click(option)
        answer("Yes", "Make this unbuildable?")
        until("the state chosen", lambda: checked(option))
        shot("dependencies")
        click(control(deps, "OK", "push button"))
        gone("Dependencies")

        print("-- change a hardpoint, OK, and take it back with the Edit menu")
        click(control(frame, "Edit Hardpoints", "push button"))
        hardpoints = window("Hardpoints")
        repair = control(hardpoints, "Repair Hardpoint", "text")
        click(repair)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "10", "hp_undone")
        until("the hardpoint typed", lambda: repair.queryText().getText(0, -1) == "hp_undone")
        click(control(hardpoints, "OK", "push button"))
        gone("Hardpoints")
        menu_command(frame, "Edit", "Undo Hardpoints")
        # The menu shows the step to do again now.
        click(control(frame, "Edit", "menu item"))
        control(frame, "Redo Hardpoints", "menu item")
        xdotool("key", "Escape")

        print("-- look at what the save would write")
        menu_command(frame, "File", "Show Changes...")
        changes = window("Show Changes")
        until("the changed files listed", lambda: any(
            a.getRoleName() == "list item" and "fulltech.tt" in a.name
            for a in descendants(changes)))
        shot("show-changes")
        click(control(changes, "OK", "push button"))
        gone("Show Changes")

        print("-- save and answer the message")
        menu_command(frame, "File", "Save")
        answer("OK", "All files successfully saved.", "Success", picture="message")
        # The window is loaded again from the saved files.
        frame = window("Velko - [", prefix=True)
        box = control(frame, "Build Time", "text")
        until("the saved build time shown", lambda: box.queryText().getText(0, -1) == "50")
        shot("editor")

        print("-- where the saved object is used")
        menu_command(frame, "Options", "Where Used...")
        used = window("Where Used: ", prefix=True)
        until("the references listed", lambda: any(
            "of the game files refer to" in (a.name or "") for a in descendants(used)))
        shot("where-used")
        click(control(used, "Close", "push button"))
        gone(used.name)

        visit_list_editors(frame)
        print("-- Restore Last Save, answered No")
        menu_command(frame, "File", "Restore Last Save...")
        answer("No", "Put back the files", "Restore Last Save", picture="restore")

        print("-- the build menu of a station")
        frame = open_object(frame, "File", "Open", station, "Harbor Drydock", picture=None,
                            question="Save before opening a different file?")
        visit_dialog(frame, "Edit Build Menu", "Build Menu Options", "build-menu",
                     ready=lambda w: control(w, "Add New", "push button"))

        print("-- exit")
        menu_command(frame, "File", "Exit")
        answer("No", "Save before exiting?")
        until("the program to end", lambda: app.poll() is not None)
        if app.returncode != 0:
            raise Failure("the program ended with exit status %d" % app.returncode)
    finally:
        if app.poll() is None:
            app.kill()


def visit_splash():
    """Pictures the splash window of a first start, clicks it away; returns the frame."""
    print("-- the splash window")
    never = "Never show again for this version"
    splash = window_with("Velko", never)
    shot("splash")
    # The window has no frame of its own, and the window manager may put it elsewhere than
    # the program placed it without the program learning of it, so that its accessible
    # extents tell the old place: the click goes to the middle of its X window, found by
    # its title and size.
    size = splash.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x_window = until("the splash window's X window", lambda: next(
        (w for w in x_windows("^Velko$") if x_window_size(w) == (size.width, size.height)),
        None))
    xdotool("mousemove", "--sync", "--window", x_window, str(size.width // 2),
            str(size.height // 2), "click", "1")
    until("the splash window to close", lambda: not any(
        w.name == "Velko" and has_control(w, never) for w in windows()))
    return window_with("Velko", "File")


def visit_frame_windows(frame):
    """The frame with its Options menu, the root manager with its folder browser, the
    game check, Find in Game Files and the wizard's first step, each left without a
    change."""
    print("-- the frame, the root manager and its folder browser")
    click(control(frame, "Options", "menu item"))
    item = control(frame, "Change C2 Root", "menu item")
    shot("frame")
    click(item)
    roots = window("Change Root")
    shot("root-manager")
    click(control(roots, "Add...", "push button"))
    browser = "Select Corvane II root folder to use:"
    window(browser)
    shot("folder-browser")
    press_in(browser, "Escape")
    gone(browser)
    # Escape is the close box's way out: the list and the settings stay as they were.
    press_in("Change Root", "Escape")
    gone("Change Root")

    print("-- the game check")
    menu_command(frame, "Options", "Check Game Files...")
    check = window("Check Game Files")
    again = control(check, "Check Again", "push button")
    until("the check to end", lambda: again.getState().contains(pyatspi.STATE_ENABLED) and
          not has_control(check, "Checking the game files..."))
    shot("check")
    click(control(check, "Close", "push button"))
    gone("Check Game Files")

    print("-- Find in Game Files")
    menu_command(frame, "Options", "Find in Game Files...")
    find = window("Find in Game Files")
    click(control(find, "Find (KEY=VALUE):", "text"))
    xdotool("type", "--delay", "10", "weapon?=fphaser")
    xdotool("key", "Return")
    until("the lines found", lambda: any(
        "4 lines match" in (a.name or "") for a in descendants(find)))
    shot("find")
    click(control(find, "Close", "push button"))
    gone("Find in Game Files")

    print("-- the wizard's first step, left by Exit")
    menu_command(frame, "File", "New Object Wizard")
    wizard = window("Create New Object Wizard")
    control(wizard, "Exit", "push button")
    shot("wizard")
    click(control(wizard, "Exit", "push button"))
    gone("Create New Object Wizard")


def visit_list_editors(frame):
    """Each list editor over the saved object, and the entry windows two of them open,
    left by Cancel."""
    print("-- the list editors, each left by Cancel")
    visit_dialog(frame, "Edit Sounds", "Sounds", "sounds")

    def prerequisite_entry(deps):
        choose_tree(deps, "Standard Tech")
        add = control(deps, "Add...", "push button")
        until("Add enabled", lambda: add.getState().contains(pyatspi.STATE_ENABLED))
        click(add)
        visit_open_window("Enter ODF", "select-dependency")
    visit_dialog(frame, "Edit Dependencies", "Dependencies", None, inside=prerequisite_entry)

    def hardpoint_entry(weapons):
        # The second weapon, and its hardpoint list beside it.
        click(control(weapons, "Photon Launcher | fphotorp.odf", "list item"))
        click(control(weapons, "hp03", "list item"))
        shot("weapons")
        click(control(weapons, "Change Hardpoints", "push button"))
        visit_open_window("Enter Hardpoints", "enter-hardpoints")
    visit_dialog(frame, "Edit Weapons", "Weapons", None, inside=hardpoint_entry)

    visit_dialog(frame, "Edit Hardpoints", "Hardpoints", "hardpoints")
    visit_dialog(frame, "Edit Names", "Names", "names")
    visit_dialog(frame, "Add/Edit Other", "Other Options", "misc")


def visit_dialog(frame, button, title, picture, ready=None, inside=None):
    """Opens a dialog by the editor's button, waits for it (and for ready), pictures it,
    runs inside on it, and leaves it by Cancel."""
    click(control(frame, button, "push button"))
    dialog = window(title)
    if ready:
        until("'%s' ready" % title, lambda: ready(dialog))
    if picture:
        shot(picture)
    if inside:
        inside(dialog)
    click(control(dialog, "Cancel", "push button"))
    gone(title)


def visit_open_window(title, picture):
    """Pictures the window just opened and leaves it by Cancel."""
    entry = window(title)
    cancel = control(entry, "Cancel", "push button")
    shot(picture)
    click(cancel)
    gone(title)


def open_object(frame, menu, item, path, name, picture="open-dialog", question=None):
    """Opens the object at path by the menu's open command (answering No to the editor's
    save question first, when it asks one) and its file dialog; returns the frame once
    its title names the object."""
    menu_command(frame, menu, item)
    if question:
        answer("No", question)
    window("Open Object")
    # The dialog's file name box has the keyboard.
    xdotool("windowfocus", "--sync", xdotool_search("^Open Object$"))
    xdotool("type", "--delay", "10", path)
    if picture:
        shot(picture)
    xdotool("key", "Return")
    gone("Open Object")
    return window("Velko - [", prefix=True, contains=name)


def choose_tree(deps, tree):
    click(control(deps, "Select a tech tree to edit:", "combo box"))
    click(control(application(), tree, "list item"))


def press_in(title, key):
    """Presses a key in the X window of this title, once it has the keyboard."""
    xdotool("windowfocus", "--sync", xdotool_search("^%s$" % re.escape(title)))
    xdotool("key", key)


def xdotool_search(title):
    out = until("the X window '%s'" % title, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title],
        capture_output=True, text=True).stdout.split())
    return out[0]


def x_windows(title):
    """The ids of the X windows whose title matches, shown or not."""
    return subprocess.run(["xdotool", "search", "--name", title],
                          capture_output=True, text=True).stdout.split()


def x_window_size(x_window):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", x_window],
                           capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
    return (int(values.get("WIDTH", -1)), int(values.get("HEIGHT", -1)))


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2], sys.argv[3])
        kill_and_recover(sys.argv[1])
    except Failure as failure:
        print("End-to-end run failed: %s" % failure, file=sys.stderr)
        sys.exit(1)
