// The XML text tools: the element scanner, text search, attributes, character data and entities.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xlsx/xml_scan.h"

namespace {

using Found = std::vector<std::pair<std::string, std::string>>;

// Copies both views into owned strings so that a whole scan can be compared with a literal list of
// pairs. The default mode fills both halves; the other modes leave one half empty.
Found scan(std::string_view text, std::string_view name, ElementMode mode = ElementMode::Both) {
  Found found;
  forEachElement(text, name, mode, [&](std::string_view tag, std::string_view content) {
    found.emplace_back(std::string(tag), std::string(content));
  });
  return found;
}

// Built by appending: GCC 12 warns falsely on chains of "<" + std::string.
std::string startTag(const std::string& name) {
  std::string tag = "<";
  tag.append(name).append(">");
  return tag;
}

// Used for names given as a run of n, where the start and close tags must carry exactly the same
// number of bytes for the length limit to be what is tested.
std::string element(const std::string& name, const std::string& content) {
  std::string text = startTag(name);
  text.append(content).append("</").append(name).append(">");
  return text;
}

TEST(ElementScanner, FindsElementsByTagText) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    Found expected;
  };
  // An element runs from its start tag to the first matching close, without counting nesting, and
  // the scan resumes after that close. In "<si>a<si>b</si><si>c</si>" the first element therefore
  // takes "a<si>b", the inner start tag is not reported by itself, and the next result is "c".
  // Comments and CDATA are skipped both between elements and while looking for a close, yet they
  // stay in the content as written. The last cases pin the name limit from both sides: 61 bytes
  // match, 62 do not.
  const Case cases[] = {
      {"two elements in order",
       "<a><si>x</si><si a=\"1\">y</si></a>",
       "si",
       {{"<si>", "x"}, {"<si a=\"1\">", "y"}}},
      {"self-closing element has empty content",
       "<sheet name=\"A\"/><sheet name=\"B\"></sheet>",
       "sheet",
       {{"<sheet name=\"A\"/>", ""}, {"<sheet name=\"B\">", ""}}},
      {"longer element name is not matched",
       "<sheets><sheet name=\"A\"/></sheets>",
       "sheet",
       {{"<sheet name=\"A\"/>", ""}}},
      {"tab, CR or LF after the name ends it too",
       "<sheet\tname=\"A\"/><sheet\nb/><sheet\r/>",
       "sheet",
       {{"<sheet\tname=\"A\"/>", ""}, {"<sheet\nb/>", ""}, {"<sheet\r/>", ""}}},
      {"close tag with white space before its >",
       "<si>a</si ><si>b</si\r\n>",
       "si",
       {{"<si>", "a"}, {"<si>", "b"}}},
      {"a longer close name does not close", "<si>a</sia></si>", "si", {{"<si>", "a</sia>"}}},
      {"nested element of the same name ends at the first close",
       "<r><r>in</r>out</r>",
       "r",
       {{"<r>", "<r>in"}}},
      {"missing close swallows the next element",
       "<si>a<si>b</si><si>c</si>",
       "si",
       {{"<si>", "a<si>b"}, {"<si>", "c"}}},
      {"last element without close is skipped", "<si>a</si><si>b", "si", {{"<si>", "a"}}},
      {"start tag without > ends the scan", "<si>a</si><si b=\"", "si", {{"<si>", "a"}}},
      {"start tag with an unclosed quote ends the scan",
       "<si>a</si><si b=\"x><si>c</si>",
       "si",
       {{"<si>", "a"}}},
      {"> inside quoted attribute values",
       "<si a=\"x>y\" b='>'>z</si>",
       "si",
       {{"<si a=\"x>y\" b='>'>", "z"}}},
      {"namespace prefix is not supported", "<x:si>a</x:si>", "si", {}},
      {"elements inside comments are passed over",
       "<!-- <si>c</si> --><si>d</si>",
       "si",
       {{"<si>", "d"}}},
      {"elements inside CDATA sections are passed over",
       "<![CDATA[<si>c</si>]]><si>d</si>",
       "si",
       {{"<si>", "d"}}},
      {"elements inside processing instructions are passed over",
       "<?x <si>c</si> ?><si>d</si>",
       "si",
       {{"<si>", "d"}}},
      {"a declaration is passed over", "<!DOCTYPE sst><si>d</si>", "si", {{"<si>", "d"}}},
      {"a close tag inside a comment does not close",
       "<si>a<!-- </si> -->b</si>",
       "si",
       {{"<si>", "a<!-- </si> -->b"}}},
      {"a close tag inside CDATA does not close",
       "<t><![CDATA[x</t>y]]></t>",
       "t",
       {{"<t>", "<![CDATA[x</t>y]]>"}}},
      {"an unclosed comment hides the rest", "<si>a</si><!-- <si>b</si>", "si", {{"<si>", "a"}}},
      {"an unclosed comment inside an element hides its close", "<si>a<!-- </si>", "si", {}},
      {"comment-like text inside an attribute value",
       "<si a=\"<!--\">x</si>",
       "si",
       {{"<si a=\"<!--\">", "x"}}},
      {"name at the very end of the text", "<si", "si", {}},
      {"name longer than 61 bytes finds nothing",
       element(std::string(62, 'n'), "x"),
       std::string(62, 'n'),
       {}},
      {"empty name finds nothing", "<a>x</a>", "", {}},
      {"name of 61 bytes is found",
       element(std::string(61, 'n'), "x"),
       std::string(61, 'n'),
       {{startTag(std::string(61, 'n')), "x"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scan(c.text, c.name), c.expected) << c.what;
  }
}

// The half that was not asked for arrives as an empty view, so a callback must not take an empty
// start tag or empty content as a fact about the element unless the mode covers it.
TEST(ElementScanner, ModeSelectsWhatTheCallbackReceives) {
  const std::string text = "<c r=\"A1\"><v>1</v></c>";
  EXPECT_EQ(scan(text, "c", ElementMode::Content), (Found{{"", "<v>1</v>"}}));
  EXPECT_EQ(scan(text, "c", ElementMode::StartTag), (Found{{"<c r=\"A1\">", ""}}));
  EXPECT_EQ(scan(text, "c", ElementMode::Both), (Found{{"<c r=\"A1\">", "<v>1</v>"}}));
}

// Reserving the full size first keeps building these inputs of several megabytes to a single
// allocation.
std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// Each of these would cost a search to the end of the text per start tag,
// comment or stray mark if failed searches were repeated; the run finishing
// is the check.
TEST(ElementScanner, HostileLayoutsAreReadInLinearTime) {
  struct Case {
    const char* what;
    std::string text;
    Found expected;
  };
  // Where start tags have no close, the expected list is empty or holds just the final
  // self-closing element. One piece of "a comment in each element" is 19 bytes long, so substr(0,
  // 19) leaves exactly one element here; the full run of 300000 is checked by counting further
  // down.
  const Case cases[] = {
      {"unclosed start tags", repeated("<si>abc", 400000) + "<si/>", {{"<si/>", ""}}},
      {"unclosed start tags only", repeated("<si>", 600000), {}},
      {"comments before one far element",
       repeated("<!--x-->", 400000) + "<si>a</si>",
       {{"<si>", "a"}}},
      {"unclosed start tags and comments, the only close inside the last comment",
       repeated("<si><!--x-->", 300000) + "<!--</si>-->",
       {}},
      {"a comment in each element",
       repeated("<si>a<!--x-->b</si>", 300000).substr(0, 19),
       {{"<si>", "a<!--x-->b"}}},
      {"marks that start no markup", repeated("!?", 1000000) + "<si>a</si>", {{"<si>", "a"}}},
      {"close names that are longer",
       "<si>" + repeated("</sia>", 400000) + "</si>",
       {{"<si>", repeated("</sia>", 400000)}}},
      {"close tags that never end", "<si>" + repeated("</si  ", 400000), {}},
      {"open names that are longer", repeated("<sia>", 500000) + "<si>a</si>", {{"<si>", "a"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scan(c.text, "si"), c.expected) << c.what;
  }
  const std::string manyComments = repeated("<si>a<!--x-->b</si>", 300000);
  std::size_t count = 0;
  // Comparing the view in place and counting avoids storing 300000 pairs, while still checking the
  // content of each element.
  forEachElement(manyComments, "si", ElementMode::Content,
                 [&](std::string_view, std::string_view content) {
                   if (content == "a<!--x-->b") ++count;
                 });
  EXPECT_EQ(count, 300000u);
}

TEST(ElementScanner, FindFirstElementStopsAtTheFirst) {
  XmlElement element;
  // The commented-out v must be passed over, or the content would be 0. The second v shows that
  // the search does not go on to a later match.
  ASSERT_TRUE(findFirstElement("<c><!-- <v>0</v> --><v>1</v><v>2</v></c>", "v", element));
  EXPECT_EQ(element.startTag, "<v>");
  EXPECT_EQ(element.content, "1");
  // The same object is used again while it still holds "1", so the empty content expected below
  // also proves that a self-closing match overwrites the old value.
  ASSERT_TRUE(findFirstElement("<t xml:space=\"preserve\"/><t>x</t>", "t", element));
  EXPECT_EQ(element.startTag, "<t xml:space=\"preserve\"/>");
  EXPECT_EQ(element.content, "");
  // A start tag without its close does not count as an element, so the result is false just as it
  // is for empty text.
  EXPECT_FALSE(findFirstElement("<v>1", "v", element));
  EXPECT_FALSE(findFirstElement("", "v", element));
}

TEST(FindText, AgreesWithTheStandardSearch) {
  const std::string text = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>ab";
  const char* const patterns[] = {"<c", "</c>", "<v>", "</row>", "b", "ab", "abc", "", "<", "r=\"", "zz"};
  for (const char* pattern : patterns) {
    // Going one past the end covers the boundary of the standard search: an empty pattern is found
    // at text.size() but gives npos at text.size() + 1.
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      EXPECT_EQ(findText(text, pattern, from), std::string_view(text).find(pattern, from))
          << pattern << " from " << from;
    }
  }
  EXPECT_EQ(findText("", "a"), std::string_view::npos);
  // The attempt at index 0 fails on its third character, and the match at index 1 overlaps it. A
  // search that skipped past the characters already compared would miss it.
  EXPECT_EQ(findText("aaab", "aab"), 1u);
}

// Long enough to cross the word-at-a-time stretch into the library search, with
// bytes above 0x7F and NUL, at every start position.
TEST(FindText, AgreesWithTheStandardSearchOverLongMixedText) {
  std::string text;
  // The eight-byte cycle puts the patterns at shifting offsets, and the inserted close tags and
  // NULs break its regular spacing. With 9 close tags and 6 NULs the text comes to 360 bytes.
  for (int i = 0; i < 300; ++i) {
    text += static_cast<char>("ab<c/>\x80\xFF"[i % 8]);
    if (i % 37 == 0) text += "</row>";
    if (i % 53 == 0) text += '\0';
  }
  // The NUL pattern is built with an explicit length, since a string literal would end at the NUL
  // and become an empty pattern. "\xFF<" does not occur in the cycle, where \xFF is followed by
  // "a"; it appears once, at i = 111, where a close tag is inserted right after \xFF. "zz" is
  // absent, so it covers the npos result.
  const std::string patterns[] = {"</row>", "<c", "\xFF<", std::string(1, '\0'), "b<c/>\x80", "zz", "w"};
  for (const std::string& pattern : patterns) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(findText(text, pattern, from), std::string_view(text).find(pattern, from)) << from;
    }
  }
  // Where char is signed, '\x80' and '\xFF' are negative, so they catch a comparison that widens
  // the byte with its sign. The message prints int(c) because the raw byte may be unprintable.
  for (const char c : {'<', '\x80', '\xFF', '\0', 'q'}) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(findChar(text, c, from), std::string_view(text).find(c, from)) << int(c) << " " << from;
    }
  }
}

