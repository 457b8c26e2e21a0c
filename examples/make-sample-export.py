#!/usr/bin/python3
"""Writes a synthetic broker account export in the broker's workbook layout.

    /usr/bin/python3 examples/make-sample-export.py [OUT.xlsx]
        the small sample (default: examples/sample-export.xlsx next to this script)
    /usr/bin/python3 examples/make-sample-export.py --big OUT.xlsx [--positions N]
        100,000 (or N) closed positions and 10,000 cash operations, for benchmarks
    /usr/bin/python3 examples/make-sample-export.py --huge OUT.xlsx
        a closed-position sheet that reaches the format's last row (1,048,576
        rows) and 10,000 cash operations, for benchmarks; takes minutes

The account is invented. The output is reproducible: a fixed random seed,
fixed document properties and fixed timestamps on the archive members. The
figures printed at the end are computed here from the generated data, so
tests can compare the program's import against them.
"""

import argparse
import datetime
import html
import io
import os
import random
import re
import sys
import zipfile
from collections import Counter, defaultdict

from openpyxl import Workbook

SEED = 20190114
BIG_SEED = 4242
EXPORT_TIME = datetime.datetime(2026, 1, 2, 9, 30, 0)
FIRST_DAY = datetime.datetime(2019, 1, 14, 9, 0, 0)
LAST_DAY = datetime.datetime(2025, 12, 30, 17, 0, 0)
ACCOUNT = "51234567"
OWNER = "Anna Przykładowa"

BIG_POSITIONS = 100_000
BIG_CASH_OPERATIONS = 10_000
# The closed-position sheet holds 11 rows above its data and a total row below.
SHEET_LAST_ROW = 1_048_576
HUGE_POSITIONS = SHEET_LAST_ROW - 12

# symbol, kind, starting price, yearly dividend per share (0: none), withholding rate
SYMBOLS = [
    ("AAPL.US", "stock", 39.0, 0.80, 0.15),
    ("MSFT.US", "stock", 102.0, 2.20, 0.15),
    ("NVDA.US", "stock", 3.5, 0.02, 0.15),
    ("KO.US", "stock", 47.0, 1.70, 0.15),
    ("CDR.PL", "stock", 180.0, 1.00, 0.19),
    ("PKN.PL", "stock", 95.0, 3.50, 0.19),
    ("PZU.PL", "stock", 40.0, 2.80, 0.19),
    ("KGH.PL", "stock", 95.0, 1.50, 0.19),
    ("ALE.PL", "stock", 40.0, 0.0, 0.0),
    ("VWCE.DE", "etf", 75.0, 0.0, 0.0),
    ("SXR8.DE", "etf", 240.0, 0.0, 0.0),
    ("EUNL.DE", "etf", 48.0, 0.0, 0.0),
    ("US500", "cfd", 2550.0, 0.0, 0.0),
    ("DE40", "cfd", 10900.0, 0.0, 0.0),
]

# Mean return of a position by the year it was closed: 2022 is the loss year.
YEAR_DRIFT = {2019: 0.05, 2020: 0.06, 2021: 0.09, 2022: -0.14, 2023: 0.11, 2024: 0.08, 2025: 0.05}

CLOSED_HEADER = [
    "Position", "Symbol", "Type", "Volume", "Open time", "Open price", "Close time",
    "Close price", "Open origin", "Close origin", "Purchase value", "Sale value", "SL", "TP",
    "Margin", "Commission", "Swap", "Rollover", "Gross P/L", "Comment",
]
CASH_HEADER = ["ID", "Type", "Time", "Comment", "Symbol", "Amount"]
OPEN_HEADER = [
    "Position", "Symbol", "Type", "Volume", "Open time", "Open price", "Market price",
    "Purchase value", "Commission", "Swap", "Gross P/L", "Comment",
]


def money(value):
    return round(value, 2)


def random_time(rng, start, end):
    span = int((end - start).total_seconds())
    moment = start + datetime.timedelta(seconds=rng.randrange(span))
    if moment.weekday() >= 5:  # markets are closed at weekends
        moment -= datetime.timedelta(days=moment.weekday() - 4)
    return moment.replace(microsecond=0)


def commission_for(kind, value):
    if kind == "cfd":
        return 0.0
    if kind == "etf" and value < 100_000:
        return 0.0
    return -money(max(value * 0.002, 10.0))


