#!/usr/bin/python3
"""One user's session with the editor, driven from outside the program.

Run by scripts/e2e_test.sh inside xvfb-run and a session bus. Controls are found by
their accessible names through the desktop's accessibility interface (AT-SPI) and
clicked and typed into with xdotool, as a user's pointer and keyboard would:

    drive.py <program> <object path>

open the object through the open dialog, change Build Time, open the dependencies
editor, choose "Full Tech (Basic Tree)" and "Not buildable, but dependent items can
still be built", OK, save, answer the message, exit without saving again. Every step
waits for what it needs, at most WAIT seconds, and fails with the step's name.
"""

import os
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


def window(title, prefix=False):
    """The program's shown top-level window with this title."""
    def probe():
        app = application()
        if app is None:
            return None
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and showing(w) and (
                    w.name.startswith(title) if prefix else w.name == title):
                return w
        return None
    return until("the window '%s'" % title, probe)


def gone(title):
    def probe():
        app = application()
        if app is None:
            return True
        return not any(app.getChildAtIndex(i) is not None and
                       showing(app.getChildAtIndex(i)) and
                       app.getChildAtIndex(i).name == title
                       for i in range(app.childCount))
    until("the window '%s' to close" % title, probe)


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


def answer(button, text_part, title="Velko II"):
    """Clicks a button of the program's message box that says text_part."""
    box = window(title)
    until("the message '%s'" % text_part,
          lambda: any(text_part in (a.name or "") for a in descendants(box)))
    click(control(box, button, "push button"))
    gone(title)


def main(program, odf):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = subprocess.Popen([program], env=env)
    try:
        print("-- open the object through the open dialog")
        frame = window("Velko")
        menu_command(frame, "File", "Open Object")
        window("Open Object")
        # The dialog's file name box has the keyboard.
        xdotool("windowfocus", "--sync", xdotool_search("^Open Object$"))
        xdotool("type", "--delay", "10", odf)
        xdotool("key", "Return")
        gone("Open Object")
        frame = window("Velko - [", prefix=True)
        shot("1-loaded")

        print("-- change the build time")
        box = control(frame, "Build Time", "text")
        click(box)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "10", "50")
        shot("2-changed")

        print("-- open the dependencies editor and change a state")
        click(control(frame, "Edit Dependencies", "push button"))
        deps = window("Dependencies")
        trees = control(deps, "Select a tech tree to edit:", "combo box")
        click(trees)
        click(control(application(), "Full Tech (Basic Tree)", "list item"))
        # (Options the window keeps exclusive itself show as check boxes.)
        option = control(deps, "Not buildable, but dependent items can still be built")
        until("the tree's state shown", lambda: checked(
            control(deps, "Buildable with no prerequisites")))
        click(option)
        answer("Yes", "Make this unbuildable?")
        until("the state chosen", lambda: checked(option))
        shot("3-dependencies")
        click(control(deps, "OK", "push button"))
        gone("Dependencies")

        print("-- save and answer the message")
        menu_command(frame, "File", "Save")
        answer("OK", "All files successfully saved.", "Success")
        # The window is loaded again from the saved files.
        frame = window("Velko - [", prefix=True)
        box = control(frame, "Build Time", "text")
        until("the saved build time shown", lambda: box.queryText().getText(0, -1) == "50")
        shot("4-saved")

        print("-- exit")
        menu_command(frame, "File", "Exit")
        answer("No", "Save before exiting?")
        until("the program to end", lambda: app.poll() is not None)
        if app.returncode != 0:
            raise Failure("the program ended with exit status %d" % app.returncode)
    finally:
        if app.poll() is None:
            app.kill()


def xdotool_search(title):
    out = until("the X window '%s'" % title, lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", title],
        capture_output=True, text=True).stdout.split())
    return out[0]


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print("End-to-end run failed: %s" % failure, file=sys.stderr)
        sys.exit(1)
