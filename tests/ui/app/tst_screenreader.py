#!/usr/bin/env python3
"""The program as a screen reader sees it, through the desktop's accessibility
bus: find the navigation's "3. Orventa" by name, press it, and read the first
line of the lesson it opens.

Usage: tst_screenreader.py PROGRAM COURSE_SOURCE. PROGRAM's folder holds the
built sample course; COURSE_SOURCE is its source, whose lesson 1 line 1 is the
expected text. Run inside a private session bus (dbus-run-session); the script
starts its own virtual display, and the accessibility bus is started on demand
through the session bus. Exits 77 (skipped) when the course was not built.
"""
import os
import re
import subprocess
import sys
import time
from pathlib import Path

# Any one wait; the whole run stays well under CTest's timeout.
WAIT = 40


def first_line(source):
    """Chinese, shown Pinyin and English of lesson 1's first line."""
    text = (source / "lessons" / "lesson1.txt").read_text(encoding="utf-8")
    body = text.split("[Lines]", 1)[1]
    rows = [r.strip() for r in body.splitlines() if r.strip() and not r.strip().startswith("#")]
    chinese = rows[0].split(":", 1)[1].strip().replace("_", "")
    # Shown Pinyin: the syllables without their count digits; punctuation is not shown.
    syllables = [re.sub(r"\d", "", t).lower() for t in rows[1].split() if re.search(r"[^\W\d_]", t)]
    return chinese, " ".join(syllables), rows[2]


def wait_for(what, probe):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.25)
    raise SystemExit(f"FAIL: {what} not seen within {WAIT} s")


def start_display():
    """An Xvfb on a free display number, once it accepts connections."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    # Xvfb writes the number when it is ready; a server that fails closes the pipe.
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.wait()
        raise SystemExit(f"FAIL: Xvfb did not start ({server.returncode})")
    return server, ":" + number


def main():
    program, source = Path(sys.argv[1]), Path(sys.argv[2])
    if not (program.parent / "China.bin").exists():
        print(f"SKIP: no course beside {program}")
        return 77
    chinese, pinyin, english = first_line(source)

    # The bus found through this session, never one inherited from outside.
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    import pyatspi

    server, display = start_display()
    os.environ["DISPLAY"] = display
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([str(program), "--no-splash"], env=env)
    try:
        def application():
            if proc.poll() is not None:
                raise SystemExit(f"FAIL: the program ended with {proc.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == proc.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", application)

        def find(role, name):
            # Only what is on screen: the panels behind hold whole list grids.
            def search(node):
                for i in range(node.childCount):
                    child = node.getChildAtIndex(i)
                    if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                        continue
                    if child.getRole() == role and child.name == name:
                        return child
                    found = search(child)
                    if found is not None:
                        return found
                return None

            def probe():
                app.clearCache()
                return search(app)
            return probe

        # The navigation is filled once the course is open, as the Search
        # button becomes usable.
        search = wait_for("the Search button", find(pyatspi.ROLE_PUSH_BUTTON, "Search"))
        wait_for("an open course",
                 lambda: search.getState().contains(pyatspi.STATE_SENSITIVE))

        orventa = wait_for('"3. Orventa"', find(pyatspi.ROLE_PUSH_BUTTON, "3. Orventa"))
        action = orventa.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            raise SystemExit(f'FAIL: "3. Orventa" has no press action ({names})')
        action.doAction(names.index("press"))

        line = wait_for(f'the line "{chinese}"',
                        find(pyatspi.ROLE_LIST_ITEM, chinese))
        expected = f"{pinyin}\n{english}"
        if line.description != expected:
            raise SystemExit(f"FAIL: the line reads {line.description!r}, not {expected!r}")
        tools = [line.getChildAtIndex(i) for i in range(line.childCount)]
        listen = [t.name for t in tools if t.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        if not listen or listen[0] != "Listen.":
            raise SystemExit(f"FAIL: the line's tools read {listen}")
        print(f"PASS: {chinese} / {pinyin} / {english}; tools {listen}")
        return 0
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
