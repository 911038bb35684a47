// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Text tables and JSON of tasks and distributions. The tables follow the
// program's screen: suppliers D1.. down, consumers O1.. across, the
// availabilities in the column " a " and the capacities in the row " b ".
#include "cli/report.h"
#include "i18n/i18n.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace cli {
namespace {

// One grid: the value of every used cell, with the margins when asked for.
void Grid(std::ostream& out, const CTabulka& t, const char* title,
          const std::function<std::int64_t(const CBunka&)>& value, bool margins) {
  std::size_t w = 3;
  auto width = [&](std::int64_t v) { w = std::max(w, std::to_string(v).size()); };
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) width(value(t.Tab[i][j]));
    if (margins) width(t.Tab[i][kMargin].X);
  }
  if (margins) {
    for (int j = 0; j < t.DimX; ++j) width(t.Tab[kMargin][j].X);
  }
  const int cw = static_cast<int>(w) + 1;
  out << title << ":\n     ";
  for (int j = 0; j < t.DimX; ++j) out << std::setw(cw) << ("O" + std::to_string(j + 1));
  if (margins) out << " |" << std::setw(cw) << "a";
  out << '\n';
  for (int i = 0; i < t.DimY; ++i) {
    out << std::setw(5) << ("D" + std::to_string(i + 1));
    for (int j = 0; j < t.DimX; ++j) out << std::setw(cw) << value(t.Tab[i][j]);
    if (margins) out << " |" << std::setw(cw) << t.Tab[i][kMargin].X;
    out << '\n';
  }
  if (margins) {
    out << std::setw(5) << "b";
    for (int j = 0; j < t.DimX; ++j) out << std::setw(cw) << t.Tab[kMargin][j].X;
    out << '\n';
  }
}

nlohmann::json Cells(const CTabulka& t, const std::function<std::int64_t(const CBunka&)>& value) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < t.DimY; ++i) {
    nlohmann::json row = nlohmann::json::array();
    for (int j = 0; j < t.DimX; ++j) row.push_back(value(t.Tab[i][j]));
    rows.push_back(row);
  }
  return rows;
}

std::int64_t RowRest(const CTabulka& t, int i) { return t.Tab[i][kMargin].X - RowTotal(t, i); }

std::int64_t ColumnRest(const CTabulka& t, int j) { return t.Tab[kMargin][j].X - ColumnTotal(t, j); }

}  // namespace

std::string OptionNames(const std::int8_t (&nastaveni)[kOptions]) {
  std::string s;
  for (int k = 0; k < kOptions; ++k) {
    if (nastaveni[k] == 0) continue;
    if (!s.empty()) s += ", ";
    s += kOptionLabels[k];
  }
  return s;
}

void PrintTask(std::ostream& out, const Task& task, bool amounts) {
  const CTabulka& t = task.table;
  const auto m = static_cast<unsigned long>(t.DimY), n = static_cast<unsigned long>(t.DimX);
  out << Fmt(Tr("{1} x {2}; options: {3}"),
             {Fmt(TrN("{1} supplier", "{1} suppliers", m), {std::to_string(m)}),
              Fmt(TrN("{1} consumer", "{1} consumers", n), {std::to_string(n)}), OptionNames(task.options)})
      << "\n";
  Grid(
      out, t, Tr("Rates C"), [](const CBunka& c) { return c.C; }, true);
  if (task.options[MezniZpusobilost] != 0)
    Grid(
        out, t, Tr("Route limits L"), [](const CBunka& c) { return c.M; }, false);
  if (task.options[SekNaklChar] != 0)
    Grid(
        out, t, Tr("Fixed costs P"), [](const CBunka& c) { return c.P; }, false);
  if (amounts)
    Grid(
        out, t, Tr("Amounts X"), [](const CBunka& c) { return c.X; }, false);
}

void PrintAmounts(std::ostream& out, const Task& task) {
  Grid(
      out, task.table, Tr("Amounts X"), [](const CBunka& c) { return c.X; }, true);
}

void PrintRests(std::ostream& out, const CTabulka& t) {
  bool any = false;
  for (int i = 0; i < t.DimY; ++i) {
    if (const std::int64_t r = RowRest(t, i); r != 0) {
      out << (any ? ", " : Tr("Rests: ")) << 'D' << i + 1 << ' ' << r;
      any = true;
    }
  }
  for (int j = 0; j < t.DimX; ++j) {
    if (const std::int64_t r = ColumnRest(t, j); r != 0) {
      out << (any ? ", " : Tr("Rests: ")) << 'O' << j + 1 << ' ' << r;
      any = true;
    }
  }
  if (any) out << '\n';
}

