// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page of the steps at any size. A course of 50 x 50 has thousands of
// tables of 2,500 cells; drawn as HTML they made pages of hundreds of
// megabytes that no browser opened. The page holds the course once as
// compact data instead: the task, the first table's amounts, and per
// iteration only what changes (the basis in the order of the potentials, u,
// v, the entering cell, its loop, θ, the leaving cell) with the step told in
// the current language; its script works out each table's amounts from the
// moves before it and draws the table when its iteration is opened. The
// texts the script needs come translated from the same catalog.
//
// Sections: the page's HTML and script (Html, Js); the course as arrays
// (Array, Lines); StepsPage.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

#include "i18n/i18n.h"
#include "report/course.h"

namespace optimality {
namespace {

// A JSON string that may stand inside a <script> element.
std::string Js(const std::string& s) {
  std::string o = "\"";
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      o += '\\';
      o += static_cast<char>(ch);
    } else if (ch == '<') {
      o += "\\u003c";
    } else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      o += buf;
    } else {
      o += static_cast<char>(ch);
    }
  }
  return o + "\"";
}

template <typename T, typename F>
void Array(std::ostream& o, const std::vector<T>& v, F f) {
  o << '[';
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k > 0) o << ',';
    o << f(v[k]);
  }
  o << ']';
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += HtmlEscaped(l) + "\n";
  return s;
}

// The script: draws an iteration from the data when its <details> opens.
// (report/course_page.js, embedded at build time after a line break, as the
// page has always begun it.)
constexpr char kScript[] = {
#include "course_page_js.inc"
};

}  // namespace

std::string StepsData(const StepsTask& t, const StepsResult& r) {
  std::ostringstream d;
  const int w = t.n + 1;
  auto flat = [&](Cell c) { return c.i * w + c.j; };
  d << "{\"m\":" << t.m << ",\"n\":" << t.n << ",\"max\":" << (t.maximise ? "true" : "false")
    << ",\"fr\":" << t.fictitious_row << ",\"fc\":" << t.fictitious_column << ",\"C\":";
  Array(d, t.rate, [](std::int64_t v) { return std::to_string(v); });
  bool limits = false;
  for (std::int64_t l : t.limit) limits = limits || l != kNoLimit;
  if (limits) {
    d << ",\"L\":";
    Array(d, t.limit, [](std::int64_t v) { return std::to_string(v == kNoLimit ? -1 : v); });
  }
  d << ",\"a\":";
  Array(d, t.a, [](std::int64_t v) { return std::to_string(v); });
  d << ",\"b\":";
  Array(d, t.b, [](std::int64_t v) { return std::to_string(v); });
  d << ",\"x0\":";
  Array(d, r.iterations.front().x, [](std::int64_t v) { return std::to_string(v); });
  d << ",\"T\":{\"potentials\":"
    << Js(Tr("Potentials (u1 = 0, then u_i + v_j = C_ij on the basic cells in turn):"))
    << ",\"fictitious\":" << Js(Tr("fictitious"))
    << ",\"leftOut\":" << Js(Tr("Iteration {1} is not printed; open it before printing."))
    << ",\"leftOutMany\":" << Js(Tr("Iterations {1} are not printed; open them before printing."))
    << "},\"it\":[";
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    const Iteration& it = r.iterations[k];
    if (k > 0) d << ",\n";
    // [lines, heading, entering, order, u, v, decreases, loop, θ, leaving,
    //  step lines, u's M parts, v's M parts]
    std::string heading =
        Fmt(Tr("Iteration {1}: HKF {2}"), {std::to_string(k + 1), std::to_string(it.objective)});
    if (it.artificial_lines) {
      heading = Fmt(
          Tr("Iteration {1}: HKF {2} = {3} on the real cells + {4} on the artificial lines, which carry {5}"),
          {std::to_string(k + 1), MText({(t.maximise ? -2 : 2) * it.artificial, it.objective}),
           std::to_string(it.objective), MText({(t.maximise ? -2 : 2) * it.artificial, 0}),
           std::to_string(it.artificial)});
    }
    d << '[' << (it.artificial_lines ? 1 : 0) << ',' << Js(heading) << ','
      << (it.entering ? flat(*it.entering) : -1) << ',';
    Array(d, it.order, [&](Cell c) { return std::to_string(flat(c)); });
    d << ',';
    const std::size_t rows = it.artificial_lines ? it.u.size() : it.u.size() - 1;
    const std::size_t cols = it.artificial_lines ? it.v.size() : it.v.size() - 1;
    const std::vector<MValue> u(it.u.begin(), it.u.begin() + static_cast<std::ptrdiff_t>(rows));
    const std::vector<MValue> v(it.v.begin(), it.v.begin() + static_cast<std::ptrdiff_t>(cols));
    Array(d, u, [](MValue p) { return std::to_string(p.c); });
    d << ',';
    Array(d, v, [](MValue p) { return std::to_string(p.c); });
    d << ',' << (it.entering_decreases ? 1 : 0) << ',';
    Array(d, it.loop, [&](Cell c) { return std::to_string(flat(c)); });
    d << ',' << it.theta << ',' << (it.leaving ? flat(*it.leaving) : -1) << ',';
    Array(d, StepLines(t, r, k), Js);
    if (it.artificial_lines) {
      d << ',';
      Array(d, u, [](MValue p) { return std::to_string(p.k); });
      d << ',';
      Array(d, v, [](MValue p) { return std::to_string(p.k); });
    }
    d << ']';
  }
  d << "]}";
  return std::move(d).str();
}

