// The program loads and unloads the rules library around every scan, once a keystroke in the
// Text dialog. Mapping and relocating Flite's three libraries again each time cost about 1 ms, a
// third of a scan; they are made resident instead, the first time the rules library is loaded.
// The rules library itself still goes away on every unload.

#include "rules/flite_english.h"

#include <dlfcn.h>

namespace {

// Each library is named by one of its own functions. They are already loaded, as dependencies
// of this one: RTLD_NOLOAD only marks them never to be unloaded.
void* const frontEndParts[] = {
    reinterpret_cast<void*>(&new_voice),
    reinterpret_cast<void*>(&usenglish_init),
    reinterpret_cast<void*>(&cmulex_init),
};

__attribute__((constructor)) void KeepFrontEndResident()
{
    for (void* part : frontEndParts) {
        Dl_info library;
        if (dladdr(part, &library) && library.dli_fname)
            dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}
