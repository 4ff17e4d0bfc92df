#include "rules/ansi_text.h"
#include "rules/contract.h"
#include "rules/front_end.h"
#include "rules/phoneme_string.h"
#include "rules/spoken_forms.h"

// The library's one entry, as rules/contract.h declares it.
extern "C" __attribute__((visibility("default"))) int TextScan(const char* text, char* phonemes,
                                                               int capacity)
{
    std::vector<rules::Unit> units = rules::ScanText(rules::PlainText(rules::SpokenForms(text ? text : "")));
    return rules::CopyWholeUnits(units, phonemes, capacity);
}
