#pragma once

#include "Messages.h"

#include <span>
#include <string_view>

namespace qorvel {

struct CatalogueEntry {
    Message id;
    std::string_view english;
    std::string_view japanese;
};

// Every message once, in the order of Message.
std::span<const CatalogueEntry> messageCatalogue();

}  // namespace qorvel
