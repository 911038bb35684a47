// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// The optimality steps of the transportation course: from a starting table to
// the optimum by the method of potentials, in the bounded version that route
// limits need, every iteration kept (as the changes of its step, any table
// made again on demand) so that it can be shown and checked; and the grading
// of a stored table against it.
//
// Order of use: StepsTaskOf takes the used area of a (balanced) table;
// SolveSteps runs the iterations from a start and returns them with a status;
// the reports of vestrin-cli render them (cli/steps_report.h), reading the
// tables through StepsResult::iterations as through a vector.
// GradeTable grades a stored table with the potentials of the optimum.
//
// The rules, as the help and the manual page state them:
// - Start: a start that leaves rests is completed by an artificial supplier
//   and an artificial consumer, each carrying the total rest, with the
//   prohibitive rate M (any number larger than all others, kept as a symbol)
//   on every route to or from a real line and the rate 0 where they cross;
//   they are dropped as soon as they carry nothing. Occupied cells (strictly
//   between 0 and their limit) that form a loop are first moved along it, the
//   first loop in row order, in the direction that does not make HKF worse.
// - Basis: the occupied cells, completed to m + n - 1 cells (ε cells at 0 or
//   at the limit) cheapest first (lowest rate when minimising, highest when
//   maximising; ties in row order), skipping cells that would close a loop and
//   taking cells whose limit is 0 last.
// - Potentials: u of the first row 0, u_i + v_j = C_ij on the basic cells.
// - Entering cell: the largest improvement (most negative C - u - v at 0 when
//   minimising, most positive when maximising, the other sign for a cell at
//   its limit, which enters by decreasing); ties in row order. After m + n
//   steps in a row that move nothing, the first improving cell in row order
//   (Bland's rule), until a step moves something: this excludes cycling.
// - θ: the least room along the loop (the amount of a cell that decreases,
//   limit minus amount of one that increases); the leaving cell is the first
//   in row order of those that reach a bound, the entering cell itself
//   included (it then goes from one bound to the other and the basis stays).
#pragma once

#include <cstdint>
#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "methods/methods.h"
#include "table/table.h"

namespace optimality {

// k·M + c, M the prohibitive rate of the artificial lines.
struct MValue {
  std::int64_t k = 0;
  std::int64_t c = 0;
  friend bool operator==(const MValue&, const MValue&) = default;
  // clang-tidy 14 takes the 0 of the defaulted comparison for a null pointer.
  friend auto operator<=>(const MValue&, const MValue&) = default;  // NOLINT(modernize-use-nullptr)
};
MValue operator+(MValue a, MValue b);
MValue operator-(MValue a, MValue b);
MValue operator-(MValue a);
// "M-3", "-2M", "7".
std::string MText(MValue v);

// A cell of the extended table: row m is the artificial supplier, column n
// the artificial consumer.
struct Cell {
  int i = 0;
  int j = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The task as the steps see it, minimised or maximised.
struct StepsTask {
  int m = 0, n = 0;                 // suppliers, consumers
  std::vector<std::int64_t> a, b;   // availabilities, capacities
  std::vector<std::int64_t> rate;   // m x n, C
  std::vector<std::int64_t> limit;  // m x n; kNoLimit where nothing bounds it
  bool maximise = false;
  // The line that the input check added to balance the task, -1 for none.
  int fictitious_row = -1, fictitious_column = -1;
  // "Reprezentant": the starting methods order the cells by the working
  // rates C2; the steps themselves always weigh the rates C.
  bool representative = false;
};
constexpr std::int64_t kNoLimit = INT64_MAX;

// The used area of t under the options (limits only with "Mezni zpusobilost").
StepsTask StepsTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
// The same of a prepared table, with the line its preparation added named
// as fictitious.
StepsTask StepsTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], const Preparation& p);
// The amounts of the used area, row by row.
std::vector<std::int64_t> AmountsOf(const CTabulka& t);

