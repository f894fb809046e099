"""What a screen reader finds in the running Qt window through AT-SPI: the window is a frame
named VEXARO, each control has its role and the name the window's table gives it, and the result
lines tell of their new text when a verification (pressed as a screen reader presses a button)
changes them. The test has clicked APUESTA.LOT, the file list's one entry, beforehand. Prints what differs and exits 1; exits 0 when all is as expected."""
import sys
import time

import pyatspi
from gi.repository import GLib

# One statement of what the window shows a screen reader: role and name by the control.
EXPECTED = [
    ("combo box", "Unidad de la carpeta de trabajo"),
    ("tree", "Carpetas de la carpeta de trabajo"),
    ("list", "Archivos de combinaciones"),
    ("image", "VEXARO, conversor de combinaciones 6/49"),
    ("image", "Globo terráqueo"),
    ("link", "Descubre el proyecto del programa KORVAL"),
    ("link", "Logotipo de KORVAL"),
    ("push button", "Ayuda"),
    ("push button", "KORVAL -> LEGAL"),
    ("push button", "LEGAL -> KORVAL"),
    ("label", "FORMATO RECONOCIDO:"),
    ("label", "COMBINACIONES DE 6/49 VALIDADAS:"),
]
LABEL2_AFTER = "  El archivo APUESTA.LOT contiene combinaciones en el formato KORVAL"
LABEL3_AFTER = " Combinaciones de 6/49 validadas en APUESTA.LOT :  1"


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name in ("vexaro", "VEXARO"):
                return app
        time.sleep(0.1)
    sys.exit("no application named vexaro on the accessibility bus")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def main():
    problems = []
    frames = [child for child in application() if child is not None]
    if [(f.getRoleName(), f.name) for f in frames] != [("frame", "VEXARO")]:
        problems.append("top level: %r" % [(f.getRoleName(), f.name) for f in frames])
    found = [(node.getRoleName(), node.name) for node in walk(frames[0])]
    for expected in EXPECTED:
        if expected not in found:
            problems.append("missing %r (found %r)" % (expected, [f for f in found if f[0] == expected[0]]))

    heard = []
    def listen(event):
        # Spaces at the ends are not spoken.
        heard.append(event.source.name.strip())
    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")

    nodes = list(walk(frames[0]))
    verify = next(n for n in nodes if n.getRoleName() == "push button" and "VERIFICA" in n.name)
    action = verify.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Press"))
    context = GLib.MainContext.default()
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and not (LABEL2_AFTER.strip() in heard and LABEL3_AFTER.strip() in heard):
        context.iteration(False)
        time.sleep(0.01)
    for line in (LABEL2_AFTER.strip(), LABEL3_AFTER.strip()):
        if line not in heard:
            problems.append("no name change heard for %r (heard %r)" % (line, heard))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
