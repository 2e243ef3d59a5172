// A label keeps the UTF-16 code units it is given and draws them as UTF-8.

#include <gtest/gtest.h>

#include "platform/ui.h"

using platform::Label;

TEST(Label, KeepsItsCodeUnitsAndDrawsALoneHalfAsAReplacementMark) {
  struct Case {
    std::u16string units;
    std::string drawn;
  };
  const Case cases[] = {
      {u"", ""},
      {u"ЯБ", "ЯБ"},
      {u"🍎", "🍎"},
      {std::u16string{u'A', char16_t(0xD83C)}, "A\uFFFD"},
      {std::u16string{char16_t(0xDF4E), u'B'}, "\uFFFDB"},
      {std::u16string{char16_t(0xDF4E), char16_t(0xD83C)}, "\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    Label label;
    label.setUnits(c.units);
    EXPECT_EQ(label.text, c.drawn);
    EXPECT_EQ(label.units(), c.units) << label.text;
  }
}

TEST(Label, TextWrittenDirectlyTakesThePlaceOfTheUnits) {
  Label label;
  label.setUnits(std::u16string{u'A', char16_t(0xD83C)});
  label.text = "XY";
  EXPECT_EQ(label.units(), u"XY");
  label.text.clear();
  EXPECT_EQ(label.units(), u"");
  Label fresh;  // never given units at all
  fresh.text = "Ä";
  EXPECT_EQ(fresh.units(), u"Ä");
}
