// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The refusals of the exact optimum in words.
#include "report/optimum_text.h"

#include <cstdio>

#include "i18n/i18n.h"

namespace optimality {
namespace {

// Takes 0-based indices and names them from 1, so Cell(0, 2) gives "D1 O3".
std::string Cell(int row, int column) {
  return "D" + std::to_string(row + 1) + " O" + std::to_string(column + 1);
}

// GLPK's own figure as short as it is exact enough to show the fault, with
// the language's decimal mark.
std::string Figure(double v) {
  char text[40];
  // Ten significant digits at most, with trailing zeros dropped: 2.50 becomes "2.5". Even with
  // sign and exponent this fits well within the 40 bytes.
  std::snprintf(text, sizeof text, "%.10g", v);
  return i18n::Decimal(text);
}

std::string Why(const Disbelief& d) {
  switch (d.code) {
    case DisbeliefCode::None:
      return {};
    case DisbeliefCode::NotWhole:
      return Fmt(Tr("its amount {1} in the cell {2} is not a whole number"),
                 {Figure(d.amount), Cell(d.row, d.column)});
    case DisbeliefCode::OutsideBound:
      // Here sum holds the single cell's amount and bound its upper limit; in the row and column
      // cases below, they hold the line's total and its required amount.
      return Fmt(Tr("its amount {1} in the cell {2} lies outside 0 to {3}"),
                 {std::to_string(d.sum), Cell(d.row, d.column), std::to_string(d.bound)});
    case DisbeliefCode::RowSum:
      return Fmt(Tr("its amounts in the row D{1} add up to {2}, the availability is {3}"),
                 {std::to_string(d.row + 1), std::to_string(d.sum), std::to_string(d.bound)});
    case DisbeliefCode::ColumnSum:
      return Fmt(Tr("its amounts in the column O{1} add up to {2}, the capacity is {3}"),
                 {std::to_string(d.column + 1), std::to_string(d.sum), std::to_string(d.bound)});
    case DisbeliefCode::Objective:
      return Fmt(Tr("it reports the objective {1} where its amounts give {2}"),
                 {Figure(d.objective), std::to_string(d.sum)});
  }
  // Reached only if code holds no listed value; without a default label, compilers can warn when a
  // new enumerator lacks a case.
  return {};
}

}  // namespace

std::string DisbeliefText(const Disbelief& d) {
  std::string why = Why(d);
  // An empty reason passes through unwrapped, so callers can test for empty instead of getting a
  // refusal without a cause.
  if (why.empty()) return why;
  return Fmt(Tr("GLPK's result was refused: {1}"), {why});
}

std::string GlpkMissingText(const std::string& loader_error) {
  // The quoted label bypasses Tr, and the loader's message is inserted as received.
  return Fmt(Tr("with {1} the optimum needs GLPK, which cannot be used: {2}"),
             {i18n::Quoted("Sek. nakl. char."), loader_error});
}

}  // namespace optimality
