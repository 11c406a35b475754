// The number of a text, as the key boxes, the record numbers and the list files are read.
#include "common/Numbers.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    const std::string text(fuzz::Bytes(data, size));
    const double number = NumberOfText(text);
    RoundHalfEven(number);
    NumberOfFirstField(text);
    FirstField(text);
    if (const auto whole = WholeNumberOfText(text)) {
        // A whole number the text holds is the text's number.
        if (std::llabs(*whole) < (std::int64_t{1} << 53))
            FUZZ_CHECK(static_cast<double>(*whole) == number);
    }
    // Plain digits read as the C library reads them.
    if (!text.empty() && text.size() <= 15 &&
        text.find_first_not_of("0123456789") == std::string::npos) {
        FUZZ_CHECK(number == std::strtod(text.c_str(), nullptr));
        FUZZ_CHECK(WholeNumberOfText(text) == std::strtoll(text.c_str(), nullptr, 10));
    }
    return 0;
}
