#include "rules/sentence_scan.h"

#include "rules/sentences.h"

#include <optional>

namespace rules {
namespace {

// Whether the phoneme text ends with a mark, not inside a phrase's group. Where a sentence's
// text does not, the front end read its end as no mark ("S,t!!" is read as letters with no
// mark), and its last phrase goes on into the next sentence.
bool EndsWithAMark(const PhonemeText& part) { return !part.text.empty() && part.text.back() != ']'; }

class Scanner {
public:
    Scanner(std::string_view plainText, SentenceMemo& memo)
        : text(plainText), pieces(Sentences(plainText)), memo(memo)
    {
    }

    PhonemeText Whole()
    {
        PhonemeText whole;
        whole.text.reserve(text.size() * 8);
        for (std::size_t first = 0; first < pieces.size();) {
            std::size_t last = first;
            const PhonemeText* part = Part(first, last);
            while (!EndsWithAMark(*part) && last + 1 < pieces.size())
                part = Part(first, ++last);
            AppendPart(*part, whole);
            first = last + 1;
        }
        return whole;
    }

private:
    // The sentences from first to last read as one: from the memo, or analysed and remembered.
    // Valid until the next call.
    const PhonemeText* Part(std::size_t first, std::size_t last)
    {
        std::string_view before = first > 0 ? LastTokens(pieces[first - 1], contextTokens) : "";
        std::string_view after =
            last + 1 < pieces.size() ? FirstTokens(pieces[last + 1], contextTokens) : "";
        const char* start = pieces[first].data();
        std::string_view span(start, static_cast<std::size_t>(pieces[last].data() + pieces[last].size() - start));
        // The plain text holds no NUL: it cannot make two keys alike.
        key.assign(before).append(1, '\0').append(span).append(1, '\0').append(after);
        if (const PhonemeText* known = memo.Find(key))
            return known;
        if (!frontEnd)
            frontEnd.emplace();
        analysed = PhonemeText{};
        AppendUnits(frontEnd->Scan(before, span, after), analysed);
        memo.Remember(key, analysed);
        return &analysed;
    }

    std::string_view text;
    std::vector<std::string_view> pieces;
    SentenceMemo& memo;
    // Set up only when some sentence is new.
    std::optional<FrontEnd> frontEnd;
    std::string key;
    PhonemeText analysed;
};

}

PhonemeText ScanBySentence(std::string_view plainText, SentenceMemo& memo)
{
    return Scanner(plainText, memo).Whole();
}

}
