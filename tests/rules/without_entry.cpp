// A library that loads like the rules library but exports no TextScan: the contract's entry under
// another name.

#include "rules/contract.h"

extern "C" __attribute__((visibility("default"))) int TextScanner(const char*, char*, int) { return 0; }
