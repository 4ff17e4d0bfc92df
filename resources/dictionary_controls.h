#pragma once
// The Dictionary dialog's controls that its procedure names, as its template places them.

constexpr int CLEAR_BUTTON = 102;
constexpr int ADD_BUTTON = 103;
constexpr int DELETE_BUTTON = 104;
constexpr int NEW_EDIT = 106;
constexpr int ENTRIES_LIST = 107;
constexpr int COUNT_LABEL = 108;
constexpr int TEST_BUTTON = 109;
constexpr int TEXT_EDIT = 111;
constexpr int PHONEME_EDIT = 112;
