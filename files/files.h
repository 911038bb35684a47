// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// Task files: the fixed 41644-byte ".vsn" format, its writer and reader, the
// disk, and the name of the current file. The commands New, Save, Load and the
// opening of the command-line file are the view's (files/commands.h).
//
// The format is little-endian with no gaps: the magic "VSN File", the six option
// flags, DimX, DimY, 51 x 51 cell records of 16 bytes (C, M, P, X, C2, Focused,
// Color), the cursor, the scroll offsets and Solved. EncodeTask and DecodeTask
// are pure; the commands wrap them with the prompt, the disk and the messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/table.h"

constexpr std::size_t kTaskFileSize = 41644;

// The magic text of task files, 8 characters with no terminator in the file.
extern const char* IDRet;
// The name of the current task file, kStartFileName at start and after New.
extern std::string Soubor;
constexpr const char* kStartFileName = "Uloha.vsn";

enum class ReadStatus {
  Complete,     // every field read, values usable
  NotTaskFile,  // fewer than 8 bytes or a wrong magic
  Short,        // the file ends before offset 41644
  BadValues,    // values the program never writes (dimension, cursor, scroll, Focused)
};
// Which value made a file BadValues, the first found in this order.
enum class BadValue : std::int8_t {
  None,
  Dimension,  // DimX or DimY outside 1-50
  Scroll,     // MovedX or MovedY shows columns or rows the task does not have
  Cursor,     // Selected outside the used lines and the margins, on the corner, or not shown
  Focused,    // a cell's Focused outside 0-3
};

using TaskBytes = std::array<std::uint8_t, kTaskFileSize>;

TaskBytes EncodeTask(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]);
// Reads size bytes (those past 41644 are ignored); on Complete, t and nastaveni
// hold the task as stored (SetDim not yet applied), each option flag 0 or 1 and
// "Minimalizovat" the opposite of "Maximalizovat"; otherwise both are unchanged.
// On BadValues, why (when given) tells which value it was.
ReadStatus DecodeTask(const std::uint8_t* data, std::size_t size, CTabulka& t,
                      std::int8_t (&nastaveni)[kOptions], BadValue* why = nullptr);
// The same straight into t, without a copy of the table, for a reader whose
// task is new and is dropped when the file is refused (vestrin-cli): a
// refused file may leave t partly written, nastaveni as it was.
ReadStatus DecodeTaskInto(const std::uint8_t* data, std::size_t size, CTabulka& t,
                          std::int8_t (&nastaveni)[kOptions], BadValue* why = nullptr);
// After a complete read: the view of the dimension read is rebuilt (SetDim with
// the table's own dimension, which clears nothing), and the cursor, the scroll
// offsets and Solved that the file holds are put back.
void RebuildView(CTabulka& t);

// The disk: a save writes a new file beside the old one and renames it over
// the old name only once it is complete, so any failure leaves the disk as it
// was; the saved file is exactly as long as its contents. A file with several
// hard links, one whose owner the saving user cannot keep, and a writable file
// in a folder that takes no new file are written in place instead, the old
// contents kept until the new ones are complete and flushed (files/disk.cpp).
enum class WriteStatus {
  Written,
  CannotCreate,    // no file can be made there, or the existing one is not writable
  WriteShort,      // the write fell short (disk full) or did not reach the disk
  NotRegular,      // a directory, FIFO, device or socket is there; it is left alone
  LinkUnresolved,  // a link to a regular file whose full path is longer than PATH_MAX
};
WriteStatus WriteTaskFile(const std::string& name, const TaskBytes& bytes);
// The same for any file the programs write, whatever made its bytes; errno
// tells why it failed.
WriteStatus WriteFileReplacing(const std::string& name, const std::uint8_t* data, std::size_t size);

// The same writer for contents made piece by piece, too large to be held
// whole: each Write goes to the temporary file at once, and Commit renames it
// into place. Until Commit says Written, nothing has changed on the disk; a
// writer dropped without it, or one whose Write or Fail reported a fault,
// removes its temporary file. The routes that write into the old file itself
// hold the contents until Commit.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& name);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();
  // False, with errno, once anything has failed; later writes do nothing.
  bool Write(const void* data, std::size_t size);
  // The maker of the contents could not finish them (errno's value in error):
  // Commit then keeps the old file.
  void Fail(int error);
  // Written, or the first fault with errno set; the second call repeats it.
  WriteStatus Commit();

 private:
  struct Target;
  struct Temp;
  WriteStatus Open(const std::string& name);
  std::unique_ptr<Target> target_;
  std::unique_ptr<Temp> temp_;
  WriteStatus status_ = WriteStatus::Written;
  int error_ = 0;
  bool in_place_ = false;
  bool copy_on_disk_ = false;
  bool committed_ = false;
  std::size_t written_ = 0;
  std::vector<std::uint8_t> held_;
};

// Reading never waits: a FIFO, a device or a directory is refused before it is
// opened, and the opened file is checked again.
enum class OpenStatus { Opened, CannotOpen, NotRegular };
struct FileStart {
  OpenStatus status = OpenStatus::CannotOpen;
  int error = 0;                    // errno when it cannot be opened or a read failed
  std::vector<std::uint8_t> bytes;  // up to the limit; fewer at the end or after a failed read
};
FileStart ReadFileStart(const std::string& name, std::size_t limit);
// The first 41644 bytes of the file (fewer when it is shorter); nullopt when it
// cannot be opened or is not a regular file.
std::optional<std::vector<std::uint8_t>> ReadTaskFile(const std::string& name);
// What a name is, for messages: "a directory", "a FIFO (named pipe)", "a
// character device", "a link to /dev/null, a character device", "missing".
std::string DescribeFile(const std::string& name);
