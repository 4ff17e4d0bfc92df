// CopyWave from a source of any content over an existing destination. Success gives a copy of
// exactly the output layout, which copies again to the same bytes, and shows nothing; failure is
// always reported and leaves the old destination as it was; no descriptor stays open either way.

#include "fuzz/fuzz_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_layout.h"
#include "wave/wavecopy.h"

#include <string>

using fuzz_support::Require;

namespace {

// A valid wave (8-bit mono, 11025 Hz, three samples and the pad byte) that stands at the
// destination before every copy.
const std::string previousCopy("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0"
                               "data\x03\0\0\0\x80\x81\x82\0",
                               48);

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string source = fuzz_support::FuzzPath("source.wav");
    static const std::string destination = fuzz_support::FuzzPath("copy.wav");
    static const std::string again = fuzz_support::FuzzPath("again.wav");
    fuzz_support::WriteInput(source, data, size);
    fuzz_support::WriteInput(destination, reinterpret_cast<const std::uint8_t*>(previousCopy.data()),
                             previousCopy.size());

    int descriptors = fuzz_support::OpenDescriptorCount();
    fuzz_support::TakeMessageCount();
    int result = CopyWave(0, source.c_str(), destination.c_str());
    int messages = fuzz_support::TakeMessageCount();
    Require(fuzz_support::OpenDescriptorCount() == descriptors);
    std::string copied = testing_support::ReadFileBytes(destination);
    if (result != 1) {
        Require(messages >= 1);
        Require(copied == previousCopy);
        return 0;
    }
    Require(messages == 0);
    Require(testing_support::HasOutputWaveLayout(copied));
    Require(CopyWave(0, destination.c_str(), again.c_str()) == 1);
    Require(testing_support::ReadFileBytes(again) == copied);
    return 0;
}
