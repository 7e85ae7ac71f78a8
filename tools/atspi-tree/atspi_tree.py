#!/usr/bin/python3
"""Print what a screen reader sees of one running application.

usage: atspi_tree.py (--pid PID | --app NAME) [--timeout SECONDS] [--lines]

Reads the application's accessibility tree over AT-SPI (the accessibility bus
of the current D-Bus session) and prints it as JSON, or with --lines one
indented line per object. Waits up to --timeout seconds (default 10) for the
application to show a window. Each object has: path (child indexes from the
application down, "0/3"), role, name, description, states, actions, relations
(type -> paths of the other objects), extents on the screen (x, y, width,
height), text (for objects with a text interface), and children.

Qt programs answer only with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (or a screen
reader running). A test typically runs everything inside one session bus:
    dbus-run-session -- xvfb-run -a sh -c 'program & atspi_tree.py --pid $!'
Exit status: 0 printed, 1 application not found in time, 2 bad arguments.

Debian 12: python3-pyatspi, at-spi2-core, dbus-daemon. Uses the system's
python3, where pyatspi lives.
"""

import argparse
import json
import sys
import time

import pyatspi


def role_of(accessible):
    return accessible.getRoleName()


def states_of(accessible):
    names = []
    states = accessible.getState()
    for state in sorted(states.getStates(), key=int):
        # pyatspi's state names look like STATE_FOCUSABLE; print "focusable".
        names.append(pyatspi.stateToString(state) if hasattr(pyatspi, "stateToString")
                     else str(state).split("_", 1)[-1].lower())
    return names


def actions_of(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def extents_of(accessible):
    try:
        component = accessible.queryComponent()
    except NotImplementedError:
        return None
    box = component.getExtents(pyatspi.DESKTOP_COORDS)
    return [box.x, box.y, box.width, box.height]


def key_of(accessible):
    # One object's identity on the bus, to resolve the targets of relations.
    return (accessible.get_bus_name() if hasattr(accessible, "get_bus_name") else "", accessible.path)


def walk(accessible, path, nodes, depth=0):
    node = {
        "path": path,
        "role": role_of(accessible),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": states_of(accessible),
        "actions": actions_of(accessible),
        "extents": extents_of(accessible),
    }
    text = text_of(accessible)
    if text is not None:
        node["text"] = text
    nodes[key_of(accessible)] = node
    node["_relations"] = accessible.getRelationSet()
    node["children"] = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        child_path = f"{path}/{index}" if path else str(index)
        node["children"].append(walk(child, child_path, nodes, depth + 1))
    return node


def resolve_relations(node, nodes):
    relations = {}
    for relation in node.pop("_relations"):
        kind = pyatspi.relationToString(relation.getRelationType()) \
            if hasattr(pyatspi, "relationToString") else str(relation.getRelationType())
        targets = []
        for i in range(relation.getNTargets()):
            target = nodes.get(key_of(relation.getTarget(i)))
            targets.append(target["path"] if target else "?")
        relations[kind.lower().replace("_", " ")] = targets
    node["relations"] = relations
    for child in node["children"]:
        resolve_relations(child, nodes)


def find_application(pid, name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is None:
                continue
            try:
                matches = app.get_process_id() == pid if pid is not None else app.name == name
                if matches and app.childCount > 0:
                    return app
            except Exception:  # an application that left the bus meanwhile
                continue
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def print_lines(node, out, depth=0):
    parts = [node["role"], json.dumps(node["name"], ensure_ascii=False)]
    if node["description"]:
        parts.append("- " + json.dumps(node["description"], ensure_ascii=False))
    if "text" in node and node["text"] != node["name"]:
        parts.append("text=" + json.dumps(node["text"], ensure_ascii=False))
    if node["actions"]:
        parts.append("actions=" + ",".join(node["actions"]))
    for kind, targets in node["relations"].items():
        parts.append(f"{kind.replace(' ', '-')}={','.join(targets)}")
    parts.append("[" + ",".join(node["states"]) + "]")
    out.write("  " * depth + f"{node['path'] or '.'} " + " ".join(parts) + "\n")
    for child in node["children"]:
        print_lines(child, out, depth + 1)


def main(argv):
    parser = argparse.ArgumentParser(description="Print one application's accessibility tree.")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--pid", type=int, help="the application's process id")
    which.add_argument("--app", help="the application's accessible name")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds to wait for it (default 10)")
    parser.add_argument("--lines", action="store_true", help="indented lines instead of JSON")
    args = parser.parse_args(argv)
    if args.timeout < 0:
        parser.error("--timeout must not be negative")

    app = find_application(args.pid, args.app, args.timeout)
    if app is None:
        sys.stderr.write("atspi_tree: no application %s with a window on the accessibility bus\n"
                         % (f"with process id {args.pid}" if args.pid is not None else repr(args.app)))
        return 1
    nodes = {}
    tree = walk(app, "", nodes)
    resolve_relations(tree, nodes)
    if args.lines:
        print_lines(tree, sys.stdout)
    else:
        json.dump(tree, sys.stdout, ensure_ascii=False, indent=1)
        sys.stdout.write("\n")
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