const char* StepsScript() { return kScript; }

const char* const kPageStyle =
    "body { font-family: sans-serif; margin: 1.5em; }\n"
    "pre { font-size: 90%; white-space: pre-wrap; overflow-wrap: anywhere; }\n"
    "p { overflow-wrap: anywhere; }\n"
    ".left-out { display: none; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0; }\n"
    "th, td { border: 1px solid #888; padding: 0.2em 0.5em; text-align: right; vertical-align: top; }\n"
    "th { background: #eee; }\n"
    "td.basic { background: #dde8ff; }\n"
    "td.entering { outline: 3px solid #c00; outline-offset: -3px; }\n"
    "td.leaving { outline: 3px dashed #06c; outline-offset: -3px; }\n"
    "td.limit b::after { content: \"*\"; }\n"
    "td.m, td.p { background: #f6f6f6; }\n"
    ".c { font-size: 75%; color: #555; float: left; margin-right: 0.5em; }\n"
    ".l { font-size: 75%; color: #555; }\n"
    ".s { font-weight: bold; color: #c00; }\n"
    ".d { font-size: 75%; color: #070; }\n"
    "summary { cursor: pointer; font-weight: bold; margin: 0.3em 0; }\n"
    "#toc { columns: 16em; font-size: 85%; }\n"
    "@page { size: A4; margin: 12mm; }\n"
    "@media print { nav, button { display: none; } details:not([open]) { display: none; }\n"
    "  body { margin: 0; } .left-out { display: block; font-style: italic; }\n"
    "  table { font-size: 75%; max-width: 100%; } th, td { padding: 0.1em 0.25em; }\n"
    "  details { break-inside: avoid; page-break-inside: avoid; } summary { list-style: none; } }\n";

void WriteStepsPage(std::ostream& h, const StepsTask& t, const StepsResult& r, const std::string& start,
                    const std::string& title) {
  h << HtmlPageHead(title, kPageStyle) << "<h1>" << HtmlEscaped(title) << "</h1>\n";
  WriteStepsSection(h, t, r, start);
  h << "</body>\n</html>\n";
}

const char* StepsStyle() { return kPageStyle; }

void WriteStepsSection(std::ostream& h, const StepsTask& t, const StepsResult& r, const std::string& start) {
  const std::string data = StepsData(t, r);
  h << "<pre>" << Lines(TaskLines(t)) << "</pre>\n<pre>" << Lines(StartLines(t, r, start)) << "</pre>\n<p>"
    << HtmlEscaped(
           std::any_of(t.limit.begin(), t.limit.end(), [](std::int64_t l) { return l != kNoLimit; })
               ? Tr("Each cell: the rate (top left), the amount (bold; blue cells are basic, ε a basic cell at 0, * "
                    "at the route limit, /L the limit), the reduced cost C − u − v of a non-basic cell (green); + "
                    "and − mark the loop, the red frame the entering cell, the blue dashes the leaving cell.")
               : Tr("Each cell: the rate (top left), the amount (bold; blue cells are basic, ε a basic cell at 0), "
                    "the reduced cost C − u − v of a non-basic cell (green); + and − mark the loop, the red frame "
                    "the entering cell, the blue dashes the leaving cell."))
    << "</p>\n<nav><h2>" << HtmlEscaped(Tr("Contents")) << "</h2>\n<button id=\"all\" type=\"button\">"
    << HtmlEscaped(Tr("Open every iteration")) << "</button>\n<button id=\"print\" type=\"button\">"
    << HtmlEscaped(Tr("Open every iteration and print"))
    << "</button>\n<ol id=\"toc\"></ol></nav>\n<div id=\"iterations\"></div>\n<pre>"
    << Lines(EndingLines(t, r)) << "</pre>\n<script type=\"application/json\" id=\"course\">" << data
    << "</script>\n<script>" << kScript << "</script>\n";
}

std::string StepsPage(const StepsTask& t, const StepsResult& r, const std::string& start,
                      const std::string& title) {
  std::ostringstream h;
  WriteStepsPage(h, t, r, start, title);
  return std::move(h).str();
}

std::string HtmlPageHead(const std::string& title, const char* style) {
  const char* lang = i18n::Code(i18n::CurrentLanguage());
  return std::string("<!DOCTYPE html>\n<html lang=\"") + lang +
         "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(title) + "</title>\n<style>\n" +
         style + "</style>\n</head>\n<body>\n";
}

std::string HtmlEscaped(const std::string& s) {
  std::string o;
  for (char ch : s) {
    switch (ch) {
      case '&':
        o += "&amp;";
        break;
      case '<':
        o += "&lt;";
        break;
      case '>':
        o += "&gt;";
        break;
      case '"':
        o += "&quot;";
        break;
      default:
        o += ch;
    }
  }
  return o;
}

}  // namespace optimality
