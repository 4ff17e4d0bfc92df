#pragma once
// The Text dialog's controls that its procedure names, as its template places them.

constexpr int TEXT_FIELD = 103;
constexpr int PHONEME_FIELD = 104;
constexpr int TEST_BUTTON = 105;
constexpr int TEXT_COUNT = 106;
constexpr int PHONEME_COUNT = 107;