nlohmann::json TaskJson(const Task& task) {
  const CTabulka& t = task.table;
  nlohmann::json j;
  j["suppliers"] = t.DimY;
  j["consumers"] = t.DimX;
  nlohmann::json o;
  o["maximise"] = task.options[Maximalizovat] != 0;
  o["minimise"] = task.options[Minimalizovat] != 0;
  o["limits"] = task.options[MezniZpusobilost] != 0;
  o["fixed_costs"] = task.options[SekNaklChar] != 0;
  o["representative"] = task.options[Reprezentant] != 0;
  o["assignment"] = task.options[Prirazovaci] != 0;
  j["options"] = o;
  nlohmann::json a = nlohmann::json::array(), b = nlohmann::json::array();
  for (int i = 0; i < t.DimY; ++i) a.push_back(t.Tab[i][kMargin].X);
  for (int k = 0; k < t.DimX; ++k) b.push_back(t.Tab[kMargin][k].X);
  j["availabilities"] = a;
  j["capacities"] = b;
  j["rates"] = Cells(t, [](const CBunka& c) { return c.C; });
  j["limits"] = Cells(t, [](const CBunka& c) { return c.M; });
  j["fixed_costs"] = Cells(t, [](const CBunka& c) { return c.P; });
  j["amounts"] = AmountsJson(t);
  j["solved"] = t.Solved != 0;
  return j;
}

namespace {

void Append(std::string& s, std::int64_t v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  s.append(digits, end);
}

template <typename F>
std::string GridText(int rows, int columns, F value) {
  std::string s;
  s.reserve(static_cast<std::size_t>(rows) * columns * 4 + 8);
  s += '[';
  for (int i = 0; i < rows; ++i) {
    s += i == 0 ? "[" : ",[";
    for (int j = 0; j < columns; ++j) {
      if (j > 0) s += ',';
      Append(s, value(i, j));
    }
    s += ']';
  }
  s += ']';
  return s;
}

template <typename F>
std::string LineText(int count, F value) {
  std::string s = "[";
  for (int k = 0; k < count; ++k) {
    if (k > 0) s += ',';
    Append(s, value(k));
  }
  return s + "]";
}

}  // namespace

std::string AmountsText(const CTabulka& t) {
  return GridText(t.DimY, t.DimX, [&](int i, int j) { return t.Tab[i][j].X; });
}

std::string AmountsText(const std::vector<std::int32_t>& amounts, int rows, int columns) {
  return GridText(rows, columns,
                  [&](int i, int j) { return amounts[static_cast<std::size_t>(i) * columns + j]; });
}

void TaskFields(const Task& task, JsonFields& j) {
  const CTabulka& t = task.table;
  j.Raw("suppliers", std::to_string(t.DimY));
  j.Raw("consumers", std::to_string(t.DimX));
  auto flag = [&](Volba v) { return task.options[v] != 0 ? "true" : "false"; };
  // The keys in their sorted order, as the tree of TaskJson dumps them.
  j.Raw("options", std::string("{\"assignment\":") + flag(Prirazovaci) +
                       ",\"fixed_costs\":" + flag(SekNaklChar) + ",\"limits\":" + flag(MezniZpusobilost) +
                       ",\"maximise\":" + flag(Maximalizovat) + ",\"minimise\":" + flag(Minimalizovat) +
                       ",\"representative\":" + flag(Reprezentant) + "}");
  j.Raw("availabilities", LineText(t.DimY, [&](int i) { return t.Tab[i][kMargin].X; }));
  j.Raw("capacities", LineText(t.DimX, [&](int k) { return t.Tab[kMargin][k].X; }));
  j.Raw("rates", GridText(t.DimY, t.DimX, [&](int p, int q) { return t.Tab[p][q].C; }));
  j.Raw("limits", GridText(t.DimY, t.DimX, [&](int p, int q) { return t.Tab[p][q].M; }));
  j.Raw("fixed_costs", GridText(t.DimY, t.DimX, [&](int p, int q) { return t.Tab[p][q].P; }));
  j.Raw("amounts", AmountsText(t));
  j.Raw("solved", t.Solved != 0 ? "true" : "false");
}

nlohmann::json AmountsJson(const CTabulka& t) {
  return Cells(t, [](const CBunka& c) { return c.X; });
}

nlohmann::json RestsJson(const CTabulka& t) {
  nlohmann::json r;
  nlohmann::json a = nlohmann::json::array(), b = nlohmann::json::array();
  for (int i = 0; i < t.DimY; ++i) a.push_back(RowRest(t, i));
  for (int j = 0; j < t.DimX; ++j) b.push_back(ColumnRest(t, j));
  r["suppliers"] = a;
  r["consumers"] = b;
  return r;
}

}  // namespace cli