def make_position(rng, number, symbol_row, open_time, close_time):
    symbol, kind, price, _, _ = symbol_row
    years_in = (open_time - FIRST_DAY).days / 365.0
    open_price = money(price * (1.0 + 0.09) ** years_in * rng.uniform(0.85, 1.15))
    drift = YEAR_DRIFT[close_time.year]
    change = rng.gauss(drift, 0.07)
    close_price = money(open_price * (1.0 + change))
    if kind == "cfd":
        volume = rng.choice([0.1, 0.2, 0.5, 1.0])
        purchase = money(open_price * volume)
        sale = money(close_price * volume)
        swap = money(-abs(rng.gauss(0.0, 4.0)) * max(1, (close_time - open_time).days) / 10.0)
    else:
        # The account grows with its deposits, and so do the positions.
        budget = rng.uniform(1500, 6000) * (1.0 + 0.3 * years_in)
        volume = max(1, int(budget / open_price))
        purchase = money(open_price * volume)
        sale = money(close_price * volume)
        swap = 0.0
    commission = commission_for(kind, purchase) + commission_for(kind, sale)
    return {
        "position": number,
        "symbol": symbol,
        "kind": kind,
        "type": "BUY",
        "volume": volume,
        "open_time": open_time,
        "open_price": open_price,
        "close_time": close_time,
        "close_price": close_price,
        "purchase": purchase,
        "sale": sale,
        "commission": money(commission),
        "swap": swap,
        "gross": money(sale - purchase),
    }


def make_closed_positions(rng, count):
    positions = []
    for index in range(count):
        symbol_row = rng.choice(SYMBOLS)
        open_time = random_time(rng, FIRST_DAY, LAST_DAY - datetime.timedelta(days=20))
        days_left = (LAST_DAY - open_time).days
        hold = datetime.timedelta(days=rng.randint(1, min(400, days_left)),
                                  seconds=rng.randrange(8 * 3600))
        close_time = min(open_time + hold, LAST_DAY)
        positions.append(make_position(rng, 0, symbol_row, open_time, close_time))
    positions.sort(key=lambda p: p["open_time"])
    for number, position in enumerate(positions, start=1_000_001):
        position["position"] = number
    positions.sort(key=lambda p: (p["close_time"], p["position"]))
    return positions


def make_open_positions(rng, first_number):
    held = []
    for offset, symbol_row in enumerate(SYMBOLS[:9:2]):
        open_time = random_time(rng, datetime.datetime(2025, 3, 1), datetime.datetime(2025, 11, 28))
        position = make_position(rng, first_number + offset, symbol_row, open_time, LAST_DAY)
        position["market_price"] = position.pop("close_price")
        position["market_value"] = position.pop("sale")
        held.append(position)
    return held


def cash(time, type_, comment, symbol, amount):
    return {"time": time, "type": type_, "comment": comment, "symbol": symbol, "amount": money(amount)}


def deposits_and_withdrawals(rng):
    operations = []
    month = datetime.datetime(2019, 1, 10, 10, 0, 0)
    operations.append(cash(month, "deposit", "Wpłata przelewem", "", 125000))
    while month < LAST_DAY:
        day = month.replace(day=rng.randint(1, 12), hour=rng.randint(8, 20), minute=rng.randint(0, 59))
        amount = rng.choice([1000, 1500, 2000, 2500, 3000])
        operations.append(cash(day, "deposit", "Wpłata BLIK", "", amount))
        month = (month.replace(day=1) + datetime.timedelta(days=32)).replace(day=10)
    for when, amount in [((2020, 7, 20), 8000), ((2022, 11, 3), 15000), ((2024, 5, 16), 12000)]:
        operations.append(cash(datetime.datetime(*when, 14, 5, 0), "withdrawal",
                               "Wypłata na rachunek bankowy", "", -amount))
    return operations


def dividends(rng, closed, held):
    """Dividends of the symbols that were held on their payment days."""
    operations = []
    holdings = closed + held
    for symbol, kind, _, per_share, rate in SYMBOLS:
        if per_share <= 0:
            continue
        for year in range(2019, 2026):
            pay_day = datetime.datetime(year, 6 if symbol.endswith(".PL") else 5, 15, 12, 0, 0)
            shares = sum(p["volume"] for p in holdings
                         if p["symbol"] == symbol and p["open_time"] <= pay_day
                         and p["close_time"] > pay_day)
            if shares == 0:
                continue
            usd = symbol.endswith(".US")
            gross = money(shares * per_share * (3.9 if usd else 1.0))  # booked in PLN
            currency = "USD" if usd else "PLN"
            operations.append(cash(pay_day, "DIVIDENT", f"{symbol} {currency} {per_share:.4f}/ SHR",
                                   symbol, gross))
            operations.append(cash(pay_day, "Withholding Tax",
                                   f"{symbol} {currency} WHT {rate * 100:.0f}%",
                                   symbol, -money(gross * rate)))
    return operations


