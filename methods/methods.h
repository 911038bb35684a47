// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// Solution methods: the input check with balancing, the north-west corner
// method, the best-element method, the associated-centres method, Vogel's
// method (the command-line tool's only) and the option-dependent working
// rates C2.
//
// Each method has a pure core that computes the distribution of a table under
// given options (amounts X of rows and columns 0-49, margin colours) and tells
// whether it is complete. The commands that wrap them on the screen
// (CTabulka::Check, Fiktivni, Sever, Nejlepsi and Centra, and CountC2 on the
// program's own table) are the view's: methods/commands.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "i18n/i18n.h"
#include "table/table.h"

// The smaller of two or of three signed 32-bit values; on a tie the first.
std::int32_t SmallestAmount(std::int32_t a, std::int32_t b);
std::int32_t SmallestAmount(std::int32_t a, std::int32_t b, std::int32_t c);

// Every method but the centres' has the same frame: StartDistribution, the
// method's own loop taking amounts from the rests, then ColourRests.
struct Rests {
  std::int32_t a[kMaxDim];  // availability still to place, by supplier
  std::int32_t b[kMaxDim];  // capacity still to fill, by consumer
};
// The rests start as the margins, and every amount of the table is 0.
Rests StartDistribution(CTabulka& t);
// Colours the margins of the used lines from the rests a (suppliers) and b
// (consumers): RED where a rest is not 0, else BLACK; true when all are 0.
bool ColourRests(CTabulka& t, const std::int32_t (&a)[kMaxDim], const std::int32_t (&b)[kMaxDim]);
// The same from the amounts of the used area: RED where a row's or a column's
// total differs from its margin; true when none does.
bool ColourUnmetMargins(CTabulka& t);

// What a starting method did, so that a course can show how its table was
// made. Nothing is recorded unless a StartRecorder is alive; the methods stay
// as they are without one.
struct StartAllocation {
  int i = 0, j = 0;           // the cell of the used area
  std::int32_t a = 0, b = 0;  // the rests of its supplier and consumer before it
  std::int32_t limit = -1;    // its route limit when limits are in force, else -1
  std::int32_t x = 0;         // what it got
  double rate = 0;            // the rate the method weighed (C, or C2 with "Reprezentant")
  // Vogel's: every line's penalty just before (-1 for a line without an open
  // cell), rows then columns, and the line served (a row, or DimY + column).
  std::vector<double> penalty;
  int line = -1;
};
// One split of the associated centres: suppliers first..middle-1 and
// middle..last act as two centres sharing the capacities; a part of one
// supplier (middle == last + 1) takes its share as it is.
struct CentreSplit {
  int first = 0, middle = 0, last = 0;
  std::int64_t a1 = 0, a2 = 0;               // the centres' availabilities
  std::vector<double> rate1, rate2;          // their mean rates, by consumer
  std::vector<int> order;                    // the consumers in the order of their turns
  std::vector<std::int32_t> capacity;        // what this split divides, by consumer
  std::vector<std::int32_t> share1, share2;  // what each centre takes, by consumer
};
enum class TracedMethod : std::int8_t { None, NorthWest, BestElements, Centres, Vogel };
struct StartTrace {
  TracedMethod method = TracedMethod::None;
  std::vector<StartAllocation> allocations;  // north-west corner, best elements, Vogel
  std::vector<CentreSplit> splits;           // associated centres, outer split first
};
// Records what the methods do while it lives; one at a time.
class StartRecorder {
 public:
  explicit StartRecorder(StartTrace& trace);
  ~StartRecorder();
  StartRecorder(const StartRecorder&) = delete;
  StartRecorder& operator=(const StartRecorder&) = delete;
};
// The trace being recorded, or nullptr.
StartTrace* RecordedStart();

// Pure cores: write the distribution into t and colour the margins of the used
// lines (RED where a rest is left); true when every margin was met in full.
bool SeverDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
bool NejlepsiDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
bool CentraDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);

// Vogel's approximation method. The penalty of a row or column is the
// difference between its two best rates among the cells still open (0 when one
// is open); the line with the largest penalty is served, ties to the first line
// (rows D1.. before columns O1..), and in it the cell with the best rate, ties
// to the first cell. The rate is C, or C2 with "Reprezentant"; best is lowest
// when minimising and highest when maximising; with "Mezni zpusobilost" a cell
// carries at most its limit M, after which it is closed. Writes the amounts of
// rows and columns 0-49 and colours the margins of the used lines (RED where a
// rest is left); true when every margin was met in full.
bool VogelDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);