TEST(AttributeLookup, FindsValuesByTheirWholeName) {
  struct Case {
    const char* tag;
    const char* name;
    const char* expected;
  };
  // A name counts only when white space stands before it and the whole name matches, which rules
  // out fmt for t and the glued t after "A1". A malformed attribute does not always stop the
  // lookup: after r=A1 the quoted t is still read. Absent, unreadable and empty values all compare
  // equal to "" here; the next test tells absent from empty.
  const Case cases[] = {
      {"<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", "name", "Sheet1"},
      {"<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", "r:id", "rId1"},
      {"<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", "id",
       ""},                                         // the prefix belongs to the name
      {"<sheet name=\"Sheet1\"/>", "sheetId", ""},  // absent
      {"<c r=\"A1\" t=\"s\">", "t", "s"},
      {"<c r=\"A1\" fmt=\"s\">", "t", ""},  // tail of a longer name
      {"<c xr=\"B2\" r=\"A1\">", "r", "A1"},
      {"<c r = \"A1\">", "r", "A1"},  // blanks around "="
      {"<c r\t=\n\"A1\">", "r", "A1"},
      {"<c r='A1' t='s'>", "t", "s"},            // single quotes
      {"<c a='x\"y' r=\"A1\">", "r", "A1"},      // the other quote inside a value
      {"<c a='r=\"B1\"' r=\"A1\">", "r", "A1"},  // a name inside a value is text
      {"<c\tr=\"A1\"\r\nt=\"s\"/>", "t", "s"},   // any XML white space separates
      {"<c r=\"A1\"t=\"s\">", "t", ""},          // glued to the previous value
      {"<c r=A1 t=\"s\">", "r", ""},             // unquoted values are not read
      {"<c r=A1 t=\"s\">", "t", "s"},
      {"<c r=\"A1>", "r", ""},  // no closing quote
      {"<c r=\"\">", "r", ""},
      {"<c rr t=\"x\" r=\"A1\">", "r", "A1"},      // name without "=" is passed over
      {"<c t=\"b\" r=\"A1\" t=\"s\">", "t", "b"},  // the first of two wins
      {"<c r=\"A1\"/>", "r", "A1"},
      {"<c/>", "r", ""},
      {"<c r=\"A1\">", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findAttribute(c.tag, c.name), c.expected) << c.tag << " / " << c.name;
  }
}

