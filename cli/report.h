// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The tool's reports, private to cli/: a task, a distribution and an optimum
// as text tables or as JSON.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace cli {

// The result of one method on a task.
struct MethodResult {
  std::string key;   // nw, best, centres, vogel
  std::string name;  // the name the program's button carries
  bool complete;
  std::int64_t objective;
};

// The options that are on, by the names of the program's check boxes.
std::string OptionNames(const std::int8_t (&nastaveni)[kOptions]);

// The grids of the task as the program's table shows them: the rates with the
// margins, the limits and the fixed costs while their options are on, and the
// amounts when any is set or the task is solved.
void PrintTask(std::ostream& out, const Task& task, bool amounts);
// The amounts with their margins and the rests of the lines that keep one.
void PrintAmounts(std::ostream& out, const Task& task);
void PrintRests(std::ostream& out, const CTabulka& t);

nlohmann::json TaskJson(const Task& task);

// A report's JSON object as the compact text of each field, kept in the
// order of the keys as nlohmann::json keeps them; a list is an array of
// objects, each its own text. A report of many files is made this way
// without a tree of values for every number of every file.
struct JsonFields {
  struct Value {
    std::string text;                // the compact value, when not a list
    std::vector<std::string> items;  // the objects of a list
    bool list = false;
  };
  std::map<std::string, Value> fields;
  void Set(const std::string& key, const nlohmann::json& value) { fields[key] = {value.dump(), {}, false}; }
  void Raw(const std::string& key, std::string text) { fields[key] = {std::move(text), {}, false}; }
  void List(const std::string& key, std::vector<std::string> items) {
    fields[key] = {{}, std::move(items), true};
  }
};
// The fields of TaskJson, the same texts.
void TaskFields(const Task& task, JsonFields& j);
// "[[1,2],[3,4]]": the amounts of the used area, as AmountsJson dumps them.
std::string AmountsText(const CTabulka& t);
std::string AmountsText(const std::vector<std::int32_t>& amounts, int rows, int columns);
nlohmann::json AmountsJson(const CTabulka& t);
nlohmann::json RestsJson(const CTabulka& t);

using optimality::GapPercent;

// Draws the main screen of the window program for the task in the headless
// host, with name as the task file's name, and encodes it as a PNG into png;
// the error message when it cannot.
std::optional<std::string> RenderPng(const Task& task, const std::string& name,
                                     std::vector<std::uint8_t>& png);

}  // namespace cli
