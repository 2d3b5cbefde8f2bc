// Fuzz target of the record document that tarvikctl import reads: any text is accepted or
// refused with a reason; what is accepted holds only UTF-8 captions and exports to a UTF-8
// document that reads back the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "session/RecordDocument.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tarvik::DocumentError error;
    std::optional<tarvik::Captions> captions;
    const auto record = tarvik::fromDocument(text, &error, &captions);
    check(record.has_value() || !error.reason.empty());
    if (!record) return 0;
    if (captions)
        for (const auto* set : {&captions->modeA, &captions->modeB})
            for (const std::string& caption : *set) check(tarvik::isValidUtf8(caption));
    const std::string document = tarvik::toDocument(*record, captions ? &*captions : nullptr);
    check(tarvik::isValidUtf8(document));
    std::optional<tarvik::Captions> captionsBack;
    const auto back = tarvik::fromDocument(document, &error, &captionsBack);
    check(back.has_value() && *back == *record && captionsBack == captions);
    return 0;
}