def interest(rng):
    """Interest on free funds, taxed at source from 2023 on."""
    operations = []
    for year in range(2019, 2026):
        for month in range(1, 13):
            if year < 2023 and month % 3 != 0:
                continue
            when = datetime.datetime(year, month, 28, 6, 0, 0)
            amount = money(rng.uniform(3.0, 60.0))
            operations.append(cash(when, "Free-funds Interest", "Free-funds Interest", "", amount))
            if year >= 2023:
                operations.append(cash(when, "Free-funds Interest Tax", "Free-funds Interest Tax", "",
                                       -money(amount * 0.19)))
    return operations


def trade_settlements(closed, held):
    """The cash side of every trade: purchase and sale of shares, the result of a CFD."""
    operations = []
    for p in closed + held:
        volume = p["volume"]
        if p["kind"] == "cfd":
            if "market_value" in p:
                continue
            operations.append(cash(p["close_time"], "close trade",
                                   f"CLOSE BUY {volume} @ {p['close_price']:.2f}", p["symbol"],
                                   p["gross"] + p["commission"] + p["swap"]))
            continue
        operations.append(cash(p["open_time"], "Stock purchase",
                               f"OPEN BUY {volume} @ {p['open_price']:.2f}", p["symbol"],
                               -p["purchase"]))
        if "market_value" not in p:
            operations.append(cash(p["close_time"], "Stock sale",
                                   f"CLOSE BUY {volume} @ {p['close_price']:.2f}", p["symbol"],
                                   p["sale"] + p["commission"]))
    return operations


def number_operations(operations):
    operations.sort(key=lambda o: (o["time"], o["type"], o["symbol"]))
    for number, operation in enumerate(operations, start=300_000_001):
        operation["id"] = number
    return operations


def make_sample(rng):
    closed = make_closed_positions(rng, 260)
    held = make_open_positions(rng, closed[-1]["position"] + 1000)
    operations = (deposits_and_withdrawals(rng) + dividends(rng, closed, held) + interest(rng)
                  + trade_settlements(closed, held))
    return closed, held, number_operations(operations)


BIG_CASH_TYPES = [
    ("deposit", 30), ("withdrawal", 4), ("DIVIDENT", 12), ("Withholding Tax", 12),
    ("Free-funds Interest", 10), ("Free-funds Interest Tax", 6), ("Stock purchase", 13),
    ("Stock sale", 13),
]


def make_big(rng, positions=BIG_POSITIONS):
    closed = make_closed_positions(rng, positions)
    held = make_open_positions(rng, closed[-1]["position"] + 1000)
    types = [t for t, _ in BIG_CASH_TYPES]
    weights = [w for _, w in BIG_CASH_TYPES]
    operations = []
    for _ in range(BIG_CASH_OPERATIONS):
        type_ = rng.choices(types, weights)[0]
        symbol = rng.choice(SYMBOLS)[0] if type_ in ("DIVIDENT", "Withholding Tax", "Stock purchase",
                                                      "Stock sale") else ""
        size = rng.uniform(5, 5000)
        negative = type_ in ("withdrawal", "Withholding Tax", "Free-funds Interest Tax",
                             "Stock purchase")
        operations.append(cash(random_time(rng, FIRST_DAY, LAST_DAY), type_, type_, symbol,
                               -size if negative else size))
    return closed, held, number_operations(operations)


def account_figures(held, operations):
    balance = money(sum(o["amount"] for o in operations))
    equity = money(balance + sum(p["market_value"] for p in held))
    return balance, equity


def preamble(ws, sheet_title):
    ws.append([])
    ws.append(["Name and surname", OWNER])
    ws.append(["Account", ACCOUNT])
    ws.append(["Currency", "PLN"])
    ws.append(["Sheet", sheet_title])
    ws.append(["Date from", FIRST_DAY.replace(hour=0, minute=0, second=0), "Date to",
               LAST_DAY.replace(hour=23, minute=59, second=59)])
    ws.append([])


def write_open_sheet(ws, held):
    preamble(ws, "OPEN POSITION")
    ws.append(OPEN_HEADER)
    for p in held:
        ws.append([p["position"], p["symbol"], p["type"], p["volume"], p["open_time"],
                   p["open_price"], p["market_price"], p["purchase"], p["commission"], p["swap"],
                   money(p["market_value"] - p["purchase"]), None])


