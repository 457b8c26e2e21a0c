#!/usr/bin/env bash
# Prints the report pages of the sample export, of the same account in EUR and of a set of
# two accounts to PDF with
# headless Chromium (no network) and reads them back: every section's title and the key
# figures are in the text, no page is wider or taller than A4, the page count is in range.
# With PAGE_WITH_RATES, the page of the EUR account with its tax converted at NBP rates too.
# Usage: print_report_test.sh TAVREN SOURCE_DIR [SCREENSHOT.png [PAGE_WITH_RATES]]
# With SCREENSHOT the first page of the sample's report is also photographed there.
set -euo pipefail
tavren=$1
source_dir=$2
screenshot=${3:-}
page_with_rates=${4:-}
for tool in chromium pdftotext pdfinfo /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# No network: every request other than the page itself is refused by the proxy settings.
browser() {
  chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$work/profile" \
    --proxy-server=127.0.0.1:9 --proxy-bypass-list='<-loopback>' "$@" >>"$work/chromium.log" 2>&1
}

# A copy of the sample with the cell after each LABEL cell set to VALUE, with Debian's own
# interpreter, which has Debian's openpyxl.
# relabelled LABEL VALUE TARGET
relabelled() {
  /usr/bin/python3 - "$source_dir/examples/sample-export.xlsx" "$1" "$2" "$3" <<'PY'
import sys, openpyxl
source, label, value, target = sys.argv[1:]
book = openpyxl.load_workbook(source)
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value == label:
                sheet.cell(row=cell.row, column=cell.column + 1, value=value)
book.save(target)
PY
}
# The same account in EUR, and a second account like the sample under another number.
relabelled Currency EUR "$work/eur.xlsx"
relabelled Account 99999999 "$work/second.xlsx"

# check NAME UNIT MIN_PAGES MAX_PAGES KEY_FIGURES WORKBOOK...
check() {
  local name=$1 unit=$2 min=$3 max=$4 count=$5
  shift 5
  local page=$work/$name.html pdf=$work/$name.pdf
  "$tavren" "$@" --html "$page" >"$work/$name.summary" 2>"$work/$name.warnings"
  browser --no-pdf-header-footer --print-to-pdf="$pdf" "file://$page"
  [ -s "$pdf" ] || { fail "$name: no PDF"; return; }
  # The PDF's text has plain spaces where the page has no-break ones.
  pdftotext -layout "$pdf" - | sed 's/\xc2\xa0/ /g' >"$work/$name.txt"
  # Titles and figures as the page holds them, each on one line of the PDF's text.
  local titles figures
  titles=$(grep -oP '(?<=<h2>)[^<]+(?=</h2>)' "$page")
  [ "$(wc -l <<<"$titles")" -eq 8 ] || fail "$name: $(wc -l <<<"$titles") section titles"
  # The closed result, the XIRR and the tax SUMA's total (a PLN account's only) from
  # the page's own rows, with plain spaces.
  figures=$(python3 - "$page" <<'PY'
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
def text(cell):
    return html.unescape(cell).replace("\xa0", " ")
def value_of(label):
    m = re.search(r'<td class="n">' + re.escape(label) + r'</td><td class="r">(.*?)</td>', page)
    return text(m.group(1)) if m else "MISSING " + label
print(value_of("P/L zamkniętych pozycji (net)"))
print(value_of("XIRR (annualizowana stopa zwrotu)"))
tax = page[page.index("<h2>Podatek PL</h2>"):page.index("<h2>Dywidendy wg kraju</h2>")]
m = re.search(r'<tr class="e"><td class="n">SUMA</td>(.*?)</tr>', tax)
if m:
    print([text(c) for c in re.findall(r'<td[^>]*>(.*?)</td>', m.group(1)) if c][-1])
PY
)
  while IFS= read -r text; do
    grep -qF -- "$text" "$work/$name.txt" || fail "$name: '$text' is not in the PDF"
  done <<<"$titles
$figures"
  [ "$(wc -l <<<"$figures")" -eq "$count" ] || fail "$name: $(wc -l <<<"$figures") key figures"
  grep -qF " $unit" <<<"$(head -1 <<<"$figures")" || fail "$name: the closed result has no $unit"
  # The console's closed result and XIRR are the page's (the console's unit is its own).
  local closed amount
  closed=$(sed 's/\xc2\xa0/ /g' "$work/$name.summary")
  amount=$(head -1 <<<"$figures")
  grep -qF "Closed positions:  ${amount% *} " <<<"$closed" ||
    fail "$name: the console's closed result differs"
  grep -qF "XIRR (annualized): $(sed -n 2p <<<"$figures")" <<<"$closed" ||
    fail "$name: the console's XIRR differs"
  local pages
  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  { [ "$pages" -ge "$min" ] && [ "$pages" -le "$max" ]; } || fail "$name: $pages pages"
  pdfinfo -f 1 -l "$pages" "$pdf" | awk -v name="$name" '
    /^Page +[0-9]+ size:/ { if ($4 > 595.5 || $6 > 842.5) { print "FAIL: " name ": page " $2 " is " $4 " x " $6; bad = 1 } }
    END { exit bad }' || status=1
  echo "$name: $pages pages, $(wc -l <<<"$titles") sections, figures: $(tr '\n' '|' <<<"$figures")"
}

