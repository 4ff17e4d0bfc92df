#pragma once
// The Phrases dialog's controls that its procedure names, as its template places them.

constexpr int PHRASE_EDIT = 103;
constexpr int PHRASE_LIST = 104;
constexpr int ADD_BUTTON = 105;
constexpr int CHANGE_BUTTON = 106;
constexpr int DELETE_BUTTON = 107;
constexpr int UP_BUTTON = 108;
constexpr int DOWN_BUTTON = 109;
