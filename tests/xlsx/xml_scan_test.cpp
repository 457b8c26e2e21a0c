#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xlsx/xml_scan.h"

namespace {

using Found = std::vector<std::pair<std::string, std::string>>;

Found scan(std::string_view text, std::string_view name, ElementMode mode = ElementMode::Both) {
  Found found;
  forEachElement(text, name, mode, [&](std::string_view tag, std::string_view content) {
    found.emplace_back(std::string(tag), std::string(content));
  });
  return found;
}

TEST(ElementScanner, FindsElementsByTagText) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    Found expected;
  };
  const Case cases[] = {
      {"two elements in order", "<a><si>x</si><si a=\"1\">y</si></a>", "si",
       {{"<si>", "x"}, {"<si a=\"1\">", "y"}}},
      {"self-closing element has empty content", "<sheet name=\"A\"/><sheet name=\"B\"></sheet>", "sheet",
       {{"<sheet name=\"A\"/>", ""}, {"<sheet name=\"B\">", ""}}},
      {"longer element name is not matched", "<sheets><sheet name=\"A\"/></sheets>", "sheet",
       {{"<sheet name=\"A\"/>", ""}}},
      {"tab, CR or LF after the name does not qualify", "<sheet\tname=\"A\"/><sheet\nb/><sheet\r/>", "sheet", {}},
      {"nested element of the same name ends at the first close", "<r><r>in</r>out</r>", "r", {{"<r>", "<r>in"}}},
      {"missing close swallows the next element", "<si>a<si>b</si><si>c</si>", "si",
       {{"<si>", "a<si>b"}, {"<si>", "c"}}},
      {"last element without close is skipped", "<si>a</si><si>b", "si", {{"<si>", "a"}}},
      {"start tag without > ends the scan", "<si>a</si><si b=\"", "si", {{"<si>", "a"}}},
      {"namespace prefix is not supported", "<x:si>a</x:si>", "si", {}},
      {"comments are searched like text", "<!-- <si>c</si> --><si>d</si>", "si", {{"<si>", "c"}, {"<si>", "d"}}},
      {"name at the very end of the text", "<si", "si", {}},
      {"name longer than 61 bytes finds nothing",
       "<" + std::string(62, 'n') + ">x</" + std::string(62, 'n') + ">", std::string(62, 'n'), {}},
      {"name of 61 bytes is found", "<" + std::string(61, 'n') + ">x</" + std::string(61, 'n') + ">",
       std::string(61, 'n'), {{"<" + std::string(61, 'n') + ">", "x"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scan(c.text, c.name), c.expected) << c.what;
  }
}

TEST(ElementScanner, ModeSelectsWhatTheCallbackReceives) {
  const std::string text = "<c r=\"A1\"><v>1</v></c>";
  EXPECT_EQ(scan(text, "c", ElementMode::Content), (Found{{"", "<v>1</v>"}}));
  EXPECT_EQ(scan(text, "c", ElementMode::StartTag), (Found{{"<c r=\"A1\">", ""}}));
  EXPECT_EQ(scan(text, "c", ElementMode::Both), (Found{{"<c r=\"A1\">", "<v>1</v>"}}));
}

// Each of these would cost a search to the end of the text per start tag if
// failed searches were repeated; the run finishing is the check.
TEST(ElementScanner, ManyUnclosedStartTagsAreReadInLinearTime) {
  std::string text;
  for (int i = 0; i < 400000; ++i) text += "<si>abc";
  text += "<si/>";
  EXPECT_EQ(scan(text, "si"), (Found{{"<si/>", ""}}));

  std::string unclosed;
  for (int i = 0; i < 600000; ++i) unclosed += "<row>";
  EXPECT_TRUE(scan(unclosed, "row").empty());
}

TEST(FindText, AgreesWithTheStandardSearch) {
  const std::string text = "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>ab";
  const char* const patterns[] = {"<c", "</c>", "<v>", "</row>", "b", "ab", "abc", "", "<", "r=\"", "zz"};
  for (const char* pattern : patterns) {
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      EXPECT_EQ(findText(text, pattern, from), std::string_view(text).find(pattern, from))
          << pattern << " from " << from;
    }
  }
  EXPECT_EQ(findText("", "a"), std::string_view::npos);
  EXPECT_EQ(findText("aaab", "aab"), 1u);
}

// Long enough to cross the word-at-a-time stretch into the library search, with
// bytes above 0x7F and NUL, at every start position.
TEST(FindText, AgreesWithTheStandardSearchOverLongMixedText) {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += static_cast<char>("ab<c/>\x80\xFF"[i % 8]);
    if (i % 37 == 0) text += "</row>";
    if (i % 53 == 0) text += '\0';
  }
  const std::string patterns[] = {"</row>", "<c", "\xFF<", std::string(1, '\0'), "b<c/>\x80", "zz", "w"};
  for (const std::string& pattern : patterns) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(findText(text, pattern, from), std::string_view(text).find(pattern, from)) << from;
    }
  }
  for (const char c : {'<', '\x80', '\xFF', '\0', 'q'}) {
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(findChar(text, c, from), std::string_view(text).find(c, from)) << int(c) << " " << from;
    }
  }
}

TEST(AttributeLookup, FindsQuotedValues) {
  struct Case {
    const char* tag;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", "name", "Sheet1"},
      {"<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>", "r:id", "rId1"},
      {"<sheet name=\"Sheet1\"/>", "sheetId", ""},                   // absent
      {"<c r=\"A1\" t=\"s\">", "t", "s"},
      {"<c xr=\"B2\" r=\"A1\">", "r", "B2"},                         // tail of a longer name wins
      {"<c r = \"A1\">", "r", ""},                                   // blanks around "=" are not read
      {"<c r='A1'>", "r", ""},                                       // single quotes are not read
      {"<c r=\"A1>", "r", ""},                                       // no closing quote
      {"<c r=\"\">", "r", ""},
      {"<c rr t=\"x\" r=\"A1\">", "r", "A1"},                        // name without "=" is passed over
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findAttribute(c.tag, c.name), c.expected) << c.tag << " / " << c.name;
  }
}

TEST(EntityDecoder, DecodesNamedEntitiesAndCharacterReferences) {
  struct Case {
    std::string input;
    std::string expected;
  };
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
  const std::string noSemicolon(4 << 20, '&');
  EXPECT_EQ(decodeXmlEntities(noSemicolon), noSemicolon);

  std::string farSemicolon;
  for (int i = 0; i < (1 << 20); ++i) farSemicolon += "&#0a";
  farSemicolon += "&amp;";
  std::string expected = farSemicolon.substr(0, farSemicolon.size() - 5) + "&";
  EXPECT_EQ(decodeXmlEntities(farSemicolon), expected);
}

}  // namespace