// One table of the course, and the step taken from it.
struct Iteration {
  int m = 0, n = 0;               // the real lines
  bool artificial_lines = false;  // row m and column n are in use
  std::vector<std::int64_t> x;    // (m+1) x (n+1) amounts, artificial lines included
  std::vector<Cell> basis;        // in row order
  std::vector<char> in_basis;     // (m+1) x (n+1): the same as flags
  std::vector<MValue> u, v;       // m+1 and n+1 potentials
  std::vector<MValue> reduced;    // (m+1) x (n+1): C - u - v
  std::int64_t objective = 0;     // HKF of the real cells
  std::int64_t artificial = 0;    // what the artificial lines still carry
  std::optional<Cell> entering;
  bool entering_decreases = false;  // it sat at its limit
  bool bland = false;               // chosen by Bland's rule, not as the best
  std::vector<Cell> loop;           // from the entering cell; signs alternate
  std::int64_t theta = 0;
  std::optional<Cell> leaving;
  // The basic cells in the order their equations u_i + v_j = C_ij gave the
  // potentials, from u of the first row = 0.
  std::vector<Cell> order;

  std::int64_t X(int i, int j) const { return x[static_cast<std::size_t>(i) * (n + 1) + j]; }
  MValue Reduced(int i, int j) const { return reduced[static_cast<std::size_t>(i) * (n + 1) + j]; }
  bool Basic(int i, int j) const { return in_basis[static_cast<std::size_t>(i) * (n + 1) + j] != 0; }
};

enum class StepsStatus {
  Optimal,
  Infeasible,  // the artificial lines still carry something at the end
  Stopped,     // the iteration cap or the time limit ended the course first
};

// A loop of occupied cells of the start, moved before the first iteration.
struct LoopMove {
  std::vector<Cell> loop;   // the cell that closed it first
  bool first_gains = true;  // signs alternate from there
  std::int64_t theta = 0;
  std::int64_t objective_before = 0, objective_after = 0;
};

// What one step changed in the table it was taken from: the rest of that
// table follows from the table before.
struct StepChange {
  Cell entering;
  bool decreases = false;  // it sat at its limit
  bool bland = false;      // chosen by Bland's rule
  std::vector<Cell> loop;  // from the entering cell; signs alternate
  std::int64_t theta = 0;
  Cell leaving;
  bool lines_dropped = false;  // the artificial lines carried nothing after it and went
};

// The tables of a course. A course of 50 x 50 with tight limits has
// thousands of tables of 2,601 cells each: it keeps its first table, each
// step's changes and its last table, and makes any table again when asked
// (from the nearest table it made before, so that reading them in turn costs
// one step each). Indexed as a vector whose elements are made on demand.
class Iterations {
 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Iteration;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Iteration;
    const_iterator() = default;
    const_iterator(const Iterations* of, std::size_t k) : of_(of), k_(k) {}
    Iteration operator*() const { return (*of_)[k_]; }
    const_iterator& operator++() {
      ++k_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++k_;
      return before;
    }
    friend bool operator==(const const_iterator& p, const const_iterator& q) { return p.k_ == q.k_; }

   private:
    const Iterations* of_ = nullptr;
    std::size_t k_ = 0;
  };

  std::size_t size() const { return record_ ? record_->steps.size() + 1 : 0; }
  bool empty() const { return size() == 0; }
  Iteration operator[](std::size_t k) const;
  Iteration front() const { return (*this)[0]; }
  Iteration back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // The step taken from table k, for every table but the last.
  const StepChange& Step(std::size_t k) const { return record_->steps[k]; }
  // The same to change (a copy of the course's own record, when shared).
  StepChange& Step(std::size_t k);
  // Whether table k still has its artificial lines, without making it.
  bool ArtificialLines(std::size_t k) const;

  // A table's own state: its amounts, its basis, its artificial lines.
  struct State {
    std::vector<std::int64_t> x;  // (m+1) x (n+1)
    std::vector<char> basic;
    bool lines = false;
  };
  struct Record {
    StepsTask task;
    State first, last;
    std::vector<StepChange> steps;
  };
  explicit Iterations(std::shared_ptr<Record> record = nullptr) : record_(std::move(record)) {}

 private:
  std::shared_ptr<Record> record_;
  // The table made last, to go on from.
  mutable State at_;
  mutable std::size_t at_index_ = SIZE_MAX;
};

