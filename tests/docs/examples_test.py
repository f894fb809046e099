#!/usr/bin/env python3
"""Runs every vexaro-cli example of the documents and compares its output with what they show.

An example is a fenced ```console block of README.md or docs/*.md, or a .nf/.fi block of a manual
page, whose lines starting with "$ " are commands and whose other lines are what the commands
print, as in cram or doctest. The blocks of one document run in order in one shell, so a file an
example writes is there for the next, in a fresh folder holding a copy of samples/ (and, as after
scripts/run.sh, build/samples with build/cli/vexaro-cli beside it); `vexaro-cli` is the program
under test. What a command prints must be what the document shows: its standard output, or its
standard output and standard error together, as a terminal shows them.

    examples_test.py VEXARO-CLI REPOSITORY
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

MARK = "@@vexaro-doc-example-end@@"


def roff_text(line):
    for escape, text in (("\\-", "-"), ("\\e", "\\"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\&", "")):
        line = line.replace(escape, text)
    return line


def blocks_of(path):
    """The examples of a document: lists of (command, expected lines)."""
    with open(path, encoding="utf-8") as stream:
        lines = stream.read().split("\n")
    man = path.endswith((".1", ".5", ".7"))
    blocks, inside, current = [], False, []
    for line in lines:
        if not inside:
            inside = line.strip() == ".nf" if man else line.strip() == "```console"
            current = []
            continue
        if (man and line.strip() == ".fi") or (not man and line.strip() == "```"):
            inside = False
            if any(text.startswith("$ ") for text in current):
                blocks.append(current)
            continue
        current.append(roff_text(line) if man else line)
    examples = []
    for block in blocks:
        commands = []
        for line in block:
            if line.startswith("$ "):
                commands.append([line[2:], []])
            elif commands:
                commands[-1][1].append(line)
        examples.append(commands)
    return examples


def run_document(path, cli, repo):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for name in os.listdir(os.path.join(repo, "samples")):
            shutil.copy2(os.path.join(repo, "samples", name), scratch)
        shutil.copytree(os.path.join(repo, "samples"), os.path.join(scratch, "build", "samples"))
        os.makedirs(os.path.join(scratch, "build", "cli"))
        os.symlink(cli, os.path.join(scratch, "build", "cli", "vexaro-cli"))
        bindir = os.path.join(scratch, ".bin")
        os.makedirs(bindir)
        os.symlink(cli, os.path.join(bindir, "vexaro-cli"))
        env = dict(os.environ, PATH=bindir + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
        for number, example in enumerate(blocks_of(path), 1):
            # One shell for the block: each command's output, then its standard error, then a mark.
            script = ""
            for command, _ in example:
                script += ("{ %s ; } > .out 2> .err; cat .out; printf '%s\\n'; cat .out .err; printf '%s\\n'\n"
                           % (command, MARK, MARK))
            done = subprocess.run(["bash", "-c", script], cwd=scratch, env=env, capture_output=True,
                                  timeout=120)
            # A terminal shows a CR LF line end as a plain one: files written for Windows (the
            # rejected lines' list) are shown as the user sees them.
            pieces = done.stdout.decode("utf-8", "replace").replace("\r\n", "\n").split(MARK + "\n")
            for index, (command, expected) in enumerate(example):
                out = pieces[2 * index] if 2 * index < len(pieces) else ""
                both = pieces[2 * index + 1] if 2 * index + 1 < len(pieces) else ""
                shown = "\n".join(expected)
                shown = shown + "\n" if expected else ""
                if shown not in (out, both):
                    failures.append("%s, example %d: $ %s\n--- the document shows:\n%s--- the program prints:\n%s"
                                    % (os.path.relpath(path, repo), number, command, shown, both))
    return failures


def main():
    cli, repo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    documents = [os.path.join(repo, "README.md")]
    documents += sorted(os.path.join(repo, "docs", name) for name in os.listdir(os.path.join(repo, "docs"))
                        if name.endswith(".md"))
    man = os.path.join(repo, "packaging", "man")
    documents += sorted(os.path.join(man, name) for name in os.listdir(man) if re.search(r"\.[0-9]$", name))
    failures, examples = [], 0
    for path in documents:
        examples += sum(len(block) for block in blocks_of(path))
        failures += run_document(path, cli, repo)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("doc examples: every command shown prints what its document shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