check sample "zł" 2 6 3 "$source_dir/examples/sample-export.xlsx"
check eur "EUR" 2 6 2 "$work/eur.xlsx"
grep -qF "Szacunek podatku wymaga kwot w PLN" "$work/eur.txt" || fail "eur: no note on the tax"
check set "zł" 2 8 3 "$source_dir/examples/sample-export.xlsx" "$work/second.xlsx"
# Both files are named, and the two like accounts give twice the one's closed result.
for file in sample-export.xlsx second.xlsx; do
  grep -qF "$file" "$work/set.txt" || fail "set: $file is not named"
done
/usr/bin/python3 - "$work/sample.html" "$work/set.html" <<'PY' || fail "set: the closed result is not twice the one account's"
import html, re, sys
def closed(path):
    page = open(path, encoding="utf-8").read()
    m = re.search(r'<td class="n">P/L zamkniętych pozycji \(net\)</td><td class="r">(.*?)</td>', page)
    digits = re.sub(r"[^0-9,-]", "", html.unescape(m.group(1))).replace(",", "")
    return int(digits)
sys.exit(0 if closed(sys.argv[2]) == 2 * closed(sys.argv[1]) else 1)
PY

# The EUR account with rates for every weekday of its years: its tax in PLN, said so.
if [ -n "$page_with_rates" ]; then
  /usr/bin/python3 - "$work/nbp-EUR.txt" <<'PY'
import datetime, sys
day, last = datetime.date(2019, 1, 2), datetime.date(2025, 12, 31)
lines = [f"CHECKED={last.isoformat()}"]
while day <= last:
    if day.weekday() < 5:
        lines.append(f"{day.isoformat()}=4")
    day += datetime.timedelta(days=1)
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
  "$page_with_rates" "$work/eur.xlsx" "$work/nbp-EUR.txt" "$work/eur-rates.html" || fail "eur-rates: no page"
  browser --no-pdf-header-footer --print-to-pdf="$work/eur-rates.pdf" "file://$work/eur-rates.html"
  pdftotext -layout "$work/eur-rates.pdf" - | sed 's/\xc2\xa0/ /g' | tr -s ' \n' ' ' >"$work/eur-rates.txt"
  grep -qF "Kwoty przeliczone na PLN po średnim kursie NBP" "$work/eur-rates.txt" ||
    fail "eur-rates: no line on the conversion"
  grep -qF "Szacunek podatku wymaga kwot w PLN" "$work/eur-rates.txt" &&
    fail "eur-rates: the tax is still withheld"
  # Every amount at 4 PLN a euro: the tax is four times the PLN sample's 15 459,73 zł (to a
  # cent of rounding), while the other figures stay in EUR.
  grep -qF "77 929,96 EUR" "$work/eur-rates.txt" || fail "eur-rates: the closed result is not in EUR"
  grep -qF "61 838,93 zł" "$work/eur-rates.txt" || fail "eur-rates: no tax SUMA of 61 838,93 zł"
  echo "eur-rates: $(pdfinfo "$work/eur-rates.pdf" | awk '/^Pages:/ {print $2}') pages"
fi

if [ -n "$screenshot" ]; then
  browser --hide-scrollbars --window-size=1240,1754 --screenshot="$screenshot" \
    "file://$work/sample.html"
  [ -s "$screenshot" ] || fail "no screenshot"
fi
exit "$status"
