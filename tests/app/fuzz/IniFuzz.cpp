// libFuzzer target for the settings file reader: any bytes are kept as they
// are, and a value written is read back.
#include "app/IniDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qorvel::IniDocument doc = qorvel::IniDocument::parse(bytes);
    if (doc.bytes() != bytes) std::abort();
    (void)doc.value("Qorvel", "Left");
    if (const auto v = doc.value("Qorvel", "Left")) (void)qorvel::parseIniInteger(*v);
    doc.setValue("Qorvel", "edt1", "0.1");
    if (qorvel::IniDocument::parse(doc.bytes()).value("Qorvel", "edt1") != "0.1") std::abort();
    return 0;
}
