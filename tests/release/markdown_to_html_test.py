#!/usr/bin/env python3
"""Checks the guide's Markdown converter: each mark the guide uses, as the HTML a browser shows.

Usage: markdown_to_html_test.py path/to/markdown_to_html.py
"""

import importlib.util
import sys

spec = importlib.util.spec_from_file_location("markdown_to_html", sys.argv[1])
converter = importlib.util.module_from_spec(spec)
spec.loader.exec_module(converter)

# name | Markdown | a fragment the body must hold
CASES = [
    ("heading with its anchor", "## Skróty klawiszowe", '<h2 id="skróty-klawiszowe">Skróty klawiszowe</h2>'),
    ("a heading's anchor is unique", "## Przykład\n\n## Przykład", '<h2 id="przykład-2">Przykład</h2>'),
    ("paragraph lines join", "Pierwsza\ndruga.", "<p>Pierwsza druga.</p>"),
    ("strong and emphasis", "**Saldo** i *szac.* i _eksport_", "<p><strong>Saldo</strong> i <em>szac.</em> i <em>eksport</em></p>"),
    ("a star inside a word stays", "2*3*4", "<p>2*3*4</p>"),
    ("code keeps its marks", "`%APPDATA%\\tavren\\*.txt`", "<code>%APPDATA%\\tavren\\*.txt</code>"),
    ("html is text", "a <b> & \"c\"", "<p>a &lt;b&gt; &amp; \"c\"</p>"),
    ("link", "[tu](#skroty)", '<a href="#skroty">tu</a>'),
    ("a script link is only its text", "[x](javascript:alert(1))", "<p>x"),
    ("image is its description", "![Okno](screenshots/1.png)", "<p>Okno</p>"),
    ("escaped star", "\\*nie\\*", "<p>*nie*</p>"),
    ("bullet list", "- jeden\n- dwa", "<ul>\n<li>jeden</li>\n<li>dwa</li>\n</ul>"),
    ("numbered list from 3", "3. trzy\n4. cztery", '<ol start="3">\n<li>trzy</li>\n<li>cztery</li>\n</ol>'),
    ("nested list", "- a\n  - b\n- c", "<li>a\n<ul>\n<li>b</li>\n</ul></li>\n<li>c</li>"),
    ("item continues on the next line", "- a\n  dalej", "<li>a dalej</li>"),
    ("table with alignment", "| a | b |\n|---|--:|\n| 1 | 2 |",
     '<tr><th>a</th><th style="text-align: right">b</th></tr>'),
    ("table cell marks", "| a |\n|---|\n| `Ctrl+C` |", "<tr><td><code>Ctrl+C</code></td></tr>"),
    ("fenced code", "```\n<a> **b**\n```", "<pre><code>&lt;a&gt; **b**\n</code></pre>"),
    ("quote", "> Uwaga", "<blockquote>\n<p>Uwaga</p>\n</blockquote>"),
    ("rule", "---", "<hr>"),
]

failures = 0
for name, markdown, fragment in CASES:
    page = converter.convert(markdown)
    if fragment not in page:
        failures += 1
        print("FAIL: %s: %r not in\n%s" % (name, fragment, page.split("<body>")[1]))

page = converter.convert("# Pomoc\n\ntekst")
for must in ('<meta charset="utf-8">', '<html lang="pl">', "<title>Pomoc</title>"):
    if must not in page:
        failures += 1
        print("FAIL: the page lacks %r" % must)
if converter.convert("a\r\nb") != converter.convert("a\nb"):
    failures += 1
    print("FAIL: CRLF lines read otherwise than LF lines")

print("all converter cases passed" if failures == 0 else "%d converter cases failed" % failures)
sys.exit(1 if failures else 0)
