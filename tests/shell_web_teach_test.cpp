// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page's calls into the program (shell/web_teach.cpp), built natively:
// hostile sizes, lengths beyond the buffer, requests without a terminator
// and cells far outside the table are refused with a message and never read
// outside the request or the table.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstring>
#include <string>

#include "table/table.h"

extern "C" {
char* teach_buffer(int size);
const char* teach_tr(int length);
void teach_language(int czech);
const char* teach_methods();
const char* teach_steps(int start);
const char* teach_practice_start(int start, int ask_reduced);
const char* teach_practice_answer(int optimal, int length);
const char* teach_practice_reveal();
}

namespace {

// The page's way: the text and its terminator into the buffer; the length.
int Send(const std::string& text) {
  char* at = teach_buffer(static_cast<int>(text.size()) + 1);
  if (at != nullptr) std::memcpy(at, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

// The textbook 3 x 4 task in the program's table.
void TextbookTask() {
  const int rates[3][4] = {{19, 30, 50, 10}, {70, 30, 40, 60}, {40, 8, 70, 20}};
  const int a[3] = {7, 9, 18}, b[4] = {5, 8, 7, 14};
  Tabulka.SetDim(4, 3);
  for (int i = 0; i < 3; ++i) {
    Tabulka.Tab[i][kMargin].X = a[i];
    for (int j = 0; j < 4; ++j) {
      Tabulka.Tab[i][j].C = static_cast<std::uint16_t>(rates[i][j]);
      Tabulka.Tab[i][j].X = 0;
    }
  }
  for (int j = 0; j < 4; ++j) Tabulka.Tab[kMargin][j].X = b[j];
}

nlohmann::json Json(const char* answer) { return nlohmann::json::parse(answer); }

TEST(WebTeach, HostileRequestsAreRefusedWithAMessage) {
  teach_language(0);
  TextbookTask();
  ASSERT_FALSE(Json(teach_practice_start(1, 0)).contains("refusal"));
  const std::string refusal =
      "The request is not in the buffer: at most 1048576 bytes, written by teach_buffer.";
  // A buffer beyond the limit is none; the call after it says why.
  EXPECT_EQ(teach_buffer(INT_MAX), nullptr);
  nlohmann::json a = Json(teach_practice_answer(0, 10));
  EXPECT_FALSE(a["right"]);
  EXPECT_EQ(a["hint"], refusal);
  EXPECT_EQ(a["state"]["stage"], "potentials");
  // clang-format off
  const struct { int size; int length; } beyond[] = {{16, 17}, {16, -1}, {INT_MIN, 2}, {0, INT_MAX}};
  // clang-format on
  for (const auto& c : beyond) {
    ASSERT_NE(teach_buffer(c.size), nullptr) << c.size;
    EXPECT_EQ(Json(teach_practice_answer(0, c.length))["hint"], refusal) << c.size << " " << c.length;
    EXPECT_STREQ(teach_tr(c.length), "") << c.size << " " << c.length;
  }
  // A request that fills its buffer without a terminator is read to its length.
  char* at = teach_buffer(5);
  std::memcpy(at, "Tasks", 5);
  EXPECT_STREQ(teach_tr(5), "Tasks");
  teach_language(1);
  EXPECT_STREQ(teach_tr(Send("Tasks")), "Úlohy");
  teach_language(2);
  EXPECT_STREQ(teach_tr(Send("Tasks")), "Úlohy");
  EXPECT_STREQ(teach_tr(Send("Close")), "Zavrieť");
  teach_language(0);
}

TEST(WebTeach, CellsOutsideTheTableAreToldSoAtTheLoop) {
  teach_language(0);
  TextbookTask();
  ASSERT_FALSE(Json(teach_practice_start(1, 0)).contains("refusal"));
  for (int k = 0; k < 3; ++k) {  // potentials, entering cell: the loop is next
    const nlohmann::json shown = Json(teach_practice_reveal())["entry"];
    std::string cells, values;
    for (const auto& c : shown["cells"])
      cells += std::to_string(c[0].get<int>()) + " " + std::to_string(c[1].get<int>()) + " ";
    for (const auto& v : shown["values"]) values += (values.empty() ? "" : "\n") + v.get<std::string>();
    const nlohmann::json a =
        Json(teach_practice_answer(shown["optimal"].get<bool>() ? 1 : 0, Send(cells + "\n" + values)));
    ASSERT_TRUE(a["right"]) << a["hint"];
    if (a["state"]["stage"] == "loop") break;
  }
  ASSERT_EQ(Json(teach_practice_reveal())["state"]["stage"], "loop");
  const nlohmann::json a = Json(teach_practice_answer(0, Send("9999 9999\n")));
  EXPECT_FALSE(a["right"]);
  EXPECT_EQ(a["hint"], "The table has no cell D10000 O10000.");
  EXPECT_EQ(a["state"]["stage"], "loop");
}

// The panel numbers its starts by the place of a method in teach_methods:
// each number must start the steps and the practice from that method, by
// the name the list gives.
TEST(WebTeach, TheListedMethodsStartTheCoursesTheyName) {
  teach_language(0);
  TextbookTask();
  const nlohmann::json methods = Json(teach_methods());
  ASSERT_EQ(methods.size(), 4U);
  EXPECT_EQ(methods[0], nlohmann::json({{"key", "nw"}, {"name", "SZ roh"}}));
  EXPECT_EQ(methods[3]["key"], "vogel");
  for (std::size_t n = 0; n < methods.size(); ++n) {
    const std::string named = "\"" + methods[n]["name"].get<std::string>() + "\"";
    const int start = static_cast<int>(n) + 1;
    EXPECT_EQ(Json(teach_steps(start))["start"], named);
    EXPECT_EQ(Json(teach_practice_start(start, 0))["start"], named);
  }
}

}  // namespace