def write_closed_sheet(ws, closed, balance, equity):
    preamble(ws, "CLOSED POSITION HISTORY")
    ws.append(["Balance", "Equity", "Margin", "Free margin", "Margin level"])
    ws.append([balance, equity, 0, balance, None])
    ws.append([])
    ws.append(CLOSED_HEADER)
    for p in closed:
        origin = "Web" if p["position"] % 3 else "Mobile"
        ws.append([p["position"], p["symbol"], p["type"], p["volume"], p["open_time"],
                   p["open_price"], p["close_time"], p["close_price"], origin, origin,
                   p["purchase"], p["sale"], None, None, None, p["commission"], p["swap"], 0,
                   p["gross"], None])
    ws.append(["Total", None, None, None, None, None, None, None, None, None,
               money(sum(p["purchase"] for p in closed)), money(sum(p["sale"] for p in closed)),
               None, None, None, money(sum(p["commission"] for p in closed)),
               money(sum(p["swap"] for p in closed)), 0,
               money(sum(p["gross"] for p in closed)), None])


def write_cash_sheet(ws, operations):
    preamble(ws, "CASH OPERATION HISTORY")
    ws.append(CASH_HEADER)
    for o in operations:
        ws.append([o["id"], o["type"], o["time"], o["comment"], o["symbol"] or None, o["amount"]])
    ws.append(["Total", None, None, None, None, money(sum(o["amount"] for o in operations))])


def build_workbook(closed, held, operations):
    balance, equity = account_figures(held, operations)
    wb = Workbook(write_only=True)
    wb.properties.creator = "QVM"
    wb.properties.created = EXPORT_TIME
    wb.properties.modified = EXPORT_TIME
    write_open_sheet(wb.create_sheet("OPEN POSITION 31122025"), held)
    write_closed_sheet(wb.create_sheet("CLOSED POSITION HISTORY"), closed, balance, equity)
    write_cash_sheet(wb.create_sheet("CASH OPERATION HISTORY"), operations)
    pending = wb.create_sheet("PENDING ORDERS HISTORY")
    preamble(pending, "PENDING ORDERS HISTORY")
    pending.append(["Order", "Symbol", "Type", "Volume", "Open time", "Price"])
    return wb


INLINE_CELL = re.compile(
    r'<c r="([A-Z]+[0-9]+)"((?: s="[0-9]+")?) t="inlineStr"><is><t( xml:space="preserve")?>(.*?)</t></is></c>',
    re.S)
