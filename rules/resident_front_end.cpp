// The program loads and unloads the rules library around every scan, once a keystroke in the
// Text dialog. Mapping and relocating Flite's three libraries again each time cost about 1 ms, a
// third of a scan; they are made resident instead, the first time the rules library is loaded.
// The memo of the sentences analysed is a library of its own, made resident the same way, so that
// what it remembers outlives the unload. The rules library itself still goes away on every
// unload.

#include "rules/flite_english.h"
#include "rules/sentence_memo.h"

#include <dlfcn.h>

namespace {

// Each library is named by one of its own functions. They are already loaded, as dependencies
// of this one: RTLD_NOLOAD only marks them never to be unloaded.
void* const frontEndParts[] = {
    reinterpret_cast<void*>(&new_voice),
    reinterpret_cast<void*>(&usenglish_init),
    reinterpret_cast<void*>(&cmulex_init),
    reinterpret_cast<void*>(&rules::ResidentSentenceMemo),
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
