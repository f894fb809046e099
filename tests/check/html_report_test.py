"""The check's HTML page read by a real HTML parser: well nested, UTF-8, and holding what a player
keeps: the verdict in one sentence first, the file's name, size and format, the faults and then the
warnings, each with its line, the line's text and what to do, counts that agree with the summary, and
at its end the file's statistics, the same as stats --html gives.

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
        self.paragraphs = []  # (class, text) of each <p>, in order
        self.paragraph = None
        self.order = []  # the body's headings, verdict and tables, in order
        self.table = None
        self.cells = None
        self.text = None

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.open.append(tag)
        if tag == "table":
            self.table = dict(attrs).get("class", "")
            self.order.append("table." + self.table)
        elif tag == "p":
            self.paragraph = [dict(attrs).get("class", ""), ""]
        elif tag == "h1":
            self.order.append("h1")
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
        elif tag == "p":
            self.paragraphs.append(tuple(self.paragraph))
            if self.paragraph[0].startswith("veredicto"):
                self.order.append("veredicto")
            self.paragraph = None

    def handle_data(self, data):
        if self.open and self.open[-1] == "title":
            self.title += data
        if self.text is not None:
            self.text += data
        if self.paragraph is not None:
            self.paragraph[1] += data


def page_of(cli, name, content):
    with open(name, "wb") as f:
        f.write(content)
    done = subprocess.run([cli, "check", "--html", name], capture_output=True)
    page = Page()
    page.feed(done.stdout.decode("utf-8"))  # raises on bytes that are not UTF-8
    page.close()
    return done.returncode, page


def stats_page_of(cli, name):
    done = subprocess.run([cli, "stats", "--html", name], capture_output=True)
    page = Page()
    page.feed(done.stdout.decode("utf-8"))
    page.close()
    return page


FIGURES = ("frecuencias", "pares", "bajos", "sumas")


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
        # The verdict opens the page, before anything about the file.
        expect("order", page.order[:3], ["h1", "veredicto", "table.archivo"])
        expect("verdict", page.paragraphs[0], ("veredicto fallo", "Este archivo no se puede enviar: 2 fallos"))
        # Faults first, then warnings: each with its line, the line's text, what is wrong, what to do.
        expect("tables in order", [t for t in page.order if t in ("table.fallos", "table.avisos")],
               ["table.fallos", "table.avisos"])
        faults = [cells for table, cells in page.rows if table == "fallos"]
        expect("faults", faults, [
            ["Línea", "Texto de la línea", "Qué ocurre", "Qué hacer"],
            ["1", "010203040550", "el número 50 de la columna 11 está fuera de 1 a 49",
             "Cambie el número por uno de 1 a 49."],
            ["1", "010203040550",
             "la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas",
             "Guárdelo con los fines de línea de Windows (CR LF)."],
        ])
        warnings = [cells for table, cells in page.rows if table == "avisos"][1:]
        expect("warnings", warnings, [
            ["3", "060504030201", "la combinación repite la de la línea 2",
             "Se juega dos veces; bórrela si no lo quiere así."],
        ])
        notes = [cells for table, cells in page.rows if table == "notas"][1:]
        expect("notes", notes, [
            ["3", "nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta línea"],
        ])
        summary = {cells[0]: cells[1] for table, cells in page.rows if table == "resumen"}
        expect("read", summary.get("Combinaciones leídas"), "3")
        # The repeat has no fault: lines 2 and 3 are without fault.
        expect("without fault", summary.get("Combinaciones sin fallos"), "2")
        expect("faults", summary.get("Fallos"), "2")
        # The same totals as the sentence under the table.
        expect("warnings", summary.get("Avisos"), "1")
        expect("notes", summary.get("Notas"), "1")
        expect("by kind", summary.get("número fuera de 1 a 49 (fallo)"), "1")
        # The summary's sentence closes the check's part of the page, before the statistics.
        expect("sentence", [text for _, text in page.paragraphs if " leídas, " in text][-1],
               "3 combinaciones leídas, 2 sin fallos; 2 fallos: 1 número fuera de 1 a 49, 1 fin de línea que no "
               "es CR LF; 1 aviso: 1 combinación repetida")

        # A line's text is shown as the window shows names: a control character escaped, never obeyed.
        status, page = page_of(cli, "C.ASC", b"\xef\xbb\xbf0102\x1b[2J0506\r\n")
        expect("escaped status", status, 1)
        faults = [cells for table, cells in page.rows if table == "fallos"][1:]
        expect("escaped faults", [cells[:2] for cells in faults], [["1", ""], ["1", "0102\\033[2J0506"]])
        expect("mark hint", faults[0][3], "Guárdelo como ANSI o como UTF-8 sin BOM.")

        # A clean file: no findings table at all, no fault, status 0.
        status, page = page_of(cli, "B.LOT", b"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n")
        expect("clean status", status, 0)
        expect("clean nesting", page.problems, [])
        expect("clean verdict", page.paragraphs[0], ("veredicto apto", "Apto para enviar"))
        expect("clean findings", [c for t, c in page.rows if t in ("fallos", "avisos")], [])
        expect("clean faults", {c[0]: c[1] for t, c in page.rows if t == "resumen"}.get("Fallos"), "0")

        # The page ends with the file's statistics, the same figures as stats --html gives, worked
        # out on the check's own read: a file of one buffer, one of many with CR LF, LF and faults
        # enough for a second read that lists them, and a KORVAL one.
        many = b"".join(b"%02d%02d%02d%02d%02d%02d%s" % (1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40,
                                                        5 + i % 40, 6 + i % 44, b"\n" if i % 7 else b"\r\n")
                        for i in range(200000))
        for name, content in (("<b>&1.ASC", b"010203040550\n010203040506\n060504030201\n"),
                              ("MUCHAS.ASC", many),
                              ("K.LOT", b"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n44\r\n45\r\n46\r\n47\r\n48\r\n06\r\n")):
            status, page = page_of(cli, name, content)
            stats = stats_page_of(cli, name)
            expect(name + " nesting", page.problems, [])
            expect(name + " section last", page.order[-len(FIGURES) - 2:],
                   ["table.resumen", "table.estadisticas"] + ["table." + t for t in FIGURES])
            for table in FIGURES:
                expect(name + " " + table, [c for t, c in page.rows if t == table],
                       [c for t, c in stats.rows if t == table])
            section = {c[0]: c[1] for t, c in page.rows if t == "estadisticas"}
            facts = {c[0]: c[1] for t, c in stats.rows if t == "archivo"}
            expect(name + " combinations", section.get("Combinaciones válidas"), facts.get("Combinaciones"))
            expect(name + " unseen", section.get("Números que no salen nunca"),
                   facts.get("Números que no salen nunca"))
            expect(name + " sums", [p for p in page.paragraphs if p[1].startswith("Sumas:")],
                   [p for p in stats.paragraphs if p[1].startswith("Sumas:")])
        expect("frequency of 06 in K.LOT", [c for t, c in page.rows if t == "frecuencias"][6], ["06", "2"])

        # Standard input: its name, and no size, which is not known before it is read.
        done = subprocess.run([cli, "check", "--html", "-"], input=b"010203040550\r\n", capture_output=True)
        page = Page()
        page.feed(done.stdout.decode("utf-8"))
        page.close()
        facts = {cells[0]: cells[1] for table, cells in page.rows if table == "archivo"}
        expect("standard input status", done.returncode, 1)
        expect("standard input name", facts.get("Archivo"), "(entrada estándar)")
        expect("standard input size", "Tamaño" in facts, False)
        expect("standard input statistics", {c[0]: c[1] for t, c in page.rows if t == "estadisticas"},
               {"Combinaciones válidas": "0", "Números que no salen nunca": " ".join("%02d" % n for n in range(1, 50))})

    for failure in failures:
        print("FAIL:", failure)
    print(f"html report: {len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
