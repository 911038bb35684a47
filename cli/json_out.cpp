// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The JSON of the reports as it reaches the output: a field a line, values
// whole on their line, arrays of objects one element a line (commands.h).
// A batch's array is written element by element as the files are run, so
// that no report of many files is ever held whole.
#include <ostream>

#include "cli/commands.h"
#include "cli/report.h"

namespace cli {

JsonWriter::JsonWriter(Io& io) : io_(io), indent_(io.in_array ? "  " : "") {
  io_.out << (io_.in_array && !io_.jsonl ? indent_ : "") << '{';
}

void JsonWriter::Key(const std::string& key) {
  if (io_.jsonl) {
    io_.out << (first_ ? "" : ",");
  } else {
    io_.out << (first_ ? "\n" : ",\n") << indent_ << "  ";
  }
  first_ = false;
  io_.out << nlohmann::json(key).dump() << (io_.jsonl ? ":" : ": ");
}

void JsonWriter::Field(const std::string& key, const nlohmann::json& value) {
  const bool list = value.is_array() && !value.empty() && value.front().is_object();
  if (!list || io_.jsonl) {
    Key(key);
    io_.out << value.dump();
    return;
  }
  BeginList(key);
  for (const nlohmann::json& item : value) Item(item);
  EndList();
}

void JsonWriter::Raw(const std::string& key, const std::string& text) {
  Key(key);
  io_.out << text;
}

void JsonWriter::BeginList(const std::string& key) {
  Key(key);
  io_.out << '[';
  first_item_ = true;
}

void JsonWriter::Item(const nlohmann::json& value) { RawItem(value.dump()); }

void JsonWriter::RawItem(const std::string& text) {
  if (io_.jsonl) {
    io_.out << (first_item_ ? "" : ",");
  } else {
    io_.out << (first_item_ ? "\n" : ",\n") << indent_ << "    ";
  }
  first_item_ = false;
  io_.out << text;
}

void JsonWriter::EndList() {
  if (!io_.jsonl && !first_item_) io_.out << '\n' << indent_ << "  ";
  io_.out << ']';
}

void JsonWriter::End() {
  if (!io_.jsonl && !first_) io_.out << '\n' << indent_;
  io_.out << '}';
  // An element of the batch's array is ended by the array: a comma or its close.
  if (!io_.in_array || io_.jsonl) io_.out << '\n';
}

void EmitFields(Io& io, const JsonFields& object) {
  JsonWriter w(io);
  for (const auto& [key, value] : object.fields) {
    if (!value.list) {
      w.Raw(key, value.text);
      continue;
    }
    w.BeginList(key);
    for (const std::string& item : value.items) w.RawItem(item);
    w.EndList();
  }
  w.End();
}

void EmitJson(Io& io, const nlohmann::json& object) {
  JsonWriter w(io);
  for (const auto& [key, value] : object.items()) w.Field(key, value);
  w.End();
}

}  // namespace cli
