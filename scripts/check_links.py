#!/usr/bin/env python3
"""Checks that each CMake target links exactly the project libraries its files include.

    python3 scripts/check_links.py BUILD_DIR

BUILD_DIR is a configured build (its compile_commands.json says which
sources make which target); the direct links come from CMake's graphviz
output of the same configuration. A target's files are its sources and,
for a library, its headers: the header beside each source and the
header-only ones of its folder. A header-only test helper (test_*.h,
fuzz_*.h, *_fuzz.h, or one that includes gtest) belongs to no library:
its includes count as the including target's. Prints each target whose
project links differ and exits 1; only qv* libraries are checked.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders whose header-only headers belong to a library although the folder
# builds more than one target.
FOLDER_LIBRARY = {'runner': 'qvrunner', 'frontend/qv': 'qv', 'releases/r041/program': 'qv041',
                  'releases/r036/program': 'qv036'}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_includes(path, cache={}):
    if path not in cache:
        try:
            with open(os.path.join(ROOT, path)) as f:
                cache[path] = INCLUDE.findall(f.read())
        except OSError:
            cache[path] = []
    return cache[path]


def target_sources(build):
    with open(os.path.join(build, 'compile_commands.json')) as f:
        commands = json.load(f)
    sources = defaultdict(list)
    for entry in commands:
        match = re.search(r'CMakeFiles/([^/]+)\.dir/', entry['command'])
        path = os.path.relpath(entry['file'], ROOT)
        if match and not path.startswith('..') and not path.startswith('build'):
            sources[match.group(1)].append(path)
    return sources


def direct_links(build):
    with tempfile.TemporaryDirectory() as folder:
        dot = os.path.join(folder, 'qv.dot')
        subprocess.run(['cmake', '-S', ROOT, '-B', build, f'--graphviz={dot}'], check=True,
                       stdout=subprocess.DEVNULL)
        with open(dot) as f:
            text = f.read()
    names, shapes = {}, {}
    for node, label, shape in re.findall(r'"(node\d+)" \[ label = "([^"]+)", shape = (\w+)', text):
        names[node] = label
        shapes[label] = shape
    links = defaultdict(set)
    for source, dest in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        # Executables, modules and custom targets are build order, not links.
        if shapes[names[dest]] not in ('egg', 'tripleoctagon', 'box'):
            links[names[source]].add(names[dest])
    return links


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    sources = target_sources(build)
    header_library = {}
    folder_libraries = defaultdict(set)
    for target, files in sources.items():
        for path in files:
            if path.endswith(('_test.cpp', '_fuzz.cpp')):
                continue
            folder_libraries[os.path.dirname(path)].add(target)
            header = path[:-len('.cpp')] + '.h'
            if os.path.exists(os.path.join(ROOT, header)):
                header_library[header] = target

    def library_of(header):
        base = os.path.basename(header)
        if base.startswith(('test_', 'fuzz_')) or base.endswith('_fuzz.h'):
            return None
        if header in header_library:
            return header_library[header]
        if any(kind == '<' and re.match(r'(gtest|gmock)/', name) for kind, name in read_includes(header)):
            return None
        folder = os.path.dirname(header)
        if folder in FOLDER_LIBRARY:
            return FOLDER_LIBRARY[folder]
        candidates = folder_libraries.get(folder, set())
        return next(iter(candidates)) if len(candidates) == 1 else None

    headers = []
    for folder, _, files in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        if relative.split(os.sep)[0] in ('build', '.git'):
            continue
        headers += [os.path.normpath(os.path.join(relative, f)) for f in files if f.endswith('.h')]

    def included_libraries(target):
        found, seen = set(), set()
        todo = list(sources[target]) + [h for h in headers if library_of(h) == target]
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            for kind, name in read_includes(path):
                if kind != '"' or not os.path.exists(os.path.join(ROOT, name)):
                    continue
                library = library_of(name)
                if library is None:
                    todo.append(name)
                elif library != target:
                    found.add(library)
        return found

    links = direct_links(build)
    failed = False
    for target in sorted(sources):
        wanted = included_libraries(target)
        linked = {name for name in links.get(target, set()) if name.startswith('qv')}
        if wanted != linked:
            failed = True
            print(f'{target}: links {" ".join(sorted(linked - wanted)) or "-"} without including it; '
                  f'includes {" ".join(sorted(wanted - linked)) or "-"} without linking it')
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
