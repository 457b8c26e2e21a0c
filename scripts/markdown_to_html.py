#!/usr/bin/env python3
"""Turns the user's guide from Markdown into one self-contained HTML page, offline.

Usage: markdown_to_html.py IN.md OUT.html

Only the part of Markdown the guide uses: ATX headings, paragraphs, nested
bullet and numbered lists, tables (with alignment), fenced code, block quotes,
rules, and inline code, strong and emphasised text, links and backslash
escapes. An image becomes its description: the page loads nothing from
anywhere. The same input gives the same bytes.
"""

import html
import re
import sys

STYLE = """\
body { font-family: "Segoe UI", sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       line-height: 1.5; color: #1b1b1b; background: #fff; }
h1, h2, h3, h4 { line-height: 1.25; }
code { font-family: Consolas, monospace; background: #f0f0f0; padding: 0 .2em; }
pre { background: #f0f0f0; padding: .6em; overflow-x: auto; }
pre code { padding: 0; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #c8c8c8; padding: .25em .6em; vertical-align: top; }
th { background: #f0f0f0; }
blockquote { margin: 1em 0; padding: 0 1em; border-left: .25em solid #c8c8c8; color: #444; }
@media (prefers-color-scheme: dark) {
  body { color: #e6e6e6; background: #1e1e1e; }
  code, pre, th { background: #2d2d2d; }
  th, td { border-color: #555; }
  blockquote { border-color: #555; color: #bbb; }
  a { color: #6cb4ff; }
}
"""

HEADING = re.compile(r"^(#{1,6})[ \t]+(.*?)[ \t]*#*[ \t]*$")
FENCE = re.compile(r"^[ \t]{0,3}(```+|~~~+)")
RULE = re.compile(r"^[ \t]{0,3}([-*_])([ \t]*\1){2,}[ \t]*$")
ITEM = re.compile(r"^([ \t]*)([-*+]|\d{1,9}[.)])[ \t]+(.*)$")
TABLE_SEPARATOR = re.compile(r"^[ \t]*\|?[ \t]*:?-+:?[ \t]*(\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$")
QUOTE = re.compile(r"^[ \t]{0,3}>[ \t]?(.*)$")

