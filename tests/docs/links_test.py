#!/usr/bin/env python3
"""Every relative link and image of README.md and docs/*.md leads to a file or folder of the
repository, and every "#anchor" to a heading of the document it names.

    links_test.py REPOSITORY
"""
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")


def anchors_of(path):
    """GitHub's anchors for the headings of a Markdown file."""
    anchors = set()
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            match = re.match(r"#+\s+(.*)", line)
            if match:
                text = re.sub(r"[^\w\- ]", "", match.group(1).strip().lower())
                anchors.add(text.replace(" ", "-"))
    return anchors


def main():
    repo = os.path.abspath(sys.argv[1])
    documents = [os.path.join(repo, "README.md")]
    documents += sorted(os.path.join(repo, "docs", name) for name in os.listdir(os.path.join(repo, "docs"))
                        if name.endswith(".md"))
    failures = []
    for document in documents:
        inside_code = False
        with open(document, encoding="utf-8") as stream:
            lines = stream.read().split("\n")
        for number, line in enumerate(lines, 1):
            if line.startswith("```"):
                inside_code = not inside_code
            if inside_code:
                continue
            for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
                if re.match(r"[a-z]+:", target):
                    continue
                path, _, anchor = target.partition("#")
                full = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
                where = "%s:%d: %s" % (os.path.relpath(document, repo), number, target)
                if not full.startswith(repo) or not os.path.exists(full):
                    failures.append(where + ": no such file")
                elif anchor and full.endswith(".md") and anchor not in anchors_of(full):
                    failures.append(where + ": no such heading")
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("doc links: every relative link and image leads somewhere")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
