#pragma once
// A dictionary entry list over lines held in memory, in the order given and read, for the tests
// that write a dictionary file or read one back line by line.

#include "dictionary/entrylist.h"
#include "platform/kernel.h"

#include <string>
#include <vector>

namespace testing_support {

inline DictEntryList LinesList(std::vector<std::string>& lines)
{
    auto count = [](void* context) {
        return static_cast<int>(static_cast<std::vector<std::string>*>(context)->size());
    };
    auto text = [](void* context, int index, LPSTR buffer) {
        lstrcpyn(buffer, static_cast<std::vector<std::string>*>(context)->at(index).c_str(), DICT_ENTRY_SIZE);
    };
    auto add = [](void* context, LPCSTR line) { static_cast<std::vector<std::string>*>(context)->push_back(line); };
    return {&lines, count, text, add};
}

}