struct StepsResult {
  StepsStatus status = StepsStatus::Infeasible;
  std::vector<std::int64_t> start;  // m x n: the starting table as given
  int loops_moved = 0;              // loops of occupied cells moved at the start
  std::vector<LoopMove> moves;      // those loops, in turn
  Iterations iterations;            // the last one has no entering cell, unless Stopped
  long tables = 0;                  // how many tables the course made
  bool time_ran_out = false;        // Stopped by the time limit, not by the cap
  std::int64_t objective = 0;       // HKF of the last table
  bool alternative_optima = false;
  std::vector<std::int64_t> alternative;  // m x n: another optimal table, when there is one
  // How a method made the start, when the caller recorded it (methods.h).
  StartTrace derivation;
};

// What bounds a course. Bland's rule guarantees the end, but not soon: the cap
// is a safety net far above any course seen (3,077 tables for 50 x 50 with
// tight limits), kCapPerCell tables for each cell of the extended table,
// 26,010 for 50 x 50, 1,210 for 10 x 10. A course that reaches the cap or
// the time limit ends as Stopped, its tables so far kept.
struct StepsLimits {
  static constexpr int kCapPerCell = 10;
  double seconds = 0;                  // 0: no time limit
  long cap = 0;                        // 0: kCapPerCell x (m + 1) x (n + 1)
  bool bland_after_standstill = true;  // false only to show that the plain rule cycles
};
long IterationCap(const StepsTask& task, const StepsLimits& limits);

// Runs the steps from start (m x n amounts with 0 <= x <= limit and no line
// above its margin). The margins must balance.
StepsResult SolveSteps(const StepsTask& task, const std::vector<std::int64_t>& start,
                       const StepsLimits& limits = {});

// Why a table cannot start the steps, fails its grade or is not optimal, as
// data: the report floor words it in the current language (report/course.h),
// JSON carries it by its code. Lines and cells are 0-based.
enum class ReasonCode {
  NotBalanced,     // value: the availabilities' total, bound: the capacities'
  NegativeAmount,  // cell, value: the amount
  AboveLimit,      // cell, value: the amount, bound: the route limit
  RowAmounts,      // line, value: the row's amounts added, bound: its availability
  ColumnAmounts,   // line, value: the column's amounts added, bound: its capacity
  OutsideTable,    // cell, value: the amount, rows x columns: the task's table
  NoDistribution,  // value: the most that can be placed, bound: the total
  RowLimits,       // line, value: the row's route limits added, bound: its availability
  ColumnLimits,    // line, value: the column's route limits added, bound: its capacity
  NotBasic,        // loop: the occupied cells' first loop, value: m + n - 1
  ImprovingCell,   // cell, reduced, loop (signs from the cell), decreases
};
// Every code with its name as scripts read it.
struct ReasonName {
  ReasonCode code;
  const char* name;
};
inline constexpr ReasonName kReasonCodes[] = {
    {ReasonCode::NotBalanced, "not_balanced"},       {ReasonCode::NegativeAmount, "negative_amount"},
    {ReasonCode::AboveLimit, "above_limit"},         {ReasonCode::RowAmounts, "row_amounts"},
    {ReasonCode::ColumnAmounts, "column_amounts"},   {ReasonCode::OutsideTable, "outside_table"},
    {ReasonCode::NoDistribution, "no_distribution"}, {ReasonCode::RowLimits, "row_limits"},
    {ReasonCode::ColumnLimits, "column_limits"},     {ReasonCode::NotBasic, "not_basic"},
    {ReasonCode::ImprovingCell, "improving_cell"},
};
// The code as scripts read it: "not_balanced", "improving_cell", ...
const char* ReasonCodeName(ReasonCode code);

