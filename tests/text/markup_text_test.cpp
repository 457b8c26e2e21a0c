// Markup text: the five characters escaped, Polish letters as UTF-8, no control character left.
#include "text/markup_text.h"

#include <gtest/gtest.h>

#include <string>

// Compares the UTF-8 that markupText gives with a table of expected strings. An ampersand is
// escaped even where it already begins an entity, so applying the function twice changes the text
// again. Tab and newline pass through, while U+0001, NUL and an unpaired surrogate each become
// U+FFFD.
TEST(MarkupText, EscapesWhatEndsATextOrAnAttribute) {
  // Some expected literals are split after a byte escape, because \x takes in every hexadecimal
  // digit that follows, and the letter a is one.
  const struct {
    std::u16string text;
    std::string markup;
  } cases[] = {
      {u"", ""},
      {u"AAPL.US", "AAPL.US"},
      {u"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {u"a&b \"c\"", "a&amp;b &quot;c&quot;"},
      {u"&amp;", "&amp;amp;"},
      {u"Dop\u0142ata \u2014 z\u0142",
       "Dop\xC5\x82"
       "ata \xE2\x80\x94 z\xC5\x82"},
      {std::u16string(u"a\u0001b\0c", 5),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c"},
      {u"x\ty\nz", "x\ty\nz"},
      {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(markupText(c.text), c.markup) << c.markup;
}
