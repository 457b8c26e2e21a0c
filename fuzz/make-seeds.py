#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz targets into fuzz/corpus/<target>/.

Run with /usr/bin/python3 (needs openpyxl). The seeds are committed; rerun
only to change them.
"""
import io
import os
import zipfile
import zlib

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))

SHEET = (b'<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>'
         b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Zysk &amp; strata</t></is></c></row>'
         b'<row r="2"><c r="A2"><v>45291.5</v></c><c r="C2" t="b"><v>1</v></c><c r="D2"><v>-1.5E3</v></c></row>'
         b'<row><c r="AA7"><f>SUM(A1)</f><v>#N/A</v></c></row>'
         b'</sheetData></worksheet>')
WORKBOOK = (b'<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
            b'<sheet name="CLOSED POSITION HISTORY" sheetId="1" r:id="rId1"/>'
            b'<sheet name="CASH OPERATION HISTORY" sheetId="2" r:id="rId2"/></sheets></workbook>')
RELS = (b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>'
        b'<Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>')
SHARED = (b'<sst><si><t>Symbol</t></si><si><r><t xml:space="preserve"> Za&#380;</t></r><r><t>\xc3\xb3&#x142;w</t></r></si>'
          b'<si/><si><t>a&amp;b&lt;c</t></si></sst>')
# Rows out of order, which the streamed reading reads again from a store of
# them, with a row without a number that a later one replaces.
OUT_OF_ORDER_SHEET = (b'<worksheet><sheetData><row r="3"><c r="C3"><v>3</v></c></row>'
                      b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="d"><v>2024-03-05T14:30:00</v></c></row>'
                      b'<row><c><v>4</v></c></row><row r="4"><c r="B4"><v>12,5</v></c></row>'
                      b'<row r="2"><c r="A2" t="inlineStr"><is><t>Za\xc5\xbc</t></is></c></row></sheetData></worksheet>')
# The forms of other writers: prefixed elements, the relationship id under
# another prefix, text, error and date cells, rich and phonetic runs, escapes.
SML = b'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
FORMS_WORKBOOK = (b'<x:workbook xmlns:x="' + SML + b'" xmlns:ns="http://schemas.openxmlformats.org/'
                  b'officeDocument/2006/relationships"><x:sheets><x:sheet name="A &amp; B" sheetId="1" '
                  b'ns:id="rId1"/></x:sheets></x:workbook>')
FORMS_RELS = (b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
              b'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
              b'relationships/worksheet" Target="./../xl/worksheets/sheet1.xml"/></Relationships>')
FORMS_SHARED = (b'<x:sst xmlns:x="' + SML + b'"><x:si><x:r><x:t>Gross</x:t></x:r><x:r><x:t> P/L_x000D_</x:t></x:r>'
                b'<x:rPh sb="0" eb="1"><x:t>g</x:t></x:rPh><x:phoneticPr fontId="1"/></x:si></x:sst>')
FORMS_SHEET = (b'<x:worksheet xmlns:x="' + SML + b'"><x:sheetData><x:row r="1">'
               b'<x:c r="A1" t="s"><x:v> 0 </x:v></x:c><x:c r="B1" t="str"><x:f>A1</x:f><x:v>a\r\nb</x:v></x:c>'
               b'<x:c r="C1" t="e"><x:v>#DIV/0!</x:v></x:c><x:c r="D1" t="d"><x:v>2019-03-01T10:46:30</x:v></x:c>'
               b'<x:c r="E1"><x:v>+1.5 </x:v></x:c><x:c r="F1" t="b"><x:v>true</x:v></x:c>'
               b'<x:c r="G1" t="inlineStr"><x:is><x:r><x:t>a</x:t></x:r><x:r><x:t>_x005F_x0041_</x:t></x:r>'
               b'</x:is></x:c></x:row></x:sheetData></x:worksheet>')
TEXT = (b'The quick brown fox jumps over the lazy dog. ' * 20)
CPI_ANSWER = os.path.join(HERE, '..', 'tests', 'cpi_win', 'fixture', 'api', 'v1', 'data', 'by-variable', '59')
CPI_NESTED = (b'{"results":[{"name":"2024","val":103.6},{"year":2023,"val":null},'
              b'{"v":{"year":"2022","val":114.4}}]}')
CPI_CACHE = b'FETCHED=2025-06-15\n2005=0.021000\n2015=-0.009000\n2022=0.144000\n1999=0.1\n2500=nan\n'

# The import target's parts: shared strings, closed positions, cash operations,
# open positions.
IMPORT_SHARED = (b'<sst><si><t>Position</t></si><si><t>Symbol</t></si><si><t>Type</t></si>'
                 b'<si><t>Open time</t></si><si><t>Close time</t></si><si><t>Gross P/L</t></si>'
                 b'<si><t>Commission</t></si><si><t>Swap</t></si><si><t>CDR.PL</t></si>'
                 b'<si><t>BUY</t></si><si><t>SELL</t></si><si><t>Amount</t></si><si><t>Time</t></si>'
                 b'<si><t>deposit</t></si><si><t>withdrawal</t></si><si><t>DIVIDENT</t></si>'
                 b'<si><t>Withholding Tax</t></si><si><t>Free-funds Interest</t></si>'
                 b'<si><t>Equity</t></si><si><t>\xc5\xbbYWIEC.PL</t></si></sst>')
IMPORT_CLOSED = (b'<worksheet><sheetData>'
                 b'<row r="1"><c r="A1" t="s"><v>18</v></c><c r="B1"><v>25000.5</v></c></row>'
                 b'<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="s"><v>1</v></c><c r="C3" t="s"><v>2</v></c>'
                 b'<c r="D3" t="s"><v>3</v></c><c r="E3" t="s"><v>4</v></c><c r="F3" t="s"><v>5</v></c>'
                 b'<c r="G3" t="s"><v>6</v></c><c r="H3" t="s"><v>7</v></c></row>'
                 b'<row r="4"><c r="A4"><v>101</v></c><c r="B4" t="s"><v>8</v></c><c r="C4" t="s"><v>9</v></c>'
                 b'<c r="D4"><v>44200.5</v></c><c r="E4"><v>44270.25</v></c><c r="F4"><v>120.5</v></c>'
                 b'<c r="G4"><v>-2</v></c><c r="H4"><v>-0.5</v></c></row>'
                 b'<row r="5"><c r="A5"><v>102</v></c><c r="B5" t="s"><v>19</v></c><c r="C5" t="s"><v>10</v></c>'
                 b'<c r="D5" t="inlineStr"><is><t>2021-06-01 10:00:00</t></is></c>'
                 b'<c r="E5" t="inlineStr"><is><t>2022-01-03 15:30:00</t></is></c><c r="F5"><v>-20</v></c>'
                 b'<c r="G5"><v>-1</v></c><c r="H5"><v>0</v></c></row>'
                 b'</sheetData></worksheet>')
IMPORT_CASH = (b'<worksheet><sheetData>'
               b'<row r="1"><c r="A1" t="s"><v>2</v></c><c r="B1" t="s"><v>12</v></c>'
               b'<c r="C1" t="s"><v>1</v></c><c r="D1" t="s"><v>11</v></c></row>'
               b'<row r="2"><c r="A2" t="s"><v>13</v></c><c r="B2"><v>43831</v></c><c r="D2"><v>10000</v></c></row>'
               b'<row r="3"><c r="A3" t="s"><v>15</v></c><c r="B3"><v>44348</v></c><c r="C3" t="s"><v>8</v></c>'
               b'<c r="D3"><v>10</v></c></row>'
               b'<row r="4"><c r="A4" t="s"><v>16</v></c><c r="B4"><v>44348</v></c><c r="C4" t="s"><v>8</v></c>'
               b'<c r="D4"><v>-1.5</v></c></row>'
               b'<row r="5"><c r="A5" t="s"><v>14</v></c><c r="B5"><v>44440.5</v></c><c r="D5"><v>-200</v></c></row>'
               b'<row r="6"><c r="A6" t="s"><v>17</v></c><c r="B6" t="inlineStr"><is><t>2021-12-31</t></is></c>'
               b'<c r="D6"><v>3.25</v></c></row>'
               b'</sheetData></worksheet>')
IMPORT_WORKBOOK = (b'<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
                   b'<sheet name="CLOSED POSITION HISTORY" sheetId="1" r:id="rId1"/>'
                   b'<sheet name="CASH OPERATION HISTORY" sheetId="2" r:id="rId2"/></sheets></workbook>')
IMPORT_RELS = (b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>'
               b'<Relationship Id="rId2" Target="worksheets/sheet2.xml"/></Relationships>')


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def raw_deflate(data, level, strategy=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    return c.compress(data) + c.flush()


def zip_bytes(members, method):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, 'w', method) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
    return buffer.getvalue()


def zip64_bytes(members):
    """Local headers in ZIP64 form, as streaming writers make them."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            with z.open(info, 'w', force_zip64=True) as member:
                member.write(data)
    return buffer.getvalue()