SHARED_STRINGS_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"
SHARED_STRINGS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def share_strings(members):
    """Moves the writer's inline strings into a shared string table in UTF-8,
    the way the broker's own exports store their texts."""
    table, index_of = [], {}

    def shared(match):
        text = html.unescape(match.group(4))
        if text not in index_of:
            index_of[text] = len(table)
            table.append(text)
        return f'<c r="{match.group(1)}"{match.group(2)} t="s"><v>{index_of[text]}</v></c>'

    sheets = sorted((name for name in members if name.startswith("xl/worksheets/sheet")),
                    key=lambda name: int(re.search(r"([0-9]+)\.xml$", name).group(1)))
    for name in sheets:
        members[name] = INLINE_CELL.sub(shared, members[name].decode("ascii")).encode("utf-8")
    items = "".join(
        f'<si><t xml:space="preserve">{xml_text(text)}</t></si>' if text != text.strip()
        else f"<si><t>{xml_text(text)}</t></si>" for text in table)
    members["xl/sharedStrings.xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        f'count="{len(table)}" uniqueCount="{len(table)}">{items}</sst>').encode("utf-8")
    members["[Content_Types].xml"] = members["[Content_Types].xml"].replace(
        b"</Types>", f'<Override PartName="/xl/sharedStrings.xml" ContentType="{SHARED_STRINGS_TYPE}"/>'
        "</Types>".encode("ascii"))
    members["xl/_rels/workbook.xml.rels"] = members["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>", f'<Relationship Type="{SHARED_STRINGS_REL}" Target="sharedStrings.xml" '
        'Id="rIdStrings"/></Relationships>'.encode("ascii"))


def relative_part_names(members):
    """Names the workbook's sheets relative to the workbook, as the broker's
    exports and most writers do, instead of the writer's absolute names."""
    members["xl/_rels/workbook.xml.rels"] = members["xl/_rels/workbook.xml.rels"].replace(
        b'Target="/xl/', b'Target="')


def save_reproducibly(wb, path, relative_names=False):
    """Saves with shared strings and fixed member timestamps, so equal data
    gives equal bytes. The committed sample keeps the writer's absolute part
    names, which the reader's tests read; the large exports name parts
    relatively."""
    buffer = io.BytesIO()
    wb.save(buffer)
    buffer.seek(0)
    with zipfile.ZipFile(buffer) as source:
        members = {info.filename: source.read(info.filename) for info in source.infolist()}
    share_strings(members)
    if relative_names:
        relative_part_names(members)
    stamp = EXPORT_TIME.timetuple()[:6]
    with zipfile.ZipFile(path, "w") as target:
        for name, data in members.items():
            member = zipfile.ZipInfo(name, date_time=stamp)
            member.compress_type = zipfile.ZIP_DEFLATED
            member.external_attr = 0o600 << 16
            target.writestr(member, data, compresslevel=6)


def report(closed, held, operations):
    """Figures for the tests, computed from the generated data."""
    balance, equity = account_figures(held, operations)
    print(f"closed positions: {len(closed)}")
    print(f"cash operations: {len(operations)}")
    print(f"open positions (first sheet, not imported): {len(held)}")
    print(f"balance: {balance:.2f}")
    print(f"equity: {equity:.2f}")
    first, last = closed[0], closed[-1]
    print(f"first closed position: {first['position']} {first['symbol']} "
          f"{first['close_time']:%Y-%m-%d} gross {first['gross']:.2f} "
          f"commission {first['commission']:.2f} swap {first['swap']:.2f}")
    print(f"last closed position: {last['position']} {last['symbol']} "
          f"{last['close_time']:%Y-%m-%d} gross {last['gross']:.2f}")
    yearly = defaultdict(lambda: [0, 0.0])
    for p in closed:
        entry = yearly[p["close_time"].year]
        entry[0] += 1
        entry[1] += (p["gross"] + p["commission"]) + p["swap"]
    for year in sorted(yearly):
        print(f"  {year}: {yearly[year][0]} positions, net {yearly[year][1]:.2f}")
    print(f"net of all closed positions: {sum(v[1] for v in yearly.values()):.2f}")
    print(f"symbols: {len({p['symbol'] for p in closed})}")
    counts = Counter(o["type"] for o in operations)
    sums = defaultdict(float)
    for o in operations:
        sums[o["type"]] += o["amount"]
    for type_ in sorted(counts):
        print(f"  {type_}: {counts[type_]} operations, sum {sums[type_]:.2f}")
    print(f"cash operations with a symbol: {sum(1 for o in operations if o['symbol'])}")
    first_cash, last_cash = operations[0], operations[-1]
    print(f"first cash operation: {first_cash['type']} {first_cash['time']:%Y-%m-%d} "
          f"{first_cash['amount']:.2f}")
    print(f"last cash operation: {last_cash['type']} {last_cash['time']:%Y-%m-%d} "
          f"{last_cash['amount']:.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", nargs="?", help="output path of the sample export")
    parser.add_argument("--big", metavar="OUT.xlsx",
                        help="write a large export for benchmarks instead")
    parser.add_argument("--huge", metavar="OUT.xlsx",
                        help="write an export whose closed-position sheet is full")
    parser.add_argument("--positions", type=int, default=BIG_POSITIONS, metavar="N",
                        help="closed positions of --big (at most %d)" % HUGE_POSITIONS)
    args = parser.parse_args()
    if not 1 <= args.positions <= HUGE_POSITIONS:
        sys.exit("--positions must lie between 1 and %d" % HUGE_POSITIONS)
    if args.big:
        closed, held, operations = make_big(random.Random(BIG_SEED), args.positions)
        path = args.big
    elif args.huge:
        closed, held, operations = make_big(random.Random(BIG_SEED), HUGE_POSITIONS)
        path = args.huge
    else:
        closed, held, operations = make_sample(random.Random(SEED))
        yearly = defaultdict(float)
        for p in closed:
            yearly[p["close_time"].year] += (p["gross"] + p["commission"]) + p["swap"]
        if not (yearly[2022] < 0 < yearly[2023] and yearly[2024] > 0):
            sys.exit("the sample lost its loss year followed by gains; change the seed")
        path = args.out or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                        "sample-export.xlsx")
    save_reproducibly(build_workbook(closed, held, operations), path,
                      relative_names=bool(args.big or args.huge))
    print(f"wrote {path}")
    report(closed, held, operations)


if __name__ == "__main__":
    main()
