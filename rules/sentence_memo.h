#pragma once
// What the rules library remembers of the sentences it has analysed, for the life of the
// process. The program loads and frees the library around every scan; the memo is a library of
// its own, kept resident as the front end's libraries are, so that it outlives each unload.

#include "rules/phoneme_string.h"

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#define RULES_MEMO_EXPORT __attribute__((visibility("default")))

namespace rules {

// The phoneme texts of sentences by a key of their own, least recently used first out once
// they take more than the bound.
class RULES_MEMO_EXPORT SentenceMemo {
public:
    explicit SentenceMemo(std::size_t boundBytes);

    // The remembered text of the key, now the most recently used; null when there is none. It
    // stays valid until the next Remember.
    const PhonemeText* Find(std::string_view key);
    void Remember(std::string key, PhonemeText text);

    // What the remembered entries take, counted as their characters, unit ends and a fixed
    // charge for the bookkeeping of each.
    std::size_t Bytes() const { return bytes; }
    std::size_t Entries() const { return order.size(); }

private:
    struct Entry {
        std::string key;
        PhonemeText text;
    };
    static std::size_t Cost(const Entry& entry);

    std::size_t bound;
    std::size_t bytes = 0;
    std::list<Entry> order;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index;
};

// The memo of the process, bounded to about 4 MB.
RULES_MEMO_EXPORT SentenceMemo& ResidentSentenceMemo();

}
