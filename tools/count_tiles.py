#!/usr/bin/env python3
"""Counts the non-empty cells of every tile layer of a Tiled map, in any
format Tiled saves: JSON (.tmj) or XML (.tmx); CSV, base64, zlib, gzip or
zstd data; finite layers or infinite maps' chunks; group layers included.

    tools/count_tiles.py MAP

tools/check_levels.sh compares this count for a map with the count for
Tiled's own export of it, which drops the tiles of a tileset it cannot find.
"""
import base64
import gzip
import json
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib


def unpack(text, compression):
    raw = base64.b64decode(text.strip())
    if compression in ("zlib", "gzip"):
        raw = zlib.decompress(raw, 15 + 32)
    elif compression == "zstd":
        if not shutil.which("zstd"):
            sys.exit("count_tiles.py: zstd layers need the zstd command (apt-get install zstd)")
        raw = subprocess.run(["zstd", "-dc"], input=raw, capture_output=True, check=True).stdout
    elif compression:
        sys.exit("count_tiles.py: unknown compression " + compression)
    return list(struct.unpack("<%dI" % (len(raw) // 4), raw))


def ids_of(data, encoding, compression):
    if isinstance(data, list):
        return data
    if encoding == "base64":
        return unpack(data, compression)
    return [int(v) for v in data.replace("\n", "").split(",") if v.strip()]


def count_json(layers):
    total = 0
    for layer in layers:
        if layer.get("type") == "group":
            total += count_json(layer.get("layers", []))
        elif layer.get("type") == "tilelayer":
            enc, comp = layer.get("encoding", ""), layer.get("compression", "")
            blocks = [c["data"] for c in layer["chunks"]] if "chunks" in layer else [layer.get("data", [])]
            total += sum(sum(1 for i in ids_of(b, enc, comp) if i != 0) for b in blocks)
    return total


def count_xml(node):
    total = 0
    for child in node:
        if child.tag == "group":
            total += count_xml(child)
        elif child.tag == "layer":
            data = child.find("data")
            enc, comp = data.get("encoding", ""), data.get("compression", "")
            blocks = data.findall("chunk") or [data]
            for b in blocks:
                if enc:
                    ids = ids_of(b.text or "", enc, comp)
                else:
                    ids = [int(t.get("gid", "0")) for t in b.findall("tile")]
                total += sum(1 for i in ids if i != 0)
    return total


def main():
    path = sys.argv[1]
    if path.endswith(".tmx"):
        print(count_xml(ET.parse(path).getroot()))
    else:
        with open(path, encoding="utf-8") as f:
            print(count_json(json.load(f).get("layers", [])))


if __name__ == "__main__":
    main()
