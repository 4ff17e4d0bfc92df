// The program plays on a sound server of its own whose sink takes the voices' format.
#include "tests/support/pulse_server.h"

namespace {
[[maybe_unused]] const testing_support::PulseServerForAllTests& sound =
    testing_support::PulseServerForAllTests::Register({"s16le", 16000, 1});
}
