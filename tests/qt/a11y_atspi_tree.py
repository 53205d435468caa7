# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running window's accessible tree from outside, through AT-SPI,
the way a screen reader does, and works the window through it: one
calculation, then a failing one whose error box must be readable.

Usage: a11y_atspi_tree.py FULI_BINARY
Needs an X display and a D-Bus session bus (see a11y_atspi_session.sh).
"""
import os
import subprocess
import sys
import time

import pyatspi

FIELDS = ["基数", "利率", "时间", "模拟结果"]
BUTTONS = ["J计算模拟", "S保存结果", "C清除模拟", "重置"]
UNIT_BOX = "单位"

# How long the application may take to appear on the accessibility bus and
# to answer; a limit against hanging, not a speed requirement.
PATIENCE_SECONDS = 60


def poll(probe):
    """probe()'s first result that is not None, or None after the patience."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    for node in walk(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def find_unit_box(root):
    """The unit box, announced as 单位: by its own name or, where the
    platform names an editable combo box after its text, by its edit part's."""
    for node in walk(root):
        if node.getRole() != pyatspi.ROLE_COMBO_BOX:
            continue
        if node.name == UNIT_BOX or find(node, pyatspi.ROLE_TEXT, UNIT_BOX):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def set_text(node, value):
    node.queryEditableText().setTextContents(value)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise AssertionError(f"{node.getRoleName()} {node.name!r} offers no Press action")


def tree_of(root):
    return sorted((node.getRoleName(), node.name) for node in walk(root))


def error_box_text(application):
    """The texts of the first dialog or alert of the application, or None."""
    for node in walk(application):
        if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            return node, [n.name for n in walk(node)]
    return None


def check(application, failures):
    # The window is up once its Calculate button can be found.
    calculate = poll(lambda: find(application, pyatspi.ROLE_PUSH_BUTTON, "J计算模拟"))
    if calculate is None:
        failures.append(f"no Calculate button; the tree holds {tree_of(application)}")
        return
    fields = {name: find(application, pyatspi.ROLE_TEXT, name) for name in FIELDS}
    buttons = {name: find(application, pyatspi.ROLE_PUSH_BUTTON, name) for name in BUTTONS}
    missing = [f"text {name!r}" for name, node in fields.items() if node is None]
    missing += [f"push button {name!r}" for name, node in buttons.items() if node is None]
    if find_unit_box(application) is None:
        missing.append(f"combo box {UNIT_BOX!r} (or holding a text {UNIT_BOX!r})")
    if missing:
        failures.append(f"not found: {missing}; the tree holds {tree_of(application)}")
    if any(fields[name] is None for name in FIELDS):
        return

    # A screen-reader user can run a calculation without seeing the window.
    set_text(fields["基数"], "1000")
    set_text(fields["利率"], "0.05")
    set_text(fields["时间"], "3")
    press(calculate)
    pane = fields["模拟结果"]
    want = "第1年收益=:1050\n第2年收益=:1102.5\n第3年收益=:1157.625\n3年总计收益=:3310.125\n"
    got = poll(lambda: text_of(pane) if "总计" in text_of(pane) else None)
    if got is None or got.replace("\r\n", "\n") != want:
        failures.append(f"the pane read through AT-SPI holds {got!r}, expected {want!r}")

    # A failure's message must reach the user in the error box.
    set_text(fields["时间"], "x")
    press(calculate)
    found = poll(lambda: error_box_text(application))
    message = "'x' is not a valid integer value."
    if found is None:
        failures.append("no error box appeared for the period count 'x'")
        return
    box, texts = found
    if not any(message in text for text in texts):
        failures.append(f"the error box's texts {texts} do not hold {message!r}")
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if ok is None:
        failures.append(f"the error box has no OK button: {tree_of(box)}")
    else:
        press(ok)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    window = subprocess.Popen([sys.argv[1]], env=env)
    failures = []
    try:
        application = poll(lambda: True if window.poll() is not None else application_of(window.pid))
        if window.poll() is not None:
            failures.append(f"the window program ended with status {window.returncode} "
                            "before it appeared on the accessibility bus")
        elif application is None:
            failures.append("the application never appeared on the accessibility bus")
        else:
            check(application, failures)
    finally:
        # Ended from outside, so that no close handler opens web pages.
        window.terminate()
        window.wait()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
