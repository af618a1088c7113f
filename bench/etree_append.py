#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The XML export done the way a script-based tool does it, with Python's xml.etree: load the
template, append one sat with the carriers of a pass, write the document; and the same four
steps of a four-pass scan (three pass saves, each reading the previous one's file back, then
the Output). Reads the inputs that `veltra-bench --inputs=DIR` leaves in DIR, times each as
often as asked and prints the two medians in milliseconds, one-pass first. Each result is
checked against the tool's own export first."""
import statistics
import sys
import time
import xml.etree.ElementTree as ET
from pathlib import Path

ATTRIBUTES = ("frequency", "symbol_rate", "polarization", "fec_inner")


def read_pass(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    name, position = lines[0].split("\t")
    return name, position, [dict(zip(ATTRIBUTES, line.split("\t"))) for line in lines[1:]]


def export(template, out, name, position, carriers):
    tree = ET.parse(template)
    sat = ET.SubElement(tree.getroot(), "sat", name=name, flags="1", position=position)
    sat.text = "\r\n\t\t"
    for carrier in carriers:
        transponder = ET.SubElement(sat, "transponder", carrier)
        transponder.text = "\r\n"
    tree.write(out, encoding="UTF-8", xml_declaration=True)


def extend(source, out, carriers):
    tree = ET.parse(source)
    sat = tree.getroot().findall("sat")[-1]
    for carrier in carriers:
        transponder = ET.SubElement(sat, "transponder", carrier)
        transponder.text = "\r\n"
    tree.write(out, encoding="UTF-8", xml_declaration=True)


def export_four(template, pass_file, out, passes):
    name, position, carriers = passes[0]
    export(template, pass_file, name, position, carriers)
    for _, _, carriers in passes[1:3]:
        extend(pass_file, pass_file, carriers)
    extend(pass_file, out, passes[3][2])


def median_ms(repeats, step):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        step()
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)


def transponders(path):
    return [[dict(t.attrib) for t in sat.iter("transponder")]
            for sat in ET.parse(path).getroot().iter("sat")]


def main():
    folder = Path(sys.argv[1])
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    template = folder / "large-template.xml"
    out = folder / "scratch" / "etree-export.xml"
    out.parent.mkdir(exist_ok=True)
    name, position, carriers = read_pass(folder / "pass.tsv")
    export(template, out, name, position, carriers)
    if transponders(out) != transponders(folder / "tool-export.xml"):
        sys.exit("etree_append: the script's document differs from the tool's")
    one = median_ms(repeats, lambda: export(template, out, name, position, carriers))

    passes = [read_pass(folder / f"pass{n}.tsv") for n in range(4)]
    pass_file = folder / "scratch" / "etree-pass.xml"
    export_four(template, pass_file, out, passes)
    if transponders(out) != transponders(folder / "tool-four-pass.xml"):
        sys.exit("etree_append: the script's four-pass document differs from the tool's")
    four = median_ms(repeats, lambda: export_four(template, pass_file, out, passes))
    print(f"{one:.3f} {four:.3f}")


if __name__ == "__main__":
    main()
