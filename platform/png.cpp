// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The screen as a palette PNG: encoded into memory, so that whoever stores it
// chooses how (the tool through its replacing writer, the tests plainly).
//
// libpng is opened on the first picture (loader/shared_library.h), by the
// soname it was built against; without it there is no picture.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "platform/screen_state.h"
#include "loader/shared_library.h"

namespace platform {

namespace {

// The names stay in lines of their own making, which clang-format would break up.
// clang-format off
#define VESTRIN_PNG_FUNCTIONS(X)                                                                     \
  X(create_write_struct) X(create_info_struct) X(destroy_write_struct) X(get_io_ptr) X(set_longjmp_fn) \
  X(set_write_fn) X(set_IHDR) X(set_PLTE) X(write_info) X(set_packing) X(write_row) X(write_end) X(error)
// clang-format on

// The functions of libpng that a picture takes, named without "png_".
struct Png {
// The argument is the field's name, which takes no parentheses.
#define VESTRIN_PNG_FIELD(name) decltype(&png_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  VESTRIN_PNG_FUNCTIONS(VESTRIN_PNG_FIELD)
#undef VESTRIN_PNG_FIELD
};

std::string& LoaderError() {
  static std::string error;
  return error;
}

const Png* OpenPng() {
  static Png png;
  static const bool opened = [] {
    std::string& error = LoaderError();
    void* library = loader::OpenSharedLibrary(VESTRIN_PNG_SONAME, error);
    bool ok = library != nullptr;
#define VESTRIN_PNG_LOAD(name) \
  ok = ok && loader::Symbol(library, VESTRIN_PNG_SONAME, "png_" #name, png.name, error);
    VESTRIN_PNG_FUNCTIONS(VESTRIN_PNG_LOAD)
#undef VESTRIN_PNG_LOAD
    return ok;
  }();
  return opened ? &png : nullptr;
}

void AppendToVector(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(OpenPng()->get_io_ptr(png));
  // No exception may cross libpng's C frames: a picture that cannot grow
  // ends as libpng's own errors end, by its long jump, and gives no bytes.
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    OpenPng()->error(png, "out of memory");
  }
}

void FlushNothing(png_structp) {}

}  // namespace

std::string PngLibraryError() {
  OpenPng();
  return LoaderError();
}

std::vector<std::uint8_t> EncodeScreenPng() {
  const Png* lib = OpenPng();
  if (lib == nullptr) return {};
  std::vector<std::uint8_t> out;
  png_structp png = lib->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = lib->create_info_struct(png);
  // What png_jmpbuf does, through the library opened here.
  if (!info || setjmp(*lib->set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    lib->destroy_write_struct(&png, &info);
    return {};
  }
  lib->set_write_fn(png, &out, AppendToVector, FlushNothing);
  lib->set_IHDR(png, info, kScreenWidth, kScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {kPalette[i].r, kPalette[i].g, kPalette[i].b};
  lib->set_PLTE(png, info, colours, 16);
  lib->write_info(png, info);
  // One colour number per byte in, two per byte in the file.
  lib->set_packing(png);
  for (std::uint8_t* row : framebuffer.pixels) lib->write_row(png, row);
  lib->write_end(png, nullptr);
  lib->destroy_write_struct(&png, &info);
  return out;
}

bool WriteScreenPng(const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodeScreenPng();
  if (bytes.empty()) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  return written && std::fclose(file.release()) == 0;
}

}  // namespace platform
