// The namespace table of a part and the scanner's matching of prefixed names.
#include "xlsx/xml_namespaces.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xlsx/xml_scan.h"

namespace {

// Runs one flow over small XML texts: the namespace declarations of a text are gathered into a
// table of prefixes plus a flag for unprefixed names, and that table then decides which elements
// or attributes a lookup accepts. For the element tests both steps read the same text, so a sample
// has to carry its own xmlns declarations. The attribute test instead builds its table from one
// tag and applies it to others. The last test repeats both steps on very large inputs.
const std::string kSml = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Both the transitional and the strict URI are asked for at once, so a prefix bound to either one
// lands in the same table.
NamespacePrefixes spreadsheet(std::string_view part) {
  return findNamespacePrefixes(part, {kSpreadsheetNamespace, kStrictSpreadsheetNamespace});
}

// Content mode is enough here because the tests compare only inner text. Each view is copied into
// a string so that the result can be compared with a plain vector of expected strings.
std::vector<std::string> contents(std::string_view text, std::string_view name) {
  const NamespacePrefixes namespaces = spreadsheet(text);
  std::vector<std::string> found;
  forEachElement(text, name, namespaces, ElementMode::Content,
                 [&](std::string_view, std::string_view content) { found.emplace_back(content); });
  return found;
}

std::string repeated(const std::string& piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

TEST(NamespaceTable, FindsThePrefixesOfANamespace) {
  struct Case {
    const char* what;
    std::string part;
    bool unprefixed;
    std::vector<std::string> prefixes;
  };
  // The flag turns false only where a default namespace is declared and none of the declarations
  // allows plain names: urn:other alone gives false, but urn:other followed by xmlns="" deeper
  // down gives true. The q case shows that declarations below the root element are collected as
  // well.
  const Case cases[] = {
      {"no declaration at all", "<worksheet><row/></worksheet>", true, {}},
      {"the default namespace", "<worksheet xmlns=\"" + kSml + "\"/>", true, {}},
      // Names without a prefix are in no namespace then, which reads as before.
      {"a prefix", "<x:worksheet xmlns:x=\"" + kSml + "\"/>", true, {"x"}},
      {"single quotes and blanks around =", "<x:worksheet xmlns:x = '" + kSml + "'/>", true, {"x"}},
      {"strict namespace", "<s:sst xmlns:s=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"/>", true,
       {"s"}},
      {"the default namespace undeclared", "<worksheet xmlns=\"urn:other\"><row xmlns=\"\"/>", true, {}},
      {"another default namespace", "<worksheet xmlns=\"urn:other\"/>", false, {}},
      {"default and prefix both", "<worksheet xmlns=\"" + kSml + "\" xmlns:ns0=\"" + kSml + "\"/>", true,
       {"ns0"}},
      {"a prefix declared deeper", "<worksheet xmlns=\"urn:other\"><sheetData xmlns:q=\"" + kSml + "\"/>",
       false, {"q"}},
      {"other prefixes are not it",
       "<worksheet xmlns=\"" + kSml + "\" xmlns:r=\"urn:r\" xmlns:mc=\"urn:mc\"/>", true, {}},
      {"an attribute whose name ends in xmlns is no declaration",
       "<worksheet abcxmlns:x=\"" + kSml + "\"/>", true, {}},
      {"a declaration without its closing quote", "<worksheet xmlns:x=\"" + kSml, true, {}},
  };
  for (const Case& c : cases) {
    const NamespacePrefixes found = spreadsheet(c.part);
    EXPECT_EQ(found.unprefixed, c.unprefixed) << c.what;
    EXPECT_EQ(found.prefixes, c.prefixes) << c.what;
  }
}

TEST(NamespaceTable, HonoursOnlyAFewPrefixes) {
  std::string part = "<w";
  // Declares p0 to p19, all bound to the wanted namespace, so the table has more candidates than
  // it keeps and its size must equal the limit.
  for (int i = 0; i < 20; ++i) part += " xmlns:p" + std::to_string(i) + "=\"" + kSml + "\"";
  part += "/>";
  EXPECT_EQ(spreadsheet(part).prefixes.size(), kMaxNamespacePrefixes);
}

TEST(NamespacedScanner, MatchesLocalNamesUnderTheWantedPrefixes) {
  const std::string declarations = " xmlns=\"" + kSml + "\" xmlns:x=\"" + kSml + "\" xmlns:o=\"urn:other\"";
  // The default namespace and x are wanted, o is bound elsewhere, and y and xx are undeclared. So
  // c, d and g drop out by prefix, while e drops out because rows is a longer local name than row.
  const std::string part = "<worksheet" + declarations + "><row>a</row><x:row>b</x:row><o:row>c</o:row>"
                           "<y:row>d</y:row><x:rows>e</x:rows><x:row >f</x:row ><xx:row>g</xx:row>"
                           "<x:row>h</row><row>i</x:row></worksheet>";
  // "h" and "i": a close tag of either wanted form ends the element.
  EXPECT_EQ(contents(part, "row"), (std::vector<std::string>{"a", "b", "f", "h", "i"}));
  // Without a default declaration the unprefixed names count too; an
  // undeclared prefix never does.
  const std::string plain = "<x:worksheet xmlns:x=\"" + kSml + "\"><row>a</row><x:row>b</x:row><y:row>c</y:row>";
  EXPECT_EQ(contents(plain, "row"), (std::vector<std::string>{"a", "b"}));
}

TEST(NamespacedScanner, FindsTheRelationshipIdUnderAnyOfItsPrefixes) {
  // The prefix r is bound to something else on purpose: a lookup that trusted the customary r:id
  // spelling would return rId9 instead of rId1.
  const NamespacePrefixes relationships = findNamespacePrefixes(
      "<workbook xmlns:r=\"urn:not-it\" xmlns:rel=\"" + std::string(kRelationshipsNamespace) + "\"/>",
      {kRelationshipsNamespace, kStrictRelationshipsNamespace});
  EXPECT_EQ(findNamespacedAttribute("<sheet name=\"A\" r:id=\"rId9\" rel:id=\"rId1\"/>", "id", relationships),
            "rId1");
  EXPECT_EQ(findNamespacedAttribute("<sheet name=\"A\" r:id=\"rId9\"/>", "id", relationships), "");
  // An attribute without a prefix belongs to no namespace, so a bare id is not accepted even
  // though this table has no default declaration and would let unprefixed elements through.
  EXPECT_EQ(findNamespacedAttribute("<sheet name=\"A\" id=\"rId9\"/>", "id", relationships), "");
}

TEST(NamespacedScanner, HostileLayoutsAreReadInLinearTime) {
  const std::string declaration = "<w xmlns:x=\"" + kSml + "\" xmlns:y=\"" + kSml + "\">";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  };
  // In the third case no x:c start tag finds a close, so the self-closing y:c is the single
  // result, with empty content. In the fourth the q close tags remain content, and the y close tag
  // ends the x element because both prefixes are bound to the wanted namespace.
  const Case cases[] = {
      {"long prefixes before every name", declaration + repeated("<" + std::string(60, 'q') + ":c>", 200000) +
                                              "<x:c>a</x:c>",
       {"a"}},
      {"names glued to colons in text", declaration + "<x:c>" + repeated("x:c y:c :c ", 300000) + "</x:c>",
       {repeated("x:c y:c :c ", 300000)}},
      {"unclosed prefixed start tags", declaration + repeated("<x:c>a", 300000) + "<y:c/>", {""}},
      {"close tags of another prefix", declaration + "<x:c>" + repeated("</q:c>", 300000) + "</y:c>",
       {repeated("</q:c>", 300000)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contents(c.text, "c"), c.expected) << c.what;
  }
  // Countless declarations are read once each.
  const std::string declarations = "<w" + repeated(" xmlns:x=\"urn:o\"", 400000) + " xmlns:s=\"" + kSml + "\">";
  EXPECT_EQ(spreadsheet(declarations).prefixes, std::vector<std::string>{"s"});
}

}  // namespace
