// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The network of transship read from CSV (the layout: cli/network_report.h).
// Every fault names the row and the column where it was found, both counted
// from 1, as the tasks' CSV does.
#include <charconv>
#include <map>
#include <string_view>

#include "cli/cli.h"
#include "cli/network_report.h"
#include "i18n/i18n.h"

namespace cli {

using optimality::kNoLimit;
using optimality::NetArc;
using optimality::NetNode;
using optimality::Network;
using optimality::NodeKind;

namespace {

// Only the ASCII letters change, so the bytes of UTF-8 text pass through whole and the locale has
// no say. Keywords and kinds of node are compared this way; node names are not, so "Brno" and
// "brno" are two nodes.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool IsNodes(const std::string& k) { return k == "nodes" || k == "uzly"; }
bool IsArcs(const std::string& k) { return k == "arcs" || k == "hrany"; }

// The largest 16-bit unsigned and 32-bit signed values, the widths to which AsTask narrows rates
// and margins.
constexpr std::int64_t kMaxRate = 65535;
constexpr std::int64_t kMaxAmount = 2147483647;

// Nodes() must succeed before Arcs() runs: both move the shared `pos` forward, and the arcs are
// resolved through the names the first has collected. The first fault sets `error`, and its false
// is handed up through each caller.
struct Reader {
  std::vector<CsvLine> lines;
  std::size_t pos = 0;
  std::string error;
  Network net;
  std::map<std::string, std::pair<int, int>> names;  // the node and the row of its line
  // The key is the ordered pair (from, to), so arcs in the two directions between the same nodes
  // are not duplicates. The value is the row of the first one, for the message.
  std::map<std::pair<int, int>, int> arc_rows;

  // `line` is already a row number counted from 1, while `cell` is an index from 0: cell 2 is
  // reported as column 3.
  bool Fail(int line, std::size_t cell, const std::string& what) {
    error = Fmt(Tr("row {1}, column {2}: {3}"), {std::to_string(line), std::to_string(cell + 1), what});
    return false;
  }
  std::string Keyword(const CsvLine& l) const { return Lower(l.cells[0]); }
  // A line whose first cell is a block word, in any case of its letters, ends the block of nodes.
  // A node therefore cannot be named "Arcs" or "uzly".
  bool AtBlock() const {
    return pos < lines.size() && (IsNodes(Keyword(lines[pos])) || IsArcs(Keyword(lines[pos])));
  }

  bool Number(const CsvLine& l, std::size_t cell, std::int64_t max, std::int64_t& out) {
    if (cell >= l.cells.size() || l.cells[cell].empty())
      return Fail(l.number, cell, Tr("a number is missing"));
    const std::string& s = l.cells[cell];
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole cell must be used up, so "12x" and "1.5" are refused, as is a number too large for
    // 64 bits. The test for '-' is needed for "-0", which parses to a plain 0. The empty cell was
    // refused above, so s[0] exists, and `out` keeps its value on failure.
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > max || s[0] == '-') {
      return Fail(l.number, cell,
                  Fmt(Tr("{1} is not a whole number from 0 to {2}"), {Quoted(s), std::to_string(max)}));
    }
    out = v;
    return true;
  }
  bool NoMore(const CsvLine& l, std::size_t from) {
    if (l.cells.size() > from) return Fail(l.number, from, Tr("more values than the block has columns"));
    return true;
  }

  bool Nodes() {
    if (pos >= lines.size()) return Fail(1, 0, Tr("the file holds no network; it must begin with \"nodes\""));
    const CsvLine& head = lines[pos];
    if (!IsNodes(Keyword(head))) {
      return Fail(
          head.number, 0,
          Fmt(Tr("{1} where the network must begin with the block \"nodes\""), {Quoted(head.cells[0])}));
    }
    ++pos;
    while (pos < lines.size() && !AtBlock()) {
      const CsvLine& l = lines[pos++];
      // The count is tested before the line is added, so exactly kMaxNodes nodes pass and the next
      // line fails.
      if (static_cast<int>(net.nodes.size()) == kMaxNodes)
        return Fail(l.number, 0, Tr("more than 100 nodes"));
      NetNode node;
      node.name = l.cells[0];
      if (node.name.empty()) return Fail(l.number, 0, Tr("the node's name is missing"));
      if (const auto seen = names.find(node.name); seen != names.end()) {
        return Fail(l.number, 0,
                    Fmt(Tr("the node {1} is named twice (first on row {2})"),
                        {Quoted(node.name), std::to_string(seen->second.second)}));
      }
      const std::string kind = l.cells.size() > 1 ? Lower(l.cells[1]) : "";
      if (kind == "d") {
        node.kind = NodeKind::Supplier;
      } else if (kind == "o") {
        node.kind = NodeKind::Consumer;
      } else if (kind == "p") {
        node.kind = NodeKind::Transit;
      } else {
        return Fail(l.number, 1,
                    Fmt(Tr("{1} is no kind of node: D (a supplier), O (a consumer) or P (a transit point)"),
                        {Quoted(l.cells.size() > 1 ? l.cells[1] : "")}));
      }
      if (!Number(l, 2, kMaxAmount, node.amount) || !NoMore(l, 3)) return false;
      if (node.kind == NodeKind::Transit && node.amount != 0) {
        return Fail(
            l.number, 2,
            Tr("a transit point has nothing of its own, its amount is 0; a node that offers or requires "
               "something is D or O, and it passes goods on as well when it has arcs in and out"));
      }
      // The size before push_back is the index the node is about to get, 0 for the first. The name
      // has to be copied into the map before the node is moved from.
      names[node.name] = {static_cast<int>(net.nodes.size()), l.number};
      net.nodes.push_back(std::move(node));
    }
    // Reached when "nodes" is followed at once by "arcs" or by the end of the file. The row named
    // is that of the next line, or the one after the heading when there is none.
    if (net.nodes.empty())
      return Fail(pos < lines.size() ? lines[pos].number : head.number + 1, 0,
                  Tr("the block \"nodes\" holds no node"));
    return true;
  }

