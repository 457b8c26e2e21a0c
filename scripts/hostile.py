#!/usr/bin/env python3
"""Writes the crafted workbooks that scripts/hostile.sh runs the tool on.

    python3 scripts/hostile.py OUT_FOLDER

Each case is a small file (at most a few megabytes) whose parts would
inflate to as much as a gigabyte, or a damaged copy of a small valid export.
Also writes OUT_FOLDER/cases.txt: one line per case, "name expectation file",
where the expectation is
    ok       exit 0 with the same summary as base.xlsx
    same     exit 1, or exit 0 with the same summary as base.xlsx
    counts   exit 0 with the trade and cash-operation counts given
    bounded  exit 1, or exit 0 with the counts given
    fail     exit 1 with an error line
    like     the exit code and summary of an earlier case, in at most 1.5
             times its time and peak memory
and for "counts" and "bounded" a fourth field, the expected
"Trades: N | Cash ops: M" line with its spaces written as "_"; for "like"
the name of the earlier case.
"""

import os
import re
import struct
import sys
import zlib

GiB = 1 << 30
CHUNK = 1 << 20

# ---------------------------------------------------------------- ZIP writing


class Member:
    """One archive member: `data` as stored in the archive, with its CRC and sizes."""

    def __init__(self, name, data, crc, size, method=8, flags=0, share=None):
        self.name = name.encode()
        self.data = data
        self.crc = crc
        self.size = size
        self.method = method
        self.flags = flags
        self.share = share  # the name of an earlier member whose local data this one reuses


def deflated(name, raw):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = compressor.compress(raw) + compressor.flush()
    return Member(name, data, zlib.crc32(raw), len(raw))


def stored(name, raw):
    return Member(name, raw, zlib.crc32(raw), len(raw), method=0)


def zip_bytes(members):
    out = bytearray()
    offsets = {}
    central = bytearray()
    for m in members:
        if m.share is None:
            offsets[m.name] = len(out)
            out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, m.flags, m.method, 0, 0x21,
                               m.crc, len(m.data), m.size, len(m.name), 0)
            out += m.name + m.data
            offset = offsets[m.name]
        else:
            offset = offsets[m.share.encode()]
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, m.flags, m.method, 0,
                               0x21, m.crc, len(m.data), m.size, len(m.name), 0, 0, 0, 0, 0,
                               offset)
        central += m.name
    start = len(out)
    out += central
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(members), len(members), len(central),
                       start, 0)
    return bytes(out)


# ------------------------------------------------------------ DEFLATE helpers


