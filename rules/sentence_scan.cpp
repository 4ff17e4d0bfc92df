#include "rules/sentence_scan.h"

#include "rules/sentences.h"

#include <optional>

namespace rules {

PhonemeText ScanBySentence(std::string_view plainText, SentenceMemo& memo)
{
    std::vector<std::string_view> pieces = Sentences(plainText);
    // Set up only when some sentence is new.
    std::optional<FrontEnd> frontEnd;
    PhonemeText whole;
    whole.text.reserve(plainText.size() * 8);
    std::string key;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view before = i > 0 ? LastTokens(pieces[i - 1], contextTokens) : "";
        std::string_view after = i + 1 < pieces.size() ? FirstTokens(pieces[i + 1], contextTokens) : "";
        // The plain text holds no NUL: it cannot make two keys alike.
        key.assign(before).append(1, '\0').append(pieces[i]).append(1, '\0').append(after);
        if (const PhonemeText* known = memo.Find(key)) {
            AppendPart(*known, whole);
            continue;
        }
        if (!frontEnd)
            frontEnd.emplace();
        PhonemeText part;
        AppendUnits(frontEnd->Scan(before, pieces[i], after), part);
        AppendPart(part, whole);
        memo.Remember(key, std::move(part));
    }
    return whole;
}

}