struct Reason {
  ReasonCode code = ReasonCode::NotBalanced;
  int line = -1;
  Cell cell{-1, -1};
  std::int64_t value = 0, bound = 0;
  int rows = 0, columns = 0;
  std::vector<Cell> loop;
  MValue reduced;
  bool decreases = false;
};

// The faults that keep amounts from starting the steps: a negative amount, a
// broken limit, a line over its margin.
std::vector<Reason> StartFaults(const StepsTask& task, const std::vector<std::int64_t>& x);

// What makes a task without a feasible distribution: a line whose route
// limits add up to less than its margin; empty when no line alone shows it.
std::vector<Reason> InfeasibleReasons(const StepsTask& task);

// Amounts stored beyond the task's dimension, which nothing reads.
std::vector<Reason> AmountsOutside(const CTabulka& t);

// The grade of a stored table.
struct Grade {
  bool feasible = false;
  // No amount missing: every row and column carries at least its margin. A
  // line past its margin is no shortfall: it leaves the table complete and
  // not feasible, as the verdict says.
  bool complete = false;
  // Some row, column or cell holds more than it may, or a cell below 0: the
  // table is not short of a distribution but past one.
  bool over = false;
  std::int64_t objective = 0;
  int basic_cells = 0;
  bool degenerate = false;
  bool optimal = false;
  std::optional<std::int64_t> optimum;  // when the task has a distribution
  std::optional<double> gap_percent;
  bool alternative_optima = false;
  std::vector<Reason> problems;
  std::vector<MValue> u, v;  // the potentials that prove an optimal table
  // Whether the task has a distribution at all, and why not.
  bool task_feasible = true;
  std::vector<Reason> infeasible_reasons;
  std::int64_t most_placed = 0;  // of a task without one: the most that fits
  // A basic solution: no loop among the occupied cells; else the first loop.
  bool basic = true;
  std::vector<Cell> occupied_loop;
  // Of a basic, feasible table that is not optimal: the cell that improves
  // most by the table's own potentials, its reduced cost and its loop.
  std::optional<Cell> improving;
  bool improving_decreases = false;
  MValue improving_reduced;
  std::vector<Cell> improving_loop;
  // alternative_optima speaks of the table itself when it is optimal, of the
  // optimum found otherwise.
  bool alternative_of_table = false;
};
Grade GradeTable(const StepsTask& task, const std::vector<std::int64_t>& x);

// The grade's verdict, and its code as scripts read it ("not_optimal", ...).
enum class Verdict {
  NoDistribution,
  Infeasible,
  Incomplete,
  Optimal,
  OptimalNotBasic,
  NotOptimal,
  NotOptimalNotBasic,
};
struct VerdictName {
  Verdict verdict;
  const char* name;
};
inline constexpr VerdictName kVerdicts[] = {
    {Verdict::NoDistribution, "no_distribution"},
    {Verdict::Infeasible, "infeasible"},
    {Verdict::Incomplete, "incomplete"},
    {Verdict::Optimal, "optimal"},
    {Verdict::OptimalNotBasic, "optimal_not_basic"},
    {Verdict::NotOptimal, "not_optimal"},
    {Verdict::NotOptimalNotBasic, "not_optimal_not_basic"},
};
Verdict VerdictOf(const Grade& g);
const char* VerdictCode(Verdict v);

// Every reason of a grade in the order a student reads them: the problems,
// why the task has no distribution, why the table is not basic, the
// improving cell and its loop.
std::vector<Reason> GradeReasons(const StepsTask& task, const Grade& g);

}  // namespace optimality
