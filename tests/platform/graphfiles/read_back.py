#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Named graph files opened by the program and saved in every format, read back with their names
# by the tools that make such files: networkx (GraphML, and DIMACS saved again as GraphML) and
# Graphviz's gvpr (DOT). Usage: read_back.py REDIRUV. Exit 77 where a tool is missing.
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import networkx
except ImportError:
    print("read_back: networkx is not installed (scripts/install-deps.sh test)")
    sys.exit(77)
if not shutil.which("gvpr"):
    print("read_back: gvpr is not installed (scripts/install-deps.sh test)")
    sys.exit(77)

rediruv = sys.argv[1]
longest = "\u00e9" * 128  # 256 bytes

def networkx_file(path, names):
    graph = networkx.Graph()
    for i, name in enumerate(names):
        graph.add_node(f"v{i}", label=name)
    graph.add_edges_from((f"v{i}", f"v{i + 1}") for i in range(len(names) - 1))
    networkx.write_graphml(graph, path)

# A file, how it is written, and the names it holds.
cases = [
    ("labels.dot", 'graph { alg [label="Algebra"]; geo; alg -- geo -- "Cálculo" }',
     ["Algebra", "geo", "Cálculo"]),
    ("quotes.dot", 'graph { a [label="say \\"hi\\""]; b [label="x\\\\y"]; a -- b }', ['say "hi"', "x\\\\y"]),
    ("longest.dot", f'graph {{ "{longest}" -- b }}', [longest, "b"]),
    ("map.graphml", networkx_file, ["France", "España & <co>", "Österreich"]),
    ("ids.graphml", "<graphml><graph edgedefault='undirected'><node id='fr'/><node id='d&apos;e'/>"
     "<edge source='fr' target='d&apos;e'/></graph></graphml>", ["fr", "d'e"]),
]

def run(*args):
    done = subprocess.run([rediruv, "--headless", *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise SystemExit(f"read_back: rediruv {' '.join(args)}: status {done.returncode}: {done.stderr}")

def graphml_names(path):
    graph = networkx.read_graphml(path)
    return [graph.nodes[v].get("name", "") for v in graph.nodes]

def dot_names(path):
    # Each label after its length, so that no byte of it can split the answer.
    out = subprocess.run(["gvpr", 'N{printf("%d %s\\n", length($.label), $.label)}', path],
                         capture_output=True, check=True).stdout
    names = []
    while out:
        size, _, out = out.partition(b" ")
        names.append(out[:int(size)].decode())
        out = out[int(size) + 1:]
    return names

failures = 0
with tempfile.TemporaryDirectory() as scratch:
    os.chdir(scratch)
    for file, text, names in cases:
        if callable(text):
            text(file, names)
        else:
            with open(file, "w", encoding="utf-8") as out:
                out.write(text)
        run("--open", file, "--save", "s.graphml")
        run("--open", file, "--save", "s.dot")
        run("--open", file, "--save", "s.col")
        run("--open", "s.col", "--save", "col.graphml")
        got = {"GraphML": graphml_names("s.graphml"), "DOT": dot_names("s.dot"),
               "DIMACS": graphml_names("col.graphml")}
        for format, read in got.items():
            if read != names:
                print(f"read_back: {file} saved as {format}: {read!r}, not {names!r}")
                failures += 1
print(f"read_back: {len(cases)} files, {failures} failures")
sys.exit(1 if failures else 0)
