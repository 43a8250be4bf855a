#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/environment.h"

namespace vortaniq {
namespace {

std::string Shown(std::string_view text, bool utf8, bool terminal = false) {
  std::string out;
  AppendCp437Text(out, text, utf8, terminal);
  return out;
}

TEST(Cp437, BytesShowAsTheirCharacters) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {'A', "A"},       {0x81, "\u00fc"},  // ü
      {0x9A, "\u00dc"}, {0x8E, "\u00c4"},  // Ü Ä
      {0xE1, "\u00df"}, {0xC9, "\u2554"},  // ß ╔
      {0x9E, "\u20a7"}, {0xFF, "\u00a0"},  // ₧, no-break space
      {0x00, " "},      {0x01, "\u263a"},  // NUL blank, ☺
      {0x0A, "\u25d9"}, {0x0D, "\u266a"},  // ◙ ♪
      {0x1B, "\u2190"}, {0x7F, "\u2302"},  // ← ⌂
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Shown(std::string(1, static_cast<char>(c.byte)), true), c.utf8);
  }
}

TEST(Cp437, WithoutUtf8ControlBytesBecomeQuestionMarks) {
  EXPECT_EQ(Shown(std::string("A\x9a\x1b[31m\x07\x7f\n\0Z", 12), false), "A\x9a?[31m??? Z");
  // A terminal also takes bytes 128..159 as control codes: 0x9B "2J" clears its screen, and
  // 0xC2 0x9B is the same code in UTF-8. Bytes from 160 on are characters.
  EXPECT_EQ(Shown("\x80\x9b"
                  "2J\xc2\x9b\x9f\xa0\xe9\xff",
                  false, true),
            "??2J\xc2??\xa0\xe9\xff");
}

// Runs of plain ASCII are copied at once: a text shows as its bytes shown one at a time.
TEST(Cp437, ATextIsItsBytesShownOneByOne) {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) text += std::string(1, static_cast<char>(byte)) + "ab";
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8);
    std::string one_by_one;
    for (const char c : text) one_by_one += Shown(std::string_view(&c, 1), utf8);
    EXPECT_EQ(Shown(text, utf8), one_by_one);
  }
}

TEST(Cp437, EveryByteHasItsOwnCharacter) {
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::optional<unsigned char> back =
        Cp437Byte(Cp437CodePoint(static_cast<unsigned char>(byte)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, byte);
  }
  EXPECT_FALSE(Cp437Byte(U'\u20ac').has_value());  // the euro sign came later
}

TEST(Cp437, LocaleNames) {
  const struct {
    const char* name;
    bool utf8;
  } cases[] = {{"de_DE.UTF-8", true}, {"en_US.utf8", true}, {"C.UTF-8", true},
               {"C", false},          {"POSIX", false},     {"de_DE.ISO-8859-1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LocaleNamesUtf8(c.name), c.utf8);
  }
}

class LocaleVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      testing::UnsetVariable(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        testing::SetVariable(name.c_str(), value->c_str());
      } else {
        testing::UnsetVariable(name.c_str());
      }
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LocaleVariables, TheFirstSetVariableDecides) {
  EXPECT_FALSE(LocaleIsUtf8());
  testing::SetVariable("LANG", "de_DE.UTF-8");
  EXPECT_TRUE(LocaleIsUtf8());
  testing::SetVariable("LC_CTYPE", "de_DE");
  EXPECT_FALSE(LocaleIsUtf8());
  testing::SetVariable("LC_ALL", "");  // empty counts as not set
  EXPECT_FALSE(LocaleIsUtf8());
  testing::SetVariable("LC_ALL", "C.UTF-8");
  EXPECT_TRUE(LocaleIsUtf8());
}

}  // namespace
}  // namespace vortaniq