// The starting methods, one row each, in the order of the window program's
// buttons and then Vogel's: the key the tool and the page take them by, the
// window program's own name (a msgid too: the page's panel shows it through
// the catalogs), and the method. Every front door lists them from here.
struct StartMethodRow {
  const char* key;
  const char* name;
  bool (*run)(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
};
inline constexpr StartMethodRow kStartMethods[] = {
    {"nw", N_("SZ roh"), SeverDistribution},
    {"best", N_("Nejlepsi"), NejlepsiDistribution},
    {"centres", N_("Sdruzena centra"), CentraDistribution},
    {"vogel", N_("Vogel"), VogelDistribution},
};
// The row of a key; nullptr for none.
inline const StartMethodRow* FindStartMethod(std::string_view key) {
  for (const StartMethodRow& m : kStartMethods) {
    if (key == m.key) return &m;
  }
  return nullptr;
}

// What the input check finds, before it asks anything. Suppliers are looked at
// before consumers and only the first faulty line counts; sa and sb are the true
// totals of the used margins. A fictitious line takes the difference as its
// margin, so a difference above kMaxMargin cannot be balanced; neither can a
// task that needs a line of a kind it has 50 of already: the table never grows
// past 50 rows or columns.
enum class InputState : std::int8_t {
  Balanced,          // balanced, every margin at least 1: a method may run
  ZeroAvailability,  // supplier faulty_line has an availability below 1
  ZeroCapacity,      // consumer faulty_line has a capacity below 1
  AddConsumer,       // sa > sb: a fictitious consumer would take x = sa - sb
  AddSupplier,       // sa < sb: a fictitious supplier would cover x = sb - sa
  ConsumersFull,     // sa > sb, but there are 50 consumers already
  SuppliersFull,     // sa < sb, but there are 50 suppliers already
  ConsumerTooLarge,  // sa - sb is more than a consumer's capacity can hold
  SupplierTooLarge,  // sb - sa is more than a supplier's availability can hold
};
struct InputCheck {
  InputState state;
  int faulty_line;      // 0-based index of the faulty line, -1 when none
  std::int64_t sa, sb;  // totals of the availabilities and of the capacities
  std::int32_t x;       // the margin of the fictitious line to add, else 0
};
InputCheck CheckInput(const CTabulka& t);

// The texts of the check and of the methods' result, on the status line
// without diacritics.
extern const char* const kZeroAvailability;  // followed by the number at 362
extern const char* const kZeroCapacity;      // followed by the number at 355
extern const char* const kAddConsumerQuestion;
extern const char* const kAddSupplierQuestion;
extern const char* const kConsumersFull;
extern const char* const kSuppliersFull;
extern const char* const kConsumerTooLarge;
extern const char* const kSupplierTooLarge;
extern const char* const kSolved;
extern const char* const kNotSolved;

// Grows the table by a fictitious consumer (side 0, a new last column) or
// supplier (side not 0, a new last row) with the margin and the rate on
// every used line of it. False, and the table unchanged, when that side has
// 50 lines already.
bool AddFictitiousLine(CTabulka& t, std::int8_t side, std::int32_t margin, std::uint16_t rate);

// One preparation of a task for the engines that need it balanced (the
// methods, the optimum, the steps, the check, the ranges, the search for
// exercises, the page's panel): the input check, and the fictitious line
// added when the task needs one and its rate is given. Every front door
// words the same finding (report/course.h), so that they refuse alike.
struct Preparation {
  InputCheck check{};            // the input check's finding, before a line was added
  int rows = 0, columns = 0;     // the task's dimension as stored
  bool added = false;            // a fictitious line was added
  bool needs_rate = false;       // a fictitious line is needed and no rate was given
  bool assignment_rate = false;  // an assignment task's fictitious rate is not 0 or 1
  // Whether the engines may take the table now.
  bool Ready() const {
    return !needs_rate && !assignment_rate &&
           (check.state == InputState::Balanced || check.state == InputState::AddConsumer ||
            check.state == InputState::AddSupplier);
  }
};
// rate: the fictitious line's rate, none where no front door can ask for it.
Preparation PrepareTask(CTabulka& t, const std::int8_t (&options)[kOptions],
                        std::optional<std::uint16_t> rate);
// A fictitious line is new to the stored table: it carries nothing yet,
// whatever the cells it grew over held before.
void ClearFictitiousLine(CTabulka& t, const Preparation& p);

// The working rates of the used area under the given options.
void CountC2(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
