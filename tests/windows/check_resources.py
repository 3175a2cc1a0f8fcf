#!/usr/bin/env python3
"""Reads the Windows resources back from built executables and checks them:
the version information (fixed part and strings) against the project's
version, the application manifest (DPI awareness, common controls 6,
supported Windows versions, asInvoker) and the program's icon in every size.

Usage: check_resources.py --version 1.0.0 [--description FILE=TEXT ...] FILE.exe...
Exit 0 when every file passes; 1 with the faults listed otherwise."""
import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_SIZES = [16, 24, 32, 48, 256]
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
}


def read_resources(data):
    """{type id: {name id: bytes}} of a PE file's resource section (first language)."""
    if data[:2] != b"MZ":
        raise ValueError("not a Windows executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if resource_size == 0:
        return {}
    table = []
    for i in range(sections):
        _, vsize, vaddr, rawsize, rawptr = struct.unpack_from("<8sIIII", data, optional + optional_size + 40 * i)
        table.append((vaddr, max(vsize, rawsize), rawptr))

    def offset_of(rva):
        for vaddr, size, rawptr in table:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + rawptr
        raise ValueError("resource outside every section")

    base = offset_of(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    result = {}
    for type_id, type_dir in entries(0):
        for name_id, name_dir in entries(type_dir & 0x7FFFFFFF):
            _, leaf = next(entries(name_dir & 0x7FFFFFFF))
            rva, size = struct.unpack_from("<II", data, base + leaf)
            start = offset_of(rva)
            result.setdefault(type_id, {})[name_id] = data[start:start + size]
    return result


def version_info(blob):
    """(fixed file version, fixed product version, {string name: value}) of a VS_VERSIONINFO."""
    strings, fixed = {}, None

    def node(offset, depth):
        nonlocal fixed
        length, value_length, kind = struct.unpack_from("<HHH", blob, offset)
        end_key = offset + 6
        while blob[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = blob[offset + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        value_bytes = value_length * 2 if kind == 1 else value_length
        if depth == 0 and value_length:
            signature, _, fms, fls, pms, pls = struct.unpack_from("<IIIIII", blob, value_at)
            if signature != 0xFEEF04BD:
                raise ValueError("bad VS_FIXEDFILEINFO")
            fixed = ((fms >> 16, fms & 0xFFFF, fls >> 16, fls & 0xFFFF),
                     (pms >> 16, pms & 0xFFFF, pls >> 16, pls & 0xFFFF))
        elif depth == 3:
            strings[key] = blob[value_at:value_at + value_bytes].decode("utf-16-le").rstrip("\0")
        child = (value_at + value_bytes + 3) & ~3
        while child < offset + length:
            child_length = struct.unpack_from("<H", blob, child)[0]
            if child_length == 0:
                break
            node(child, depth + 1)
            child = (child + child_length + 3) & ~3

    node(0, 0)
    return fixed, strings


def manifest_faults(text):
    faults = []
    root = ET.fromstring(text)
    found = {el.tag.split("}")[-1]: el for el in root.iter()}
    texts = {el.tag.split("}")[-1]: (el.text or "").strip() for el in root.iter()}
    if texts.get("dpiAwareness") != "PerMonitorV2":
        faults.append("manifest: dpiAwareness is not PerMonitorV2")
    if texts.get("dpiAware", "").lower() != "true/pm":
        faults.append("manifest: dpiAware is not true/pm")
    level = found.get("requestedExecutionLevel")
    if level is None or level.get("level") != "asInvoker":
        faults.append("manifest: requestedExecutionLevel is not asInvoker")
    systems = {el.get("Id", "").lower() for el in root.iter() if el.tag.endswith("}supportedOS")}
    if systems != SUPPORTED_OS:
        faults.append("manifest: supportedOS %s, expected Windows 7, 8, 8.1, 10/11" % sorted(systems))
    controls = [el for el in root.iter() if el.tag.endswith("}assemblyIdentity")
                and el.get("name") == "Microsoft.Windows.Common-Controls" and el.get("version") == "6.0.0.0"]
    if not controls:
        faults.append("manifest: no dependency on the common controls 6.0.0.0")
    return faults


def icon_faults(resources):
    groups = resources.get(RT_GROUP_ICON, {})
    if not groups:
        return ["no icon"]
    first = groups[min(groups)]
    _, kind, count = struct.unpack_from("<HHH", first, 0)
    sizes, faults = [], []
    for i in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", first, 6 + 14 * i)
        sizes.append(width or 256)
        if icon_id not in resources.get(RT_ICON, {}):
            faults.append("icon: image %d of the group is missing" % icon_id)
        if bits != 32:
            faults.append("icon: the %d px image has %d bits per pixel, not 32 (with alpha)" % (width or 256, bits))
    if kind != 1 or sorted(sizes) != ICON_SIZES:
        faults.append("icon: sizes %s, expected %s" % (sorted(sizes), ICON_SIZES))
    return faults


def check(path, version, description):
    name = os.path.basename(path)
    with open(path, "rb") as f:
        resources = read_resources(f.read())
    faults = icon_faults(resources)
    if 1 not in resources.get(RT_MANIFEST, {}):
        faults.append("no application manifest (RT_MANIFEST 1)")
    else:
        faults += manifest_faults(resources[RT_MANIFEST][1])
    if 1 not in resources.get(RT_VERSION, {}):
        return faults + ["no version information"]
    fixed, strings = version_info(resources[RT_VERSION][1])
    numbers = tuple(int(n) for n in version.split(".")) + (0,) * (4 - len(version.split(".")))
    if fixed != (numbers, numbers):
        faults.append("fixed file/product version %s, expected %s" % (fixed, numbers))
    expected = {
        "ProductName": "wOrvanta",
        "FileVersion": version,
        "ProductVersion": version,
        "OriginalFilename": name,
        "InternalName": os.path.splitext(name)[0],
    }
    if description is not None:
        expected["FileDescription"] = description
    for key, value in expected.items():
        if strings.get(key) != value:
            faults.append("%s is %r, expected %r" % (key, strings.get(key), value))
    for key in ("CompanyName", "LegalCopyright", "FileDescription"):
        if not strings.get(key):
            faults.append("%s is empty" % key)
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--description", action="append", default=[], metavar="FILE=TEXT")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    descriptions = dict(d.split("=", 1) for d in args.description)
    failed = False
    for path in args.files:
        try:
            faults = check(path, args.version, descriptions.get(os.path.basename(path)))
        except (OSError, ValueError, struct.error, ET.ParseError) as error:
            faults = ["unreadable: %s" % error]
        for fault in faults:
            print("%s: %s" % (path, fault))
        if not faults:
            print("%s: version %s, icon %s, manifest: ok" % (path, args.version, ICON_SIZES))
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
