// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// The assignment task by the Hungarian method, exact in integers and kept step
// by step so that a course can show it; and the grade of a student's 0/1
// assignment against it.
//
// Order of use: StepsTaskOf (optimality/steps.h) takes the used area of a
// table; SolveAssignment solves it when every margin is 1 and returns each
// step with a status; GradeAssignment grades stored amounts. vestrin-cli
// renders them (cli/course_report.h).
//
// The rules, as the help and the manual page state them:
// - The matrix is square: the missing rows or columns are dummy lines at the
//   rate 0. A route whose limit is 0 while "Mezni zpusobilost" is in force is
//   forbidden (M). Maximising solves max(C) - C, max over the allowed cells.
// - Row minima are subtracted, then column minima.
// - Independent zeros: each row in turn takes its first zero in a column not
//   yet taken (ties in row order), then the set is enlarged along alternating
//   paths of zeros, rows in order, until no row can gain one.
// - Covering lines (the fewest, as many as the independent zeros): rows
//   without a starred zero are marked, then the columns with a zero in a
//   marked row, the rows of the stars in marked columns, and so on; the lines
//   are the unmarked rows and the marked columns.
// - The smallest uncovered element is subtracted from the uncovered cells and
//   added where two lines cross; repeat until the zeros are as many as lines.
// - The proof: u and v, what was subtracted from each row and column, in the
//   task's own rates (for maximising u_i = max(C) - subtracted, v_j = -
//   subtracted): u_i + v_j <= C_ij on every allowed cell (>= when
//   maximising), equality on the assignment, so sum u + sum v is the optimum.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "optimality/steps.h"

namespace optimality {

// A forbidden cell of a matrix of the method.
constexpr std::int64_t kForbidden = INT64_MAX;

// One round: the zeros starred on the matrix it starts from, the lines that
// cover them, and the matrix after the smallest uncovered element moved.
struct HungarianIteration {
  std::vector<Cell> starred;             // in row order
  std::vector<int> rows, columns;        // the covering lines
  std::optional<std::int64_t> smallest;  // none once the zeros are enough
  std::vector<std::int64_t> matrix;      // k x k after the round
};

enum class AssignmentStatus {
  Optimal,
  NotAssignment,  // a margin other than 1
  Infeasible,     // no assignment avoids the forbidden cells
};

struct AssignmentResult {
  AssignmentStatus status = AssignmentStatus::Infeasible;
  int m = 0, n = 0;  // the real lines
  int k = 0;         // the side of the square matrix
  bool maximise = false;
  std::optional<Cell>
      not_unit;  // NotAssignment: the first line whose margin is not 1 (row i or column j, the other -1)
  std::int64_t margin = 0;                  // its margin
  int assignable = 0;                       // Infeasible: the most rows the allowed cells can assign
  std::int64_t top = 0;                     // max(C) when maximising
  std::vector<std::int64_t> rates;          // k x k in the task's rates, dummy cells 0, kForbidden
  std::vector<std::int64_t> working;        // k x k: the rates, or max(C) - C
  std::vector<std::int64_t> row_minima;     // k
  std::vector<std::int64_t> after_rows;     // k x k after the row minima
  std::vector<std::int64_t> column_minima;  // k
  std::vector<std::int64_t> reduced;        // k x k after the column minima
  std::vector<HungarianIteration> iterations;
  std::vector<int> column_of;      // k: the column of each row in the square assignment
  std::vector<Cell> assignment;    // the real pairs, in row order
  std::int64_t objective = 0;      // in the task's rates and sense
  std::vector<std::int64_t> u, v;  // k each, in the task's rates
  std::vector<Cell> forbidden;     // in row order

  std::int64_t At(const std::vector<std::int64_t>& matrix, int i, int j) const {
    return matrix[static_cast<std::size_t>(i) * k + j];
  }
};

// Every margin is 1.
bool IsAssignmentTask(const StepsTask& task);
// What a solve keeps: every round as the course shows it, or only the answer
// (the assignment, its HKF and a proof by u and v), found by shortest
// augmenting paths in O(k³) without the rounds, the minima or the matrices.
enum class AssignmentDetail { Rounds, Answer };
AssignmentResult SolveAssignment(const StepsTask& task, AssignmentDetail detail = AssignmentDetail::Rounds);

// Two pairs of an assignment exchanged: D i O j and D p O q become D i O q
// and D p O j. A dummy row or column (index m or more, n or more) stands for
// a free line.
struct PairExchange {
  Cell first, second;     // as the student has them
  std::int64_t gain = 0;  // how much HKF improves, above 0
};

struct AssignmentGrade {
  bool perfect = false;        // 0/1 amounts, one 1 in every row and column (of the shorter side's count)
  std::vector<Cell> pairs;     // the cells holding 1, in row order
  std::int64_t objective = 0;  // HKF of the stored amounts
  std::optional<std::int64_t> optimum;
  bool optimal = false;
  std::optional<PairExchange> exchange;    // the best exchange of two pairs when not optimal
  std::vector<Cell> bad_cells;             // amounts other than 0 and 1, or 1 on a forbidden cell
  std::vector<std::int64_t> bad_amounts;   // the amount of each bad cell
  std::vector<int> bad_rows, bad_columns;  // lines without their one 1 (a longer side's lines may stay free)
  std::vector<int> row_ones, column_ones;  // the 1s of every line
};
AssignmentGrade GradeAssignment(const StepsTask& task, const std::vector<std::int64_t>& x);

}  // namespace optimality
