"""The check's HTML page read by a real HTML parser: well nested, UTF-8, and holding what a player
keeps: the file's name, size and format, every fault and warning with its line, the counts.

    python3 html_report_test.py VEXARO-CLI
"""
import html.parser
import os
import subprocess
import sys
import tempfile

VOID = {"meta", "br", "img", "hr", "link", "input"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []
        self.problems = []
        self.title = ""
        self.rows = []  # (table class, [cell texts])
        self.table = None
        self.cells = None
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.open.append(tag)
        if tag == "table":
            self.table = dict(attrs).get("class", "")
        elif tag == "tr":
            self.cells = []
        elif tag in ("td", "th"):
            self.text = ""

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.problems.append(f"</{tag}> closes {self.open[-1:] or 'nothing'}")
            return
        self.open.pop()
        if tag in ("td", "th"):
            self.cells.append(self.text)
            self.text = None
        elif tag == "tr":
            self.rows.append((self.table, self.cells))
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.open and self.open[-1] == "title":
            self.title += data
        if self.text is not None:
            self.text += data


def page_of(cli, name, content):
    with open(name, "wb") as f:
        f.write(content)
    done = subprocess.run([cli, "check", "--html", name], capture_output=True)
    page = Page()
    page.feed(done.stdout.decode("utf-8"))  # raises on bytes that are not UTF-8
    page.close()
    return done.returncode, page


def main():
    cli = os.path.abspath(sys.argv[1])
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: {got!r}, not {wanted!r}")

    with tempfile.TemporaryDirectory() as folder:
        os.chdir(folder)
        # A fault, a repeated combination (a warning) and LF line ends (a note); a name with markup.
        status, page = page_of(cli, "<b>&1.ASC", b"010203040550\n010203040506\n060504030201\n")
        expect("status", status, 1)
        expect("nesting problems", page.problems, [])
        expect("still open", page.open, [])
        expect("title", page.title, "Informe de <b>&1.ASC")
        facts = {cells[0]: cells[1] for table, cells in page.rows if table == "archivo"}
        expect("file", facts.get("Archivo"), "<b>&1.ASC")
        expect("size", facts.get("Tamaño"), "39 bytes")
        expect("format", facts.get("Formato"), "formato LEGAL (la primera línea tiene 12 caracteres)")
        expect("has a date", "Fecha" in facts, True)
        found = [cells for table, cells in page.rows if table == "hallazgos"][1:]
        expect("findings", found, [
            ["1", "fallo", "el número 50 de la columna 11 está fuera de 1 a 49"],
            ["3", "aviso", "la combinación repite la de la línea 2"],
        ])
        notes = [cells for table, cells in page.rows if table == "notas"][1:]
        expect("notes", notes, [
            ["1", "nota: todas las líneas terminan en LF solo, no en CR LF como las escribe el programa"],
            ["3", "nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea"],
        ])
        summary = {cells[0]: cells[1] for table, cells in page.rows if table == "resumen"}
        expect("read", summary.get("Combinaciones leídas"), "3")
        expect("without fault", summary.get("Combinaciones sin fallos"), "1")
        expect("faults", summary.get("Fallos"), "1")
        expect("warnings", summary.get("Avisos"), "3")
        expect("by kind", summary.get("número fuera de 1 a 49 (fallo)"), "1")

        # A clean file: no findings table at all, no fault, status 0.
        status, page = page_of(cli, "B.LOT", b"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n")
        expect("clean status", status, 0)
        expect("clean nesting", page.problems, [])
        expect("clean findings", [c for t, c in page.rows if t == "hallazgos"], [])
        expect("clean faults", {c[0]: c[1] for t, c in page.rows if t == "resumen"}.get("Fallos"), "0")

        # Standard input: its name, and no size, which is not known before it is read.
        done = subprocess.run([cli, "check", "--html", "-"], input=b"010203040550\r\n", capture_output=True)
        page = Page()
        page.feed(done.stdout.decode("utf-8"))
        page.close()
        facts = {cells[0]: cells[1] for table, cells in page.rows if table == "archivo"}
        expect("standard input status", done.returncode, 1)
        expect("standard input name", facts.get("Archivo"), "(entrada estándar)")
        expect("standard input size", "Tamaño" in facts, False)

    for failure in failures:
        print("FAIL:", failure)
    print(f"html report: {len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
