#!/usr/bin/env python3
"""Every table of figures in README.md and docs/*.md is introduced by the command that measures it.

A table of figures is a Markdown table with a cell holding a measured quantity: a time (s, ms, µs,
min), a size in KiB, MiB, GiB, KB, MB or GB (a count of bytes is a length, as a format gives it), a rate (/s) or a ratio (%, ×). The paragraph just
before it (the lines since the blank line before, up to its header row) must show, in backticks, a
command that can be run: a script (`bash scripts/...`), a program of the build (`build/...`), the
CLI, ctest, cmake, Python, Wine or a timing tool. A table of figures under a paragraph that names no
command is reported with its line.

    figures_test.py REPOSITORY
"""
import glob
import os
import re
import sys

FIGURE = re.compile(r"\d(?:[\d.,–-]*\d)?\s?(?:s|ms|µs|min|KiB|MiB|GiB|KB|MB|GB|%|×|x)(?:/s)?(?![\w])")
COMMAND = re.compile(r"`(?:[A-Z_]+=\S+\s)*(?:bash\s|sh\s|build[\w-]*/|\./|scripts/|vexaro-cli|ctest|cmake|python3 |"
                     r"wine |/usr/bin/time|time |taskset |perf |hyperfine |valgrind |strace |sudo |apt-get )[^`]*`")


def tables_of(path):
    """(line number of the header row, introducing paragraph, rows) of each table of the document."""
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().split("\n")
    found, inside_code, at = [], False, 0
    while at < len(lines):
        line = lines[at]
        if line.startswith("```"):
            inside_code = not inside_code
        is_table = (not inside_code and line.startswith("|") and at + 1 < len(lines)
                    and re.match(r"^\|[\s:|-]+\|\s*$", lines[at + 1]))
        if not is_table:
            at += 1
            continue
        # The paragraph above: the blank lines over the header skipped, then its lines up to the
        # blank line before it.
        end_of_paragraph = at
        while end_of_paragraph > 0 and not lines[end_of_paragraph - 1].strip():
            end_of_paragraph -= 1
        before = end_of_paragraph
        while before > 0 and lines[before - 1].strip():
            before -= 1
        paragraph = "\n".join(lines[before:end_of_paragraph])
        end = at + 2
        while end < len(lines) and lines[end].startswith("|"):
            end += 1
        found.append((at + 1, paragraph, lines[at + 2:end]))
        at = end
    return found


def main():
    repository = sys.argv[1]
    documents = [os.path.join(repository, "README.md")] + sorted(glob.glob(os.path.join(repository, "docs", "*.md")))
    failures = []
    for path in documents:
        for line, paragraph, rows in tables_of(path):
            if not any(FIGURE.search(row) for row in rows):
                continue
            if not COMMAND.search(paragraph):
                failures.append(f"{os.path.relpath(path, repository)}:{line}: a table of figures without the "
                                "command that measures it in the paragraph before")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"figures_test: every table of figures in {len(documents)} documents names its command")
    return 0


if __name__ == "__main__":
    sys.exit(main())
