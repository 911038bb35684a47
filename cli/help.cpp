// The --help text; the manual page docs/vestrin-cli.1 says the same at length.
#include "cli/cli.h"

namespace cli {

std::string HelpText() {
  return R"(Usage: vestrin-cli COMMAND FILE [OPTIONS]

Solves, compares, converts and renders VESTRIN task files (.vsn) with the
window program's own file code and methods.

Commands:
  show TASK.vsn...           the task as text tables, its properties
                             ("Vyrovnana uloha", "Sek. vyrovnana uloha",
                             "Degenerovana uloha") and the objective value HKF
  solve TASK.vsn... [--method nw|best|centres|vogel|all] [-o OUT.vsn]
                             runs a method (all by default) and prints the
                             amounts, whether the task is completely solved,
                             the rests and HKF; -o writes the solved task
  optimum TASK.vsn... [--time-limit S]
                             the exact optimum and, for every method, its HKF
                             and its gap to the optimum in per cent
  import TASK.csv -o TASK.vsn
  export TASK.vsn -o TASK.csv
                             converts between task files and CSV
  render TASK.vsn -o SCREEN.png [--method M]
                             the window program's main screen as a PNG,
                             after the method when one is given
  steps TASK.vsn... [--method nw|best|centres|vogel|stored] [--html OUT.html]
                             the way from the method's distribution (nw by
                             default; stored: the amounts the file holds) to
                             the optimum by potentials: every table with its
                             basis, u, v, the reduced costs C - u - v, the
                             entering cell, its loop, theta and the leaving
                             cell; --html writes them as a printable page
  check TASK.vsn...          grades the table the file holds: feasible,
                             complete, HKF, basic cells, degenerate, optimal
                             (proved with potentials), the gap to the
                             optimum, other optima, and the problems found

Options:
  --max, --min, --limits, --fixed-costs, --representative
                             in place of the options stored in the file: the
                             sense (minimise unless --max), "Mezni
                             zpusobilost", "Sek. nakl. char." and
                             "Reprezentant"; "Prirazovaci" stays as stored.
                             The working rates are then worked out again, as
                             switching the check boxes does.
  --fictitious-rate N        the rate (0-999, 0-1 in an assignment task) of
                             the fictitious consumer or supplier that balances
                             an unbalanced task; needed for such a task
  --time-limit S             seconds for the fixed-charge optimum and for a
                             course of steps (default 10)
  --html FILE                the page of the steps, written whole or not at all
  --json                     machine-readable output on standard output: a
                             field a line, arrays of numbers on one line, an
                             array of objects (iterations, methods) one a line
  --jsonl                    the same objects, each on one line: one line a
                             file
  -o FILE                    the file to write; nothing else is ever written;
                             -o - puts the CSV of export on standard output
  --force                    -o and --html may replace a task file; without
                             it a target that is a task file or the file read
                             is refused and left as it is
  --                         ends the options: a FILE may begin with "-"
  -h, --help                 this text
  --version                  the version of vestrin-cli

Methods:
  nw       north-west corner ("SZ roh")
  best     best elements ("Nejlepsi")
  centres  associated centres ("Sdruzena centra")
  vogel    Vogel's approximation method (this tool only): the penalty of a
           row or column is the difference between its two best rates among
           the cells still open (0 when only one is open); the line with the
           largest penalty is served first, ties to the first line (rows D1..
           before columns O1..), in its cell with the best rate, ties to the
           first cell; it gets the smaller rest of its supplier and consumer,
           and no more than the route limit with "Mezni zpusobilost".
           Rates are C, or C2 with "Reprezentant".

Optimum: LEMON's network simplex in integers, route limits as arc capacities
with "Mezni zpusobilost"; with "Sek. nakl. char." the fixed-charge problem is
a mixed-integer programme solved by GLPK within the time limit, and the
result says whether it is proven optimal. GLPK's amounts are believed only
when they are whole, within the limits, meet every margin and give the
objective GLPK reports; a result that fails, or a GLPK that cannot be loaded,
is refused with the reason (exit 1). A task that no distribution can meet
within the limits is reported with the largest amount that can be placed.

Steps: the method of potentials, bounded by the route limits with "Mezni
zpusobilost": a non-basic cell sits at 0 or at its limit, from where it
enters by decreasing. u of the first row is 0. A degenerate basis is
completed with epsilon cells (shown as ε) cheapest first, ties in row order,
skipping cells that would close a loop and taking cells of limit 0 last. The
entering cell has the most negative C - u - v when minimising, the most
positive when maximising (the other sign at the limit), ties in row order;
after m + n steps in a row that move nothing, the first improving cell in row
order (Bland's rule) until a step moves something. The leaving cell is the
first in row order that reaches a bound. A start that leaves rests gets an
artificial supplier D* and consumer O* that carry them at the prohibitive rate
M (0 where they cross), dropped once they carry nothing; when they cannot be
emptied the status is "infeasible". Occupied cells of a start that form a loop
are first moved along it, in the direction that does not make HKF worse.
Other optima exist when cells of reduced cost 0 form a loop along which the
amounts can move. Neither steps nor check applies with "Sek. nakl. char.".
A course stops, with exit status 2, at the time limit or after 10 tables for
each cell of the table with its artificial lines (26010 for 50 x 50), far
above any course seen. A margin below 1 is refused by every command, with the
window program's message.

CSV layout (comma, or semicolon when the first line has ";" and no ","):
  rates,O1,O2,O3,a        header: a label per consumer, then "a"
  D1,4,1,2,20             per supplier: label, rates, availability
  D2,2,3,5,30
  b,25,15,10              the capacities
  limits,O1,O2,O3         optional blocks "limits", "fixed costs", "amounts":
  D1,5,5,5                a header, then per supplier a label and a value
  D2,9,9,9                per consumer
  options,min,limits      optional: max or min, limits, fixed-costs,
                          representative, assignment (min alone if absent)
  solved                  optional: the amounts are a computed distribution
Rates, limits and fixed costs are 0-65535, margins and amounts 0-2147483647,
1 to 50 suppliers and consumers; labels are free text. A byte order mark
first is passed over; a file of more than 4 MiB is refused. A fault is
reported by its row and column, counted from 1.

Several files: show, solve, optimum, steps and check take any number of task
files and answer each as alone, in turn: in text after a line "==> FILE <==",
with --json as one array of the files' objects, written as each file is
done (a failing file's error object names it), with --jsonl one line a file.
-o and --html take one task file. A run that needs more memory than the
system gives ends with "out of memory" for its file (exit 1).

Exit status: 0 success (for check: the table was graded, whatever the grade),
1 bad input (the message names the file and the fault) or output that cannot
be written, 2 bad usage or a course of steps stopped at its bound; with
several files the highest of the files'.
)";
}

}  // namespace cli
