#include "rules/ansi_text.h"
#include "rules/front_end.h"
#include "rules/input_bound.h"
#include "rules/phoneme_string.h"
#include "rules/spoken_forms.h"

// The library's one entry. Writes the phoneme string of the Windows-1252 text into phonemes,
// at most capacity - 1 characters and a NUL, ending after the last whole group or mark that
// fits, and returns the length the whole string needs, so that a caller can grow its buffer
// and call again.
extern "C" __attribute__((visibility("default"))) int TextScan(const char* text, char* phonemes,
                                                               int capacity)
{
    std::string plain = rules::PlainText(rules::SpokenForms(text ? text : ""));
    std::vector<rules::Unit> units = rules::ScanText(rules::BoundedText(plain));
    return rules::CopyWholeUnits(units, phonemes, capacity);
}