  bool End(const CsvLine& l, std::size_t cell, int& node) {
    // The two branches differ in type, so the result is a temporary string, which the const
    // reference keeps alive until the method returns.
    const std::string& name = cell < l.cells.size() ? l.cells[cell] : "";
    if (name.empty()) return Fail(l.number, cell, Tr("the node's name is missing"));
    const auto found = names.find(name);
    if (found == names.end()) {
      return Fail(l.number, cell, Fmt(Tr("{1} is no node of the block \"nodes\""), {Quoted(name)}));
    }
    node = found->second.first;
    return true;
  }

  bool Arcs() {
    // Nodes() stops only at a block word or at the end, so a line here that is not "arcs" must be
    // another "nodes". lines.back() relies on the heading that Nodes() has already read.
    if (pos >= lines.size() || !IsArcs(Keyword(lines[pos]))) {
      if (pos < lines.size()) return Fail(lines[pos].number, 0, Tr("a second block \"nodes\""));
      return Fail(lines.back().number + 1, 0, Tr("the block \"arcs\" is missing"));
    }
    ++pos;
    while (pos < lines.size()) {
      const CsvLine& l = lines[pos++];
      if (IsNodes(Keyword(l)) || IsArcs(Keyword(l))) {
        return Fail(l.number, 0, Fmt(Tr("a second block {1}"), {Quoted(l.cells[0])}));
      }
      NetArc a;
      if (!End(l, 0, a.from) || !End(l, 1, a.to)) return false;
      if (a.from == a.to)
        return Fail(l.number, 1, Fmt(Tr("an arc from {1} to itself"), {Quoted(l.cells[0])}));
      if (const auto seen = arc_rows.find({a.from, a.to}); seen != arc_rows.end()) {
        return Fail(l.number, 0,
                    Fmt(Tr("a second arc from {1} to {2} (the first on row {3})"),
                        {Quoted(l.cells[0]), Quoted(l.cells[1]), std::to_string(seen->second)}));
      }
      if (!Number(l, 2, kMaxRate, a.rate)) return false;
      // A missing or empty fourth cell leaves the limit as NetArc sets it. A written 0 is a real
      // limit and is stored.
      if (l.cells.size() > 3 && !l.cells[3].empty()) {
        if (!Number(l, 3, kMaxAmount, a.limit)) return false;
      }
      if (!NoMore(l, 4)) return false;
      arc_rows[{a.from, a.to}] = l.number;
      net.arcs.push_back(a);
    }
    // A block without arcs is accepted here; whether the consumers can be reached is for
    // SolveTransship to find.
    return true;
  }
};

// The text with its comment lines blank, so that neither a comma nor a
// semicolon in a comment decides the separator, and the rows keep their
// numbers.
std::string WithoutComments(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + from, end - from);
    std::string_view bare = line;
    // The byte order mark is skipped only to look for '#'. A first line that is not a comment is
    // copied with its mark still in front.
    if (from == 0 && bare.starts_with("\xEF\xBB\xBF")) bare.remove_prefix(3);
    while (!bare.empty() && (bare.front() == ' ' || bare.front() == '\t')) bare.remove_prefix(1);
    if (!bare.starts_with("#")) out += line;
    // A line break is copied only where the text had one, so the number of rows stays the same
    // with or without a final break.
    if (end < text.size()) out += '\n';
    from = end + 1;
  }
  return out;
}

}  // namespace

// `net` is replaced only when both blocks were read; on a fault it is left alone and `error` holds
// the reason, from SplitCsv or from the reader.
bool ImportNetwork(const std::string& text, Network& net, std::string& error) {
  Reader r;
  if (!SplitCsv(WithoutComments(text), r.lines, error)) return false;
  if (!r.Nodes() || !r.Arcs()) {
    error = r.error;
    return false;
  }
  net = std::move(r.net);
  return true;
}

}  // namespace cli