TEST(AttributeLookup, SeveralAttributesInOnePass) {
  // The array is both input and output: names go in, and each value is filled in place, in query
  // order rather than in the order of the tag. So r is at index 0 although t comes first in the
  // tag.
  AttributeQuery queries[] = {{"r", {}}, {"t", {}}, {"s", {}}};
  findAttributes("<c t=\"s\" xr=\"B1\" r='A1' t=\"b\">", queries);
  EXPECT_EQ(queries[0].value, "A1");
  EXPECT_EQ(queries[1].value, "s");  // the first of two wins
  // A null data pointer marks an attribute that was not found, which an empty view alone could not
  // show.
  EXPECT_EQ(queries[2].value.data(), nullptr);
  queries[2].value = "stale";
  // Reusing the array checks that old results do not survive: r and t are missing from this tag,
  // so "A1" and "s" from the first call must be cleared.
  findAttributes("<c s=\"\"/>", queries);
  EXPECT_EQ(queries[0].value, "");
  EXPECT_EQ(queries[1].value, "");
  EXPECT_EQ(queries[2].value, "");
  EXPECT_NE(queries[2].value.data(), nullptr);  // present, but empty
}

TEST(CharacterData, ReadsCdataLiterallyAndDropsCommentsAndInstructions) {
  struct Case {
    std::string content;
    bool decode;
    std::string expected;
  };
  // The flag governs only entities: CDATA wrappers and comments are removed either way, and CDATA
  // text is left undecoded even when the flag is true. Text on each side of removed markup is
  // decoded separately, so "&am" and "p;" join to a literal "&amp;" in the output and are not
  // decoded again.
  const Case cases[] = {
      {"A &amp; B", true, "A & B"},
      {"A &amp; B", false, "A &amp; B"},
      {"<![CDATA[A &amp; <b>]]>", true, "A &amp; <b>"},
      {"x<![CDATA[<y>]]>&lt;z", true, "x<y><z"},
      {"1<![CDATA[2]]>3", false, "123"},
      {"a<!-- b -->c", true, "ac"},
      {"a<?pi b?>c", true, "ac"},
      {"&am<!---->p;", true, "&amp;"},  // an entity does not run across a comment
      {"<![CDATA[abc", true, "abc"},    // unclosed: the rest is its text
      {"a<!-- b", true, "a"},           // unclosed: the rest is comment
      {"a<b/>c", true, "a<b/>c"},       // other markup stays as written
      {"", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(characterData(c.content, c.decode), c.expected) << c.content;
  }
}

TEST(EntityDecoder, DecodesNamedEntitiesAndCharacterReferences) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // A reference that cannot be decoded is copied through unchanged, never dropped or replaced.
  // That covers zero, the surrogates D800 to DFFF, values above 10FFFF and a number too long for
  // 64 bits. Valid ones become UTF-8: 0x142 splits into the bits 00101 and 000010, giving the
  // bytes C5 82. Output is not read again, so "&amp;amp;" becomes "&amp;" and stops there.
  const Case cases[] = {
      {"A &amp; B", "A & B"},
      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"&amp;amp;", "&amp;"},                       // one pass only
      {"&nbsp; x", "&nbsp; x"},                      // other names stay
      {"&AMP;", "&AMP;"},
      {"Tom & Jerry", "Tom & Jerry"},                // no ";" anywhere after
      {"a & b &amp; c", "a & b & c"},                // ";" far away: the first "&" stays, the second decodes
      {"&&amp;", "&&"},
      {"&;", "&;"},
      {"&#65;&#x42;&#x142;", "AB\xC5\x82"},
      {"&#8212;", "\xE2\x80\x94"},
      {"&#x1F4C5;", "\xF0\x9F\x93\x85"},
      {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
      {"&#0065;", "A"},                              // leading zeros
      {"&#xFFFD;", "\xEF\xBF\xBD"},
      {"&#0;", "&#0;"},
      {"&#x0;", "&#x0;"},
      {"&#xD800;", "&#xD800;"},
      {"&#xDFFF;", "&#xDFFF;"},
      {"&#x110000;", "&#x110000;"},
      {"&#99999999999999999999;", "&#99999999999999999999;"},
      {"&#;", "&#;"},
      {"&#x;", "&#x;"},
      {"&#12a;", "&#12a;"},
      {"&#X41;", "&#X41;"},                          // the hex marker is lower case
      {"&# 65;", "&# 65;"},
      {"&#-65;", "&#-65;"},
      {"&#65", "&#65"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeXmlEntities(c.input), c.expected) << c.input;
  }
}

// Each "&" without a ";" after it, or with a ";" only at the far end, would
// otherwise search the rest of the text again.
TEST(EntityDecoder, ManyAmpersandsAreDecodedInLinearTime) {
  // About four million ampersands and no semicolon, so the whole text must come back unchanged.
  const std::string noSemicolon(4 << 20, '&');
  EXPECT_EQ(decodeXmlEntities(noSemicolon), noSemicolon);

  std::string farSemicolon;
  // Each piece looks like the start of a character reference but breaks off at the letter a, and
  // the only semicolon is some four megabytes from the first piece.
  for (int i = 0; i < (1 << 20); ++i) farSemicolon += "&#0a";
  farSemicolon += "&amp;";
  // Only the closing "&amp;" decodes, so its five characters are cut off and replaced by a single
  // "&"; the pieces before it stay as they were.
  std::string expected = farSemicolon.substr(0, farSemicolon.size() - 5) + "&";
  EXPECT_EQ(decodeXmlEntities(farSemicolon), expected);
}

}  // namespace