CODE_SPAN = re.compile(r"(`+)(.+?)\1", re.S)
ESCAPE = re.compile(r"\\([\\`*_{}\[\]()#+\-.!|<>~\"'])")
IMAGE = re.compile(r"!\[([^\]]*)\]\(([^)\s]*)(?:\s+\"[^\"]*\")?\)")
LINK = re.compile(r"\[([^\]]+)\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
AUTOLINK = re.compile(r"<((?:https?|mailto):[^\s<>]+)>")
STRONG = re.compile(r"(\*\*|__)(?=\S)(.+?)(?<=\S)\1")
EMPHASIS_STAR = re.compile(r"(?<![\w*])\*(?=[^\s*])(.+?)(?<=[^\s*])\*(?![\w*])")
EMPHASIS_LINE = re.compile(r"(?<![\w_])_(?=[^\s_])(.+?)(?<=[^\s_])_(?![\w_])")
SAFE_URL = re.compile(r"^(https?:|mailto:|#|[^:]*$)", re.I)


def slug(text, anchors):
    """An anchor for a heading: its letters and digits, lower case, words joined by '-', unique on the page."""
    words = re.findall(r"[^\W_]+", text.lower())
    anchor = "-".join(words) or "sekcja"
    anchors[anchor] = anchors.get(anchor, 0) + 1
    return anchor if anchors[anchor] == 1 else "%s-%d" % (anchor, anchors[anchor])


def inline(text):
    """The inline marks of one block's text, as HTML."""
    held = []

    def hold(fragment):
        held.append(fragment)
        return "\x00%d\x00" % (len(held) - 1)

    text = CODE_SPAN.sub(lambda m: hold("<code>%s</code>" % html.escape(m.group(2).strip())), text)
    text = ESCAPE.sub(lambda m: hold(html.escape(m.group(1))), text)
    text = AUTOLINK.sub(lambda m: hold('<a href="%s">%s</a>' % (html.escape(m.group(1)), html.escape(m.group(1)))), text)
    text = IMAGE.sub(lambda m: hold(html.escape(m.group(1))), text)

    def link(match):
        url = match.group(2)
        label = inline(match.group(1))
        if not SAFE_URL.match(url):
            return hold(label)
        return hold('<a href="%s">%s</a>' % (html.escape(url), label))

    text = LINK.sub(link, text)
    text = html.escape(text, quote=False)
    text = STRONG.sub(r"<strong>\2</strong>", text)
    text = EMPHASIS_STAR.sub(r"<em>\1</em>", text)
    text = EMPHASIS_LINE.sub(r"<em>\1</em>", text)
    while "\x00" in text:
        text = re.sub(r"\x00(\d+)\x00", lambda m: held[int(m.group(1))], text)
    return text


def table_cells(line):
    line = line.strip()
    if line.startswith("|"):
        line = line[1:]
    if line.endswith("|") and not line.endswith("\\|"):
        line = line[:-1]
    cells = re.split(r"(?<!\\)\|", line)
    return [cell.strip() for cell in cells]


def alignment(separator_cell):
    left = separator_cell.startswith(":")
    right = separator_cell.endswith(":")
    if left and right:
        return "center"
    if right:
        return "right"
    if left:
        return "left"
    return None


def cell(tag, text, align):
    style = ' style="text-align: %s"' % align if align else ""
    return "<%s%s>%s</%s>" % (tag, style, inline(text), tag)


def render_table(lines):
    header = table_cells(lines[0])
    aligns = [alignment(c) for c in table_cells(lines[1])]
    aligns += [None] * (len(header) - len(aligns))
    out = ["<table>", "<thead>", "<tr>" + "".join(cell("th", c, aligns[i]) for i, c in enumerate(header)) + "</tr>",
           "</thead>", "<tbody>"]
    for line in lines[2:]:
        cells = table_cells(line)[:len(header)]
        cells += [""] * (len(header) - len(cells))
        out.append("<tr>" + "".join(cell("td", c, aligns[i]) for i, c in enumerate(cells)) + "</tr>")
    out += ["</tbody>", "</table>"]
    return out


def indent_of(line):
    expanded = line.expandtabs(4)
    return len(expanded) - len(expanded.lstrip(" "))


def render_list(lines, anchors):
    """A list and its nested lists: items start at the first item's indent, deeper lines belong to the item."""
    first = ITEM.match(lines[0])
    base = indent_of(lines[0])
    ordered = first.group(2)[0].isdigit()
    start = int(first.group(2)[:-1]) if ordered else 1
    tag = "ol" if ordered else "ul"
    out = ['<ol start="%d">' % start if ordered and start != 1 else "<%s>" % tag]
    items = []
    for line in lines:
        match = ITEM.match(line)
        if match and indent_of(line) <= base:
            items.append([match.group(3)])
        elif items:
            items[-1].append(line)
    for item in items:
        text_lines = []
        rest = []
        for line in item[1:]:
            if rest or ITEM.match(line) or not line.strip():
                rest.append(line)
            else:
                text_lines.append(line.strip())
        body = inline(" ".join([item[0]] + text_lines))
        if any(line.strip() for line in rest):
            depth = min(indent_of(line) for line in rest if line.strip())
            nested = render_blocks([line.expandtabs(4)[depth:] for line in rest], anchors)
            out.append("<li>" + body + "\n" + "\n".join(nested) + "</li>")
        else:
            out.append("<li>" + body + "</li>")
    out.append("</%s>" % tag)
    return out


def render_blocks(lines, anchors):
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        fence = FENCE.match(line)
        if fence:
            marker = fence.group(1)
            i += 1
            code = []
            while i < len(lines) and not lines[i].lstrip().startswith(marker):
                code.append(lines[i])
                i += 1
            i += 1
            out.append("<pre><code>%s</code></pre>" % html.escape("\n".join(code) + ("\n" if code else "")))
            continue
        heading = HEADING.match(line)
        if heading:
            level = len(heading.group(1))
            text = heading.group(2)
            out.append('<h%d id="%s">%s</h%d>' % (level, html.escape(slug(text, anchors)), inline(text), level))
            i += 1
            continue
        if RULE.match(line):
            out.append("<hr>")
            i += 1
            continue
        if QUOTE.match(line):
            quoted = []
            while i < len(lines) and lines[i].strip() and QUOTE.match(lines[i]):
                quoted.append(QUOTE.match(lines[i]).group(1))
                i += 1
            out += ["<blockquote>"] + render_blocks(quoted, anchors) + ["</blockquote>"]
            continue
        if "|" in line and i + 1 < len(lines) and TABLE_SEPARATOR.match(lines[i + 1]):
            rows = [line, lines[i + 1]]
            i += 2
            while i < len(lines) and lines[i].strip() and "|" in lines[i]:
                rows.append(lines[i])
                i += 1
            out += render_table(rows)
            continue
        if ITEM.match(line):
            base = indent_of(line)
            block = [line]
            i += 1
            # The list runs on through blank lines while what follows is indented or another item.
            while i < len(lines):
                following = lines[i]
                if following.strip():
                    if indent_of(following) > base or (ITEM.match(following) and indent_of(following) == base):
                        block.append(following)
                        i += 1
                        continue
                    break
                ahead = i + 1
                while ahead < len(lines) and not lines[ahead].strip():
                    ahead += 1
                if ahead < len(lines) and (indent_of(lines[ahead]) > base or
                                           (ITEM.match(lines[ahead]) and indent_of(lines[ahead]) == base)):
                    block.append(following)
                    i += 1
                    continue
                break
            out += render_list(block, anchors)
            continue
        paragraph = []
        while i < len(lines) and lines[i].strip() and not (
                HEADING.match(lines[i]) or FENCE.match(lines[i]) or RULE.match(lines[i]) or
                QUOTE.match(lines[i]) or (paragraph and ITEM.match(lines[i]))):
            paragraph.append(lines[i].strip())
            i += 1
        out.append("<p>%s</p>" % inline(" ".join(paragraph)))
    return out


def page_title(lines):
    for line in lines:
        heading = HEADING.match(line)
        if heading and len(heading.group(1)) == 1:
            return re.sub(r"<[^>]+>", "", inline(heading.group(2)))
    return "tavren"


def convert(markdown):
    lines = markdown.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    body = render_blocks(lines, {})
    return "\n".join([
        "<!DOCTYPE html>",
        '<html lang="pl">',
        "<head>",
        '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        "<title>%s</title>" % page_title(lines),
        "<style>",
        STYLE.rstrip("\n"),
        "</style>",
        "</head>",
        "<body>",
    ] + body + ["</body>", "</html>", ""])


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: markdown_to_html.py IN.md OUT.html\n")
        return 2
    with open(argv[1], encoding="utf-8") as source:
        markdown = source.read()
    with open(argv[2], "w", encoding="utf-8", newline="\n") as target:
        target.write(convert(markdown))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