def deflate_repeated(prefix, unit, total, suffix):
    """Raw DEFLATE of prefix + unit repeated to `total` bytes + suffix, with its
    CRC-32 and length, without holding the whole text: one megabyte of units is
    compressed once after a full flush and its output repeated."""
    per_chunk = max(1, CHUNK // len(unit))
    chunk = unit * per_chunk
    count = total // len(unit)
    chunks, rest = divmod(count, per_chunk)
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    head = compressor.compress(prefix) + compressor.flush(zlib.Z_FULL_FLUSH)
    first = compressor.compress(chunk) + compressor.flush(zlib.Z_FULL_FLUSH)
    second = compressor.compress(chunk) + compressor.flush(zlib.Z_FULL_FLUSH)
    assert first == second, "a flushed chunk must compress the same every time"
    parts = [head, first * chunks]
    tail = compressor.compress(unit * rest + suffix) + compressor.flush()
    parts.append(tail)
    crc = zlib.crc32(prefix)
    for _ in range(chunks):
        crc = zlib.crc32(chunk, crc)
    crc = zlib.crc32(unit * rest + suffix, crc)
    size = len(prefix) + chunks * len(chunk) + rest * len(unit) + len(suffix)
    return b"".join(parts), crc, size


def empty_fixed_blocks(count_bytes, raw):
    """`count_bytes` bytes of empty fixed-Huffman blocks, then `raw` deflated.
    An empty fixed block is 10 bits (BFINAL 0, BTYPE 01, end-of-block code 0000000),
    so four of them fill exactly five bytes and the real stream starts on a byte."""
    bits = [0, 1, 0, 0, 0, 0, 0, 0, 0, 0] * 4
    pattern = bytes(sum(bits[i * 8 + j] << j for j in range(8)) for i in range(5))
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    real = compressor.compress(raw) + compressor.flush()
    data = pattern * (count_bytes // 5) + real
    assert zlib.decompress(data, -15) == raw
    return data


# ---------------------------------------------------------------- ZipCrypto


def crc_table():
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table.append(c)
    return table


CRC_TABLE = crc_table()


def zipcrypto(data, password, crc):
    """Traditional PKWARE encryption: a 12-byte header, then the data."""
    keys = [0x12345678, 0x23456789, 0x34567890]

    def update(byte):
        keys[0] = CRC_TABLE[(keys[0] ^ byte) & 0xFF] ^ (keys[0] >> 8)
        keys[1] = ((keys[1] + (keys[0] & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        keys[2] = CRC_TABLE[(keys[2] ^ (keys[1] >> 24)) & 0xFF] ^ (keys[2] >> 8)

    for byte in password:
        update(byte)
    out = bytearray()
    header = bytes(range(11)) + bytes([crc >> 24])
    for byte in header + data:
        temp = (keys[2] | 2) & 0xFFFF
        out.append(byte ^ (((temp * (temp ^ 1)) >> 8) & 0xFF))
        update(byte)
    return bytes(out)


# ------------------------------------------------------------------ workbooks

CLOSED = "CLOSED POSITION HISTORY"
CASH = "CASH OPERATION HISTORY"


def cell(ref, value):
    if isinstance(value, str):
        return f'<c r="{ref}" t="inlineStr"><is><t>{value}</t></is></c>'
    return f'<c r="{ref}"><v>{value}</v></c>'


def unreferenced_cell(value):
    # Without a reference a cell takes the column after the one before it.
    if isinstance(value, str):
        return f'<c t="inlineStr"><is><t>{value}</t></is></c>'
    return f'<c><v>{value}</v></c>'


def shared_cell(ref, index):
    return f'<c r="{ref}" t="s"><v>{index}</v></c>'


def column(index):
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[index]


def rows_xml(rows, first_row=1, cell_writer=cell):
    out = []
    for r, row in enumerate(rows, start=first_row):
        cells = "".join(cell_writer(f"{column(c)}{r}", v) for c, v in enumerate(row))
        out.append(f'<row r="{r}">{cells}</row>')
    return "".join(out)


SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
              '<sheetData>')
SHEET_TAIL = "</sheetData></worksheet>"

CLOSED_HEADER = ["Position", "Symbol", "Type", "Open time", "Close time", "Gross P/L",
                 "Commission", "Swap"]
CASH_HEADER = ["ID", "Type", "Time", "Comment", "Symbol", "Amount"]


def closed_rows(count, symbol=lambda i: "ABC.US"):
    # Close times in 2021 to 2023, gross results that add up to a known total.
    return [[1000 + i, symbol(i), "BUY", 44200 + i % 900, 44210 + i % 900, 10 + i % 7, -1, 0]
            for i in range(count)]


CASH_ROWS = [[1, "deposit", 44000, "in", "", 5000], [2, "deposit", 44100, "", "", 2500]]


# The closed positions of the base export.
BASE_TRADES = 40


def closed_sheet(count=BASE_TRADES, symbol=lambda i: "ABC.US"):
    return (SHEET_HEAD + rows_xml([CLOSED_HEADER] + closed_rows(count, symbol)) +
            SHEET_TAIL).encode()


def cash_sheet():
    return (SHEET_HEAD + rows_xml([CASH_HEADER] + CASH_ROWS) + SHEET_TAIL).encode()


def workbook_xml(names, extra=b""):
    sheets = "".join(f'<sheet name="{n}" sheetId="{i + 1}" r:id="rId{i + 1}"/>'
                     for i, n in enumerate(names))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            f'<sheets>{sheets}').encode() + extra + b"</sheets></workbook>"


def relationships_xml(count):
    items = "".join(
        f'<Relationship Id="rId{i + 1}" Type="http://schemas.openxmlformats.org/officeDocument/'
        f'2006/relationships/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
        for i in range(count))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'{items}</Relationships>').encode()


def structure(names):
    return [deflated("xl/workbook.xml", workbook_xml(names)),
            deflated("xl/_rels/workbook.xml.rels", relationships_xml(len(names)))]


def base_members():
    return structure([CLOSED, CASH]) + [deflated("xl/worksheets/sheet1.xml", closed_sheet()),
                                        deflated("xl/worksheets/sheet2.xml", cash_sheet())]


def with_closed_sheet(member):
    members = base_members()
    members[2] = member
    return members


# -------------------------------------------------------------------- cases


def shared_strings_bomb():
    # The sheets' texts are the first shared strings; then 1 GiB of empty items.
    texts = sorted(set(CLOSED_HEADER + CASH_HEADER + ["ABC.US", "BUY", "deposit", "in", ""]))
    index = {t: i for i, t in enumerate(texts)}

    def writer(ref, value):
        return shared_cell(ref, index[value]) if isinstance(value, str) else cell(ref, value)

    items = "".join(f"<si><t>{t}</t></si>" for t in texts).encode()
    prefix = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' + items)
    data, crc, size = deflate_repeated(prefix, b"<si/>", GiB - (1 << 16), b"</sst>")
    closed = SHEET_HEAD + rows_xml([CLOSED_HEADER] + closed_rows(BASE_TRADES), cell_writer=writer) + SHEET_TAIL
    cash = SHEET_HEAD + rows_xml([CASH_HEADER] + CASH_ROWS, cell_writer=writer) + SHEET_TAIL
    return zip_bytes(structure([CLOSED, CASH]) + [
        Member("xl/sharedStrings.xml", data, crc, size),
        deflated("xl/worksheets/sheet1.xml", closed.encode()),
        deflated("xl/worksheets/sheet2.xml", cash.encode())])


def one_character_strings():
    # 1 GiB of one-character shared strings, none of them named by a cell.
    prefix = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">')
    data, crc, size = deflate_repeated(prefix, b"<si><t>x</t></si>", GiB - (1 << 16), b"</sst>")
    return zip_bytes(base_members() + [Member("xl/sharedStrings.xml", data, crc, size)])


def flooded_closed_sheet(unit):
    # A real closed-position sheet, then rows of `unit` until the part is about 1 GiB.
    head = SHEET_HEAD.encode() + rows_xml([CLOSED_HEADER] + closed_rows(BASE_TRADES)).encode()
    tail = SHEET_TAIL.encode()
    data, crc, size = deflate_repeated(head, unit, GiB - (1 << 16), tail)
    return zip_bytes(with_closed_sheet(Member("xl/worksheets/sheet1.xml", data, crc, size)))


def tiny_rows():
    return flooded_closed_sheet(b"<row><c><v>1</v></c></row>")


def dense_numbers():
    # From column Z on, right of every column the import reads.
    return flooded_closed_sheet(b'<row><c r="Z1"><v>1</v></c>' + b"<c><v>1</v></c>" * 999 + b"</row>")


def sheet_list_bomb():
    # The two real sheets come first, then 1 GiB of sheet elements naming rId1.
    unit = b'<sheet name="x" sheetId="9" r:id="rId1"/>'
    whole = workbook_xml([CLOSED, CASH])
    cut = whole.index(b"</sheets>")
    data, crc, size = deflate_repeated(whole[:cut], unit, GiB - (1 << 16), whole[cut:])
    return zip_bytes([Member("xl/workbook.xml", data, crc, size),
                      deflated("xl/_rels/workbook.xml.rels", relationships_xml(2)),
                      deflated("xl/worksheets/sheet1.xml", closed_sheet()),
                      deflated("xl/worksheets/sheet2.xml", cash_sheet())])


def overlapping_members():
    """One stream of 1 GiB, named by four members: the shared strings and three
    sheets. It holds a real closed-positions sheet and then white space, so a
    reader that takes overlapping members at their word finds the trades in
    every sheet."""
    head = SHEET_HEAD.encode() + rows_xml([CLOSED_HEADER] + closed_rows(BASE_TRADES)).encode()
    data, crc, size = deflate_repeated(head, b" ", GiB - (1 << 16), SHEET_TAIL.encode())
    names = [CLOSED, CASH, "Sheet3"]
    members = structure(names) + [Member("xl/sharedStrings.xml", data, crc, size)]
    for i in range(len(names)):
        members.append(Member(f"xl/worksheets/sheet{i + 1}.xml", data, crc, size,
                              share="xl/sharedStrings.xml"))
    return zip_bytes(members)


def empty_blocks():
    raw = closed_sheet()
    # 40 MB: at today's worst cost of block set-up this takes about a minute,
    # with the tables built once it takes about a second.
    data = empty_fixed_blocks(40 * 1000 * 1000, raw)
    return zip_bytes(with_closed_sheet(Member("xl/worksheets/sheet1.xml", data,
                                              zlib.crc32(raw), len(raw))))


def similar_symbols(count=120000):
    # Symbols that agree in their first four and last four characters and length.
    # A lookup that hashes only those takes quadratic time: 80,000 rows took
    # 25 s, near the bound, so 120,000 make a return of it fail for certain.
    raw = closed_sheet(count, symbol=lambda i: f"AAAA{i:07d}ZZZZ")
    return zip_bytes(with_closed_sheet(deflated("xl/worksheets/sheet1.xml", raw)))


NUMBER_VALUE = re.compile(rb"(<v>)[0-9]+(</v>)")
GROSS_VALUE = re.compile(rb'<c r="F[0-9]+"><v>([0-9]+)</v>')


def flipped_bit():
    """One bit flipped in the closed sheet's deflated data, such that the data
    still inflates to the same sheet but for the digits of numbers, and some
    gross result is another number: read without a checksum, the figures change."""
    raw = closed_sheet()
    member = deflated("xl/worksheets/sheet1.xml", raw)
    original = member.data
    masked = NUMBER_VALUE.sub(rb"\1#\2", raw)
    for bit in range(len(original) * 8):
        data = bytearray(original)
        data[bit // 8] ^= 1 << (bit % 8)
        try:
            out = zlib.decompress(bytes(data), -15)
        except zlib.error:
            continue
        if (NUMBER_VALUE.sub(rb"\1#\2", out) == masked and
                GROSS_VALUE.findall(out) != GROSS_VALUE.findall(raw)):
            member.data = bytes(data)  # the CRC and sizes stay those of the original
            return zip_bytes(with_closed_sheet(member))
    raise SystemExit("no suitable bit to flip")


def closed_sheet_method(method):
    member = deflated("xl/worksheets/sheet1.xml", closed_sheet())
    member.method = method
    return zip_bytes(with_closed_sheet(member))


def encrypted_closed_sheet():
    member = deflated("xl/worksheets/sheet1.xml", closed_sheet())
    member.data = zipcrypto(member.data, b"tajne", member.crc)
    member.flags = 1
    return zip_bytes(with_closed_sheet(member))


def past_output_limit():
    # A real sheet, then white space until the part passes 1 GiB.
    head = SHEET_HEAD.encode() + rows_xml([CLOSED_HEADER] + closed_rows(BASE_TRADES)).encode()
    data, crc, size = deflate_repeated(head, b" ", GiB + CHUNK, SHEET_TAIL.encode())
    return zip_bytes(with_closed_sheet(Member("xl/worksheets/sheet1.xml", data, crc, size)))


def full_height_sheet(displaced):
    """A closed-position sheet that reaches the format's last row: the header,
    rows 2 to 31 numbered, then rows without numbers, which follow on. With
    `displaced`, row 20 comes after row 30, which a streamed reading cannot
    follow."""
    numbers = list(range(2, 32))
    if displaced:
        numbers.remove(20)
        numbers.insert(numbers.index(30) + 1, 20)
    rows = closed_rows(SHEET_ROWS)
    head = SHEET_HEAD + rows_xml([CLOSED_HEADER])
    for r in numbers:
        cells = "".join(cell(f"{column(c)}{r}", v) for c, v in enumerate(rows[r - 2]))
        head += f'<row r="{r}">{cells}</row>'
    unit = "<row>" + "".join(unreferenced_cell(v) for v in rows[0]) + "</row>"
    unnumbered = SHEET_ROWS - 31
    data, crc, size = deflate_repeated(head.encode(), unit.encode(), unnumbered * len(unit),
                                       SHEET_TAIL.encode())
    return zip_bytes(with_closed_sheet(Member("xl/worksheets/sheet1.xml", data, crc, size)))




SHEET_ROWS = 1048576
OPEN_SHEET = "OPEN POSITION 31122025"
# A sheet of open positions down to the format's last row, below a header.
OPEN_POSITIONS = 1048568
OPEN_HEADER = ["Position", "Symbol", "Type", "Open time", "Gross P/L"]
OPEN_ROW = (b'<row><c><v>2000001</v></c><c t="inlineStr"><is><t>KGH.PL</t></is></c>'
            b'<c t="inlineStr"><is><t>BUY</t></is></c><c><v>45000.5</v></c><c><v>10</v></c></row>')


def open_sheet_member():
    head = SHEET_HEAD.encode() + rows_xml([OPEN_HEADER]).encode()
    data, crc, size = deflate_repeated(head, OPEN_ROW, OPEN_POSITIONS * len(OPEN_ROW), SHEET_TAIL.encode())
    return Member("xl/worksheets/sheet3.xml", data, crc, size)


def many_open_positions(damaged=False):
    """The base export with a sheet of 1,048,568 open positions, which the
    console shows nothing of; damaged, its checksum does not match its data."""
    sheet = open_sheet_member()
    if damaged:
        sheet.crc ^= 1
    return zip_bytes(structure([CLOSED, CASH, OPEN_SHEET]) + base_members()[2:] + [sheet])


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    counts = "Trades:_{}_|_Cash_ops:_2"
    cases = [
        ("base", "ok", lambda: zip_bytes(base_members())),
        ("shared-strings-1GiB", "bounded " + counts.format(BASE_TRADES), shared_strings_bomb),
        ("sheet-list-1GiB", "bounded " + counts.format(BASE_TRADES), sheet_list_bomb),
        ("one-character-strings-1GiB", "bounded " + counts.format(BASE_TRADES), one_character_strings),
        ("tiny-rows-1GiB", "bounded " + counts.format(BASE_TRADES), tiny_rows),
        ("dense-numbers-1GiB", "bounded " + counts.format(BASE_TRADES), dense_numbers),
        ("overlapping-members", "fail", overlapping_members),
        ("empty-fixed-blocks-40MB", "ok", empty_blocks),
        ("similar-symbols-120000", "counts " + counts.format(120000), similar_symbols),
        ("flipped-bit", "same", flipped_bit),
        ("closed-sheet-method-12", "fail", lambda: closed_sheet_method(12)),
        ("closed-sheet-method-14", "fail", lambda: closed_sheet_method(14)),
        ("closed-sheet-encrypted", "fail", encrypted_closed_sheet),
        ("closed-sheet-past-output-limit", "fail", past_output_limit),
        ("full-height-in-order", "counts " + counts.format(SHEET_ROWS - 1), lambda: full_height_sheet(False)),
        # Read again in order from a store of its rows, not from a table of cells.
        ("full-height-row-20-after-30", "like full-height-in-order", lambda: full_height_sheet(True)),
        ("open-positions-1048568", "ok", many_open_positions),
        ("open-positions-1048568-damaged", "ok", lambda: many_open_positions(damaged=True)),
    ]
    with open(os.path.join(folder, "cases.txt"), "w") as listing:
        for name, expectation, build in cases:
            path = os.path.join(folder, name + ".xlsx")
            with open(path, "wb") as f:
                f.write(build())
            listing.write(f"{name} {expectation.split()[0]} {path}"
                          f"{' ' + expectation.split()[1] if ' ' in expectation else ''}\n")


if __name__ == "__main__":
    main()
