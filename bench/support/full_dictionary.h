#pragma once
// The dictionary the benchmarks look words up in: full, 1000 entries WORD0000 to WORD0999, so a
// lookup of the last one reads the whole file.

#include <string>

// Saves it at path; 1, or 0 when it could not be saved.
short SaveFullDictionary(const std::string& path);