def openpyxl_workbook():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = 'CLOSED POSITION HISTORY'
    ws.append(['Symbol', 'Type', 'Close time', 'Gross P/L', 'Commission', 'Swap'])
    ws.append(['CDR.PL', 'BUY', 45291.5, 120.5, -3.2, 0])
    ws2 = wb.create_sheet('CASH OPERATION HISTORY')
    ws2.append(['Balance', '1 234,56'])
    ws2.append(['Type', 'Time', 'Amount', 'Symbol'])
    ws2.append(['deposit', 45000, 10000, None])
    wb.properties.created = wb.properties.modified = __import__('datetime').datetime(2024, 1, 1)
    buffer = io.BytesIO()
    wb.save(buffer)
    return buffer.getvalue()


def main():
    samples = {'xml': SHEET, 'text': TEXT, 'bytes': bytes(range(256)) * 2, 'runs': b'a' * 700 + b'b' * 300}
    for kind, data in samples.items():
        for level in (0, 1, 6, 9):
            write('fuzz_inflate', f'{kind}-{level}', raw_deflate(data, level))
        write('fuzz_inflate', f'{kind}-fixed', raw_deflate(data, 6, zlib.Z_FIXED))
        write('fuzz_inflate', f'{kind}-huffman', raw_deflate(data, 6, zlib.Z_HUFFMAN_ONLY))
        # The checksum's: a starting CRC, three piece lengths, a spare byte, then the data.
        write('fuzz_crc32', kind, b'\xff\xff\xff\xff\x05\x01\x11\x00' + data)
    members = [('xl/workbook.xml', WORKBOOK), ('xl/_rels/workbook.xml.rels', RELS),
               ('xl/sharedStrings.xml', SHARED), ('xl/worksheets/sheet1.xml', SHEET),
               ('xl/worksheets/sheet2.xml', SHEET)]
    write('fuzz_zip', 'stored.zip', zip_bytes(members, zipfile.ZIP_STORED))
    write('fuzz_zip', 'deflated.zip', zip_bytes(members, zipfile.ZIP_DEFLATED))
    write('fuzz_zip', 'mixed.zip', zip_bytes([('a.txt', TEXT), ('b.bin', bytes(range(256)))], zipfile.ZIP_DEFLATED))
    write('fuzz_workbook', 'forms', FORMS_WORKBOOK + b'\0\0' + FORMS_RELS + b'\0\0' + FORMS_SHARED + b'\0\0' +
          FORMS_SHEET)
    write('fuzz_workbook', 'parts', WORKBOOK + b'\0\0' + RELS + b'\0\0' + SHARED + b'\0\0' + SHEET + b'\0\0' + SHEET)
    write('fuzz_workbook', 'deflated.xlsx', zip_bytes(members, zipfile.ZIP_DEFLATED))
    write('fuzz_workbook', 'openpyxl.xlsx', openpyxl_workbook())
    write('fuzz_workbook', 'out-of-order', WORKBOOK + b'\0\0' + RELS + b'\0\0' + SHARED + b'\0\0' +
          OUT_OF_ORDER_SHEET + b'\0\0' + SHEET)
    backslashes = [(name.replace('/', '\\'), data) for name, data in members]
    write('fuzz_workbook', 'backslashes.xlsx', zip_bytes(backslashes, zipfile.ZIP_DEFLATED))
    write('fuzz_zip', 'zip64.zip', zip64_bytes(members))
    # The open-position sheet's first columns are those of the closed-position sheet.
    write('fuzz_import', 'parts', IMPORT_SHARED + b'\0\0' + IMPORT_CLOSED + b'\0\0' + IMPORT_CASH
          + b'\0\0' + IMPORT_CLOSED)
    import_members = [('xl/workbook.xml', IMPORT_WORKBOOK), ('xl/_rels/workbook.xml.rels', IMPORT_RELS),
                      ('xl/sharedStrings.xml', IMPORT_SHARED), ('xl/worksheets/sheet1.xml', IMPORT_CLOSED),
                      ('xl/worksheets/sheet2.xml', IMPORT_CASH)]
    write('fuzz_import', 'deflated.xlsx', zip_bytes(import_members, zipfile.ZIP_DEFLATED))
    write('fuzz_import', 'openpyxl.xlsx', openpyxl_workbook())
    with open(CPI_ANSWER, 'rb') as answer:
        write('fuzz_cpi', 'answer.json', answer.read())
    write('fuzz_cpi', 'nested.json', CPI_NESTED)
    write('fuzz_cpi', 'cache.txt', CPI_CACHE)
    write('fuzz_cpi', 'setting.txt', b'https://mirror.example:8443/')


if __name__ == '__main__':
    main()
