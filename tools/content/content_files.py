"""Shared by the content generators: write a generated file, or with --check only note that it
would change, so CI can tell committed content from what the generator makes now."""
import os


def write_or_check(path, text, check, stale):
    """Writes text to path unless it is there already; with check, appends path to stale instead."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    if check:
        stale.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def report(stale):
    """Prints the stale files; the exit code of a check."""
    for path in stale:
        print("out of date: " + path)
    return 1 if stale else 0
