// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Numbers as the table's cells show them: the fixed fields of Long2Ret, the
// short form of large amounts in a data cell's quarter, and margins past 99999.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "table/table.h"

namespace {

struct Ret {
  std::int32_t value;
  char sum;
  const char* text;
};

class Long2RetCases : public ::testing::TestWithParam<Ret> {};

TEST_P(Long2RetCases, RightAlignedWithBlanksForLeadingZeros) {
  const Ret r = GetParam();
  char t[8] = "#######";
  Long2Ret(r.value, t, r.sum);
  EXPECT_STREQ(t, r.text);
}

INSTANTIATE_TEST_SUITE_P(Fields, Long2RetCases,
                         ::testing::Values(Ret{0, 0, "  0"}, Ret{7, 0, "  7"}, Ret{40, 0, " 40"},
                                           Ret{999, 0, "999"}, Ret{101, 0, "101"}, Ret{100, 0, "100"},
                                           Ret{0, 1, "    0"}, Ret{305, 1, "  305"}, Ret{10000, 1, "10000"},
                                           Ret{99999, 1, "99999"}, Ret{20005, 1, "20005"},
                                           Ret{1000, 1, " 1000"}, Ret{90, 2, "   90"}));

struct Short {
  std::int32_t value;
  const char* text;
};

class ShortForm : public ::testing::TestWithParam<Short> {};

// Three characters never show a cut number: an amount of 3000 must not read "  0".
TEST_P(ShortForm, FitsTheQuarterAndNeverReadsAsAnotherNumber) {
  const Short s = GetParam();
  char t[8] = "#######";
  Long2Short(s.value, t);
  EXPECT_STREQ(t, s.text);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ShortForm,
                         ::testing::Values(Short{0, "  0"}, Short{45, " 45"}, Short{999, "999"},
                                           Short{1000, "1k0"}, Short{3000, "3k0"}, Short{3400, "3k4"},
                                           Short{3499, "3k4"}, Short{9999, "9k9"}, Short{10000, "10k"},
                                           Short{12345, "12k"}, Short{65535, "65k"}, Short{99999, "99k"},
                                           Short{100000, "***"}, Short{2147483647, "***"}, Short{-1, "***"},
                                           Short{-2147483647 - 1, "***"}));

struct Margin {
  std::int32_t value;
  const char* text;
  int x;  // from the cell origin
};

class MarginText : public ::testing::TestWithParam<Margin> {};

// The text ends at x + 8 * length - 1; up to 6 characters that is the end of
// the five-character field (54), and nothing starts left of the cell (0).
TEST_P(MarginText, InFullInsideTheCell) {
  const Margin m = GetParam();
  char t[16] = "###############";
  EXPECT_EQ(Margin2Ret(m.value, t), m.x);
  EXPECT_STREQ(t, m.text);
  const int end = m.x + 8 * static_cast<int>(std::string(t).size()) - 1;
  EXPECT_GE(m.x, 0);
  EXPECT_LE(end, 62);
}

INSTANTIATE_TEST_SUITE_P(Margins, MarginText,
                         ::testing::Values(Margin{0, "    0", 15}, Margin{305, "  305", 15},
                                           Margin{99999, "99999", 15}, Margin{100000, "100000", 7},
                                           Margin{999999, "999999", 7}, Margin{1000000, "1000000", 3},
                                           Margin{4999950, "4999950", 3}, Margin{9999999, "9999999", 3},
                                           Margin{-5, "   -5", 15}, Margin{-99999, "-99999", 7},
                                           Margin{10000000, "*****", 15}, Margin{-1000000, "*****", 15}));

}  // namespace
