#!/usr/bin/env bash
# Checks scripts/package.sh on a copy of the checkout with a stand-in exe: same bytes twice, the right members.
# Usage: package_test.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A checkout of its own, with a version of its own, so that the test writes
# nothing into the real one and sees where the zip's name comes from.
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/docs"
cp "$source_dir/scripts/package.sh" "$source_dir/scripts/markdown_to_html.py" \
  "$source_dir/scripts/release_zip.py" "$tree/scripts/"
cp "$source_dir/LICENSE" "$source_dir/CHANGELOG.md" "$tree/"
sed 's/^project(tavren VERSION [0-9.]*/project(tavren VERSION 7.8.9/' "$source_dir/CMakeLists.txt" \
  >"$tree/CMakeLists.txt"
head -c 300000 /dev/urandom >"$work/tavren.exe"
zip=$tree/dist/tavren-7.8.9-win64.zip

# Offline when the machine lets a test take the network away.
offline=()
if unshare -n true 2>/dev/null; then offline=(unshare -n); fi
pack() { "${offline[@]}" bash "$tree/scripts/package.sh" --exe "$work/tavren.exe" >"$work/out" 2>&1; }

# Without the guide there is no zip, and the message says what is missing.
if pack; then fail "packed without docs/pomoc.md"; fi
grep -q "docs/pomoc.md" "$work/out" || fail "the refusal does not name docs/pomoc.md: $(cat "$work/out")"
[ ! -e "$zip" ] || fail "a zip without the guide"

cat >"$tree/docs/pomoc.md" <<'GUIDE'
# Pomoc: tavren

Zażółć **gęślą** jaźń — `Ctrl+O`.

| skrót | działanie |
|---|---|
| F1 | ta pomoc |
GUIDE

pack || fail "package.sh failed: $(cat "$work/out")"
[ -f "$zip" ] || fail "no $zip"
cp "$zip" "$work/first.zip" 2>/dev/null

# Again, with every input a day older, another umask and the zip gone: the same bytes.
rm -f "$zip"
find "$tree" "$work/tavren.exe" -type f -exec touch -d '1 day ago' {} +
(umask 077 && pack) || fail "the second package.sh failed: $(cat "$work/out")"
cmp -s "$work/first.zip" "$zip" || fail "two packs of the same files differ"

# Members in a fixed order, each with the fixed date and permissions, and the
# files as they are in the checkout.
python3 - "$zip" "$work/tavren.exe" "$tree" >"$work/members" 2>&1 <<'PY' || fail "members: $(cat "$work/members")"
import sys, zipfile
archive_path, exe, tree = sys.argv[1:]
expected = [("tavren.exe", exe), ("pomoc.md", tree + "/docs/pomoc.md"), ("pomoc.html", None),
            ("LICENSE", tree + "/LICENSE"), ("CHANGELOG.md", tree + "/CHANGELOG.md"), ("SHA256SUMS", None)]
with zipfile.ZipFile(archive_path) as archive:
    members = archive.infolist()
    names = [m.filename for m in members]
    assert names == [name for name, _ in expected], names
    for member, (name, source) in zip(members, expected):
        assert member.date_time == (1980, 1, 1, 0, 0, 0), (name, member.date_time)
        assert member.external_attr >> 16 == 0o100644, (name, oct(member.external_attr >> 16))
        assert member.compress_type == zipfile.ZIP_DEFLATED, name
        if source is not None:
            assert archive.read(name) == open(source, "rb").read(), name
PY

# The sums check out, and the page is the guide, in UTF-8, loading nothing.
mkdir "$work/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
(cd "$work/unpacked" && sha256sum --quiet -c SHA256SUMS) >"$work/sums" 2>&1 || fail "SHA256SUMS: $(cat "$work/sums")"
[ "$(cut -c67- "$work/unpacked/SHA256SUMS" | tr '\n' ' ')" = "tavren.exe pomoc.md pomoc.html LICENSE CHANGELOG.md " ] ||
  fail "SHA256SUMS names $(cut -c67- "$work/unpacked/SHA256SUMS" | tr '\n' ' ')"
page=$work/unpacked/pomoc.html
grep -q '<meta charset="utf-8">' "$page" || fail "the page names no charset"
grep -q "Zażółć <strong>gęślą</strong> jaźń" "$page" || fail "the page lost the guide's text"
grep -q "<td>ta pomoc</td>" "$page" || fail "the page lost the guide's table"
if grep -Eiq '<(script|link|img|iframe)|src=|url\(|@import' "$page"; then fail "the page loads something"; fi

[ "$failures" -eq 0 ] && echo "all package cases passed"
[ "$failures" -eq 0 ]
