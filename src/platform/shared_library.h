#pragma once
// Libraries loaded at run time, when first needed, so that start-up does not map them.
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace platform {

// The loaded library, or null with the reason in `why`.
inline void* openLibrary(const char* soname, std::string& why) {
  void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    why = e ? e : std::string(soname) + " not found";
  }
  return lib;
}

// Sets fn to the library's function `name`; false when it has none.
template <class Fn>
bool librarySymbol(void* lib, const char* name, Fn& fn) {
  static_assert(std::is_pointer_v<Fn>);
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

}  // namespace platform
