/*
 * Keeps the texts in a list ordered by last use, with a hash index whose keys are views into the
 * list's own entries. List nodes never move in memory, so reordering leaves views and iterators
 * valid.
 */
#include "rules/sentence_memo.h"

namespace rules {

SentenceMemo::SentenceMemo(std::size_t boundBytes) : bound(boundBytes) {}

std::size_t SentenceMemo::Cost(const Entry& entry)
{
    // A list node, a hash node and bucket, and the heap blocks of the strings and the vector.
    constexpr std::size_t bookkeeping = 160;
    return bookkeeping + entry.key.size() + entry.text.text.size() + entry.text.unitEnds.size() * sizeof(std::uint32_t);
}

const PhonemeText* SentenceMemo::Find(std::string_view key)
{
    auto found = index.find(key);
    if (found == index.end())
        return nullptr;
    order.splice(order.begin(), order, found->second);
    return &found->second->text;
}

void SentenceMemo::Remember(std::string key, PhonemeText text)
{
    if (index.count(key))
        return;
    Entry entry{std::move(key), std::move(text)};
    std::size_t cost = Cost(entry);
    // Past this check the loop below ends at the latest when the list is empty.
    if (cost > bound)
        return;
    while (bytes + cost > bound) {
        bytes -= Cost(order.back());
        // Erased first, because the index key views the entry that pop_back destroys.
        index.erase(order.back().key);
        order.pop_back();
    }
    order.push_front(std::move(entry));
    index.emplace(order.front().key, order.begin());
    bytes += cost;
}

SentenceMemo& ResidentSentenceMemo()
{
    static SentenceMemo memo(4 << 20);
    return memo;
}

}
