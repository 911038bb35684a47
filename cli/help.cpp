// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The --help text; the manual page docs/vestrin-cli.1 says the same at length.
#include "cli/cli.h"
#include "i18n/i18n.h"

namespace cli {

namespace {

const char* StepsHelp() {
  return Tr(R"(Usage: vestrin-cli steps TASK.vsn... [--method nw|best|centres|vogel|stored]
                         [--html OUT.html [--text]] [--iterations first,last|all|N-M]
                         [--fictitious-rate N] [--max|--min] [--limits] [--lang cs|sk|en]

The way from a starting table (the north-west corner by default; stored: the
amounts the file holds) to the optimum by the method of potentials, bounded by
the route limits with "Mezni zpusobilost". First the task: the rates, the
margins, the limits, the sense, and which line is fictitious and why. Then the
start as its method makes it, allocation by allocation (Vogel's differences,
the centres' splits), always shown, and the count m + n - 1 of basic cells
checked aloud with the epsilon cells that complete a degenerate start. Then
every table: the amounts with the limits in their cells, the basic cells, the
potentials equation by equation from u1 = 0, the reduced costs C - u - v, the
entering cell and why, its loop, theta worked out (limit - amount for the
cells that gain), the change of HKF, a degenerate step (theta = 0) named as
such, and the leaving cell. A start that leaves rests is completed by the
artificial lines D* and O* at the prohibitive rate M, and HKF is shown in its
two parts. A stored table whose occupied cells form loops is shown as given
and each loop move before the first iteration. At the end the proof: the sign
conditions for the task's sense, the cells at their limit, the plan as routes
with the cost worked out, and whether the optimum is the only one.

  --iterations LIST   which iterations the text and the JSON show: first,
                      last, all, N or N-M, joined by commas (default all)
  --html FILE         the page: a table of contents, the start, the last table
                      and the proof open, every other iteration one click
                      away; standard output gets one line, the outcome
  --text              with --html, the text course too
  --json              the course as JSON
)");
}

const char* GenerateUsage() {
  return Tr(R"(  generate -o DIR [--size MxN] [--start corner|best|centres|vogel]
           [--iterations A-B] [--degenerate none|start|during|any] [--unique]
           [--unbalanced supplier|consumer|any] [--limits] [--maximise]
           [--assignment N [--rounds A-B]] [--rates LO-HI] [--round 5|10]
           [--count K] [--seed S] [--time-limit S] [--lang cs|sk|en]
                             exercises for a class, each promise certified by
                             the exact engines: into DIR NN.vsn and NN.csv a
                             task, tasks.html (the sheet, a task a printed
                             page), key.html (each task's steps from the
                             start and the proof) and manifest.json;
                             generate --help tells more
)");
}

const char* GenerateHelp() {
  return Tr(R"(Generate: sizes are suppliers x consumers of the written task, 1 to 50, or
ranges ("3-4x4-5"; 3x4 by default); rates LO-HI from 0 to 999 (1-20 by
default); --round 5 or 10 makes every margin a multiple of it. The promises:
--iterations A-B the number of improvements (entering cells, theta = 0 steps
and the artificial phase included) that steps makes from the --start (corner
by default); --degenerate: fewer than m + n - 1 cells strictly inside their
bounds on the balanced table, "start" on the method's table, "during" on a
later table of the steps (the optimal one included), "any" either, "none"
neither; --unique: no other optimal table; --limits: some routes limited so
that the optimum without the limits is strictly better; --unbalanced consumer:
the availabilities exceed the capacities (supplier: the reverse), the
fictitious line is not written and everything is worked out with its rate 0,
as --fictitious-rate 0 does (it excludes --limits: the fictitious line would
get the limit 0). The optimum comes from LEMON, the steps from the steps of
this tool; a task that breaks a promise is never written. --assignment N
writes N x N tasks with every margin 1 for the Hungarian method ("Prirazovaci"
off), --rounds A-B the number of its rounds of covering lines (the iterations
of assign --json, the last one included). --count K tasks (1 by default) are drawn from --seed S (0 to 2^53 - 1, 1
by default) by the tool's own generator: the same arguments give the same
bytes on any machine, and the seed in manifest.json with --count 1 writes that
task again as 01.vsn. Past --time-limit (10 s by default) it stops, keeps what
it found and names the promise broken most often (exit status 1); a promise no
task can keep (--size 2x2 --iterations 9-9) is refused at once (exit status 2).
The sheet and the key are in the language of the run (--lang or the locale).
--json prints the manifest. manifest.json is {"tasks": [...]}, each with file,
size, start, start_hkf, improvements, degenerate (a list of "start" and
"during"), unique, optimum, limit_binds, seed and link
(index.html?task=NN.vsn&panel=procvicovani); an assignment task's with file,
size, unique, optimum, seed and link.
)");
}

// How the folder is written, a paragraph of its own beside the options.
const char* GenerateFolderHelp() {
  return Tr(R"(The folder is written as one: the set is made in a folder beside DIR and
takes DIR's place in one rename once it is whole, so DIR holds its earlier
contents until then, and keeps them when the run fails, finds nothing or is
stopped (Ctrl-C, SIGTERM). A rerun replaces an earlier set whole; a DIR that
holds anything else is refused unless --force is given, which replaces it.
)");
}

// The files for learning systems and exams, after the rest of generate's help.
const char* GenerateTeachingHelp() {
  return Tr(R"(For the class: --groups N (1 to 26) writes N variants of every task with the
same promises, groups A, B, ...: A01.vsn, B01.vsn, ..., a sheet a group
(tasks-A.html, ...), one key holding every group and "group" in the
manifest. --moodle writes moodle.xml, a question bank in Moodle XML (Question
bank, Import, "Moodle XML format"): a category $course$/VESTRIN/FOLDER (a
subcategory a group) and a Cloze question a task asking the HKF of the start,
the potentials u2..um and v1..vn with u1 = 0, the entering cell of the first
iteration (any of the cells that improve most), theta and the optimum HKF,
each number exactly; --moodle-weights start=2,potentials=1,entering=1,theta=1,
optimum=3 gives each kind its points (1 by default). An assignment task asks
its optimum. --latex writes tasks.tex (a sheet a group) and key.tex for
pdflatex: the rates in the cells' corners, the amounts and potentials blank
on the sheet, every iteration's table filled in the key with the loop marked
+ and -, theta and HKF; --pdf also runs pdflatex on them (it must be
installed: texlive-latex-base, texlive-latex-recommended,
texlive-lang-czechslovak).
)");
}

const char* CheckHelp() {
  return Tr(R"(Usage: vestrin-cli check TASK.vsn... [--summary] [--json] [--fictitious-rate N]
                         [--max|--min] [--limits] [--lang cs|sk|en]

Grades the table the file holds: feasible, complete, HKF, the basic cells,
whether it is a basic solution, optimal (proved with potentials), the gap to
the optimum, and other optima, with the reasons: every broken margin or limit,
the loop the occupied cells form when it is no basic solution, the cell that
improves and its loop when it is not optimal, why a task has no feasible
distribution at all, and amounts stored outside the task's dimension. The
task is balanced and refused as steps balances and refuses it.

  --summary           one line a file (file, feasible, HKF, optimum, gap,
                      verdict) and a total, for a class at once
  --json              the grade as JSON, with the reasons
)");
}

}  // namespace

std::string HelpText(const std::string& command) {
  if (command == "steps") {
    return std::string(StepsHelp()) +
           Tr("  --latex FILE        the course as a LaTeX document for pdflatex: every table\n"
              "                      with the rate in the cell's corner, the potentials, the\n"
              "                      loop marked + and -, theta and HKF\n");
  }
  if (command == "check") return CheckHelp();
  if (command == "generate") {
    return std::string(Tr("Usage:")) + "\n" + GenerateUsage() + "\n" + GenerateHelp() + GenerateFolderHelp() +
           "\n" + GenerateTeachingHelp();
  }
  // One message a paragraph, so that the catalog's entries stay small.
  std::string text;
  text += Tr(R"(Usage: vestrin-cli COMMAND FILE [OPTIONS]
)");
  text += "\n";
  text += Tr(R"(Solves, compares, converts and renders VESTRIN task files (.vsn) with the
window program's own file code and methods.
)");
  text += "\n";
  text += Tr(R"(Commands:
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
                             cell; --html writes them as a printable page;
                             steps --help tells more
  check TASK.vsn... [--summary]
                             grades the table the file holds: feasible,
                             complete, HKF, basic cells, degenerate, optimal
                             (proved with potentials), the gap to the
                             optimum, other optima, and the problems found
)");
  // The commands of the assignment and the ranging go on the same list.
  text += Tr(R"(  assign TASK.vsn... [--html OUT.html]
                             an assignment task (every margin 1) by the
                             Hungarian method: row and column minima
                             subtracted, independent zeros starred, the
                             fewest covering lines, the smallest uncovered
                             element moved, until the zeros are enough; the
                             assignment, its HKF and the proof by u and v;
                             check grades a stored 0/1 assignment of such a
                             task too, with a better exchange of two pairs
  ranges TASK.vsn... [--html OUT.html]
                             sensitivity ranging of the optimum: for every
                             cell its state, reduced cost and the interval of
                             its rate over which the plan stays optimal; for
                             every supplier and consumer changed together by
                             delta, the interval over which the basis stays
                             feasible and the change of HKF per unit
)");
  // Transport through transit points and the time-minimising task.
  text += Tr(R"(  transship NET.csv [-o TASK.vsn] [--html OUT.html] [--fictitious-rate N]
                             transport through transit points: the network
                             rewritten to a transportation task (transit
                             points on both sides with the buffer stock B,
                             missing arcs forbidden as M), solved by steps,
                             the answer given back on the arcs with the
                             potentials as proof; -o writes the rewritten task
  bottleneck TASK.vsn... [--html OUT.html]
                             the time-minimising task: the rates as times,
                             the threshold method step by step to the least
                             time T (or the cut that shows a time impossible),
                             then the least total among the plans of time T
)");
  text += GenerateUsage();
  text += "\n";
  text += Tr(R"(Options:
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
  --json                     machine-readable output on standard output
  --lang cs|sk|en            the language of the texts (default: the first of
                             LANGUAGE, then LC_ALL, LC_MESSAGES or LANG)
  -o FILE                    the file to write; nothing else is ever written
  -h, --help                 this text
  --version                  the version of vestrin-cli
)");
  text += Tr(R"(  --jsonl                    the JSON objects of --json, each on one line:
                             one line a file
  --force                    -o and --html may replace a task file; without
                             it a target that is a task file or one of the
                             files read is refused and left as it is
  --                         ends the options: a FILE may begin with "-"
  -o -                       the CSV of export on standard output
)");
  text += "\n";
  text += Tr(R"(Methods:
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
)");
  text += "\n";
  text += Tr(R"(Optimum: LEMON's network simplex in integers, route limits as arc capacities
with "Mezni zpusobilost"; with "Sek. nakl. char." the fixed-charge problem is
a mixed-integer programme solved by GLPK within the time limit, and the
result says whether it is proven optimal. A task that no distribution can
meet within the limits is reported with the largest amount that can be placed.
)");
  text += "\n";
  text += Tr(R"(GLPK's amounts are believed only when they are whole numbers within the
limits that meet every margin and give the objective GLPK reports; a result
that fails, or a fixed-charge task without a GLPK that can be loaded, is
refused with the reason (exit status 1).
)");
  text += "\n";
  text += Tr(R"(Steps: the method of potentials, bounded by the route limits with "Mezni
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
)");
  text += "\n";
  text += Tr(R"(Assign: rows and columns that are missing get dummy lines at the rate 0
(D4', O4', ...); a route of limit 0 under "Mezni zpusobilost" is forbidden
(M); maximising solves max(C) - C. Independent zeros: each row in turn its
first zero in a free column, then more along alternating paths. Lines: the
rows without a star are marked, then the columns with a zero in a marked row,
the rows of their stars, and so on; the lines are the unmarked rows and the
marked columns. u and v, what was subtracted from each row and column in
the task's own rates, give u_i + v_j <= C_ij on every allowed cell (>= when
maximising) with equality on the assignment. A task with a margin other than
1 is refused (see steps).
)");
  text += "\n";
  text += Tr(R"(Ranges: on the optimal basis that steps reaches from the north-west corner.
A rate may move to either end of its interval and the plan stays optimal; a
route of limit 0 has no bounds and bounds nothing. With a degenerate basis (a
basic cell at 0 or at its limit) the intervals are the basis's and the plan
may stay optimal a little further. Neither assign nor ranges applies with
"Sek. nakl. char.". Both take several task files as steps and check do, and
--html for a page of one.
)");
  text += "\n";
  text += Tr(R"(A course stops with exit status 2 at the time limit or after 10 tables for
each cell of the table with its artificial lines (26010 for 50 x 50), far
above any course seen. A margin below 1 is refused by every command with the
window program's message.
)");
  text += "\n";
  text += GenerateHelp();
  text += GenerateFolderHelp();
  text += "\n";
  text += Tr(R"(CSV layout (comma, or semicolon when the first line has ";" and no ","):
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
)");
  text += "\n";
  text += Tr(R"(Network of transship (the same CSV conventions; "#" begins a comment line):
  nodes,kind,amount       the block of nodes ("uzly" too) and its captions
  Praha,D,30              name, D (a supplier), O (a consumer) or P (a
  Kolin,P,0               transit point, amount 0), what it offers or requires
  Brno,O,30
  arcs,to,rate,limit      the block of arcs ("hrany" too), after the nodes
  Praha,Kolin,4           from, to, rate (0-65535), capacity (optional)
  Kolin,Brno,5,20
Names are used once each, arcs once for each pair; at most 100 nodes. A
supplier or a consumer with arcs in and out passes goods on too. An
unbalanced network needs --fictitious-rate: what is left stays at the
suppliers, or what is missing is lacking at the consumers, at that rate.
)");
  text += "\n";
  text += Tr(R"(Bottleneck: a plan takes as long as its slowest route that carries something;
the routes of a fictitious line take no time. Each threshold forbids the
routes at or above the current plan's time and looks for a plan without them
by chains of reallocation; when none exists, the consumers it cannot serve
and the suppliers with open routes to them prove it. Route limits hold with
"Mezni zpusobilost"; the sense of the task is not used: times and then the
total are minimised.
)");
  text += "\n";
  text += Tr(R"(Several files: show, solve, optimum, steps, check, assign, ranges and
bottleneck take any number of task files and answer each as alone, in turn: in
text after a line "==> FILE <==", with --json as one array of the files'
objects (a failing file's error object names it; in text a refused file's
section says why on standard output too). -o and --html take one task file.
check --summary gives one line a file and a total.
)");
  text += "\n";
  text += Tr(R"(With --json the array is written element by element as the files are done,
and with --jsonl each file's object is one line. A file whose run needs more
memory than the system gives is answered with "out of memory" (exit status 1).
)");
  text += "\n";
  text += Tr(R"(Exit status: 0 success (for check: the table was graded, whatever the grade),
1 bad input (the message names the file and the fault) or output that cannot
be written, 2 bad usage; with several files the highest of the files'.
)");
  text += Tr(R"(A course of steps stopped at its time limit or cap ends with exit status 2.
)");
  return text;
}

}  // namespace cli
