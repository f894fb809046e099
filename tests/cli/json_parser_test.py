#!/usr/bin/env python3
"""vexaro-cli check --json and --json-lines read by Python's own JSON parser, as a script would.

    python3 json_parser_test.py VEXARO-CLI
"""
import json
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
failures = []


def expect(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r} != {expected!r}")


def check(*arguments):
    return subprocess.run([cli, "check", *arguments], capture_output=True, check=False)


with tempfile.TemporaryDirectory() as folder:
    os.chdir(folder)
    with open("A.ASC", "wb") as f:
        f.write(b"010203040506\r\n01020304050x\r\n")
    with open("B.LOT", "wb") as f:
        f.write(b"01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n")
    latin1 = b"\xd1O.ASC"  # a name from a Windows system, not UTF-8
    with open(latin1, "wb") as f:
        f.write(b"010203040506\r\n")

    # Two files, one unreadable: one document all the same.
    run = check("--json", "A.ASC", "B.LOT", "FALTA.ASC")
    document = json.loads(run.stdout.decode("utf-8"))
    expect("--json status", run.returncode, 2)
    expect("--json files", [f["file"] for f in document["files"]], ["A.ASC", "B.LOT", "FALTA.ASC"])
    expect("A.ASC faults", document["files"][0]["faultCount"], 1)
    expect("A.ASC finding", document["files"][0]["findings"][0]["line"], 2)
    expect("B.LOT format", document["files"][1]["format"], "KORVAL")
    expect("FALTA.ASC error", document["files"][2]["error"],
           "No se puede abrir el archivo «FALTA.ASC»: no existe.")

    # --json-lines: every line a document of its own, the same objects.
    run = check("--json-lines", "A.ASC", "B.LOT", "FALTA.ASC")
    lines = run.stdout.decode("utf-8").splitlines()
    expect("--json-lines objects", [json.loads(line) for line in lines], document["files"])

    # The name that is not UTF-8: shown as Latin-1, and its exact bytes open the file again.
    run = check("--json", os.fsdecode(latin1))
    shown = json.loads(run.stdout.decode("utf-8"))["files"][0]
    expect("Latin-1 name shown", shown["file"], "ÑO.ASC")
    expect("Latin-1 name bytes", bytes(shown["fileBytes"]), latin1)
    expect("the bytes open it", check(bytes(shown["fileBytes"])).returncode, 0)
    expect("a UTF-8 name has no bytes", "fileBytes" in document["files"][0], False)

    # A run whose only file fails is a document too.
    run = check("--json", "FALTA.ASC")
    expect("one absent file", json.loads(run.stdout)["files"][0]["file"], "FALTA.ASC")

for failure in failures:
    print("json_parser_test: " + failure, file=sys.stderr)
sys.exit(1 if failures else 0)
