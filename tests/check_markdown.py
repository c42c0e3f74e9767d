"""Checks that Markdown files render as they are written.

    python3 check_markdown.py [--cmark <program>] <file.md>...

Each file is rendered with cmark, a CommonMark renderer (Debian package
cmark), and fails when
- a heading written in the source is not a heading once rendered (a code
  fence left open swallows the rest of the file), or the renderer makes a
  heading the source does not write as one (a line of dashes under text);
- two headings share a text, so that their anchors clash;
- a link within the page (#anchor) reaches no heading, by the anchors that
  GitHub gives headings.
"""

import argparse
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

NS = "{http://commonmark.org/xml/1.0}"
FENCE = re.compile(r"^\s*(`{3,}|~{3,})")
ATX = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")


def written_headings(source):
    """The ATX headings as written: (line number, level, text), outside the
    code fences as the author opened and closed them, a fence line being any
    line that begins with three backticks or tildes."""
    headings = []
    fence = None
    for number, line in enumerate(source.splitlines(), start=1):
        match = FENCE.match(line)
        if match:
            if fence is None:
                fence = match.group(1)[0]
            elif match.group(1)[0] == fence:
                fence = None
            continue
        if fence is not None:
            continue
        match = ATX.match(line)
        if match:
            text = match.group(2) or ""
            text = re.sub(r"\\(.)", r"\1", text.replace("`", ""))
            headings.append((number, len(match.group(1)), text.strip()))
    return headings


def plain_text(element):
    """The text a rendered element shows, markup left out."""
    return "".join(
        node.text or "" for node in element.iter()
        if node.tag in (NS + "text", NS + "code")).strip()


def anchor(text):
    """The anchor GitHub gives a heading of this text: lower case, without
    punctuation other than hyphens and underscores, spaces made hyphens."""
    return re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")


def check(path, cmark):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    xml = subprocess.run([cmark, "--to", "xml", path], check=True,
                         stdout=subprocess.PIPE).stdout
    document = ElementTree.fromstring(xml)
    rendered = [(int(h.get("level")), plain_text(h))
                for h in document.iter(NS + "heading")]
    written = written_headings(source)
    faults = []

    unmatched = list(rendered)
    for number, level, text in written:
        if (level, text) in unmatched:
            unmatched.remove((level, text))
        else:
            faults.append(f"{path}:{number}: '{'#' * level} {text}' is not a "
                          "heading once rendered (is a code fence above it "
                          "left open?)")
    for level, text in unmatched:
        faults.append(f"{path}: the rendered heading '{'#' * level} {text}' "
                      "is not written as one (text above a line of - or =?)")

    seen = {}
    for level, text in rendered:
        key = anchor(text)
        if key in seen:
            faults.append(f"{path}: two headings share the text '{text}' "
                          f"(anchor #{key})")
        seen[key] = text

    for link in document.iter(NS + "link"):
        destination = link.get("destination", "")
        if destination.startswith("#") and destination[1:] not in seen:
            faults.append(f"{path}: the link [{plain_text(link)}]"
                          f"({destination}) reaches no heading")
    return rendered, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmark", default="cmark")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    failed = False
    for path in args.files:
        rendered, faults = check(path, args.cmark)
        print(f"{path}: {len(rendered)} headings:")
        for level, text in rendered:
            print(f"  {'#' * level} {text}")
        for fault in faults:
            print(fault, file=sys.stderr)
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
