#!/usr/bin/env python3
"""lining_figures.py SOURCE TARGET

Writes a copy of the OpenType font SOURCE to TARGET in which the figures 0-9 are the font's
own lining figures (those of its `lnum` feature) instead of its old-style default ones, so
that a renderer without OpenType features shows "1" as a one and keeps every digit on the
line. Nothing else of the font changes.
"""
import os
import sys

from fontTools.ttLib import TTFont

DIGITS = range(0x30, 0x3A)


def feature_mapping(font, tag):
    """The single substitutions of feature `tag` of the font's GSUB table, as a dict."""
    if "GSUB" not in font:
        return {}
    gsub = font["GSUB"].table
    lookups = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == tag:
            lookups.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(lookups):
        lookup = gsub.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            if lookup.LookupType == 7:  # an extension wraps the real subtable
                sub = sub.ExtSubTable
            if hasattr(sub, "mapping"):
                for source, target in sub.mapping.items():
                    mapping.setdefault(source, target)
    return mapping


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: lining_figures.py SOURCE TARGET\n")
        return 2
    source, target = argv[1], argv[2]
    font = TTFont(source)
    lining = feature_mapping(font, "lnum")
    changed = set()
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        for code in DIGITS:
            glyph = table.cmap.get(code)
            if glyph in lining:
                table.cmap[code] = lining[glyph]
                changed.add(code)
    if changed != set(DIGITS):
        sys.stderr.write("lining_figures.py: %s has no lining figures for every digit\n" % source)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    # Written beside the target and renamed, so an interrupted build never leaves half a font.
    temporary = target + ".part"
    font.save(temporary)
    os.replace(temporary, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
