// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// Shared libraries opened the first time a run needs them, so that a short
// run of vestrin-cli loads at its start neither libpng (for pictures only)
// nor GLPK (for fixed-charge tasks only): loading and relocating them would
// take a good part of such a run. Model floor: the engines open GLPK with it,
// the core's pictures libpng.
//
// A user keeps the functions it calls as pointers in a struct of its own and
// fills them once, by name:
//   void* library = OpenSharedLibrary("libpng16.so.16", error);
//   bool ok = library != nullptr && Symbol(library, "libpng16.so.16", "png_write_row", png.write_row, error);
#pragma once

#include <dlfcn.h>

#include <string>

namespace loader {

// The library by its soname, for the rest of the run (it is never closed);
// nullptr, with the loader's reason in error, when it cannot be opened.
inline void* OpenSharedLibrary(const char* soname, std::string& error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) error = dlerror();
  return library;
}

// One function of the library into f; false, with the reason in error, when
// the library lacks it.
template <typename F>
bool Symbol(void* library, const char* soname, const char* name, F& f, std::string& error) {
  f = reinterpret_cast<F>(dlsym(library, name));
  if (f == nullptr) error = std::string(soname) + ": no " + name;
  return f != nullptr;
}

}  // namespace loader
