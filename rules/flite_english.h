#pragma once
// Flite's English front end. The set-up of its language and lexicon has no installed header.

extern "C" {
#include <flite/flite.h>
void usenglish_init(cst_voice* voice);
cst_lexicon* cmulex_init(void);
}
